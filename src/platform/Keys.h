// Key codes as the programs see them: one character, or NUL followed by a PC scan code.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// An extended key: NUL and its scan code.
inline std::string ExtKey(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

inline bool IsExtKey(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}

// Scan code of an extended key, or -1 for a plain key.
inline int ScanCode(std::string_view key) {
  return IsExtKey(key) ? static_cast<unsigned char>(key[1]) : -1;
}

// Standard PC scan codes of the extended keys the programs use.
namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                     kF9 = 67, kF10 = 68;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                     kCtrlHome = 119, kCtrlPgUp = 132;
inline constexpr int kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;  // + 0..9 for F1..F10
inline constexpr int kShiftTab = 15;
inline constexpr int kAlt1 = 120;  // Alt-1 .. Alt-9, Alt-0, Alt--, Alt-= run 120..131
}  // namespace scan

// Scan code of Alt + a letter ('A'..'Z'), or -1.
int AltLetterScan(char letter);
// The letter of an Alt scan code, or 0.
char AltScanLetter(int scan);

inline constexpr char kEnter = '\r';
inline constexpr char kEsc = 27;
inline constexpr char kTab = '\t';
inline constexpr char kBksp = 8;
// Ctrl-C, the key and the byte that calls a TNC back to its command mode.
inline constexpr char kCtrlC = 3;

// Ctrl + letter gives the control character (Ctrl-A = 1 ... Ctrl-Z = 26).
inline std::string CtrlKey(char letter) {
  return std::string(1, static_cast<char>((letter & 0x1f)));
}

}  // namespace platform

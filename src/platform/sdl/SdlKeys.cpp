// The one table from SDL keys to the keys the programs read.
#include "platform/sdl/SdlKeys.h"

#include "platform/Keys.h"

namespace platform {
namespace {

// Extended keys by modifier: plain, Shift, Ctrl, Alt (0 when the combination gives nothing).
struct ExtRow {
  SDL_Keycode sym;
  int plain, shift, ctrl, alt;
};

constexpr ExtRow kExtKeys[] = {
    {SDLK_F1, 59, 84, 94, 104},      {SDLK_F2, 60, 85, 95, 105},
    {SDLK_F3, 61, 86, 96, 106},      {SDLK_F4, 62, 87, 97, 107},
    {SDLK_F5, 63, 88, 98, 108},      {SDLK_F6, 64, 89, 99, 109},
    {SDLK_F7, 65, 90, 100, 110},     {SDLK_F8, 66, 91, 101, 111},
    {SDLK_F9, 67, 92, 102, 112},     {SDLK_F10, 68, 93, 103, 113},
    {SDLK_F11, 133, 135, 137, 139},  {SDLK_F12, 134, 136, 138, 140},
    {SDLK_HOME, 71, 71, 119, 151},   {SDLK_UP, 72, 72, 141, 152},
    {SDLK_PAGEUP, 73, 73, 132, 153}, {SDLK_LEFT, 75, 75, 115, 155},
    {SDLK_RIGHT, 77, 77, 116, 157},  {SDLK_END, 79, 79, 117, 159},
    {SDLK_DOWN, 80, 80, 145, 160},   {SDLK_PAGEDOWN, 81, 81, 118, 161},
    {SDLK_INSERT, 82, 82, 146, 162}, {SDLK_DELETE, 83, 83, 147, 163},
};

// The keypad with NumLock off acts as the cursor block; with it on, the text event gives the digit.
struct PadRow {
  SDL_Keycode sym;
  SDL_Keycode as;
};
constexpr PadRow kPadKeys[] = {
    {SDLK_KP_7, SDLK_HOME},        {SDLK_KP_8, SDLK_UP},       {SDLK_KP_9, SDLK_PAGEUP},
    {SDLK_KP_4, SDLK_LEFT},        {SDLK_KP_6, SDLK_RIGHT},    {SDLK_KP_1, SDLK_END},
    {SDLK_KP_2, SDLK_DOWN},        {SDLK_KP_3, SDLK_PAGEDOWN}, {SDLK_KP_0, SDLK_INSERT},
    {SDLK_KP_PERIOD, SDLK_DELETE},
};

// Alt + digit row.
int AltDigitScan(SDL_Keycode sym) {
  if (sym >= SDLK_1 && sym <= SDLK_9) return scan::kAlt1 + static_cast<int>(sym - SDLK_1);
  if (sym == SDLK_0) return scan::kAlt1 + 9;
  if (sym == SDLK_MINUS) return scan::kAlt1 + 10;
  if (sym == SDLK_EQUALS) return scan::kAlt1 + 11;
  return -1;
}
}  // namespace

std::string KeyFromWheel(int steps_y, bool flipped) {
  if (flipped) steps_y = -steps_y;
  if (steps_y > 0) return ExtKey(scan::kPgUp);
  if (steps_y < 0) return ExtKey(scan::kPgDn);
  return {};
}

bool DropTextEvent(Uint16 mod) {
  return (mod & (KMOD_CTRL | KMOD_ALT)) != 0;
}

std::string KeyFromSdl(SDL_Keycode sym, Uint16 mod) {
  const bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT;
  const bool numlock = mod & KMOD_NUM;
  for (const auto& p : kPadKeys) {
    if (p.sym != sym) continue;
    if (numlock && !shift) return {};  // the digit arrives as text
    sym = p.as;
  }
  for (const auto& row : kExtKeys) {
    if (row.sym != sym) continue;
    const int code = alt ? row.alt : ctrl ? row.ctrl : shift ? row.shift : row.plain;
    return code ? ExtKey(code) : std::string{};
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ctrl ? std::string(1, '\n') : std::string(1, kEnter);
    case SDLK_ESCAPE:
      return std::string(1, kEsc);
    case SDLK_BACKSPACE:
      return ctrl ? std::string(1, 127) : std::string(1, kBksp);
    case SDLK_TAB:
      return shift ? ExtKey(scan::kShiftTab) : std::string(1, kTab);
    default:
      break;
  }
  if (sym >= SDLK_a && sym <= SDLK_z) {
    const char letter = static_cast<char>('A' + (sym - SDLK_a));
    if (alt) return ExtKey(AltLetterScan(letter));
    if (ctrl) return CtrlKey(letter);
    return {};  // the text event gives the letter with its case
  }
  if (alt) {
    if (const int s = AltDigitScan(sym); s >= 0) return ExtKey(s);
  }
  return {};
}

}  // namespace platform

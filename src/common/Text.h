// Small text helpers shared by the programs: trailing blanks, upper case, prefixes.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The text without its trailing blanks.
inline std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Upper case of the ASCII letters; every other byte (code page 437 included) stays as it is.
inline char UpperChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

inline std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

// True when `text`, upper-cased, equals `upper` (which is upper case already).
inline bool EqualsUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (UpperChar(text[i]) != upper[i]) return false;
  return true;
}

inline bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

// Overwrites `s` with `text`. A text that fits the room `s` has is copied in place, without
// the library's general replace: the intake sets its short progress and result texts several
// times for every line it reads.
inline void AssignText(std::string& s, std::string_view text) {
  if (text.size() <= s.size()) {
    std::char_traits<char>::move(s.data(), text.data(), text.size());
    s.resize(text.size());
  } else if (text.size() <= s.capacity()) {
    // Within the room held nothing moves, so a `text` taken from `s` itself stays valid.
    s.resize(text.size());
    std::char_traits<char>::move(s.data(), text.data(), text.size());
  } else {
    s.assign(text.data(), text.size());
  }
}

}  // namespace common

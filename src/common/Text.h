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

inline bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

}  // namespace common

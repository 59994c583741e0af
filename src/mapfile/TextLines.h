// Line splitting and strict number reading for the map readers: a file's lines with the form of
// its line ends, and numbers that must be numbers (a map record is never guessed at).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapfile {

struct TextLines {
  std::vector<std::string_view> lines;
  std::string line_end = "\r\n";  // the form of the first line end
  bool last_line_ended = true;
  bool eof_mark = false;
};

// CR LF, a lone CR or a lone LF end a line; a Ctrl-Z ends the text. The views point into `text`.
TextLines SplitLines(std::string_view text);

std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);

// A decimal number with blanks around it: sign, digits, point, exponent. Nothing for any other
// text; an empty text too unless `empty_is_zero`.
std::optional<double> ParseNumber(std::string_view text, bool empty_is_zero = false);
// A whole number that fits 16 bits signed.
std::optional<int> ParseInt16(std::string_view text);

// Splits at every comma.
std::vector<std::string_view> SplitCommas(std::string_view line);

}  // namespace mapfile

// Line splitting and strict number reading for the map readers.
#include "mapfile/TextLines.h"

#include <cctype>

#include "common/NumberText.h"

namespace mapfile {

// Cuts a text into lines and lines into comma fields, and reads numbers strictly: a malformed
// field gives an empty optional, never a partial value. ParseNumber and ParseInt16 trim and check
// the characters themselves before common::Val converts them. Lines and fields are views, so the
// text they came from must outlive them.
TextLines SplitLines(std::string_view text) {
  TextLines out;
  const size_t eof = text.find('\x1a');
  if (eof != std::string_view::npos) {
    text = text.substr(0, eof);
    out.eof_mark = true;
  }
  bool first_end = true;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.lines.push_back(text.substr(start, i - start));
    size_t end_len = 1;
    // A CR LF pair counts as one end; taken separately it would add an empty line after each real
    // one.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') end_len = 2;
    if (first_end) {
      out.line_end = std::string(text.substr(i, end_len));
      first_end = false;
    }
    i += end_len - 1;
    start = i + 1;
  }
  // "a\nb" gives two lines and false, "a\n" one line and true; an empty text gives no lines and
  // true.
  out.last_line_ended = start >= text.size();
  if (start < text.size()) out.lines.push_back(text.substr(start));
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return TrimTrailingBlanks(text);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<double> ParseNumber(std::string_view text, bool empty_is_zero) {
  text = TrimBlanks(text);
  if (text.empty()) return empty_is_zero ? std::optional<double>(0.0) : std::nullopt;
  size_t i = 0;
  auto digit = [&](size_t k) {
    return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
  };
  if (text[i] == '+' || text[i] == '-') ++i;
  bool digits = false;
  while (digit(i)) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit(i)) ++i, digits = true;
  }
  // "5." and ".5" pass with a digit on either side of the point; "." or a lone sign fails here.
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit(i)) return std::nullopt;
    while (digit(i)) ++i;
  }
  // Text left over after the number, as in "12abc", rejects the whole field.
  if (i != text.size()) return std::nullopt;
  return common::Val(text);
}

std::optional<int> ParseInt16(std::string_view text) {
  text = TrimBlanks(text);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Rejects an empty field or a lone sign, and caps the digits at six, leading zeros included,
  // before the range check.
  if (i == text.size() || text.size() - i > 6) return std::nullopt;
  for (size_t k = i; k < text.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
  const double v = common::Val(text);
  if (v < -32768 || v > 32767) return std::nullopt;
  return static_cast<int>(v);
}

std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    // The rest after the last comma is a field even when empty: "a," gives two fields and an empty
    // line gives one.
    if (comma == std::string_view::npos) {
      out.push_back(line.substr(start));
      return out;
    }
    out.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

}  // namespace mapfile

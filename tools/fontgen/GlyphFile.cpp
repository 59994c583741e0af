// Reading a text glyph file (char 0xNN + rows of '#'/'.') and writing its font data as C++.
#include "fontgen/GlyphFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace fontgen {

namespace {

// Checked before the row buffer is sized. The error text spells out 1-32 itself, so the two have
// to change together.
constexpr int kMaxHeight = 32;

// Pads to two digits, so 10 becomes 0x0A. The error messages and the generated table both use this
// spelling.
std::string Hex(int code) {
  char buf[8] = {};
  std::snprintf(buf, sizeof buf, "0x%02X", code);
  return buf;
}

// The length must be exactly eight, so a row with a note behind it does not count as a row.
bool IsRow(std::string_view line) {
  return line.size() == kGlyphWidth &&
         std::all_of(line.begin(), line.end(), [](char c) { return c == '#' || c == '.'; });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "char 0xNN" with an optional note after blanks; returns the code or -1.
int ParseCharLine(std::string_view line) {
  constexpr std::string_view kKeyword = "char";
  if (!line.starts_with(kKeyword)) return -1;
  line.remove_prefix(kKeyword.size());
  // A blank must follow the keyword, so "char0x41" and "chars 0x41" are both refused.
  if (line.empty() || (line[0] != ' ' && line[0] != '\t')) return -1;
  while (!line.empty() && (line[0] == ' ' || line[0] == '\t')) line.remove_prefix(1);
  if (line.size() < 3 || line[0] != '0' || (line[1] != 'x' && line[1] != 'X')) return -1;
  line.remove_prefix(2);
  int code = 0;
  int digits = 0;
  while (!line.empty() && HexDigit(line[0]) >= 0) {
    code = code * 16 + HexDigit(line[0]);
    line.remove_prefix(1);
    // A third digit is refused at once, which keeps the code within 0-255 and fit to index the
    // glyph tables. "0x041" therefore fails although its value would fit.
    if (++digits > 2) return -1;
  }
  if (digits == 0) return -1;
  // Only a blank or the end may follow the digits: "0x4G" is turned away instead of being read as
  // 4.
  if (!line.empty() && line[0] != ' ' && line[0] != '\t') return -1;
  return code;
}

// The message must not be empty, since Ok() judges by the error text alone. The rows stay empty.
ParsedFont Fail(int line, std::string message) {
  ParsedFont font;
  font.error_line = line;
  font.error = std::move(message);
  return font;
}

// The name goes into the generated source as it stands. Plain ASCII ranges are compared, so the
// locale plays no part.
bool IsIdentifier(std::string_view name) {
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  return !name.empty() && alpha(name[0]) && std::all_of(name.begin(), name.end(), [&](char c) {
    return alpha(c) || (c >= '0' && c <= '9');
  });
}

}  // namespace

ParsedFont ParseGlyphFile(std::string_view text, int height) {
  if (height < 1 || height > kMaxHeight) {
    return Fail(0, "glyph height " + std::to_string(height) + " is out of range 1-32");
  }
  // One block for all glyphs: glyph c starts at byte c * height, one byte per row from the top.
  std::vector<std::uint8_t> rows(static_cast<size_t>(kGlyphCount * height), 0);
  std::array<int, kGlyphCount> defined_at{};  // line of each glyph's "char" line, 0 if none yet
  int code = -1;                              // glyph being read
  int rows_read = 0;
  int line_no = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline. Then pos lands one past the end of the text and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    // Trimming '\r' and trailing blanks lets files with CRLF line ends pass the exact width test
    // of IsRow.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.remove_suffix(1);
    }
    if (code >= 0) {
      // Inside a glyph every line is a row, also one that starts with '#'.
      if (!IsRow(line)) {
        return Fail(line_no, "row " + std::to_string(rows_read + 1) + " of glyph " + Hex(code) +
                                 ": expected 8 characters of '#' or '.'");
      }
      std::uint8_t bits = 0;
      for (int x = 0; x < kGlyphWidth; ++x) {
        // The leftmost character sets the highest bit, so "#......#" gives 0x80 | 0x01 = 0x81.
        if (line[static_cast<size_t>(x)] == '#') bits |= static_cast<std::uint8_t>(0x80 >> x);
      }
      // With height 16, the fourth row of glyph 0x41 (65) goes to 65 * 16 + 3 = 1043.
      rows[static_cast<size_t>(code * height + rows_read)] = bits;
      // The last row closes the glyph; from here blank lines, comments and the next "char" line
      // are recognised again.
      if (++rows_read == height) code = -1;
      continue;
    }
    if (line.empty()) continue;
    // Must come before the '#' comment test, or a surplus row such as "##....##" would be skipped
    // silently as a comment.
    if (IsRow(line)) {
      return Fail(line_no, "a glyph row outside any glyph (more than " + std::to_string(height) +
                               " rows after the last \"char\" line?)");
    }
    if (line[0] == '#') continue;
    const int parsed = ParseCharLine(line);
    if (parsed < 0) {
      return Fail(line_no, "expected \"char 0xNN\" (NN two hex digits) or a '#' comment");
    }
    if (defined_at[static_cast<size_t>(parsed)] != 0) {
      return Fail(line_no, "glyph " + Hex(parsed) + " is defined twice (first at line " +
                               std::to_string(defined_at[static_cast<size_t>(parsed)]) + ")");
    }
    defined_at[static_cast<size_t>(parsed)] = line_no;
    code = parsed;
    rows_read = 0;
  }
  // The text ran out inside a glyph, so the error carries the number of the last line read.
  if (code >= 0) {
    return Fail(line_no, "glyph " + Hex(code) + " ends after " + std::to_string(rows_read) +
                             " of " + std::to_string(height) + " rows");
  }
  // Without this check a forgotten glyph would come out blank from the zero-filled rows. The
  // lowest missing code is the one reported.
  for (int c = 0; c < kGlyphCount; ++c) {
    if (defined_at[static_cast<size_t>(c)] == 0) {
      return Fail(0, "no glyph for " + Hex(c) + " (every code point 0x00-0xFF needs one)");
    }
  }
  ParsedFont font;
  font.rows = std::move(rows);
  return font;
}

// Expects 256 * height bytes in the order ParseGlyphFile leaves them; the size is not checked
// here.
std::string FontSource(const std::vector<std::uint8_t>& rows, int height,
                       std::string_view array_name, std::string_view origin) {
  std::ostringstream out;
  // Used twice below: a const array at namespace scope has internal linkage unless an extern
  // declaration comes first, and other sources could not link to it.
  const std::string decl =
      "const std::uint8_t " + std::string(array_name) + "[256 * " + std::to_string(height) + "]";
  out << "// Font data generated by fontgen from " << origin << "; edit the glyph file, not this.\n"
      << "#include <cstdint>\n\n"
      << "namespace platform::font_data {\n\n"
      << "extern " << decl << ";\n"
      << decl << " = {\n";
  for (int c = 0; c < kGlyphCount; ++c) {
    out << "    ";
    for (int y = 0; y < height; ++y) {
      out << Hex(rows[static_cast<size_t>(c * height + y)]) << ",";
      if (y + 1 < height) out << ' ';
    }
    out << "  // " << Hex(c) << "\n";
  }
  out << "};\n\n}  // namespace platform::font_data\n";
  return out.str();
}

// Returns 2 for a faulty command line and 1 when reading, parsing or writing fails.
int RunFontgen(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 4) {
    err << "usage: fontgen GLYPH_FILE HEIGHT ARRAY_NAME OUTPUT.cpp\n";
    return 2;
  }
  const std::string& input = args[0];
  const std::string& output = args[3];
  int height = 0;
  {
    std::istringstream in(args[1]);
    // Reading must stop at the very end of the argument, so "16x" and "16 " are refused. A
    // negative number passes here and is caught by the range check in ParseGlyphFile.
    if (!(in >> height) || !in.eof()) {
      err << "fontgen: HEIGHT must be a number, not \"" << args[1] << "\"\n";
      return 2;
    }
  }
  if (!IsIdentifier(args[2])) {
    err << "fontgen: ARRAY_NAME must be a C++ identifier, not \"" << args[2] << "\"\n";
    return 2;
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    err << input << ": cannot open the glyph file\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string outlives the call, and the result owns its rows and message, so no view
  // into the text remains.
  const ParsedFont font = ParseGlyphFile(text.str(), height);
  if (!font.Ok()) {
    err << input << ':';
    if (font.error_line > 0) err << font.error_line << ':';
    err << ' ' << font.error << '\n';
    return 1;
  }
  // Written beside the target and renamed over it, so a failed run never leaves half a file.
  const std::string temp = output + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Only the file name goes into the header comment, so the output does not change with the
    // directory the input is given by.
    out << FontSource(font.rows, height, args[2], std::filesystem::path(input).filename().string());
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in the test below.
    out.close();
    if (!out) {
      err << temp << ": cannot write the font source\n";
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return 1;
    }
  }
  std::error_code ec;
  // Replaces an existing output. The temporary name differs only by its suffix, so both lie in the
  // same directory.
  std::filesystem::rename(temp, output, ec);
  if (ec) {
    err << output << ": cannot write the font source: " << ec.message() << '\n';
    // Overwrites ec, so the message has to be printed before this.
    std::filesystem::remove(temp, ec);
    return 1;
  }
  return 0;
}

}  // namespace fontgen

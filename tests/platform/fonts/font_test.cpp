// Tests of the text fonts: coverage, letter metrics, box-drawing joins, the Unicode mapping and
// the glyph-file converter.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fontgen/GlyphFile.h"
#include "platform/raster/Font.h"
#include "support/TestPlatform.h"

namespace {

using platform::Font;
using testing_support::SourceDir;

// Checks the 8x14 and 8x8 bitmap fonts, the mapping from code page 437 to UTF-8 and the converter
// that turns glyph text into font tables. The font tests run over both fonts from Fonts() and use
// small helpers that reduce a glyph to the rows or columns where it has ink. Expected positions
// are mostly measured from reference glyphs such as H, x and the straight box lines, so a redrawn
// font passes as long as it agrees with itself. The converter tests parse glyph text directly and
// also run the whole tool on files, checking its return code, messages and output.
struct FontCase {
  // Goes into the failure trace, as the same checks run for both fonts.
  const char* name;
  // A reference, so the font must outlive the case.
  const Font& font;
  const char* glyph_file;
};

std::vector<FontCase> Fonts() {
  return {{"8x14", platform::Font8x14(), "cp437_8x14.txt"},
          {"8x8", platform::Font8x8(), "cp437_8x8.txt"}};
}

// A glyph row is one byte with bit 7 as the leftmost pixel, so column 3 is tested with 0x80 >> 3 =
// 0x10. The column must be 0 to 7 and the row below the font's height.
bool Ink(const Font& font, int c, int row, int col) {
  return (font.Glyph(static_cast<unsigned char>(c))[row] & (0x80 >> col)) != 0;
}

bool HasInk(const Font& font, int c) {
  for (int y = 0; y < font.height; ++y) {
    if (font.Glyph(static_cast<unsigned char>(c))[y] != 0) return true;
  }
  return false;
}

// Rows count from the top, and a blank glyph gives -1.
int TopInkRow(const Font& font, int c) {
  for (int y = 0; y < font.height; ++y) {
    if (font.Glyph(static_cast<unsigned char>(c))[y] != 0) return y;
  }
  return -1;
}

// Scans upwards from the last row. For H this is the baseline; a blank glyph gives -1 here as
// well.
int BottomInkRow(const Font& font, int c) {
  for (int y = font.height - 1; y >= 0; --y) {
    if (font.Glyph(static_cast<unsigned char>(c))[y] != 0) return y;
  }
  return -1;
}

// Returns the rows in rising order, so two edges can be compared as whole vectors. With column 0
// or 7 it shows where a glyph touches its left or right neighbour.
std::vector<int> InkRowsInColumn(const Font& font, int c, int col) {
  std::vector<int> rows;
  for (int y = 0; y < font.height; ++y) {
    if (Ink(font, c, y, col)) rows.push_back(y);
  }
  return rows;
}

// The counterpart for one row: row 0 and the last row show where a glyph meets the cells above and
// below.
std::vector<int> InkColumnsInRow(const Font& font, int c, int row) {
  std::vector<int> cols;
  for (int x = 0; x < 8; ++x) {
    if (Ink(font, c, row, x)) cols.push_back(x);
  }
  return cols;
}

TEST(FontTest, BothFontsInkTheSameCodePoints) {
  const Font& tall = platform::Font8x14();
  const Font& small = platform::Font8x8();
  EXPECT_EQ(tall.height, 14);
  EXPECT_EQ(small.height, 8);
  const std::set<int> blanks = {0x00, 0x20, 0xFF};  // NUL, space, no-break space
  // The counter is an int because an unsigned char would wrap at 255 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(testing::Message() << "glyph 0x" << std::hex << c);
    EXPECT_EQ(HasInk(tall, c), !blanks.contains(c));
    EXPECT_EQ(HasInk(small, c), !blanks.contains(c));
  }
}

// H sets the capital top and the baseline, x the top of the small letters. The letters i and t are
// in none of the lists, so their heights are not checked.
TEST(FontTest, LettersKeepCommonHeightsAndBaseline) {
  const std::string capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string x_height = "acemnorsuvwxz";
  const std::string ascenders = "bdfhkl";
  const std::string descenders = "gjpqy";
  for (const FontCase& fc : Fonts()) {
    SCOPED_TRACE(fc.name);
    const Font& f = fc.font;
    const int cap_top = TopInkRow(f, 'H');
    const int baseline = BottomInkRow(f, 'H');
    const int x_top = TopInkRow(f, 'x');
    // Stops early when the references are unusable: two blank glyphs would both give -1 and make
    // the comparisons below meaningless.
    ASSERT_LT(cap_top, x_top);
    for (char c : capitals) {
      EXPECT_EQ(TopInkRow(f, c), cap_top) << c;
      EXPECT_EQ(BottomInkRow(f, c), baseline) << c;
    }
    for (char c : x_height) {
      EXPECT_EQ(TopInkRow(f, c), x_top) << c;
      EXPECT_EQ(BottomInkRow(f, c), baseline) << c;
    }
    for (char c : ascenders) {
      EXPECT_EQ(TopInkRow(f, c), cap_top) << c;
      EXPECT_EQ(BottomInkRow(f, c), baseline) << c;
    }
    // Descenders are checked at the foot alone; their tops may differ.
    for (char c : descenders) EXPECT_GT(BottomInkRow(f, c), baseline) << c;
    // The tall font keeps its bottom row blank so descenders never meet the next line's capitals.
    if (f.height == 14) {
      for (char c : descenders) EXPECT_LT(BottomInkRow(f, c), f.height - 1) << c;
    }
  }
}

TEST(FontTest, TextGlyphsLeaveTheLastColumnBlank) {
  // Column 7 stays paper so neighbouring letters never touch; the underscore joins on purpose.
  for (const FontCase& fc : Fonts()) {
    SCOPED_TRACE(fc.name);
    // Runs from the first printable sign through the accented letters, whose last is Ñ at 0xA5.
    for (int c = 0x21; c <= 0xA5; ++c) {
      if (c == '_' || c == 0x7F) continue;
      EXPECT_TRUE(InkRowsInColumn(fc.font, c, 7).empty()) << "glyph 0x" << std::hex << c;
    }
  }
}

// Box-drawing glyphs and the lines they carry to each edge: 0 none, 1 single, 2 double.
struct BoxGlyph {
  int code;
  int up, right, down, left;
};

// Holds each code from 0xB3 to 0xDA once. The numbers go clockwise from the top: 0xB5 with 1, 0,
// 1, 2 has a single line up and down, nothing to the right and a double line to the left.
constexpr BoxGlyph kBoxGlyphs[] = {
    {0xB3, 1, 0, 1, 0}, {0xB4, 1, 0, 1, 1}, {0xB5, 1, 0, 1, 2}, {0xB6, 2, 0, 2, 1},
    {0xB7, 0, 0, 2, 1}, {0xB8, 0, 0, 1, 2}, {0xB9, 2, 0, 2, 2}, {0xBA, 2, 0, 2, 0},
    {0xBB, 0, 0, 2, 2}, {0xBC, 2, 0, 0, 2}, {0xBD, 2, 0, 0, 1}, {0xBE, 1, 0, 0, 2},
    {0xBF, 0, 0, 1, 1}, {0xC0, 1, 1, 0, 0}, {0xC1, 1, 1, 0, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 1, 0}, {0xC4, 0, 1, 0, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 2, 1, 0},
    {0xC7, 2, 1, 2, 0}, {0xC8, 2, 2, 0, 0}, {0xC9, 0, 2, 2, 0}, {0xCA, 2, 2, 0, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 2, 0}, {0xCD, 0, 2, 0, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 2, 0, 2}, {0xD0, 2, 1, 0, 1}, {0xD1, 0, 2, 1, 2}, {0xD2, 0, 1, 2, 1},
    {0xD3, 2, 1, 0, 0}, {0xD4, 1, 2, 0, 0}, {0xD5, 0, 2, 1, 0}, {0xD6, 0, 1, 2, 0},
    {0xD7, 2, 1, 2, 1}, {0xD8, 1, 2, 1, 2}, {0xD9, 1, 0, 0, 1}, {0xDA, 0, 1, 1, 0},
};

TEST(FontTest, BoxDrawingJoinsAtEveryEdge) {
  for (const FontCase& fc : Fonts()) {
    SCOPED_TRACE(fc.name);
    const Font& f = fc.font;
    const int bottom = f.height - 1;
    // The straight lines fix where every other glyph must meet the cell edges.
    const std::vector<int> single_rows = InkRowsInColumn(f, 0xC4, 0);
    const std::vector<int> double_rows = InkRowsInColumn(f, 0xCD, 0);
    const std::vector<int> single_cols = InkColumnsInRow(f, 0xB3, 0);
    const std::vector<int> double_cols = InkColumnsInRow(f, 0xBA, 0);
    // These sizes must hold before elements 0 and 1 are read below, hence ASSERT.
    ASSERT_EQ(single_rows.size(), 1u);
    ASSERT_EQ(double_rows.size(), 2u);
    ASSERT_EQ(single_cols.size(), 1u);
    ASSERT_EQ(double_cols.size(), 2u);
    // A single line runs between the two of a double one, so mixed joins line up.
    EXPECT_LT(double_rows[0], single_rows[0]);
    EXPECT_GT(double_rows[1], single_rows[0]);
    EXPECT_LT(double_cols[0], single_cols[0]);
    EXPECT_GT(double_cols[1], single_cols[0]);
    // The single lines must run through the whole cell, all 8 columns or every row; a gap in the
    // middle would not show at the edges.
    EXPECT_EQ(InkColumnsInRow(f, 0xC4, single_rows[0]).size(), 8u);
    EXPECT_EQ(static_cast<int>(InkRowsInColumn(f, 0xB3, single_cols[0]).size()), f.height);

    // Turns a style from the table into the exact rows expected at a side edge. Style 0 gives an
    // empty list, so an edge without a line must have no ink at all.
    auto rows_for = [&](int style) {
      return style == 0 ? std::vector<int>{} : style == 1 ? single_rows : double_rows;
    };
    auto cols_for = [&](int style) {
      return style == 0 ? std::vector<int>{} : style == 1 ? single_cols : double_cols;
    };
    for (const BoxGlyph& g : kBoxGlyphs) {
      SCOPED_TRACE(testing::Message() << "glyph 0x" << std::hex << g.code);
      // For 0xB5 the left edge must equal double_rows and the right edge must be empty. Whole
      // vectors are compared, so a stray pixel fails as surely as a missing one.
      EXPECT_EQ(InkRowsInColumn(f, g.code, 0), rows_for(g.left));
      EXPECT_EQ(InkRowsInColumn(f, g.code, 7), rows_for(g.right));
      EXPECT_EQ(InkColumnsInRow(f, g.code, 0), cols_for(g.up));
      EXPECT_EQ(InkColumnsInRow(f, g.code, bottom), cols_for(g.down));
    }
  }
}

TEST(FontTest, BlocksAndShadesFillTheirCells) {
  for (const FontCase& fc : Fonts()) {
    SCOPED_TRACE(fc.name);
    const Font& f = fc.font;
    // Starts at 0 and carries over from shade to shade, so 0xB0 must have some ink and 0xB1 and
    // 0xB2 each more than the one before.
    int previous_ink = 0;
    for (int y = 0; y < f.height; ++y) {
      SCOPED_TRACE(y);
      EXPECT_EQ(f.Glyph(0xDB)[y], 0xFF);
      EXPECT_EQ(f.Glyph(0xDC)[y] | f.Glyph(0xDF)[y], 0xFF);  // lower + upper half
      // With the OR above this makes the two halves exact complements: no row is left out and none
      // is inked by both.
      EXPECT_EQ(f.Glyph(0xDC)[y] & f.Glyph(0xDF)[y], 0x00);
      EXPECT_EQ(f.Glyph(0xDD)[y], 0xF0);  // left half: bit 7 is the leftmost pixel
      EXPECT_EQ(f.Glyph(0xDE)[y], 0x0F);
    }
    // The complement test would also pass with the halves swapped; the blank top row and full
    // bottom row settle that 0xDC is the lower one.
    EXPECT_EQ(f.Glyph(0xDC)[0], 0x00);
    EXPECT_EQ(f.Glyph(0xDC)[f.height - 1], 0xFF);
    for (int c = 0xB0; c <= 0xB2; ++c) {
      SCOPED_TRACE(testing::Message() << "shade 0x" << std::hex << c);
      int ink = 0;
      for (int y = 0; y < f.height; ++y) {
        const uint8_t row = f.Glyph(static_cast<unsigned char>(c))[y];
        // The pattern repeats every 4 columns and 2 rows, so shaded cells tile without seams.
        EXPECT_EQ(row >> 4, row & 0x0F);
        // The modulo carries the comparison past the foot of the cell into its top rows. Both
        // heights are even, so the two-row pattern continues into the cell below.
        EXPECT_EQ(row, f.Glyph(static_cast<unsigned char>(c))[(y + 2) % f.height]);
        ink += std::popcount(row);
      }
      EXPECT_GT(ink, previous_ink);
      previous_ink = ink;
    }
  }
}

TEST(FontTest, IntegralHalvesJoin) {
  for (const FontCase& fc : Fonts()) {
    SCOPED_TRACE(fc.name);
    // The upper half of the integral sign must leave its cell in one column, and the lower half
    // must begin in that same column.
    const std::vector<int> top_half_foot = InkColumnsInRow(fc.font, 0xF4, fc.font.height - 1);
    ASSERT_EQ(top_half_foot.size(), 1u);
    EXPECT_EQ(InkColumnsInRow(fc.font, 0xF5, 0), top_half_foot);
  }
}

// The code point of one UTF-8 character, or -1 when `text` is not exactly one.
long DecodeOne(std::string_view text) {
  if (text.empty()) return -1;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte tells the length. A byte from 0x80 to 0xBF can only continue a character, so it
  // gives 0 and is refused.
  const size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (size == 0 || text.size() != size) return -1;
  // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  long cp = size == 1 ? lead : lead & (0x7F >> size);
  for (size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return -1;
    // Each further byte adds six bits. For E2 8C 82 the value goes 0x2, 0x8C, 0x2302, the house
    // sign.
    cp = (cp << 6) | (next & 0x3F);
  }
  return cp;
}

TEST(Cp437Test, EveryByteIsOneCharacterOfItsOwn) {
  std::set<long> seen;
  // Byte 0 is left out because it shows as a space and would collide with 0x20.
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
    const long cp = DecodeOne(platform::Cp437ToUtf8(static_cast<unsigned char>(b)));
    ASSERT_GE(cp, 0);
    // insert reports false for a code point already seen, so two bytes sharing a character fail
    // here.
    EXPECT_TRUE(seen.insert(cp).second);
  }
}

TEST(Cp437Test, ShowsKnownCharacters) {
  EXPECT_EQ(platform::Cp437ToUtf8(0x00), " ");
  EXPECT_EQ(platform::Cp437ToUtf8(0x41), "A");
  EXPECT_EQ(platform::Cp437ToUtf8(0x7F), "⌂");
  EXPECT_EQ(platform::Cp437ToUtf8(0xC9), "╔");
}

// Binary mode keeps CR LF as it is. A file that cannot be opened gives an empty string, which then
// fails in the caller's checks.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FontgenTest, CompiledFontsMatchTheirGlyphFiles) {
  for (const FontCase& fc : Fonts()) {
    SCOPED_TRACE(fc.name);
    const std::string text = ReadFile(SourceDir() / "src/platform/raster/fonts" / fc.glyph_file);
    const fontgen::ParsedFont parsed = fontgen::ParseGlyphFile(text, fc.font.height);
    ASSERT_TRUE(parsed.Ok()) << parsed.error_line << ": " << parsed.error;
    // The table is one run of 256 * height bytes in code order. Changing the glyph text or the
    // compiled table without the other breaks the match.
    const std::vector<uint8_t> compiled(fc.font.rows, fc.font.rows + 256 * fc.font.height);
    EXPECT_EQ(parsed.rows, compiled);
  }
}

TEST(FontgenTest, ConvertsAGlyphFile) {
  // Two-row glyphs: code c is drawn as its own bits over their inverse; CR LF and trailing
  // blanks are accepted.
  std::string text = "# test font\r\n\r\n";
  // Draws bit 7 first, so 0x41 becomes ".#.....#".
  auto row = [](int bits) {
    std::string r;
    for (int x = 0; x < 8; ++x) r += (bits & (0x80 >> x)) ? '#' : '.';
    return r;
  };
  // Counting down also shows that the parser places glyphs by their code and not by their order in
  // the file.
  for (int c = 255; c >= 0; --c) {  // any order will do
    char line[48];  // room for any int: GCC at -O1 does not see that c stays below 256
    std::snprintf(line, sizeof line, "char 0x%02x  note %d \r\n", c, c);
    text += line + row(c) + "\r\n" + row(~c & 0xFF) + "  \r\n";
  }
  const fontgen::ParsedFont parsed = fontgen::ParseGlyphFile(text, 2);
  ASSERT_TRUE(parsed.Ok()) << parsed.error_line << ": " << parsed.error;
  for (int c = 0; c < 256; ++c) {
    // Glyph c starts at 2 * c, its height being 2: 0x41 is found at 130 and its inverse 0xBE at
    // 131.
    EXPECT_EQ(parsed.rows[static_cast<size_t>(2 * c)], c);
    EXPECT_EQ(parsed.rows[static_cast<size_t>(2 * c + 1)], ~c & 0xFF);
  }

  const std::filesystem::path dir = testing::TempDir();
  const std::filesystem::path input = dir / "fontgen_good.txt";
  const std::filesystem::path output = dir / "fontgen_good.cpp";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // RunFontgen opens it.
  std::ofstream(input, std::ios::binary) << text;
  std::ostringstream err;
  // The arguments are the input file, the glyph height, the array name and the output file; 0
  // means success.
  EXPECT_EQ(fontgen::RunFontgen({input.string(), "2", "kTest", output.string()}, err), 0)
      << err.str();
  const std::string source = ReadFile(output);
  EXPECT_NE(source.find("const std::uint8_t kTest[256 * 2] = {"), std::string::npos);
  EXPECT_NE(source.find("0x41, 0xBE,  // 0x41"), std::string::npos);
  std::filesystem::remove(input);
  std::filesystem::remove(output);
}

TEST(FontgenTest, RejectsMalformedGlyphFiles) {
  struct Case {
    // File under tests/fixtures/fonts, read with a height of 8. Faults of a single line are
    // reported with its number; a glyph that is absent altogether has no line to name.
    const char* fixture;
    const char* where;  // "file:line:" prefix of the message
    const char* what;
  };
  const Case cases[] = {
      {"bad_pixel.txt", "bad_pixel.txt:5:", "row 3 of glyph 0x41"},
      {"short_glyph.txt", "short_glyph.txt:10:", "row 8 of glyph 0x41"},
      {"extra_row.txt", "extra_row.txt:11:", "outside any glyph"},
      {"duplicate.txt", "duplicate.txt:11:", "0x2D is defined twice (first at line 2)"},
      {"bad_char_line.txt", "bad_char_line.txt:2:", "expected \"char 0xNN\""},
      {"truncated.txt", "truncated.txt:5:", "ends after 3 of 8 rows"},
      {"missing.txt", "missing.txt: ", "no glyph for 0x00"},
  };
  const std::filesystem::path output = std::filesystem::path(testing::TempDir()) / "bad.cpp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    // An output left by an earlier run would spoil the check at the end that a rejected file
    // writes nothing.
    std::filesystem::remove(output);
    const std::filesystem::path input = SourceDir() / "tests/fixtures/fonts" / c.fixture;
    // A fixture that is not there would also make the tool return 1, so its absence must not pass
    // for a rejection.
    ASSERT_TRUE(std::filesystem::exists(input));
    std::ostringstream err;
    EXPECT_EQ(fontgen::RunFontgen({input.string(), "8", "kBad", output.string()}, err), 1);
    EXPECT_NE(err.str().find(c.where), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.what), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// Bad arguments return 2: too few of them, a height that is not a number, an array name that is no
// C++ identifier. Well-formed arguments with an unreadable input file return 1, as a malformed
// file does.
TEST(FontgenTest, RejectsBadArguments) {
  std::ostringstream err;
  EXPECT_EQ(fontgen::RunFontgen({"font.txt", "14", "kFont"}, err), 2);
  EXPECT_EQ(fontgen::RunFontgen({"font.txt", "fourteen", "kFont", "out.cpp"}, err), 2);
  EXPECT_EQ(fontgen::RunFontgen({"font.txt", "14", "k Font;", "out.cpp"}, err), 2);
  EXPECT_EQ(fontgen::RunFontgen({"/nonexistent/font.txt", "14", "kFont", "out.cpp"}, err), 1);
  EXPECT_NE(err.str().find("/nonexistent/font.txt: cannot open"), std::string::npos);
}

}  // namespace

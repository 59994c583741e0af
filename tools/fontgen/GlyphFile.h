// Reading a text glyph file (char 0xNN + rows of '#'/'.') and writing its font data as C++.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace fontgen {

inline constexpr int kGlyphCount = 256;
inline constexpr int kGlyphWidth = 8;

struct ParsedFont {
  std::vector<std::uint8_t> rows;  // kGlyphCount * height bytes, bit 7 the leftmost pixel
  int error_line = 0;              // 1-based line of the fault; 0 when it concerns the whole file
  std::string error;               // empty when the file is sound
  bool Ok() const { return error.empty(); }
};

// Reads a glyph file whose glyphs are `height` rows high. Every code point 0x00-0xFF must appear
// exactly once; the first fault found is reported and no rows are returned.
ParsedFont ParseGlyphFile(std::string_view text, int height);

// The C++ source defining `const std::uint8_t <array_name>[256 * height]` in
// namespace platform::font_data.
std::string FontSource(const std::vector<std::uint8_t>& rows, int height,
                       std::string_view array_name, std::string_view origin);

// The converter's command line: GLYPH_FILE HEIGHT ARRAY_NAME OUTPUT.cpp. Returns the exit code;
// messages go to `err`. A faulty glyph file writes nothing.
int RunFontgen(const std::vector<std::string>& args, std::ostream& err);

}  // namespace fontgen

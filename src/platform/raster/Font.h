// The two code page 437 text fonts (8 x 14 and 8 x 8) and the mapping of their bytes to Unicode.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct Font {
  int width = 8;
  int height = 0;                 // 14 or 8
  const uint8_t* rows = nullptr;  // 256 * height bytes; bit 7 is the leftmost pixel
  const uint8_t* Glyph(unsigned char c) const { return rows + c * height; }
};

const Font& Font8x14();
const Font& Font8x8();

// Code page 437 byte shown as UTF-8 (0x00 as a blank; 0x01-0x1F as their pictographs, 0x7F as the
// house).
std::string_view Cp437ToUtf8(unsigned char c);

}  // namespace platform

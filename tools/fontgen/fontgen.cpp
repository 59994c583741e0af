// Build-time converter: turns a text glyph file into a C++ source holding the font data.
#include <iostream>
#include <string>
#include <vector>

#include "fontgen/GlyphFile.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return fontgen::RunFontgen(args, std::cerr);
}

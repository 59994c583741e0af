// The symbol data files of the installation: the overlay font SYSTEM\CHARS.SYS and the symbol
// names SYSTEM\SYMBOLS.SYS.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

inline constexpr std::string_view kOverlayFontFile = "SYSTEM\\CHARS.SYS";
inline constexpr std::string_view kSymbolNamesFile = "SYSTEM\\SYMBOLS.SYS";

// Reads the 37 lines of the overlay font (start-up). A missing file raises its error through
// the error model and leaves the font empty, so overlays draw no character.
void LoadOverlayFont(Station& st);

// Reads the symbol names into entries 1..135 (entry 0 stays "//None"); false when the file
// could not be opened (the error was raised, with "Cant find SYSTEM\SYMBOLS.SYS" as the
// error location).
bool LoadSymbolNames(Station& st);

}  // namespace vexa

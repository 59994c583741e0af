// The symbol code space: overlay values, the codes that take an overlay, and the symbol a
// station gets when its report names none.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

// The overlay value of a table character: "A".."Z" 11..36, "1".."9" 1..9, "0" 10, "\" 0 (no
// overlay), anything else -1 (not an overlay).
int OverlayValue(char table);

// Alternate-table symbol characters that carry an overlay character in the table place.
inline constexpr std::string_view kOverlaySymbols = "#&>0Aacnsuv^_W";

// True for the primary table; every other table character draws from the alternate table.
inline bool IsPrimaryTable(char table) {
  return table == '/';
}

// An area object: the alternate (or overlaid) "l", whose course and speed fields describe a
// shape instead of a motion.
inline bool IsAreaObject(char table, char symbol) {
  return symbol == 'l' && table != '/';
}

// The symbol of station `index` when its report carries none: "/0", replaced in turn by the
// SSID rule, a "{" status text, a "GPS"/"SYM" destination call (`destination`, the frame's
// destination) and, for the own station, its own table and symbol characters.
std::string SymbolFromStation(Station& st, int index, std::string_view destination);

}  // namespace vexa

// The figure of every symbol code, kept as data: one text per symbol character and table.
//
// A figure is a list of elements separated by "|". Each element is a colour letter, a kind
// letter, ":" and its arguments:
//   colour  s symbol colour, r red accent, w white accent, y yellow accent, k keep the colour
//           the drawing strings left (a string may then set its own, as in "c9...")
//   D text  a drawing string, begun at the symbol point
//   d text  a drawing string, continued from the current point
//   T text  a drawing string begun at the symbol point and turned to the course; the turn is
//           reset with "TA0" after it
//   O dx,dy,r              a circle around the symbol point + (dx, dy)
//   A dx,dy,r,from,to      an arc, angles in degrees (0 east, counter-clockwise)
//   P dx,dy[,border]       a fill from the symbol point + (dx, dy) up to pixels of the border
//                          colour (a colour letter; the fill colour when left out)
//   X dx,dy                one point
// All offsets are screen pixels from the symbol point, y downwards. Circles and arcs use the
// symbol aspect (0.75 / vf).
#pragma once

#include <string_view>

namespace vexa {

// The own figure of a primary ("/") symbol character; empty when the code draws nothing of
// its own (the blank, codes drawn as overlays, and codes made of extra strokes only).
std::string_view PrimaryFigure(char symbol);
// The own figure of an alternate-table symbol character (also used under an overlay
// character when the symbol has no base figure).
std::string_view AlternateFigure(char symbol);

// The first and last symbol characters a station can send and the chart shows.
inline constexpr char kFirstSymbol = ' ';
inline constexpr char kLastSymbol = '}';

}  // namespace vexa

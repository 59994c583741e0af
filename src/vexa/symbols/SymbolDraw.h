// The symbol drawer: any symbol code at a screen point in a colour, turned to a course, with
// its overlay character, its extra strokes, and the shapes of area objects.
#pragma once

#include <string_view>

#include "platform/raster/Screen.h"

namespace vexa {

struct Station;

// Draws the symbol `code` (table character + symbol character) centred at (x, y) in `color`
// (0..15; 8 greys every accent too, for faded stations). Turning figures are turned by
// -course (degrees 0..360; other values give no turn). For area objects (an alternate or
// overlaid "l") `course` and `speed` carry the screen y and x of the second corner, `color`
// the value shape + 10 x colour, and `width` the corridor half-width in pixels (0 for none);
// other symbols ignore `width`.
void DrawSymbol(Station& st, std::string_view code, float course, float speed, int x, int y,
                int color, int width);

// The area object drawn for the value v = shape + 10 x colour between the station point
// (x, y) and the second corner (x2, y2), with the dashed corridor of half-width `width`.
void DrawAreaObject(platform::Screen& screen, int x, int y, int x2, int y2, int value, int width,
                    double aspect);

// The aspect of symbol circles on a screen with the vertical factor `vf`.
inline double SymbolAspect(double vf) {
  return 0.75 / vf;
}

// Fills the inside of a small figure from (x, y) up to pixels of `border`, as PAINT does,
// unless the inside reaches more than `reach` pixels from (x, y): then the outline is open
// (turned figures can lose a pixel, a map line can cut through) and a fill would flood the
// map, so nothing is filled. Returns whether it filled.
bool FillFigure(platform::Screen& screen, int x, int y, int paint, int border, int reach = 24);

}  // namespace vexa

// Area objects: the ten shapes between a station point and its second corner, and the dashed
// corridor around the segment between them.
#include <cmath>
#include <numbers>

#include "vexa/symbols/SymbolDraw.h"

namespace vexa {
namespace {

// The corridor's pixel-shape factor, as the corridor has always been laid out.
constexpr double kCorridorFactor = 1.2190475;

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

void DrawCorridor(platform::Screen& s, int x, int y, int x2, int y2, int width, int color) {
  // A segment that runs straight north-south has no slope to take the angle of: its corridor
  // lies east and west of it, as the angle tends to a right angle from either side.
  const double theta = x == x2
                           ? std::numbers::pi / 2
                           : std::atan(kCorridorFactor * (y2 - y) / static_cast<double>(x - x2));
  const double dx = std::sin(theta) * width * kCorridorFactor;
  const double dy = std::cos(theta) * width / kCorridorFactor;
  const int ax = Round(x2 + dx), ay = Round(y2 + dy);
  const int bx = Round(x + dx), by = Round(y + dy);
  const int cx = Round(x - dx), cy = Round(y - dy);
  const int ex = Round(x2 - dx), ey = Round(y2 - dy);
  s.Line(ax, ay, bx, by, color, platform::kDashFF);
  s.Line(bx, by, cx, cy, color, platform::kDashFF);
  s.Line(cx, cy, ex, ey, color, platform::kDashFF);
  s.Line(ex, ey, ax, ay, color, platform::kDashFF);
}

void Triangle(platform::Screen& s, int x, int y, int x2, int y2, int color) {
  s.Line(x2, y2, x, y, color);
  s.Line(x2, y2, 2 * x2 - x, y, color);
  s.Line(2 * x2 - x, y, x, y, color);
}

}  // namespace

void DrawAreaObject(platform::Screen& s, int x, int y, int x2, int y2, int value, int width,
                    double aspect) {
  const int shape = ((value % 10) + 10) % 10;
  const int color = (value / 10) & 15;
  switch (shape) {
    case 0:
      s.Circle(x, y, std::abs(x2 - x), color, aspect);
      break;
    case 1:
    case 6:  // shape 6 has its corner to the north-east; the line is the same
      s.Line(x2, y2, x, y, color);
      break;
    case 3:
      Triangle(s, x, y, x2, y2, color);
      break;
    case 4:
      s.Box(x2, y2, x, y, color);
      break;
    case 5:
      s.Circle(x, y, std::abs(x2 - x), color, aspect);
      s.Paint(x, y, color, color);
      break;
    case 8:
      Triangle(s, x, y, x2, y2, color);
      s.Paint(x2, Round(y - (y - y2) / 2.0), color, color);
      break;
    case 9:
      s.FillBox(x2, y2, x, y, color);
      break;
    default:  // 2 and 7 draw nothing
      break;
  }
  if (width != 0) DrawCorridor(s, x, y, x2, y2, width, color);
  // The station point last: plotted first it would stop the fills that start from it.
  s.PSet(x, y, color);
}

}  // namespace vexa

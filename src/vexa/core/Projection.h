// The view scale and the projection: latitude and longitude to screen pixels and back, the
// tilted view, and the transform of a map's own integer units to the screen.
#pragma once

#include "vexa/Station.h"

namespace vexa {

// A point on the screen, in pixels. Far-off points hold +-kFarOff.
struct ScreenPoint {
  double x = 0;
  double y = 0;
};

// A coordinate more than 2 ranges (in degrees) from the centre is put here instead.
inline constexpr double kFarOff = 20000;
// Width-to-height ratio of an EGA pixel on a 4:3 screen (48/35).
inline constexpr double kPixelRatio = 1.3714286;
// The map centre column.
inline constexpr int kCentreX = 320;

// The scale of a view of `range` miles around (centre_lat, centre_lon) on a screen with the
// vertical factor `vf` and centre row `cy`.
ViewScale MakeViewScale(double centre_lat, double centre_lon, double range, double vf, int cy);

// Computes the view scale of the current view (settings map centre and range) on the current
// screen into st.view.scale; the cosine is taken here, once per screen.
void ComputeViewScale(Station& st);

// The screen point of (lat, lon): degrees, north and west positive.
ScreenPoint Project(const ViewScale& scale, double lat, double lon);
inline ScreenPoint Project(const Station& st, double lat, double lon) {
  return Project(st.view.scale, lat, lon);
}

// The inverse (the mouse): the latitude and longitude under the screen point (x, y).
void Unproject(const ViewScale& scale, double x, double y, double& lat, double& lon);

// Moves a screen point into the tilted view (the bottom edge stays, the top shrinks to half the
// width around the horizon).
void PerspectivePoint(const Station& st, double& x, double& y);

// The degrees of one cursor step (both axes): 20 vertical pixels.
double CursorStepDegrees(const ViewScale& scale);

// A map's own units to screen pixels: (X * sx + x0, Y * sy + y0).
struct MapTransform {
  double sx = 0;
  double sy = 0;
  double x0 = 0;
  double y0 = 0;
};

// The transform of a map with origin (origin_lat, origin_lon) and `ppd` units per degree,
// moved by the datum offsets (yards, 1/120000 degree each: north-south positive up,
// east-west positive left).
MapTransform MakeMapTransform(const ViewScale& scale, double origin_lat, double origin_lon,
                              double ppd, double offset_ns_yd, double offset_ew_yd);

}  // namespace vexa

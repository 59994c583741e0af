// The view scale, the projection of the map screen and its tilted view.
#include "vexa/core/Projection.h"

#include <algorithm>
#include <cmath>

#include "common/Angles.h"

namespace vexa {

namespace {
// One axis: the offset from the centre in pixels, or +-kFarOff when the difference in degrees
// divided by the range in miles exceeds 2 (a plain numeric test kept as it always was).
double Axis(double diff_deg, double range, double pixels_per_deg, double centre_px) {
  if (std::fabs(diff_deg / range) > 2) return diff_deg > 0 ? kFarOff : -kFarOff;
  return diff_deg * pixels_per_deg + centre_px;
}

// The tilted view's highest row: points above it are drawn at it.
constexpr double kTopLimit = 360;
}  // namespace

ViewScale MakeViewScale(double centre_lat, double centre_lon, double range, double vf, int cy) {
  ViewScale v;
  v.centre_lat = centre_lat;
  v.centre_lon = centre_lon;
  v.range = range > 0 ? range : 8192;  // a range of 0 would put every point at infinity
  v.s = 10000.0 / v.range;
  v.c = std::cos(centre_lat / common::kMapDegPerRad);
  v.k = kPixelRatio * v.c;
  v.vf = vf;
  v.cy = cy;
  return v;
}

void ComputeViewScale(Station& st) {
  st.view.scale = MakeViewScale(st.settings.map_lat, st.settings.map_lon, st.settings.map_range,
                                st.core.vf, st.core.cy);
}

ScreenPoint Project(const ViewScale& v, double lat, double lon) {
  return {Axis(v.centre_lon - lon, v.range, v.s * v.k, kCentreX),
          Axis(v.centre_lat - lat, v.range, v.s * v.vf, v.cy)};
}

void Unproject(const ViewScale& v, double x, double y, double& lat, double& lon) {
  lon = v.centre_lon - (x - kCentreX) / (v.s * v.k);
  lat = v.centre_lat - (y - v.cy) / (v.s * v.vf);
}

double CursorStepDegrees(const ViewScale& v) {
  return 20 / (v.s * v.vf);
}

MapTransform MakeMapTransform(const ViewScale& v, double origin_lat, double origin_lon, double ppd,
                              double offset_ns_yd, double offset_ew_yd) {
  MapTransform t;
  if (ppd <= 0) ppd = 1;
  t.sy = v.s / ppd;
  t.sx = t.sy * v.k;
  // The origin is projected without the far-off rule: a map's north-west corner often lies
  // more than two ranges away when the view is zoomed into it, and the lines must still land
  // where they belong.
  const double lon0 = origin_lon + offset_ew_yd / 120000;
  const double lat0 = origin_lat + offset_ns_yd / 120000;
  t.x0 = (v.centre_lon - lon0) * v.s * v.k + kCentreX;
  t.y0 = (v.centre_lat - lat0) * v.s * v.vf + v.cy;
  return t;
}

void PerspectivePoint(const Station& st, double& x, double& y) {
  const double vf = st.core.vf, cy = st.core.cy;
  const double c3 = 700 * vf;
  const double c2 = vf * (700 * vf * 350) / 4;
  y = std::min(y, kTopLimit);
  const double ty = c2 / (c3 - y) + cy;
  x = 640 - ty * (320 / cy) + (ty - cy) * x / cy;
  y = ty;
}

}  // namespace vexa

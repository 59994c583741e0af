// Range rings, and the distance and bearing from the map centre.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Overlays.h"

namespace vexa {

namespace {
constexpr char kDegreeSign = static_cast<char>(248);
constexpr int kInnerRingColor = 8;
constexpr int kOuterRingColor = 7;
constexpr int kBoxColor = 9;
constexpr int kLineColor = 7;
constexpr int kPointerColor = 14;

int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}
}  // namespace

DistanceBearing DistanceAndBearing(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 / common::kRingDegPerRad, p2 = lat2 / common::kRingDegPerRad;
  const double dl = (lon2 - lon1) / common::kRingDegPerRad;
  const double cos_d = std::clamp(
      std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl), -1.0, 1.0);
  const double sin_d = std::sqrt(1 - cos_d * cos_d);
  DistanceBearing db;
  if (sin_d == 0) {
    // Antipodes are half the world away (in any direction), not at the centre.
    if (cos_d < 0) db.miles = 180 * 60;
    return db;
  }
  db.miles =
      lon1 == lon2 ? std::fabs(lat1 - lat2) * 60 : 60 * std::acos(cos_d) * common::kRingDegPerRad;
  const double denominator = std::cos(p1) * sin_d;
  if (denominator == 0) return db;
  const double cos_b = std::clamp((std::sin(p2) - std::sin(p1) * cos_d) / denominator, -1.0, 1.0);
  db.bearing = std::acos(cos_b) * common::kRingDegPerRad;
  if (std::sin(dl) > 0) db.bearing = 360 - db.bearing;
  return db;
}

std::string DistanceBearingText(const DistanceBearing& db, bool metric) {
  double value = 0;
  std::string unit;
  if (metric) {
    value = db.miles * 1.8516;
    unit = "km";
    if (value < 1.6) {
      value *= 1000;
      unit = "m ";
    }
  } else {
    value = db.miles * 1.1508;
    unit = "mi";
    if (value < 0.2) {
      value *= 5280;
      unit = "ft";
    }
  }
  const int degrees = static_cast<int>(std::lround(std::clamp(db.bearing, 0.0, 360.0))) % 360;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", degrees);
  // Five characters of the value; from 10000 on that would drop a digit, so the whole number
  // is shown with one blank less.
  if (value >= 9999.5)
    return std::string(digits) + kDegreeSign + common::NumText(std::round(value)) + "  " + unit;
  const std::string text = common::NumText(static_cast<float>(value)).substr(0, 5);
  return std::string(digits) + kDegreeSign + text + "   " + unit;
}

void ShowDistanceBearing(Station& st, double lat, double lon) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  const int ch = st.core.row_height;
  const DistanceBearing db = DistanceAndBearing(v.centre_lat, v.centre_lon, lat, lon);
  screen.PutText(4, 2, DistanceBearingText(db, On(st.settings.metric)), st.settings.text_fg);
  screen.Box(0, 3 * ch, 96, 4 * ch, kBoxColor);

  const int cx = kCentreX, cy = v.cy;
  const ScreenPoint target = Project(v, lat, lon);
  if (target.x >= 0 && target.x < screen.width() && target.y >= 0 && target.y < screen.height())
    screen.Line(cx, cy, Round(target.x), Round(target.y), kLineColor, platform::kDashFF);

  // The pointer: a quarter of the range along the bearing. A point at the centre itself has no
  // bearing, so its pointer is a point; due north keeps its pointer.
  double end_x = cx, end_y = cy;
  if (db.miles > 0) {
    const double length = std::min(v.range / 4, 8 * v.range);
    const double b = (90 - db.bearing) / common::kDegPerRad;
    const double dlat = std::sin(b) * length / 60;
    const double c = std::cos(v.centre_lat / common::kRingDegPerRad);
    const double dlon = c == 0 ? 0 : std::cos(b) / (c * 60) * length;
    const ScreenPoint end = Project(v, v.centre_lat + dlat, v.centre_lon - dlon);
    end_x = end.x;
    end_y = end.y;
  }
  screen.Line(cx, cy, Round(end_x), Round(end_y), kPointerColor);
}

void RangeRings(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  for (int d = 1; d <= 4; ++d)
    screen.Circle(kCentreX, v.cy, d * v.s * v.range / 204,
                  d < 4 ? kInnerRingColor : kOuterRingColor, screen.DefaultAspect());
  ShowDistanceBearing(st, st.view.cursor_lat, st.view.cursor_lon);
}

}  // namespace vexa

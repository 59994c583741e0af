// The DF marks of a station drawn on the map: the bearing line of a DF station and the
// power-height-gain or DFS range circle.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/symbols/StationMarks.h"

namespace vexa {
namespace {

// The omni plot's colour of each signal digit 0..9.
constexpr int kSignalColors[] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};

int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

int DigitAt(std::string_view field, size_t i) {
  if (i >= field.size() || field[i] < '0' || field[i] > '9') return 0;
  return field[i] - '0';
}

// The screen offset of `miles` along `bearing` from a station at (lat, lon).
ScreenPoint Offset(const Station& st, double lat, double lon, double bearing, double miles) {
  const ViewScale& v = st.view.scale;
  const double a = (90 - bearing) / common::kDegPerRad;
  const double north = miles / 60 * std::sin(a);
  const double east = miles / 60 * std::cos(a) / v.c;
  const ScreenPoint from = Project(v, lat, lon);
  const ScreenPoint to = Project(v, lat + north, lon - east);
  return {to.x - from.x, to.y - from.y};
}

}  // namespace

void DFBearingLine(Station& st, const StationLine& record, int x, int y) {
  const DataExtension ext = ReadDataExtension(record);
  const double bearing = common::Val(ext.bearing_text);
  // The digits one by one: a "?" quality would otherwise shift n and r into the wrong places.
  const std::string_view nrq = ext.nrq_text;
  const int n = DigitAt(nrq, 0);
  const int r = DigitAt(nrq, 1);
  const bool unknown_quality = nrq.size() > 2 && nrq[2] == '?';
  const int q = unknown_quality ? 1 : DigitAt(nrq, 2);  // unknown: the faintest line
  if (bearing <= 0 || n * 100 + r * 10 + q < 1 || q <= 0) return;
  const double miles = std::min(std::pow(2.0, r), 8 * st.view.scale.range);
  const PositionReading pos = ReadPosition(record);
  const ScreenPoint d = Offset(st, pos.lat, pos.lon, bearing, miles);
  const uint16_t pattern = q >= 8 ? platform::kSolid : static_cast<uint16_t>((1u << (2 * q)) - 1);
  st.platform.screen.Line(x, y, Round(x + d.x), Round(y + d.y), 14, pattern);
}

void RangeCircle(Station& st, const StationLine& record, int x, int y, int color) {
  // An omni report carries its DFS field first, whatever the symbol.
  const DataExtension ext = ReadDataExtension(record);
  const std::string field =
      record.Mid(38, 3) == "DFS" ? std::string(record.Mid(38, 7)) : ext.range_field;
  const bool dfs = field.substr(0, 3) == "DFS";
  const int p = DigitAt(field, 3);
  double power = p * p;
  if (power < 1) power = 0.8;
  if (dfs) power = st.df.drawing_omni ? 10.0 / std::max(power, 0.8) : 10;
  const double height = 10 * std::pow(2.0, DigitAt(field, 4));
  const double gain = std::pow(10.0, DigitAt(field, 5) / 10.0);
  const double direction = std::min(DigitAt(field, 6) * 45, 360);
  const double range = std::sqrt(2 * height * std::sqrt(power * gain / 20));
  double cx = x, cy = y;
  if (direction > 0) {
    const PositionReading pos = ReadPosition(record);
    const ScreenPoint d = Offset(st, pos.lat, pos.lon, direction, range / 3);
    cx += d.x;
    cy += d.y;
  }
  const double radius = range * st.view.scale.s / 51;
  if (radius > 30000) return;
  platform::Screen& screen = st.platform.screen;
  if (st.df.drawing_omni && dfs) {
    const int c = kSignalColors[DigitAt(field, 3)];
    screen.Circle(cx, cy, radius, c, screen.DefaultAspect());
    if (radius >= 2 && cx >= 0 && cx < screen.width() && cy >= 0 && cy < screen.height())
      screen.Paint(Round(cx), Round(cy), c, c);
    return;
  }
  screen.Circle(cx, cy, radius, color, screen.DefaultAspect());
}

void DrawDfMarks(Station& st, const StationLine& record, int x, int y, int color) {
  if (record.At(37) == '\\' && st.view.features.headings) DFBearingLine(st, record, x, y);
  const bool dfs = record.Mid(38, 3) == "DFS";
  if (st.df.drawing_omni) {
    if (dfs) RangeCircle(st, record, x, y, color);
    return;
  }
  // After an omni plot the DFS stations keep their omni circles and get no other.
  if (st.df.range_plot && !(dfs && st.df.omni_selected)) RangeCircle(st, record, x, y, color);
}

}  // namespace vexa

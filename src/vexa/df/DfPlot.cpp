// The DF drawing: bearing lines of DF stations, power-height-gain and DFS range circles, the
// omni DF plot, fade points and their fade plot.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/decode/Positions.h"
#include "vexa/df/Df.h"
#include "vexa/maps/Projection.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

// Rounded, which is enough for drawing: an angle of 270 degrees comes out about 0.02 degrees off.
constexpr double kDegPerRad = 57.3;
// The omni plot's colour of each signal digit 0..9.
constexpr int kSignalColors[] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
constexpr int kFadeLineColor = 1;
constexpr uint16_t kBisectorPattern = 0xFF0;
constexpr double kBisectorPx = 200;

// Clamping first keeps far off-screen coordinates in integer range. Each coordinate is cut on its
// own, so a very long line can change its slant.
int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

// A missing or non-digit character counts as 0, so short or damaged fields need no check by the
// callers.
int DigitAt(std::string_view field, size_t i) {
  if (i >= field.size() || field[i] < '0' || field[i] > '9') return 0;
  return field[i] - '0';
}

// The screen offset of `miles` along `bearing` from a station at (lat, lon).
ScreenPoint Offset(const Station& st, double lat, double lon, double bearing, double miles) {
  const ViewScale& v = st.view.scale;
  // Turns a compass bearing (clockwise from north) into a mathematical angle (counter-clockwise
  // from east): bearing 90 gives 0, all east and no north.
  const double a = (90 - bearing) / kDegPerRad;
  const double north = miles / 60 * std::sin(a);
  const double east = miles / 60 * std::cos(a) / v.c;
  const ScreenPoint from = Project(v, lat, lon);
  // Longitude counts positive to the west here, so going east subtracts.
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
  // North is stored as 360, so a bearing of 0 means none. Records without the DF symbol get an
  // empty NRQ from ReadDataExtension, so q is 0 and they end here too.
  if (bearing <= 0 || n * 100 + r * 10 + q < 1 || q <= 0) return;
  // The length doubles with each step of r: 5 means 32 miles. At a map range of 2 the line is cut
  // at 16.
  const double miles = std::min(std::pow(2.0, r), 8 * st.view.scale.range);
  const PositionReading pos = ReadPosition(record);
  const ScreenPoint d = Offset(st, pos.lat, pos.lon, bearing, miles);
  // The lowest 2*q bits are set, so better quality gives a fuller line: q = 1 gives 0x3, q = 4
  // gives 0xFF, and 8 or 9 is solid.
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
  // The power digit is the square root of the watts: 5 stands for 25. A 0 counts as 0.8, so the
  // circle does not vanish.
  double power = p * p;
  if (power < 1) power = 0.8;
  // In the omni plot a stronger signal gives a smaller circle: digit 0 yields 12.5, digit 9 about
  // 0.12. Outside it the digit is a signal strength, not a power, so a fixed 10 is used.
  if (dfs) power = st.df.drawing_omni ? 10.0 / std::max(power, 0.8) : 10;
  const double height = 10 * std::pow(2.0, DigitAt(field, 4));
  const double gain = std::pow(10.0, DigitAt(field, 5) / 10.0);
  const double direction = std::min(DigitAt(field, 6) * 45, 360);
  // For PHG5230, 25 watts, 40 feet and 3 dB (a factor of about 2) give roughly 11.2 miles.
  const double range = std::sqrt(2 * height * std::sqrt(power * gain / 20));
  double cx = x, cy = y;
  // A directional station's circle moves by a third of its range, reaching 4/3 of the range that
  // way and 2/3 the opposite way. Digit 0 is omni and stays centred.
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
    // The fill starts at the centre, so it needs a centre on the screen and a circle large enough
    // to have an inside.
    if (radius >= 2 && cx >= 0 && cx < screen.width() && cy >= 0 && cy < screen.height())
      screen.Paint(Round(cx), Round(cy), c, c);
    return;
  }
  screen.Circle(cx, cy, radius, color, screen.DefaultAspect());
}

void DrawDfMarks(Station& st, const StationLine& record, int x, int y, int color) {
  if (record.At(37) == '\\' && st.view.features.headings) DFBearingLine(st, record, x, y);
  const bool dfs = record.Mid(38, 3) == "DFS";
  // During the omni pass only DFS records get a circle, even if the power-height-gain plot is on
  // as well.
  if (st.df.drawing_omni) {
    if (dfs) RangeCircle(st, record, x, y, color);
    return;
  }
  // After an omni plot the DFS stations keep their omni circles and get no other.
  if (st.df.range_plot && !(dfs && st.df.omni_selected)) RangeCircle(st, record, x, y, color);
}

void PlotOmniDF(Station& st, OmniChoice which) {
  // Later circles are painted over earlier ones. With equal height and gain, digits 1 to 9 go from
  // large to small, so strong signals stay visible; 0 comes last, and a count of 9 leaves it out.
  static constexpr int kAll[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  const int* order = kAll;
  int count = 10;
  if (which == OmniChoice::kHeard) count = 9;
  static constexpr int kNone[] = {0};
  if (which == OmniChoice::kNotHeard) {
    order = kNone;
    count = 1;
  }
  DfState& df = st.df;
  // DrawDfMarks and RangeCircle read this flag while DrawStation runs. It must be cleared after
  // the loops, or later drawing would leave out the power-height-gain circles.
  df.drawing_omni = true;
  for (int k = 0; k < count; ++k) {
    const char s = static_cast<char>('0' + order[k]);
    for (int i = 0; i <= st.tables.count; ++i) {
      const StationLine& line = st.tables.lines[static_cast<size_t>(i)];
      if (line.Mid(38, 3) == "DFS" && line.At(41) == s) DrawStation(st, i, false, 1);
    }
  }
  df.drawing_omni = false;
}

void DrawDfPlot(Station& st) {
  if (st.df.omni_selected) PlotOmniDF(st, st.df.omni_choice);
}

void ClearDfPlot(Station& st) {
  st.df.omni_selected = false;
  st.df.range_plot = false;
}

void AddFadePoint(Station& st) {
  DfState& df = st.df;
  if (MenuKey(st, "New Antenna or Rcvr configuration (Y/N)?  [N]") == "Y") {
    ++df.fade_config;
    df.fade_digit = 0;
    if (df.fade_config > 26) df.fade_config = 1;
  }
  // The first point of a configuration gets digit 1, the tenth gets 0, and the eleventh has the
  // first one's name again.
  ++df.fade_digit;
  if (df.fade_digit > 9) df.fade_digit = 0;
  // The name must fill exactly nine columns, since the object mark follows in column 10. FadePlot
  // finds fade points by the parentheses in columns 1 and 5.
  std::string name = "(" + CallSuffix(st) + ")";
  name += static_cast<char>(65 + df.fade_config);
  name += static_cast<char>('0' + df.fade_digit);
  name += "  ";
  StationLine record(name);
  record.Set(10, " +");
  record.Set(12, st.core.local_stamp.substr(0, 7));
  record.Set(19, WritePosition(st.view.cursor_lat, st.view.cursor_lon).view());
  record.Set(37, "/Fade point");
  // Adding the object must not change which station is current, so the index is put back
  // afterwards.
  const int saved = st.core.current_station;
  const int index = AddStation(st, CallKey(name));
  st.tables.lines[static_cast<size_t>(index)] = record;
  st.core.current_station = saved;
}

void FadePlot(Station& st) {
  const StationTables& t = st.tables;
  platform::Screen& screen = st.platform.screen;
  const double c = st.view.scale.c;
  for (int i = 1; i <= t.count; ++i) {
    const StationLine& a = t.lines[static_cast<size_t>(i)];
    if (a.At(1) != '(' || a.At(5) != ')') continue;
    for (int j = i + 1; j <= t.count; ++j) {
      const StationLine& b = t.lines[static_cast<size_t>(j)];
      // The first six columns hold the suffix and the configuration letter, so only points of one
      // set-up are paired. Each pair is taken once: four points give six bisectors.
      if (b.Mid(1, 6) != a.Mid(1, 6)) continue;
      const PositionReading pa = ReadPosition(a), pb = ReadPosition(b);
      const ScreenPoint sa = Project(st, pa.lat, pa.lon), sb = Project(st, pb.lat, pb.lon);
      screen.Line(Round(sa.x), Round(sa.y), Round(sb.x), Round(sb.y), kFadeLineColor);
      const double mx = (sa.x + sb.x) / 2, my = (sa.y + sb.y) / 2;
      screen.Circle(mx, my, 4, 15, screen.DefaultAspect());
      double dx = sb.x - sa.x;
      const double dy = sb.y - sa.y;
      // Avoids a division by zero for points exactly above each other; their bisector still comes
      // out practically horizontal.
      if (dx == 0) dx = 0.001;
      const double theta = std::atan(dy / (dx * c)) - 1.5707;
      const double ex = std::cos(theta) * kBisectorPx / c, ey = std::sin(theta) * kBisectorPx;
      // The bisector is drawn as two halves, outwards from the midpoint.
      screen.Line(Round(mx), Round(my), Round(mx + ex), Round(my + ey), 15, kBisectorPattern);
      screen.Line(Round(mx), Round(my), Round(mx - ex), Round(my - ey), 15, kBisectorPattern);
    }
  }
}

void DfPlotsMenu(Station& st) {
  const std::string key = MenuKey(st, "DF PLOTS:  Fadeplot, Omni, Heard, Notheard");
  DfState& df = st.df;
  // The fade plot is drawn once and sets no state, so DrawDfPlot does not bring it back.
  if (key == "F") {
    FadePlot(st);
    return;
  }
  if (key == "O")
    df.omni_choice = OmniChoice::kAll;
  else if (key == "H")
    df.omni_choice = OmniChoice::kHeard;
  else if (key == "N")
    df.omni_choice = OmniChoice::kNotHeard;
  else
    return;
  df.omni_selected = true;
  // Over the map as it stands: the omni circles, then the stations.
  st.view.request = DrawRequest::kKeepScreen;
  RedrawView(st);
}

void PowerHeightGainPlot(Station& st) {
  st.df.range_plot = true;
  st.view.request = DrawRequest::kKeepScreen;
  RedrawView(st);
}

}  // namespace vexa

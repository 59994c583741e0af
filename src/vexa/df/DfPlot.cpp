// The DF plots: fade points and their fade plot, the DF PLOTS menu and the power-height-gain
// plot.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Prompts.h"
#include "vexa/df/Df.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// Creates fade point objects and draws the plots that are laid over the map. Points are tied
// together by name alone: AddFadePoint puts the configuration letter in the sixth column, and
// FadePlot pairs objects whose first six characters agree. The fade plot is drawn at once and
// leaves no state behind, while the omni and range plots set flags in the DF state and ask for a
// redraw that keeps the screen. ClearDfPlot resets those flags.
constexpr int kFadeLineColor = 1;
constexpr uint16_t kBisectorPattern = 0xFF0;
constexpr double kBisectorPx = 200;

int Round(double v) {
  // Limiting the value first keeps points projected far off the screen within what the conversion
  // to int can hold.
  return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

}  // namespace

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
  // Counting comes before use, so the first point of a new configuration gets 1 and the tenth gets
  // 0; after that the digits repeat.
  ++df.fade_digit;
  if (df.fade_digit > 9) df.fade_digit = 0;
  std::string name = "(" + CallSuffix(st) + ")";
  name += static_cast<char>(65 + df.fade_config);
  name += static_cast<char>('0' + df.fade_digit);
  name += "  ";
  StationLine record(name);
  record.Set(10, " +");
  record.Set(12, st.core.local_stamp.substr(0, 7));
  record.Set(19, WritePosition(st.view.cursor_lat, st.view.cursor_lon).view());
  record.Set(37, "/Fade point");
  // The current station is put back after the addition, so that adding a point does not change the
  // selection.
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
    // Starting at i + 1 takes each pair once and keeps a point from being paired with itself.
    for (int j = i + 1; j <= t.count; ++j) {
      const StationLine& b = t.lines[static_cast<size_t>(j)];
      if (b.Mid(1, 6) != a.Mid(1, 6)) continue;
      const PositionReading pa = ReadPosition(a), pb = ReadPosition(b);
      const ScreenPoint sa = Project(st, pa.lat, pa.lon), sb = Project(st, pb.lat, pb.lon);
      screen.Line(Round(sa.x), Round(sa.y), Round(sb.x), Round(sb.y), kFadeLineColor);
      const double mx = (sa.x + sb.x) / 2, my = (sa.y + sb.y) / 2;
      screen.Circle(mx, my, 4, 15, screen.DefaultAspect());
      double dx = sb.x - sa.x;
      const double dy = sb.y - sa.y;
      // Two points straight above each other would otherwise divide by zero below.
      if (dx == 0) dx = 0.001;
      // The factor c evens out the pixel shape before the quarter turn, and the division by c
      // below turns the result back into pixels. For a level pair dy is 0, theta is about -90
      // degrees, and the bisector runs 200 pixels up and down from the middle.
      const double theta = std::atan(dy / (dx * c)) - 1.5707;
      const double ex = std::cos(theta) * kBisectorPx / c, ey = std::sin(theta) * kBisectorPx;
      screen.Line(Round(mx), Round(my), Round(mx + ex), Round(my + ey), 15, kBisectorPattern);
      screen.Line(Round(mx), Round(my), Round(mx - ex), Round(my - ey), 15, kBisectorPattern);
    }
  }
}

void DfPlotsMenu(Station& st) {
  const std::string key = MenuKey(st, "DF PLOTS:  Fadeplot, Omni, Heard, Notheard");
  DfState& df = st.df;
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

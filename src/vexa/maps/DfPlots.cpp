// The DF plots over the map: the omni plot (the DFS stations by their signal digit) drawn with
// the map while it is selected, the fade plot, the DF PLOTS menu and the power-height-gain plot.
#include "vexa/maps/DfPlots.h"

#include <algorithm>
#include <cmath>

#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Prompts.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

constexpr int kFadeLineColor = 1;
constexpr uint16_t kBisectorPattern = 0xFF0;
constexpr double kBisectorPx = 200;

int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

}  // namespace

void PlotOmniDF(Station& st, OmniChoice which) {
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

// Drops both plots from later redraws but draws nothing itself, so what is on the screen stays
// until then. The omni choice is kept.
void ClearDfPlot(Station& st) {
  st.df.omni_selected = false;
  st.df.range_plot = false;
}

// Joins each pair of lines that share a bracketed name, such as "(ABC)", and draws the
// perpendicular through their midpoint. It sets no selection flag, so DrawDfPlot does not bring
// the plot back after a redraw.
void FadePlot(Station& st) {
  const StationTables& t = st.tables;
  platform::Screen& screen = st.platform.screen;
  const double c = st.view.scale.c;
  for (int i = 1; i <= t.count; ++i) {
    const StationLine& a = t.lines[static_cast<size_t>(i)];
    if (a.At(1) != '(' || a.At(5) != ')') continue;
    // Starting after i takes each pair once; three lines of one name give three pairs.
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
      // Keeps the division below defined when both points share a column.
      if (dx == 0) dx = 0.001;
      // The factor c stretches dx before the angle is taken and is divided out of ex again, so the
      // quarter turn is made in even units. For a level pair dy is 0, theta is -1.5707, and the
      // bisector runs almost straight up and down.
      const double theta = std::atan(dy / (dx * c)) - 1.5707;
      const double ex = std::cos(theta) * kBisectorPx / c, ey = std::sin(theta) * kBisectorPx;
      screen.Line(Round(mx), Round(my), Round(mx + ex), Round(my + ey), 15, kBisectorPattern);
      // The opposite half. With both drawn, it does not matter that atan cannot tell a direction
      // from its reverse.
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
  // Any other key returns with the earlier selection untouched.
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

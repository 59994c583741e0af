// The DF drawing on the map: bearing lines of DF stations, power-height-gain circles, the omni
// DF plot and the fade plot; and a map area with all of them as a golden image.
#include <cmath>

#include "vexa/core/Projection.h"
#include "vexa/df/Df.h"
#include "vexa/maps/DfPlots.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/symbols/StationMarks.h"
#include "vexa/symbols/SymbolRig.h"

namespace vexa {
namespace {

class DfPlotTest : public SymbolRig {
 protected:
  DfPlotTest() {
    st.core.zulu_stamp = "151200z";
    st.settings.fade_minutes = 0;
    st.settings.map_range = 16;
    st.view.scale = MakeViewScale(39, 77, 16, 1, 175);
  }
  void Put(int index, std::string_view line) {
    st.tables.lines[static_cast<size_t>(index)] = line;
    st.tables.count = std::max(st.tables.count, index);
  }
  ScreenPoint At(double lat, double lon) { return Project(st.view.scale, lat, lon); }
  // Pixels of `color` on the segment from a to b (sampled), of `samples`.
  int OnSegment(ScreenPoint a, ScreenPoint b, int color, int samples = 40, int first = 2) {
    int n = 0;
    for (int i = first; i < samples; ++i) {
      const double t = static_cast<double>(i) / samples;
      const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t));
      const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t));
      n += tp.screen.Point(x, y) == color;
    }
    return n;
  }
};

TEST_F(DfPlotTest, BearingLineRunsAlongTheBearingForTwoToTheRangeDigitMiles) {
  // Bearing 090, n 8, r 3 (8 miles), quality 8 (solid), from 39N 77W.
  Put(1, "K1DF      !151200z3900.00N/07700.00W\\090/000/090/838/DSInc DF");
  DrawAllStations(st);
  const ScreenPoint from = At(39, 77);
  const ScreenPoint to = At(39, 77 - 8.0 / 60 / std::cos(39 / 57.29578));
  EXPECT_EQ(OnSegment(from, to, 14, 40, 20), 20);  // the far half, clear of the call
  const ScreenPoint beyond = At(39, 77 - 12.0 / 60 / std::cos(39 / 57.29578));
  EXPECT_EQ(tp.screen.Point(static_cast<int>(beyond.x), static_cast<int>(beyond.y)), 0);
  // Quality 2 draws the pattern 4^2 - 1: four pixels of every sixteen; quality 0 nothing.
  tp.screen.Cls();
  Put(1, "K1DF      !151200z3900.00N/07700.00W\\090/000/090/832/DSInc DF");
  DrawAllStations(st);
  const int dotted = OnSegment(from, to, 14);
  EXPECT_GT(dotted, 3);
  EXPECT_LT(dotted, 20);
  tp.screen.Cls();
  Put(1, "K1DF      !151200z3900.00N/07700.00W\\090/000/090/830/DSInc DF");
  DrawAllStations(st);
  EXPECT_EQ(OnSegment(from, to, 14), 0);
  // Without headings no bearing line is drawn.
  st.view.features.headings = false;
  Put(1, "K1DF      !151200z3900.00N/07700.00W\\090/000/090/838/DSInc DF");
  DrawAllStations(st);
  EXPECT_EQ(OnSegment(from, to, 14), 0);
}

TEST_F(DfPlotTest, RangeCirclesFollowPowerHeightGain) {
  struct Case {
    const char* field;
    double miles;
  };
  // range = sqrt(2 h sqrt(p g / 20)) miles.
  const Case cases[] = {
      {"PHG3130", std::sqrt(2 * 20 * std::sqrt(9 * 1.99526 / 20))},
      {"PHG0130", std::sqrt(2 * 20 * std::sqrt(0.8 * 1.99526 / 20))},
      {"PHG5930", std::sqrt(2 * 5120 * std::sqrt(25 * 1.99526 / 20))},
  };
  st.settings.map_range = 64;
  st.view.scale = MakeViewScale(39, 77, 64, 1, 175);
  for (const Case& c : cases) {
    tp.screen.Cls();
    Put(1, std::string("K1ABC     !151200z3900.00N/07700.00W-") + c.field + "/hi");
    st.df.range_plot = false;
    DrawAllStations(st);
    const ScreenPoint centre = At(39, 77);
    const double radius = c.miles * st.view.scale.s / 51;
    const int y = static_cast<int>(std::lround(centre.y));
    const auto ring_at = [&](double r) {
      int hits = 0;
      for (int dx = -1; dx <= 1; ++dx)
        hits += tp.screen.Point(static_cast<int>(std::lround(centre.x + r)) + dx, y) != 0;
      return hits;
    };
    if (radius > 20) {
      EXPECT_EQ(ring_at(radius), 0) << c.field;  // no range plot, no circle
    }
    st.df.range_plot = true;
    DrawAllStations(st);
    if (radius < 320) {
      EXPECT_GT(ring_at(radius), 0) << c.field << " radius " << radius;
    }
  }
}

TEST_F(DfPlotTest, OmniPlotColoursAndFillsBySignalAndDrawsNotHeardLast) {
  Put(1, "K1AAA     !151200z3900.00N/07700.00W-DFS5130/       /");
  Put(2, "K2BBB     !151200z3900.00N/07700.00W-DFS0130/       /");
  Put(3, "K3CCC     !151200z3900.00N/07700.00W-PHG3130/");
  PlotOmniDF(st, OmniChoice::kHeard);
  const ScreenPoint c = At(39, 77);
  // Signal 5 is colour 11, filled: the area next to the station is that colour.
  EXPECT_EQ(tp.screen.Point(static_cast<int>(c.x) + 10, static_cast<int>(c.y)), 11);
  tp.screen.Cls();
  PlotOmniDF(st, OmniChoice::kAll);
  // Not heard (signal 0) is drawn last, grey, and its larger circle covers the other.
  EXPECT_EQ(tp.screen.Point(static_cast<int>(c.x) + 10, static_cast<int>(c.y)), 8);
  EXPECT_FALSE(st.df.drawing_omni);
}

TEST_F(DfPlotTest, ASelectedOmniPlotStaysForRedrawsUntilCleared) {
  Put(1, "K1AAA     !151200z3900.00N/07700.00W-DFS5130/       /");
  st.df.omni_selected = true;  // as DF PLOTS Heard leaves it
  st.df.omni_choice = OmniChoice::kHeard;
  DrawDfPlot(st);  // the map redraw's step
  const ScreenPoint c = At(39, 77);
  EXPECT_EQ(tp.screen.Point(static_cast<int>(c.x) + 10, static_cast<int>(c.y)), 11);
  ClearDfPlot(st);
  tp.screen.Cls();
  DrawDfPlot(st);
  EXPECT_EQ(tp.screen.Point(static_cast<int>(c.x) + 10, static_cast<int>(c.y)), 0);
}

TEST_F(DfPlotTest, FadePlotDrawsTheBisectorOfPointsOfOneSetUp) {
  Put(1, "(XQA)A1   +150800 3900.00N/07702.00W/Fade point");
  Put(2, "(XQA)A2   +150800 3900.00N/07658.00W/Fade point");
  Put(3, "(XQA)B1   +150800 3901.00N/07700.00W/Fade point");  // another set-up
  FadePlot(st);
  const ScreenPoint a = At(39, 77 + 2.0 / 60), b = At(39, 77 - 2.0 / 60);
  EXPECT_GT(OnSegment(a, b, 1), 0);
  // The bisector of two points east and west of each other runs north-south.
  const int mx = static_cast<int>(std::lround((a.x + b.x) / 2));
  const int my = static_cast<int>(std::lround(a.y));
  int bisector = 0;
  for (int y = my - 100; y <= my + 100; ++y) bisector += tp.screen.Point(mx, y) == 15;
  EXPECT_GT(bisector, 60);
  // Nothing joins the point of the other set-up.
  const ScreenPoint other = At(39 + 1.0 / 60, 77);
  EXPECT_EQ(OnSegment(a, other, 1), 0);
}

TEST_F(DfPlotTest, MapAreaWithBearingLinesAndRangeCircles) {
  st.settings.map_range = 32;
  st.view.scale = MakeViewScale(39, 77, 32, 1, 175);
  Put(0, "N3XQA-9   @151200z3858.50N/07700.00W\\DFS4130/200/938/DFreport");
  Put(1, "K1DF      !151200z3910.00N/07720.00W\\090/000/120/848/DSInc DF");
  Put(2, "K2DF      !151200z3850.00N/07640.00W\\DFS2360/300/856/DFreport");
  Put(3, "K3FIX     !151200z3905.00N/07650.00W-PHG5132/fixed");
  Put(4, "K4CAR-9   !151200z3855.00N/07715.00W>045/030/mobile");
  Put(5, "WX5       !151200z3912.00N/07705.00W_220/004g008t072");
  st.df.range_plot = true;
  DrawAllStations(st);
  EXPECT_EQ(testing_support::CompareGolden(screen(), "df_lines_circles"), "");
}

}  // namespace
}  // namespace vexa

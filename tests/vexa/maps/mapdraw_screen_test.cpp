// Labels, map borders, the scale box, the status line and the order of a whole map screen.
#include <gtest/gtest.h>

#include <cmath>

#include "mapdraw_rig.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Borders.h"
#include "vexa/maps/Labels.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/StatusAreas.h"
#include "vexa/maps/ViewMove.h"

namespace vexa::mapdraw_test {
namespace {

bool ScreenHas(const MapRig& rig, const std::string& text) {
  for (int row = 1; row <= rig.st.core.rows; ++row)
    if (rig.Row(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(Labels, ShownFromTheThresholdOn) {
  EXPECT_FALSE(LabelShown(8, 16, 16));
  EXPECT_TRUE(LabelShown(8, 16, 8));
  EXPECT_TRUE(LabelShown(16, 16, 16));
  EXPECT_TRUE(LabelShown(64, 16, 16));
}

TEST(Labels, RangeEightLabelComesWithTheCloseBracket) {
  MapRig rig;
  rig.st.settings.map_range = 16;
  rig.st.maps.label_threshold = 16;
  rig.SetMap(40, 78, 240, {});
  rig.AddLabel("FREDERICK", 39.05f, 76.9f, 8);
  rig.AddLabel("BALTIMORE", 38.95f, 76.8f, 16);
  DrawMapScreen(rig.st);
  EXPECT_FALSE(ScreenHas(rig, "FREDERICK"));
  EXPECT_TRUE(ScreenHas(rig, "BALTIMORE"));
  ASSERT_TRUE(MapKey(rig.st, "]"));
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, 8);
  EXPECT_TRUE(ScreenHas(rig, "FREDERICK"));
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 16);  // the range stays
}

TEST(Labels, SymbolLabelsDrawTheirSymbolAtThePoint) {
  MapRig rig;
  rig.SetMap(40, 78, 240, {});
  rig.AddLabel("$#ADIGI", 39.2f, 76.5f, 64);  // a digipeater in colour 10 (A)
  rig.AddLabel("#\\#9", 38.8f, 77.5f, 64);    // an alternate-table symbol in 9, no text
  ComputeViewScale(rig.st);
  DrawLabels(rig.st, 0);
  int near_first = 0, near_second = 0;
  const ScreenPoint a = Project(rig.st, 39.2, 76.5), b = Project(rig.st, 38.8, 77.5);
  for (int dy = -10; dy <= 10; ++dy)
    for (int dx = -10; dx <= 10; ++dx) {
      near_first +=
          rig.tp.screen.Point(static_cast<int>(a.x) + dx, static_cast<int>(a.y) + dy) == 10;
      near_second +=
          rig.tp.screen.Point(static_cast<int>(b.x) + dx, static_cast<int>(b.y) + dy) == 9;
    }
  EXPECT_GT(near_first, 5);
  EXPECT_GT(near_second, 5);
  EXPECT_TRUE(ScreenHas(rig, "DIGI"));
}

TEST(Labels, PlacedRightJustifiedAwayFromTheEdges) {
  MapRig rig;  // 25 rows of 14 pixels
  struct Case {
    double x, y;
    size_t length;
    int shift;
    bool placed;
    int row, col;
  } cases[] = {
      {80, 100, 10, 0, false, 0, 0},  // 80 is not greater than 8 * 10 + 8
      {89, 100, 10, 0, true, 7, 1},   // round(100 / 14) = 7, round(89 / 8 - 10) = 1
      {631, 100, 4, 0, true, 7, 75},
      {632, 100, 4, 0, false, 0, 0},
      {300, 28, 4, 0, false, 0, 0},  // not below the top two rows
      {300, 29, 4, 0, true, 2, 34},
      {300, 336, 4, 0, false, 0, 0},   // not over the status rows
      {300, 200, 4, 1, true, 13, 34},  // a map-border name, one row higher
      // Not into the scale box with the cursor's position (rows 1-3, columns 1-11).
      {136, 29, 8, 0, false, 0, 0},
      {136, 42, 8, 0, false, 0, 0},
      {160, 42, 8, 0, true, 3, 12},
      {136, 56, 8, 0, true, 4, 9},
  };
  for (const Case& c : cases) {
    int row = 0, col = 0;
    EXPECT_EQ(PlaceLabelText(rig.st, c.x, c.y, c.length, c.shift, row, col), c.placed)
        << c.x << "," << c.y;
    if (!c.placed) continue;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
  }
}

TEST(Labels, SymbolPrefixes) {
  const LabelParts dollar = SplitLabelName("$#AWIDE DIGI");
  EXPECT_TRUE(dollar.has_symbol);
  EXPECT_EQ(dollar.symbol, "/#");
  EXPECT_EQ(dollar.color, 10);
  EXPECT_EQ(dollar.text, "WIDE DIGI");
  const LabelParts hash = SplitLabelName("#\\a9EOC");
  EXPECT_EQ(hash.symbol, "\\a");
  EXPECT_EQ(hash.color, 9);
  EXPECT_EQ(hash.text, "EOC");
  const LabelParts plain = SplitLabelName("TOWSON");
  EXPECT_FALSE(plain.has_symbol);
  EXPECT_EQ(plain.text, "TOWSON");
}

TEST(Borders, ColourByRange) {
  const std::pair<double, int> cases[] = {{1, 9},   {2, 10}, {64, 15},   {128, 9}, {256, 10},
                                          {0.5, 9}, {0, 9},  {8192, 15}, {100, 15}};
  for (const auto& [range, color] : cases) EXPECT_EQ(BorderColor(range), color) << range;
}

TEST(Borders, FramesNamesCrossesAndMessage) {
  MapRig rig;  // range 64 at 39 N 77 W
  rig.SetMap(40, 78, 240, {});
  rig.AddListEntry("WIDEMAP", 39, 77, 64);  // > 2b: outline in colour 0, centre cross
  rig.AddListEntry("BIGMAP", 39, 77, 32);   // framed in its colour 14, named
  rig.AddListEntry("SMALL", 39, 77, 8);     // not above b: no frame
  rig.st.view.borders_display = true;
  rig.st.maps.label_threshold = 16;
  DrawMapScreen(rig.st);
  platform::Screen& screen = rig.tp.screen;
  // BIGMAP: half-width 32 * 156.25 / 60 * 1.8 = 150, half-height 83.3.
  EXPECT_EQ(screen.Point(170, 175), 14);
  EXPECT_EQ(screen.Point(470, 130), 14);
  EXPECT_EQ(rig.Row(17).substr(52, 6), "BIGMAP");  // lower right corner, one row up
  // SMALL: 8 is not above the border range 16.
  EXPECT_EQ(screen.Point(320 - 38, 175), 0);
  EXPECT_EQ(rig.Row(24).substr(0, 41), " Showing BORDERS of all MAPS in  MAPLIST.");
  EXPECT_NE(rig.Row(24).find("USA  file with ranges of about 16mi."), std::string::npos);
  EXPECT_EQ(rig.Row(25).substr(0, 30), " Use SPACE BAR to cancel, ']' ");
}

TEST(Borders, CentreCrossesOfMapsNearTheRange) {
  MapRig rig;                                      // range 64
  rig.AddListEntry("SAME", 39, 77, 64);            // cross in 14
  rig.AddListEntry("SMALLER", 38, 77, 64 / 1.5f);  // cross in 15
  rig.AddListEntry("TOOSMALL", 40, 77, 32);        // not above R / 2: no cross
  ComputeViewScale(rig.st);
  BorderPass(rig.st, false);  // the borders display is off: crosses only
  platform::Screen& screen = rig.tp.screen;
  for (int d = -3; d <= 3; ++d) {
    EXPECT_EQ(screen.Point(320 + d, 175), 14) << d;
    EXPECT_EQ(screen.Point(320, 175 + d), 14) << d;
  }
  EXPECT_EQ(screen.Point(320, 175 + 156), 15);  // one degree south
  EXPECT_EQ(rig.CountColor(14), 13);
  EXPECT_EQ(rig.CountColor(15), 13);
}

TEST(Borders, FilledPassAndBorderRangeKeptWithinLimits) {
  MapRig rig;
  rig.SetMap(40, 78, 240, {});
  rig.AddListEntry("BIGMAP", 39, 77, 32);
  rig.st.view.borders_display = true;
  rig.st.view.overlaps_filled = true;
  rig.st.maps.label_threshold = 0.1f;  // raised to 0.5
  DrawMapScreen(rig.st);
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, 0.5f);
  EXPECT_EQ(rig.tp.screen.Point(250, 120), 14);  // inside the filled frame
  rig.st.maps.label_threshold = 500;             // lowered to the range
  BorderPass(rig.st, false);
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, 64);
}

TEST(ScaleBox, RangeInFourCharacters) {
  struct Case {
    float range;
    bool metric;
    const char* text;
  } cases[] = {
      {64, false, "Nmile  64"},       {8192, false, "Nmile8192"}, {0.125f, false, "Nmile.125"},
      {0.03125f, false, "Nmile.031"}, {64, true, "KiloM 120"},    {4, true, "KiloM   8"},
  };
  for (const Case& c : cases) {
    MapRig rig;
    rig.st.settings.map_range = c.range;
    rig.st.settings.metric = c.metric ? kOn : kOff;
    EXPECT_EQ(ScaleBoxText(rig.st), c.text) << c.range;
  }
}

TEST(StatusLine, RangeSwitchesOffAndTrackMemory) {
  MapRig rig;
  EXPECT_EQ(RangeText(rig.st), " <--- 64 Statute Mi ---> ");
  rig.st.settings.metric = kOn;
  EXPECT_EQ(RangeText(rig.st), " <--- 102. Kilometers ---> ");
  EXPECT_EQ(FeaturesOffText(rig.st), "");
  rig.st.view.features.calls = false;
  rig.st.view.features.water = false;
  EXPECT_EQ(FeaturesOffText(rig.st), "Features OFF = C W ");
  rig.st.tables.track_count = 99;
  EXPECT_EQ(TrackMemText(rig.st), " Track Mem 49% ");
  DrawMapStatusLine(rig.st);
  // The kilometre text runs two characters into the track memory area, as it always did.
  EXPECT_EQ(rig.Row(24).substr(39, 25), " <--- 102. Kilometers ---");
  EXPECT_EQ(rig.Row(24).substr(64, 15), " Track Mem 49% ");
  EXPECT_EQ(rig.Row(1).substr(11, 19), "Features OFF = C W ");
}

TEST(MapScreen, WholeScreenOnTheSecondPage) {
  MapRig rig;
  rig.tp.mouse.SetPresent(true);
  rig.st.core.mouse_present = true;
  rig.tp.mouse.SetPosition(10, 10);
  rig.SetMap(40, 78, 240, {{13, {{100, 300}, {500, 300}}}}, "DCAREA.MAP");
  DrawMapScreen(rig.st);
  platform::Screen& screen = rig.tp.screen;
  EXPECT_EQ(screen.active_page(), 1);
  EXPECT_EQ(screen.visible_page(), 1);
  EXPECT_TRUE(rig.st.view.map_on_second_page);
  EXPECT_EQ(rig.Row(1).substr(60, 10), "DCAREA.MAP");
  EXPECT_EQ(rig.Row(1).substr(1, 9), "Nmile  64");
  EXPECT_EQ(rig.Row(2).substr(2, 8), "3900.00N");
  EXPECT_EQ(rig.Row(3).substr(1, 9), "07700.00W");
  EXPECT_EQ(rig.Row(25).substr(0, 11), " DISPLAYS: ");
  EXPECT_EQ(rig.tp.mouse.Query().x, 320);
  EXPECT_EQ(rig.tp.mouse.Query().y, 175);
  EXPECT_EQ(screen.Point(324, 175), 14);  // the cursor circle, east edge
  EXPECT_EQ(screen.Point(0, 20), 12);     // the scale box frame
  EXPECT_GT(rig.CountColor(13), 200);
  // Single-page adapters draw on page 0.
  MapRig single(platform::DisplayCaps{true, true, true, true, false});
  single.SetMap(40, 78, 240, {});
  DrawMapScreen(single.st);
  EXPECT_EQ(single.tp.screen.active_page(), 0);
  EXPECT_FALSE(single.st.view.map_on_second_page);
}

TEST(MapScreen, TwoHundredLineScreen) {
  MapRig rig({}, 8);  // vf 4/7, centre row 100, rows of 8 pixels
  rig.SetMap(40, 78, 240, {{13, {{100, 240}, {500, 240}}}});
  platform::Screen& screen = rig.tp.screen;
  // Map units already carry the vertical factor: Y = 240 is 1 degree south of the origin,
  // which lies 1 degree north of the centre, so the line runs along the centre row.
  rig.st.maps.slots[0].points[2].y = static_cast<int16_t>(std::lround(240 * 0.5714286));
  rig.st.maps.slots[0].points[3].y = rig.st.maps.slots[0].points[2].y;
  DrawMapScreen(rig.st);
  EXPECT_EQ(screen.Point(300, 100), 13);
  EXPECT_EQ(screen.Point(82, 20), 12);  // the scale box: three rows of 8
  EXPECT_EQ(screen.Point(82, 30), 0);
  EXPECT_EQ(rig.Row(2).substr(2, 8), "3900.00N");
}

TEST(MapScreen, KeepScreenRequestsAreUsedOnce) {
  MapRig rig;
  rig.SetMap(40, 78, 240, {{13, {{100, 240}, {500, 240}}}});
  rig.tp.screen.SetPages(1, 1);
  rig.tp.screen.PSet(5, 100, 9);
  rig.st.view.request = DrawRequest::kKeepScreenWithLines;
  DrawMapScreen(rig.st);
  EXPECT_EQ(rig.tp.screen.Point(5, 100), 9);
  EXPECT_GT(rig.CountColor(13), 200);
  EXPECT_EQ(rig.st.view.request, DrawRequest::kNone);
  DrawMapScreen(rig.st);
  EXPECT_EQ(rig.tp.screen.Point(5, 100), 0);
}

}  // namespace
}  // namespace vexa::mapdraw_test

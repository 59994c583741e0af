// Moving the view: the cursor and its steps, the zoom keys, fitting all stations, centring on a
// station, the second page, and the mouse.
#include <gtest/gtest.h>

#include "mapdraw_rig.h"
#include "platform/Keys.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/MapMouse.h"
#include "vexa/maps/ViewMove.h"

namespace vexa::mapdraw_test {
namespace {

using platform::ExtKey;
namespace scan = platform::scan;

// A rig with a drawn map screen: range 64 at 39 N 77 W, the cursor at the centre.
struct DrawnRig : MapRig {
  explicit DrawnRig(platform::DisplayCaps caps = {}) : MapRig(caps) {
    SetMap(40, 78, 240, {{13, {{100, 300}, {500, 300}}}});
    ListSlotMap();
    DrawMapScreen(st);
  }
};

void PutStation(Station& st, int index, double lat, double lon, char symbol = '>') {
  StationLine line("N0CALL-" + std::to_string(index));
  line.Set(11, "@151200z");
  line.Set(19, WritePosition(lat, lon).view());
  line.SetChar(37, symbol);
  st.tables.lines[index] = line;
  st.tables.count = std::max(st.tables.count, index);
}

TEST(CursorKeys, NumericPadAndArrowSteps) {
  DrawnRig rig;
  const double step = 20 / 156.25;  // degrees of 20 vertical pixels at range 64
  struct Case {
    std::string key;
    double dlat, dlon;
  } cases[] = {
      {"8", step, 0},
      {"2", -step, 0},
      {"4", 0, step},
      {"6", 0, -step},  // longitudes grow to the west
      {ExtKey(scan::kUp), 5 * step, 0},
      {ExtKey(scan::kDown), -5 * step, 0},
      {ExtKey(scan::kLeft), 0, 5 * step},
      {ExtKey(scan::kRight), 0, -5 * step},
  };
  for (const Case& c : cases) {
    rig.st.view.cursor_lat = 39;
    rig.st.view.cursor_lon = 77;
    ASSERT_TRUE(MapKey(rig.st, c.key));
    EXPECT_NEAR(rig.st.view.cursor_lat, 39 + c.dlat, 1e-9);
    EXPECT_NEAR(rig.st.view.cursor_lon, 77 + c.dlon, 1e-9);
  }
  ASSERT_TRUE(MapKey(rig.st, std::string(1, platform::kEsc)));
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lat, 39);
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lon, 77);
}

TEST(Cursor, ExclusiveOrImageWithinTheScreenLimits) {
  DrawnRig rig;
  const int at_centre = rig.CountColor(14);
  EXPECT_GT(at_centre, 10);
  EraseCursor(rig.st);
  const int frames = rig.CountColor(14);  // the frames of the status line
  EXPECT_GT(at_centre - frames, 10);
  EraseCursor(rig.st);  // twice changes nothing
  EXPECT_EQ(rig.CountColor(14), frames);
  // x = 4 is outside the limits, x = 5 inside; likewise y = 343 and 342.
  const struct {
    double x, y;
    bool shown;
  } cases[] = {{4, 175, false}, {5, 175, true}, {634, 175, true}, {635, 175, false},
               {320, 3, false}, {320, 4, true}, {320, 342, true}, {320, 343, false}};
  for (const auto& c : cases) {
    double lat = 0, lon = 0;
    Unproject(rig.st.view.scale, c.x, c.y, lat, lon);
    MoveCursorTo(rig.st, lat, lon);
    EXPECT_EQ(rig.st.view.cursor_drawn, c.shown) << c.x << "," << c.y;
    EXPECT_EQ(rig.CountColor(14) > frames, c.shown) << c.x << "," << c.y;
  }
  MoveCursorTo(rig.st, 39.5, 76.25);
  EXPECT_EQ(rig.Row(2).substr(2, 8), "3930.00N");
  EXPECT_EQ(rig.Row(3).substr(1, 9), "07615.00W");
  MoveCursorTo(rig.st, 50, 77);  // far off: not drawn, the position still shown
  EXPECT_FALSE(rig.st.view.cursor_drawn);
  EXPECT_EQ(rig.Row(2).substr(2, 8), "5000.00N");
}

TEST(Cursor, NotDrawnOverOtherScreens) {
  DrawnRig rig;
  rig.st.core.current_screen = ScreenShown::kPositions;
  rig.tp.screen.SetPages(0, 0);
  rig.tp.screen.Cls();
  MapKey(rig.st, "8");
  EXPECT_EQ(rig.CountColor(14), 0);
  EXPECT_NEAR(rig.st.view.cursor_lat, 39 + 20 / 156.25, 1e-9);
}

TEST(Zoom, KeysScaleRangeAndThresholdAroundTheCursor) {
  const std::pair<int, double> cases[] = {{scan::kPgUp, 128},
                                          {scan::kPgDn, 32},
                                          {scan::kCtrlPgUp, 512},
                                          {scan::kCtrlPgDn, 8},
                                          {scan::kHome, 64}};
  for (const auto& [key, range] : cases) {
    DrawnRig rig;
    rig.st.maps.label_threshold = 32;
    MoveCursorTo(rig.st, 39.25, 76.5);
    ASSERT_TRUE(MapKey(rig.st, ExtKey(key))) << key;
    EXPECT_FLOAT_EQ(rig.st.settings.map_range, range) << key;
    EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, range / 2) << key;
    EXPECT_FLOAT_EQ(rig.st.settings.map_lat, 39.25f) << key;
    EXPECT_FLOAT_EQ(rig.st.settings.map_lon, 76.5f) << key;
    EXPECT_DOUBLE_EQ(rig.st.view.scale.range, range) << key;  // the screen was drawn again
  }
  DrawnRig rig;
  rig.st.core.current_screen = ScreenShown::kPositions;
  EXPECT_FALSE(MapKey(rig.st, ExtKey(scan::kPgUp)));  // the lists page with it
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 64);
}

TEST(FitAllStations, BoxOfAllStationsWithAPosition) {
  struct Case {
    std::vector<std::pair<double, double>> stations;  // index 0 is the own station
    bool changed;
    double lat, lon, range;
  } cases[] = {
      // Latitude span rules: f = 0.75, g = 0.75, v = 1 + 45 = 46 -> 2 ^ (5 + 1).
      {{{39, 77}, {40, 76}, {38.5, 77.5}}, true, 39.25, 76.75, 64},
      // Longitude span rules: g = 5, v = 1 + 180 -> 256.
      {{{39, 70}, {39.5, 80}, {39.2, 75}}, true, 39.25, 75, 256},
      // Stations without a position do not count.
      {{{39, 77}, {0, 0}, {40, 78}}, true, 39.5, 77.5, 32},
      // Fewer than three records: nothing changes.
      {{{39, 77}, {45, 90}}, false, 39, 77, 64},
  };
  for (const Case& c : cases) {
    MapRig rig;
    for (size_t i = 0; i < c.stations.size(); ++i)
      PutStation(rig.st, static_cast<int>(i), c.stations[i].first, c.stations[i].second);
    EXPECT_EQ(FitAllStations(rig.st), c.changed);
    EXPECT_NEAR(rig.st.settings.map_lat, c.lat, 1e-4);
    EXPECT_NEAR(rig.st.settings.map_lon, c.lon, 1e-4);
    EXPECT_FLOAT_EQ(rig.st.settings.map_range, c.range);
  }
}

TEST(CentreOnStation, RangeKeptWithinTheSymbolsLimits) {
  const struct {
    char symbol;
    double range, expected;
  } cases[] = {{'d', 64, 512},  {'d', 4096, 1024}, {'q', 64, 128}, {'q', 1024, 512},
               {'>', 1024, 64}, {'>', 2, 8},       {'>', 16, 16}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RangeForSymbol(c.symbol, c.range), c.expected);
  DrawnRig rig;
  PutStation(rig.st, 1, 39.5, 76.5, 'q');
  CentreOnStation(rig.st, 1);
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 128);
  EXPECT_NEAR(rig.st.settings.map_lat, 39.5, 1e-4);
  EXPECT_NEAR(rig.st.view.cursor_lon, 76.5, 1e-4);
}

TEST(SecondPage, SpaceShowsTheFinishedMapAgain) {
  DrawnRig rig;
  rig.st.view.borders_display = true;
  rig.st.maps.label_threshold = 8;
  rig.tp.screen.PSet(600, 300, 9);  // a mark on page 1: it survives when nothing is drawn
  rig.tp.screen.SetPages(0, 0);     // a list screen
  rig.st.core.current_screen = ScreenShown::kPositions;
  ASSERT_TRUE(MapKey(rig.st, " "));
  EXPECT_EQ(rig.tp.screen.visible_page(), 1);
  EXPECT_EQ(rig.tp.screen.VisiblePoint(600, 300), 9);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap);
  EXPECT_FALSE(rig.st.view.borders_display);
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, 64);
  // On view already: drawn again.
  ASSERT_TRUE(MapKey(rig.st, " "));
  EXPECT_EQ(rig.tp.screen.VisiblePoint(600, 300), 0);
}

TEST(SecondPage, WithoutASecondPageSpaceRedraws) {
  DrawnRig rig(platform::DisplayCaps{true, true, true, true, false});
  rig.tp.screen.PSet(600, 300, 9);
  rig.st.core.current_screen = ScreenShown::kPositions;
  ASSERT_TRUE(MapKey(rig.st, " "));
  EXPECT_EQ(rig.tp.screen.VisiblePoint(600, 300), 0);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap);
}

TEST(Brackets, OpenBracketRedrawsBordersOrTheMap) {
  DrawnRig rig;
  rig.st.view.borders_display = true;
  rig.st.maps.label_threshold = 16;
  rig.tp.screen.PSet(600, 300, 9);
  ASSERT_TRUE(MapKey(rig.st, "["));
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, 32);
  EXPECT_EQ(rig.tp.screen.Point(600, 300), 9);  // borders drawn over the screen
  rig.st.view.borders_display = false;
  ASSERT_TRUE(MapKey(rig.st, "["));
  EXPECT_EQ(rig.tp.screen.Point(600, 300), 0);  // the whole map again
}

struct MouseRig : DrawnRig {
  std::string Poll(int x, int y, int buttons) {
    tp.clock.Advance(0.3);
    return MapMouse(st, {buttons, x, y});
  }
};

TEST(Mouse, CursorFollowsThePointer) {
  MouseRig rig;
  EXPECT_EQ(rig.Poll(320, 175, 0), "");  // where the map screen put it: no move
  EXPECT_EQ(rig.Poll(400, 100, 0), "");
  double lat = 0, lon = 0;
  Unproject(rig.st.view.scale, 400, 100, lat, lon);
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lat, lat);
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lon, lon);
  EXPECT_EQ(rig.st.view.cursor_x, 396);
}

TEST(Mouse, RightKeyHomeThenZoomBarThenLeftKeyPicksTheZoom) {
  MouseRig rig;
  const std::string home = ExtKey(scan::kHome);
  rig.Poll(400, 100, 0);
  EXPECT_EQ(rig.Poll(400, 100, 2), home);
  EXPECT_EQ(rig.st.view.mouse_row, 8);
  EXPECT_EQ(rig.Poll(400, 100, 0), "");
  const double lat = rig.st.view.cursor_lat, lon = rig.st.view.cursor_lon;
  EXPECT_EQ(rig.Poll(400, 100, 2), "");  // the pick mode: the zoom bar
  EXPECT_EQ(rig.Row(13).substr(25, 29), "ZOOM .1 .2 .5  1  2  4  8  16");
  rig.Poll(245, 175, 0);  // over ".1": the cursor moves with the pointer
  const float threshold = rig.st.maps.label_threshold;
  EXPECT_EQ(rig.Poll(245, 175, 1), home);
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 8);
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, threshold / 8);  // the labels follow the range
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lat, lat);                // back where it was
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lon, lon);
  EXPECT_EQ(rig.Poll(245, 175, 0), "");
  EXPECT_EQ(rig.Poll(245, 175, 1), std::string(1, platform::kEnter));
}

TEST(Mouse, ZoomBarMarks) {
  const std::pair<int, double> cases[] = {{240, 0.125}, {264, 0.25}, {288, 0.5}, {312, 1},
                                          {335, 1},     {336, 2},    {408, 16},  {311, 0.5}};
  for (const auto& [x, factor] : cases) EXPECT_DOUBLE_EQ(ZoomBarFactor(x), factor) << x;
}

TEST(Mouse, PickModeTopLeftGivesPAndKeysAreDropped) {
  MouseRig rig;
  EXPECT_EQ(rig.Poll(400, 100, 2), ExtKey(scan::kHome));
  rig.Poll(50, 20, 0);
  EXPECT_EQ(rig.Poll(50, 20, 1), "P");
  // A held button gives one key; a click 0.1 seconds after the last key is dropped.
  EXPECT_EQ(rig.Poll(50, 20, 1), "");
  rig.Poll(50, 20, 0);
  EXPECT_EQ(rig.Poll(50, 20, 1), std::string(1, platform::kEnter));
  MapMouse(rig.st, {0, 50, 20});
  rig.tp.clock.Advance(0.1);
  EXPECT_EQ(MapMouse(rig.st, {1, 50, 20}), "");
  MapMouse(rig.st, {0, 50, 20});
  rig.tp.clock.Advance(0.15);
  EXPECT_EQ(MapMouse(rig.st, {1, 50, 20}), std::string(1, platform::kEnter));
}

}  // namespace
}  // namespace vexa::mapdraw_test

// Map overlays: distance and bearing, locators, grid lines, chart grids, overlay files, traffic
// ends and the tilted view.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mapdraw_rig.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/Overlays.h"

namespace vexa::mapdraw_test {
namespace {

const std::string kDeg = "\xF8";

TEST(DistanceBearing, TableOfDirectionsAndUnits) {
  struct Case {
    const char* what;
    double lat1, lon1, lat2, lon2;
    bool metric;
    double miles;
    std::string text;
  };
  const Case cases[] = {
      {"north", 39, 77, 40, 77, false, 60, "000" + kDeg + " 69.0   mi"},
      {"south", 39, 77, 38, 77, false, 60, "180" + kDeg + " 69.0   mi"},
      {"east", 39, 77, 39, 76, false, 46.6285, "090" + kDeg + " 53.6   mi"},
      {"west", 39, 77, 39, 78, false, 46.6285, "270" + kDeg + " 53.6   mi"},
      {"south-east", 39, 77, 38.5, 76.5, false, 38.0445, "142" + kDeg + " 43.7   mi"},
      {"metric", 39, 77, 40, 77, true, 60, "000" + kDeg + " 111.   km"},
      {"metres", 39, 77, 39 + 0.1 / 60, 77, true, 0.1, "000" + kDeg + " 185.   m "},
      {"feet", 39, 77, 39.001, 77, false, 0.06, "000" + kDeg + " 364.   ft"},
      {"same point", 39, 77, 39, 77, false, 0, "000" + kDeg + " 0   ft"},
      // Half the world away; the whole number is shown rather than four of its five digits.
      {"antipodes", 0, 0, 0, 180, false, 10800, "270" + kDeg + " 12429  mi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DistanceBearing db = DistanceAndBearing(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_NEAR(db.miles, c.miles, 1e-3);
    EXPECT_EQ(DistanceBearingText(db, c.metric), c.text);
  }
}

TEST(DistanceBearing, ExactAntipodesAreHalfTheWorldAway) {
  // cos D is exactly -1 here: the distance must not collapse to 0.
  const DistanceBearing db = DistanceAndBearing(90, 0, -90, 0);
  EXPECT_DOUBLE_EQ(db.miles, 10800);
}

TEST(RangeRings, BoxLinePointerAndRingsAtAnyRange) {
  for (float range : {8.0f, 512.0f}) {
    SCOPED_TRACE(range);
    MapRig rig;
    rig.st.settings.map_range = range;
    DrawMapScreen(rig.st);
    rig.st.view.cursor_lat = 39 + range / 120.0;  // due north, inside the screen
    rig.st.view.cursor_lon = 77;
    RangeRings(rig.st);
    EXPECT_EQ(rig.Row(4).substr(1, 4), "000" + kDeg);
    // The rings: 49 pixels apart whatever the range, the fourth in colour 7.
    for (int d = 1; d <= 4; ++d) {
      const int x = kCentreX + static_cast<int>(std::lround(d * 10000 / 204.0));
      EXPECT_EQ(rig.tp.screen.Point(x, 175), d < 4 ? 8 : 7) << d;
    }
    // The pointer runs north from the centre in colour 14 (the dashed line lies under it).
    EXPECT_EQ(rig.tp.screen.Point(kCentreX, 170), 14);
  }
}

TEST(Locator, KnownPlaces) {
  const struct {
    double lat, lon;
    const char* locator;
  } cases[] = {
      {39.5, 76.5, "FM19sm"},      {39.0, 77.0, "FM19ma"},      {39.5, 76.0, "FM29am"},
      {-33.87, -151.21, "QF56od"}, {51.4779, 0.0015, "IO91xl"}, {90, 180, "AR09ax"},
  };
  for (const auto& c : cases) EXPECT_EQ(Locator(c.lat, c.lon), c.locator) << c.lat << " " << c.lon;
}

TEST(LocatorGrid, LinePositionsForFieldsAndSquares) {
  // Squares (R < 600) around 39 N 77 W at R 64: 156.25 pixels a degree of latitude, and
  // 156.25 * 1.3714286 * cos 39 degrees a degree of longitude.
  MapRig rig;
  ComputeViewScale(rig.st);
  const double per_lon = 156.25 * 1.3714286 * std::cos(39 / 57.296);
  GridLines g = GridLinePositions(rig.st, 1, 2);
  EXPECT_EQ(g.xs, (std::vector<int>{static_cast<int>(std::lround(320 - per_lon)),
                                    static_cast<int>(std::lround(320 + per_lon))}));
  EXPECT_EQ(g.ys, (std::vector<int>{19, 175, 331}));

  // Fields (R >= 600) around 39 N 96 W at R 1024: lines at 80, 100 and 120 W, 30, 40 and 50 N.
  rig.st.settings.map_lat = 39;
  rig.st.settings.map_lon = 96;
  rig.st.settings.map_range = 1024;
  ComputeViewScale(rig.st);
  const double s = 10000.0 / 1024, k = 1.3714286 * std::cos(39 / 57.296);
  g = GridLinePositions(rig.st, 10, 20);
  std::vector<int> xs, ys;
  for (double lon : {120.0, 100.0, 80.0})
    xs.push_back(static_cast<int>(std::lround((96 - lon) * s * k + 320)));
  for (double lat : {50.0, 40.0, 30.0})
    ys.push_back(static_cast<int>(std::lround((39 - lat) * s + 175)));
  EXPECT_EQ(g.xs, xs);
  EXPECT_EQ(g.ys, ys);

  rig.st.view.cursor_lat = 39;
  rig.st.view.cursor_lon = 96;
  LocatorGrid(rig.st);
  EXPECT_EQ(rig.Row(4).substr(1, 9), "GS EM29aa");
}

TEST(ChartGrid, RecordsAndTheChartUnderTheCursor) {
  const ChartRecord r = ParseChartRecord("WASHDC 40.00 79.00 28 16");
  EXPECT_EQ(r.name, "WASHDC");
  EXPECT_DOUBLE_EQ(r.lat, 40);
  EXPECT_DOUBLE_EQ(r.lon, 79);
  EXPECT_EQ(r.columns, 28);
  EXPECT_EQ(r.rows, 16);
  // A short or garbled record gives zeros, never more than 99 cells a side.
  const ChartRecord bad = ParseChartRecord("XX 9");
  EXPECT_EQ(bad.columns, 0);
  EXPECT_EQ(ParseChartRecord("AB    1     2     999999").columns, 99);

  testing_support::TestPlatform tp(true);
  Station st(tp.platform);
  LoadChartGrid(st);
  EXPECT_EQ(st.overlays.charts[0].substr(0, 3), "ALB");
  EXPECT_FALSE(st.overlays.charts[36].empty());
  EXPECT_EQ(DumpChartSection(st).substr(0, 37), "CHARTS 36\n0 " + st.overlays.charts[0] + "\n");
  EXPECT_EQ(
      ParseChartRecord(st.overlays.charts[static_cast<size_t>(ChartHolding(st, 38.98, 76.49))])
          .name,
      "WASHDC");
  EXPECT_EQ(ChartHolding(st, 10, 30), -1);
  // The edges: the north-west corner belongs to the chart, the south and east edges do not.
  EXPECT_EQ(ChartHolding(st, 40, 79) >= 0, true);
}

// Colour-13 pixels in column x and in row y.
int Column13(const MapRig& rig, int x) {
  int n = 0;
  for (int y = 0; y < 350; ++y) n += rig.tp.screen.Point(x, y) == 13;
  return n;
}

TEST(ChartGrid, LinesByRange) {
  // 1/8 degree east of 77 W at R 16: an eighth line, dotted at R 16, absent at R 32; quarter
  // lines at R 32 and none at all at R 128.
  const struct {
    float range;
    bool quarter, eighth;
  } cases[] = {{128, false, false}, {32, true, false}, {16, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    MapRig rig;
    rig.st.settings.map_range = c.range;
    rig.st.maps.label_threshold = c.range;
    DrawMapScreen(rig.st);
    const ViewScale& v = rig.st.view.scale;
    ChartGrids(rig.st);
    const int quarter_x = static_cast<int>(std::lround(Project(v, 39, 76.75).x));
    const int eighth_x = static_cast<int>(std::lround(Project(v, 39, 76.875).x));
    EXPECT_EQ(Column13(rig, quarter_x) > 300, c.quarter);
    const int dots = Column13(rig, eighth_x);
    if (c.eighth) {
      EXPECT_GT(dots, 40);
      EXPECT_LT(dots, 200);  // dotted, not solid
    } else {
      EXPECT_LT(dots, 12);  // only where horizontal lines cross
    }
  }
}

TEST(ChartGrid, CellNumbersOfTheChartUnderTheCursor) {
  MapRig rig(platform::DisplayCaps{}, 9);
  testing_support::CopyInstallation(rig.tp.dir.path());
  rig.st.settings.map_lat = 38.98f;
  rig.st.settings.map_lon = 76.49f;
  rig.st.settings.map_range = 16;
  rig.st.maps.label_threshold = 16;
  DrawMapScreen(rig.st);
  ChartGrids(rig.st);
  // Fifth row, eleventh column of the chart from 40 N 79 W: (5 - 1) * 28 + 11.
  bool found = false;
  for (int row = 1; row <= 25; ++row) found |= rig.Row(row).find("123") != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_GE(rig.st.overlays.cursor_chart, 0);
}

struct OverlayRig : MapRig {
  OverlayRig() {
    st.settings.map_lat = 38.9f;
    st.settings.map_lon = 76.5f;
    st.settings.map_range = 32;
    st.maps.label_threshold = 32;
    st.core.zulu_stamp = "241830z";
    std::filesystem::create_directories(tp.dir.path() / "POS");
    std::ofstream(tp.dir.path() / "POS" / "TEST.POS") << "* Test points\r\n"
                                                         "no bang here\r\n"
                                                         "ALPHA!3858.00N/07630.00W#first\r\n"
                                                         "BETA!3850.00N/07620.00Wr second\r\n"
                                                         "GAMMA!garbage\r\n";
    DrawMapScreen(st);
  }
};

TEST(OverlayFiles, RecordsOfPositionLines) {
  StationLine r;
  ASSERT_TRUE(OverlayRecord("ANNAPOLIS!3858.70N/07629.40W#WIDE2", "241830z", r));
  EXPECT_EQ(r.Mid(1, 37), "ANNAPOLIS *241830z3858.70N/07629.40W#");
  EXPECT_EQ(r.Mid(38, 5), "WIDE2");
  // A name longer than ten characters is cut there; the flag column then holds its tenth.
  ASSERT_TRUE(OverlayRecord("VERYLONGNAME!3858.70N/07629.40W#", "241830z", r));
  EXPECT_EQ(r.Mid(1, 11), "VERYLONGNA*");
  for (const char* skipped : {"* comment", "no bang", "!3858.70N/07629.40W#", "X!junk",
                              "X!3858.70N/07629.40", "X!3858.70Q/07629.40W#", ""})
    EXPECT_FALSE(OverlayRecord(skipped, "241830z", r)) << skipped;
}

TEST(OverlayFiles, AddKeepsThePointsOnetimeDoesNot) {
  for (const char* answer : {"A", "O"}) {
    SCOPED_TRACE(answer);
    OverlayRig rig;
    rig.tp.Type(answer);
    EXPECT_EQ(DrawOverlayFile(rig.st, "TEST", 128), 2);
    const bool kept = std::string(answer) == "A";
    EXPECT_EQ(rig.st.tables.count, kept ? 2 : 0);
    EXPECT_EQ(rig.st.tables.lines[1].Mid(1, 11), kept ? "ALPHA     *" : std::string(11, ' '));
    EXPECT_NE(rig.Row(24).find("* Test points"), std::string::npos);
    EXPECT_TRUE(rig.st.view.features.calls);
  }
}

TEST(OverlayFiles, CallsHiddenAboveTheFileLimitThenOnAgain) {
  OverlayRig rig;
  rig.tp.Type("O");
  DrawOverlayFile(rig.st, "TEST", 16);  // R 32 is above the limit: symbols only
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.Row(row).find("ALPHA"), std::string::npos);
  EXPECT_TRUE(rig.st.view.features.calls);
  // Deliberate: the end of the file turns the calls on even after an operator's "calls off".
  rig.st.view.features.calls = false;
  rig.tp.Type("O");
  DrawOverlayFile(rig.st, "TEST", 1024);
  EXPECT_TRUE(rig.st.view.features.calls);
}

// DIGIS and FREQS draw the power-height-gain circle of each point, and the plot mode is off
// again after the file; the other files draw the points alone.
TEST(OverlayFiles, DigisAndFreqsDrawThePowerHeightGainCircles) {
  const char* points = "DIGI1!3858.00N/07630.00W#PHG5130\r\n";
  std::vector<uint8_t> plain;
  for (const char key : {'G', 'D', 'F'}) {
    OverlayRig rig;
    std::ofstream(rig.tp.dir.path() / "POS" / (std::string(OverlayEntryFor(key)->name) + ".POS"))
        << points;
    rig.tp.Type(std::string(1, key) + "O");
    OverlayFilesMenu(rig.st);
    EXPECT_FALSE(rig.st.df.range_plot) << key;
    std::vector<uint8_t> screen;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) screen.push_back(rig.tp.screen.Point(x, y));
    if (key == 'G') {
      plain = screen;
      continue;
    }
    // The difference is the circle: about 49 pixels around the point (8 miles at R 32).
    const ScreenPoint p = Project(rig.st, 38.0 + 58.0 / 60, 76.5);
    int changed = 0;
    double farthest = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (screen[static_cast<size_t>(y * 640 + x)] == plain[static_cast<size_t>(y * 640 + x)])
          continue;
        ++changed;
        farthest = std::max(farthest, std::hypot(x - p.x, y - p.y));
      }
    }
    EXPECT_GT(changed, 100) << key;
    EXPECT_LT(farthest, 60) << key;
  }
}

TEST(OverlayFiles, MenuOtherAsksAndRemembersTheName) {
  OverlayRig rig;
  rig.tp.Type("OTEST{Enter}A");
  OverlayFilesMenu(rig.st);
  EXPECT_EQ(rig.st.overlays.other_name, "TEST");
  EXPECT_EQ(rig.st.tables.count, 2);
  // An empty answer takes the last name again; a missing file draws nothing and keeps the table.
  rig.tp.Type("O{Enter}O");
  OverlayFilesMenu(rig.st);
  EXPECT_EQ(rig.st.tables.count, 2);
  rig.tp.Type("ONOSUCH{Enter}");
  OverlayFilesMenu(rig.st);
  EXPECT_EQ(rig.st.errors.last_error, 53);
  EXPECT_EQ(rig.st.tables.count, 2);
}

TEST(Traffic, SenderAndAddresseeOfRingLines) {
  MapRig rig;
  const char* calls[] = {"W3ABC    ", "N0CALL-9 ", "K3X      ", "W3ABC-1  "};
  for (int i = 0; i < 4; ++i) {
    StationLine line(calls[i]);
    line.Set(19, WritePosition(39 + i * 0.1, 77).view());
    rig.st.tables.lines[static_cast<size_t>(i + 1)] = line;
  }
  rig.st.tables.count = 4;
  const struct {
    const char* line;
    int sender, addressee;
  } cases[] = {
      {"W3ABC>ALL-9:hello", 4, 2},  // the last record starting with the sender; the
                                    // addressee's last characters
      {"K3X>W3ABC-1:hi", 3, 4},     // a short sender counts three characters
      {"N0CALL-9>K3X:hi", 2, -1},   // "K3" is compared with the end of each call: not found
      {"W3ABC>K3X  :x", 4, 3},      // a short addressee compared from the first column
      {"no arrow", -1, -1},         // an hour mark or an empty slot
      {"ZZ9ZZ>N0CALL:x", -1, -1},
  };
  for (const auto& c : cases) {
    const TrafficEnds e = FindTrafficEnds(rig.st, c.line);
    EXPECT_EQ(e.sender, c.sender) << c.line;
    EXPECT_EQ(e.addressee, c.addressee) << c.line;
  }
}

TEST(Perspective, PointsOfTheTiltedView) {
  MapRig rig;
  const struct {
    double x, y, tx, ty;
  } cases[] = {
      {0, 350, 0, 350},  // the bottom edge stays
      {400, 350, 400, 350},
      {0, 0, 160, 262.5},  // the top edge shrinks to half the width
      {640, 0, 480, 262.5},
      {320, 500, 320, 61250.0 / 340 + 175},  // below the screen: limited to y 360
  };
  for (const auto& c : cases) {
    double x = c.x, y = c.y;
    PerspectivePoint(rig.st, x, y);
    EXPECT_NEAR(x, c.tx, 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(y, c.ty, 1e-9) << c.x << "," << c.y;
  }
}

TEST(Perspective, KeyTogglesAndThePanelScalesWithTheThreshold) {
  MapRig rig;
  rig.SetMap(40, 78, 240, {{13, {{100, 300}, {500, 300}}}});
  rig.ListSlotMap();
  TogglePerspective(rig.st);
  EXPECT_TRUE(rig.st.view.perspective);
  EXPECT_EQ(rig.Row(3).substr(73, 7), "ALT(ft)");
  EXPECT_EQ(rig.Row(21).substr(73, 6), " 0 000");   // the zero mark over the "000"
  EXPECT_EQ(rig.Row(17).substr(73, 7), " 16000 ");  // 64 * 250 feet at the first mark
  EXPECT_EQ(rig.Row(23).substr(74, 5), "[ =UP");
  EXPECT_EQ(rig.tp.screen.Point(300, 294), 7);
  TogglePerspective(rig.st);
  EXPECT_FALSE(rig.st.view.perspective);
  EXPECT_EQ(rig.Row(3).find("ALT(ft)"), std::string::npos);
}

// A name is written wherever its point lies on the map, the two bottom rows included.
TEST(CallAreas, NamesOnTheBottomRowsAreWritten) {
  OverlayRig rig;
  const auto lat_at = [&](int y) {
    double lat = 0, lon = 0;
    Unproject(rig.st.view.scale, 320, y, lat, lon);
    return lat;
  };
  std::filesystem::create_directories(rig.tp.dir.path() / "SYSTEM");
  std::ofstream(rig.tp.dir.path() / "SYSTEM" / "DXcalls.dat")
      << "W3," << lat_at(170) << ",76.5\r\nYV," << lat_at(336) << ",76.5\r\nHK," << lat_at(346)
      << ",76.5\r\nEND,0,0\r\n";
  CallAreaNames(rig.st);
  EXPECT_EQ(rig.Row(12).substr(42, 2), "W3");
  EXPECT_EQ(rig.Row(24).substr(42, 2), "YV");
  EXPECT_EQ(rig.Row(25).substr(42, 2), "HK");
}

TEST(CallAreas, MissingFileIsReportedWithItsMarker) {
  MapRig rig;
  DrawMapScreen(rig.st);
  CallAreaNames(rig.st);
  EXPECT_EQ(rig.st.errors.last_error, 76);  // no SYSTEM directory in this installation
  EXPECT_EQ(rig.st.errors.marker, "In DXall");
}

}  // namespace
}  // namespace vexa::mapdraw_test

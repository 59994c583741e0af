// Each map overlay drawn over a shipped map, compared with golden images.
#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/maps/Overlays.h"

namespace vexa {
namespace {

struct OverlayGoldenRig {
  OverlayGoldenRig(float lat, float lon, float range) : tp(true), st(tp.platform) {
    tp.screen.SetMode(9);
    st.core.second_page = true;
    st.core.zulu_stamp = "241830z";
    ReadMapList(st);
    // Set after ReadMapList, because reading a list can put its own default view into these
    // settings and would replace the test's view.
    st.settings.map_lat = lat;
    st.settings.map_lon = lon;
    st.settings.map_range = range;
    st.maps.label_threshold = range;
  }
  // Appends a station line at count + 1, leaving index 0 unused. The columns are fixed: the stamp
  // fills 11 to 18, the position starts at 19, and the symbol's two characters go to 27 and 37.
  // They are written after the position because its text spans column 27. Callers pad the call to
  // nine characters.
  void AddStation(const std::string& call, double lat, double lon, char symbol) {
    const int i = st.tables.count + 1;
    StationLine line(call);
    line.Set(11, "@" + st.core.zulu_stamp);
    line.Set(19, WritePosition(lat, lon).view());
    line.SetChar(27, '/');
    line.SetChar(37, symbol);
    st.tables.lines[static_cast<size_t>(i)] = line;
    st.tables.count = i;
  }
  std::string Compare(const std::string& name) {
    return testing_support::CompareGolden(tp.screen, name);
  }

  // Declared before st, which is built on tp.platform and must be destroyed first.
  testing_support::TestPlatform tp;
  Station st;
};

TEST(OverlayGolden, RangeRingsToTheCursor) {
  OverlayGoldenRig rig(38.9f, 76.5f, 32);
  SelectAndShowMap(rig.st);
  // West longitude is positive, so 76.1 puts the cursor east of the centre at 76.5, and 39.2 puts
  // it north.
  rig.st.view.cursor_lat = 39.2;
  rig.st.view.cursor_lon = 76.1;
  RangeRings(rig.st);
  EXPECT_EQ(rig.Compare("overlay_rings"), "");
}

TEST(OverlayGolden, LocatorSquares) {
  OverlayGoldenRig rig(38.9f, 76.5f, 128);
  SelectAndShowMap(rig.st);
  rig.st.view.cursor_lat = 39.5;
  rig.st.view.cursor_lon = 76.5;
  LocatorGrid(rig.st);
  EXPECT_EQ(rig.Compare("overlay_locator"), "");
}

TEST(OverlayGolden, ChartFramesAndNames) {
  OverlayGoldenRig rig(38, 90, 1024);
  SelectAndShowMap(rig.st);
  ChartGrids(rig.st);
  EXPECT_EQ(rig.Compare("overlay_charts"), "");
}

// Makes the same ChartGrids call as the test above; only the view differs, with range 16 in place
// of 1024.
TEST(OverlayGolden, ChartCellsAtCloseRange) {
  OverlayGoldenRig rig(38.9f, 76.5f, 16);
  SelectAndShowMap(rig.st);
  ChartGrids(rig.st);
  EXPECT_EQ(rig.Compare("overlay_chart_cells"), "");
}

TEST(OverlayGolden, DigipeaterFile) {
  OverlayGoldenRig rig(38.9f, 76.3f, 64);
  SelectAndShowMap(rig.st);
  // Queued before the call, so the key is already waiting when the keyboard is read.
  rig.tp.Type("O");
  EXPECT_GT(DrawOverlayFile(rig.st, "DIGIS", 256), 5);
  EXPECT_EQ(rig.Compare("overlay_digis"), "");
}

TEST(OverlayGolden, CallAreaNames) {
  OverlayGoldenRig rig(39, 96, 2048);
  SelectAndShowMap(rig.st);
  CallAreaNames(rig.st);
  // This rig installs no handler to collect errors, so the last error is read from the station.
  EXPECT_EQ(rig.st.errors.last_error, 0);
  EXPECT_EQ(rig.Compare("overlay_callareas"), "");
}

TEST(OverlayGolden, TrafficLines) {
  OverlayGoldenRig rig(38.9f, 76.5f, 64);
  rig.AddStation("W3ABC    ", 39.3, 76.6, '-');
  rig.AddStation("N0CALL-9 ", 38.5, 76.2, '>');
  rig.AddStation("K3X      ", 38.98, 76.9, '-');
  SelectAndShowMap(rig.st);
  // NOBODY is not among the stations added, and the last message is empty, so the list also covers
  // input without a known receiver.
  DrawTrafficLines(rig.st, {"W3ABC>ALL-9:hello there", "K3X>NOBODY:anyone?", ""});
  EXPECT_EQ(rig.Compare("overlay_traffic"), "");

  // The PLOTS entry draws the same from the messages' traffic ring.
  SelectAndShowMap(rig.st);
  rig.st.messaging.traffic[1] = "W3ABC>ALL-9:hello there";
  rig.st.messaging.traffic[2] = "K3X>NOBODY:anyone?";
  // The head is the index of the last entry filled here. The same golden image serves both ways of
  // drawing, so they must agree.
  rig.st.messaging.traffic_head = 2;
  TrafficPlot(rig.st);
  EXPECT_EQ(rig.Compare("overlay_traffic"), "");
}

TEST(OverlayGolden, PerspectiveView) {
  OverlayGoldenRig rig(38.9f, 76.5f, 64);
  rig.AddStation("W3ABC    ", 39.1, 76.6, '-');
  SelectAndShowMap(rig.st);
  TogglePerspective(rig.st);
  EXPECT_EQ(rig.Compare("overlay_perspective"), "");
}

}  // namespace
}  // namespace vexa

// Whole map screens of the shipped maps, compared with golden images.
#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"

namespace vexa {
namespace {

// Each test builds a fresh station on a test platform and reads a map list in the constructor. The
// test then sets centre and range with View, adds any stations, and lets SelectAndShowMap choose
// and draw the map. The finished screen is compared with a stored image, and an empty result means
// a match. All settings must be in place before SelectAndShowMap, since the picture is compared
// straight after it.
struct ShippedRig {
  explicit ShippedRig(const std::string& list = "MAPLIST.USA") : tp(true), st(tp.platform) {
    tp.screen.SetMode(9);
    st.core.second_page = true;
    st.settings.map_list_name = list;
    ReadMapList(st);
  }
  void View(float lat, float lon, float range) {
    st.settings.map_lat = lat;
    st.settings.map_lon = lon;
    st.settings.map_range = range;
    // The threshold follows the range, so a test wanting another value sets it after this call, as
    // the borders test does with 128 against 1024.
    st.maps.label_threshold = range;
  }
  void AddStation(const std::string& call, double lat, double lon, char table, char symbol,
                  const std::string& comment = "") {
    const int i = st.tables.count + (st.tables.lines[0].IsBlank() ? 0 : 1);
    StationLine line(call);
    line.Set(11, "@" + st.core.zulu_stamp);
    line.Set(19, WritePosition(lat, lon).view());
    // Column 27 lies inside the position text, between latitude and longitude, so the table
    // character must be written after it.
    line.SetChar(27, table);
    line.SetChar(37, symbol);
    line.Set(38, comment);
    st.tables.lines[i] = line;
    st.tables.count = i;
  }

  testing_support::TestPlatform tp;
  Station st;
};

TEST(MapGolden, UnitedStates) {
  ShippedRig rig;
  rig.View(39, 96, 1024);
  SelectAndShowMap(rig.st);
  EXPECT_EQ(testing_support::CompareGolden(rig.tp.screen, "maps_usa"), "");
}

TEST(MapGolden, MarylandVirginiaWithStations) {
  ShippedRig rig;
  rig.View(38.5f, 77.5f, 128);
  rig.AddStation("N0CALL   ", 38.98, 76.49, '/', '-');
  rig.AddStation("W3XYZ-9  ", 39.3, 76.6, '/', '>', "045/030");
  rig.AddStation("WIDE1    ", 38.9, 77.1, '/', '#');
  rig.AddStation("KB3WX    ", 38.4, 78.2, '/', '_');
  SelectAndShowMap(rig.st);
  EXPECT_EQ(testing_support::CompareGolden(rig.tp.screen, "maps_midatl"), "");
}

TEST(MapGolden, AnnapolisCloseUp) {
  ShippedRig rig;
  rig.View(38.98f, 76.49f, 8);
  SelectAndShowMap(rig.st);
  EXPECT_EQ(testing_support::CompareGolden(rig.tp.screen, "maps_annapolis"), "");
}

TEST(MapGolden, BordersOfTheUsaList) {
  ShippedRig rig;
  rig.View(39, 96, 1024);
  rig.st.view.borders_display = true;
  rig.st.maps.label_threshold = 128;
  SelectAndShowMap(rig.st);
  EXPECT_EQ(testing_support::CompareGolden(rig.tp.screen, "maps_borders"), "");
}

}  // namespace
}  // namespace vexa

// Reading the station's map list: first run and later reads, missing lists, the warning for
// too many maps, and the change of list.
#include <gtest/gtest.h>

#include "mapselect_rig.h"
#include "platform/RunControl.h"
#include "vexa/maps/MapList.h"

namespace vexa::mapselect_test {
namespace {

// Each test writes list files into a temporary installation, calls ReadMapList or ChangeMapList,
// and checks the station's list, view, screen text and raised error numbers. The list must be
// written and the view set before the read, because the view decides the path taken: left at zero
// it is filled from the list, otherwise it is kept. The rig's error handler records each number
// and lets the read continue.
TEST(MapListRead, FirstRunTakesTheDefaultView) {
  SelectRig rig;
  rig.WriteList("MAPLIST.USA", {"USA.MAP,39,96,2048,country", "*CITY1.MAP,39,76,8",
                                " OFF.MAP,39,76,8", "MD.MAP,39,76.5,128"});
  ReadMapList(rig.st);
  const MapState& m = rig.st.maps;
  ASSERT_EQ(m.list_count, 2);  // inactive entries take no index
  EXPECT_EQ(m.list[1].name, "USA.MAP");
  EXPECT_EQ(m.list[2].name, "MD.MAP");
  EXPECT_FLOAT_EQ(m.default_view.range, 64);  // 100 rounded down to a power of two
  EXPECT_FLOAT_EQ(rig.st.settings.map_lat, 39);
  EXPECT_FLOAT_EQ(rig.st.settings.map_lon, 77);
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 64);
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lat, 39);
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lon, 77);
  EXPECT_FALSE(m.list_is_default);
  EXPECT_TRUE(rig.raised.empty());
}

TEST(MapListRead, LaterReadsKeepTheViewAndOfferHome) {
  SelectRig rig;
  rig.WriteList("MAPLIST.USA", {"USA.MAP,39,96,2048"}, " 39 ,Default center: DEFAULT");
  // A view that is not zero makes this a later read, so the list's 39, 77 must not replace 38, 76.
  rig.SetView(38, 76, 100);
  ReadMapList(rig.st);
  EXPECT_FLOAT_EQ(rig.st.settings.map_lat, 38);
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 64);  // the view's range is rounded too
  EXPECT_TRUE(rig.st.maps.list_is_default);
  EXPECT_EQ(rig.Row(25).substr(0, 78),
            " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ");
  EXPECT_DOUBLE_EQ(rig.st.view.cursor_lat, 39);  // HOME would redraw at the new default
}

TEST(MapListRead, MissingListsFallBackOrEndTheProgram) {
  SelectRig rig;
  rig.WriteList("MAPLIST.USA", {"USA.MAP,39,96,2048"});
  ReadMapList(rig.st);
  rig.st.settings.map_list_name = "MAPLIST.XX ";
  ReadMapList(rig.st);
  EXPECT_NE(rig.Row(12).find("FILE NOT FOUND"), std::string::npos);
  EXPECT_EQ(rig.st.settings.map_list_name, "MAPLIST.USA");
  EXPECT_EQ(rig.st.maps.list_count, 1);  // the old list stays in use
  EXPECT_EQ(rig.raised, (std::vector<int>{53}));

  SelectRig first;
  first.st.settings.map_list_name = "MAPLIST.XX";
  // This station has read no list before, so there is nothing to fall back on and the program
  // ends.
  EXPECT_THROW(ReadMapList(first.st), platform::ProgramExit);
  EXPECT_NE(first.Row(12).find("Can't run without MAPLIST.XX file!"), std::string::npos);

  testing_support::TestPlatform bare;  // no MAPLISTS directory at all
  Station st(bare.platform);
  // This platform is used without the rig, so the screen mode has to be set here before the notice
  // can be read back from row 12.
  bare.screen.SetMode(9);
  ReadMapList(st);
  // The notice names the map list that could not be read, not the maps.
  EXPECT_NE(bare.screen.RowText(12).find("Can't find the MAPLISTS directory for MAPLIST.USA"),
            std::string::npos)
      << bare.screen.RowText(12);
}

TEST(MapListRead, WarnsAt168ActiveMaps) {
  for (int count : {167, 168}) {
    SelectRig rig;
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) entries.push_back("M" + std::to_string(i) + ".MAP,39,77,8");
    rig.WriteList("MAPLIST.USA", entries);
    rig.SetView(39, 77, 64);
    const double before = rig.tp.clock.Timer();
    ReadMapList(rig.st);
    // find counts from 0, so 24 is column 25; a missing text gives npos, which also compares
    // unequal.
    const bool warned = rig.Row(12).find("Too many MAPS in MAPLIST.map file") == 24;
    EXPECT_EQ(warned, count == 168) << count;
    if (warned) {
      EXPECT_EQ(rig.Row(14).find("Remove mapnames for maps you dont need from the file."), 15u);
      EXPECT_NEAR(rig.tp.clock.Timer() - before, 4, 0.1);
    }
  }
}

TEST(MapListRead, ChangeOfListTakesOneToThreeCharacters) {
  SelectRig rig;
  rig.WriteList("MAPLIST.USA", {"USA.MAP,39,96,2048"});
  rig.WriteList("MAPLIST.SE", {"SE.MAP,33,84,512", "GA.MAP,33,83,128"});
  rig.SetView(39, 77, 64);
  ReadMapList(rig.st);
  rig.tp.Type("se{Enter}");
  ChangeMapList(rig.st);
  // The typed se is put in upper case and padded to three characters, hence the space at the end.
  EXPECT_EQ(rig.st.settings.map_list_name, "MAPLIST.SE ");
  EXPECT_EQ(rig.st.maps.list_count, 2);
  for (const char* answer : {"{Enter}", "ABCD{Enter}"}) {
    rig.tp.Type(answer);
    ChangeMapList(rig.st);
    EXPECT_EQ(rig.st.settings.map_list_name, "MAPLIST.SE ") << answer;
  }
}

TEST(MapListRead, ABadEntryIsReportedAfterTheListIsTaken) {
  SelectRig rig;
  rig.WriteList("MAPLIST.USA", {"USA.MAP,39,96", "MD.MAP,39,76.5,128"});
  rig.SetView(39, 77, 64);
  ReadMapList(rig.st);
  EXPECT_EQ(rig.raised, (std::vector<int>{2}));
  EXPECT_EQ(rig.st.errors.marker, "MapList ln 6: entry is not name, latitude, longitude, range");
  EXPECT_EQ(rig.st.maps.list_count, 1);
}

}  // namespace
}  // namespace vexa::mapselect_test

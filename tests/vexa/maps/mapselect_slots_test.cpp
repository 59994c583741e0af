// The three map slots: loading, the remembered names, refill by use counts, missing files, the
// lock, and the saved views.
#include <gtest/gtest.h>

#include <filesystem>

#include "mapselect_rig.h"
#include "platform/RunControl.h"
#include "vexa/maps/MapSelect.h"

namespace vexa::mapselect_test {
namespace {

void AddEntry(Station& st, const std::string& name, float lat, float lon, float range) {
  st.maps.list[++st.maps.list_count] = {name, lat, lon, range, ""};
}

// Shows list entry `entry` by putting the view on its centre well inside its range.
void Show(SelectRig& rig, int entry) {
  const auto& e = rig.st.maps.list[entry];
  rig.SetView(e.lat, e.lon, 2);
  SelectAndShowMap(rig.st);
}

TEST(MapSlots, LoadingScalesYAndCutsLabelNames) {
  SelectRig rig;
  rig.WriteMap("MAPA.MAP", 240, {{10, 70}, {20, 35}},
               {{"Chesapeake Beach", 38.69f, 76.53f, 8}, {"Annapolis", 38.97f, 76.49f, 16}});
  AddEntry(rig.st, "MAPA.MAP", 39, 77, 64);
  rig.st.core.vf = 0.5714286f;  // a 200-line screen
  ASSERT_TRUE(LoadMapIntoSlot(rig.st, 1));
  EXPECT_EQ(rig.Row(25).substr(0, 57), "***  LOADING (MAPA.MAP)  INTO RAM.  FORMAT is Compressed ");
  const MapSlot& s = rig.st.maps.slots[0];
  EXPECT_EQ(s.name, "MAPA.MAP");  // the path without "MAPS\"
  EXPECT_FLOAT_EQ(s.ppd, 240);
  EXPECT_FLOAT_EQ(s.origin_lat, 40);
  ASSERT_EQ(s.point_count, 3);
  EXPECT_EQ(s.points[1], (mapfile::MapPoint{0, 11}));  // the colour is not scaled
  EXPECT_EQ(s.points[2], (mapfile::MapPoint{10, 40}));
  EXPECT_EQ(s.points[3], (mapfile::MapPoint{20, 20}));
  ASSERT_EQ(s.label_count, 2);
  EXPECT_EQ(s.labels[1].name, "Chesapeake B");
  EXPECT_TRUE(rig.st.maps.map_ever_found);
  EXPECT_EQ(rig.st.maps.next_slot, 1);
}

TEST(MapSlots, FillInTurnThenReplaceTheLeastUsed) {
  SelectRig rig;
  const char* names[] = {"MAPA.MAP", "MAPB.MAP", "MAPC.MAP", "MAPD.MAP", "MAPE.MAP", "MAPF.MAP"};
  for (int i = 0; i < 6; ++i) {
    rig.WriteMap(names[i], 240);
    AddEntry(rig.st, names[i], 10 + 10 * i, 77, 64);
  }
  auto slot_names = [&] {
    std::vector<std::string> v;
    for (const MapSlot& s : rig.st.maps.slots) v.push_back(s.name);
    return v;
  };
  Show(rig, 1);
  Show(rig, 2);
  Show(rig, 3);
  EXPECT_EQ(slot_names(), (std::vector<std::string>{"MAPA.MAP", "MAPB.MAP", "MAPC.MAP"}));
  Show(rig, 1);  // found again: no load, one more use
  Show(rig, 3);
  EXPECT_EQ(rig.st.maps.slots[0].use_count, 2);
  EXPECT_EQ(rig.st.maps.slots[1].use_count, 1);
  Show(rig, 4);  // slot 1 has the lowest count; every count starts again at 1
  EXPECT_EQ(slot_names(), (std::vector<std::string>{"MAPA.MAP", "MAPD.MAP", "MAPC.MAP"}));
  EXPECT_EQ(rig.st.maps.slots[0].use_count, 1);
  EXPECT_EQ(rig.st.maps.slots[1].use_count, 2);
  Show(rig, 5);  // then the slot after it, whatever its count
  EXPECT_EQ(slot_names(), (std::vector<std::string>{"MAPA.MAP", "MAPD.MAP", "MAPE.MAP"}));
  Show(rig, 6);  // past slot 2: the lowest count again (ties: the lowest slot)
  EXPECT_EQ(slot_names(), (std::vector<std::string>{"MAPF.MAP", "MAPD.MAP", "MAPE.MAP"}));
}

// Kept quirk: the remembered name is the path without "MAPS\", so only an entry that names its
// own extension is found in its slot again; any other is read from its file every time.
TEST(MapSlots, OnlyNamesWithTheirExtensionAreFoundAgain) {
  SelectRig rig;
  rig.WriteMap("MAPA.MAP", 240);
  rig.WriteMap("MAPB.MAP", 240);
  AddEntry(rig.st, "MAPA.MAP   ", 10, 77, 64);
  AddEntry(rig.st, "MAPB", 30, 77, 64);
  Show(rig, 1);
  Show(rig, 2);
  EXPECT_EQ(rig.st.maps.slots[1].name, "MAPB.MAP");
  std::filesystem::remove(rig.tp.dir.path() / "MAPS/MAPA.MAP");
  std::filesystem::remove(rig.tp.dir.path() / "MAPS/MAPB.MAP");
  Show(rig, 1);
  EXPECT_EQ(rig.st.maps.slot_in_use, 0);  // found in its slot: no file needed
  Show(rig, 2);
  EXPECT_EQ(rig.raised, (std::vector<int>{53}));  // "MAPB" is looked for on disk again
  EXPECT_EQ(rig.st.maps.slot_in_use, 0);          // and slot 0 is shown instead
  EXPECT_EQ(rig.ShownName(), "MAPA.MAP");
}

TEST(MapSlots, MissingMapsFallBackOrEndTheProgram) {
  SelectRig rig;
  AddEntry(rig.st, "NONE.MAP", 39, 77, 64);
  rig.SetView(39, 77, 16);
  EXPECT_THROW(SelectAndShowMap(rig.st), platform::ProgramExit);
  EXPECT_NE(rig.Row(12).find("Can't find MAPS!  Did you use PKUNZIP -d when you installed VEXA???"),
            std::string::npos);

  SelectRig found;
  found.WriteMap("MAPA.MAP", 240);
  AddEntry(found.st, "MAPA.MAP", 10, 77, 64);
  AddEntry(found.st, "NONE.MAP", 39, 77, 64);
  Show(found, 1);
  const double before = found.tp.clock.Timer();
  Show(found, 2);
  EXPECT_NEAR(found.tp.clock.Timer() - before, 1, 0.05);
  EXPECT_EQ(found.st.maps.chosen, 2);  // the entry stays chosen
  EXPECT_EQ(found.ShownName(), "MAPA.MAP");
}

TEST(MapSlots, AMapLargerThanTheTablesIsCutAndReported) {
  SelectRig rig;
  std::vector<mapfile::MapPoint> points;
  for (int i = 1; i <= 3100; ++i) points.push_back({static_cast<int16_t>(i), 5});
  rig.WriteMap("BIG.MAP", 240, points, {{"A", 39, 77, 8}});
  AddEntry(rig.st, "BIG.MAP", 39, 77, 64);
  ASSERT_TRUE(LoadMapIntoSlot(rig.st, 1));
  EXPECT_EQ(rig.st.maps.slots[0].point_count, 2999);  // the end marker makes 3000
  EXPECT_EQ(rig.st.maps.slots[0].label_count, 1);
  EXPECT_EQ(rig.raised, (std::vector<int>{9}));
  EXPECT_EQ(rig.st.errors.marker, "MapLoad ln 3009: more than 3000 points");
}

TEST(MapSlots, LockKeepsTheMapWhateverTheView) {
  SelectRig rig;
  rig.WriteMap("MAPA.MAP", 240);
  rig.WriteMap("MAPB.MAP", 240);
  AddEntry(rig.st, "MAPA.MAP", 10, 77, 64);
  AddEntry(rig.st, "MAPB.MAP", 30, 77, 64);
  Show(rig, 1);
  ToggleMapLock(rig.st);
  EXPECT_EQ(rig.st.maps.locked_slot, 0);
  EXPECT_EQ(rig.tp.screen.Point(1, 200), 15);
  EXPECT_EQ(rig.tp.screen.Point(639, 336), 15);
  Show(rig, 2);
  EXPECT_EQ(rig.ShownName(), "MAPA.MAP");
  EXPECT_TRUE(rig.st.maps.slots[1].name.empty());  // nothing was loaded
  ToggleMapLock(rig.st);
  EXPECT_EQ(rig.st.maps.locked_slot, -1);
  EXPECT_EQ(rig.tp.screen.Point(1, 200), 0);
  Show(rig, 2);
  EXPECT_EQ(rig.ShownName(), "MAPB.MAP");
}

TEST(SavedViews, SaveAndRecall) {
  SelectRig rig;
  rig.WriteMap("MAPA.MAP", 240);
  AddEntry(rig.st, "MAPA.MAP", 39, 77, 512);
  rig.st.maps.default_view = {39, 96, 2048};
  rig.SetView(38.5f, 76.5f, 32);
  rig.tp.Type("5");
  SaveCurrentView(rig.st);
  EXPECT_FLOAT_EQ(rig.st.settings.saved_views[1].lat, 38.5f);  // views 3, 5, 7, 9 in turn
  EXPECT_FLOAT_EQ(rig.st.settings.saved_views[1].range, 32);
  rig.tp.Type("4");
  SaveCurrentView(rig.st);
  EXPECT_FLOAT_EQ(rig.st.settings.saved_views[0].lat, 0);
  EXPECT_FLOAT_EQ(SavedViewOf(rig.st, 1).range, 2048);
  EXPECT_FLOAT_EQ(SavedViewOf(rig.st, 4).lat, 0);

  rig.SetView(39, 77, 256);
  EXPECT_FALSE(RecallSavedView(rig.st, 3));  // empty
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 256);
  rig.st.maps.label_threshold = 4;
  EXPECT_TRUE(RecallSavedView(rig.st, 5));
  EXPECT_FLOAT_EQ(rig.st.settings.map_lat, 38.5f);
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 32);
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, 32);
  EXPECT_EQ(rig.ShownName(), "MAPA.MAP");
}

TEST(HomePrompt, AsksForTheHomePosition) {
  SelectRig rig;
  ShowHomePositionPrompt(rig.st);
  EXPECT_EQ(rig.Row(3).substr(51, 28), "Move cursor to your QTH with");
  EXPECT_EQ(rig.Row(4).substr(51, 28), "(shft)arrows, NumLok off and");
  EXPECT_EQ(rig.Row(5).substr(51, 28), "(ctrl)PgDn. Then press I M P");
  EXPECT_EQ(rig.Row(7).substr(51, 15), "Use F1 for HELP");
  EXPECT_EQ(rig.Row(9).substr(51, 6), "      ");
  rig.st.maps.list_is_default = true;
  ShowHomePositionPrompt(rig.st);
  EXPECT_EQ(rig.Row(9).substr(51, 17), "Using MAPLIST.USA");
  EXPECT_EQ(rig.Row(10).substr(51, 17), "use MCC to change");
}

}  // namespace
}  // namespace vexa::mapselect_test

// The MAPS menu: FEATURES, MAP-CONFIG, SHOW and PLOTS.
#include <gtest/gtest.h>

#include "mapdraw_rig.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/MapsMenu.h"
#include "vexa/maps/StatusAreas.h"
#include "vexa/maps/ViewMove.h"

namespace vexa::mapdraw_test {
namespace {

// The tests drive the menu as an operator would: keys are queued with Type, then MapKey with M
// opens the menu and takes them from the queue, so the keys must be queued before the call. Some
// tests skip the menu and call ApplyFeatureKey, OffsetDatum or ToggleBackground directly. The rig
// sets up one map with a line of colour 13 and one label and draws it once, so that a later change
// can be judged from switches, text, pixel counts or the loss of a marked pixel.
struct MenuRig : MapRig {
  MenuRig() {
    SetMap(40, 78, 240, {{13, {{100, 300}, {500, 300}}}});
    AddLabel("TOWSON", 39.05f, 76.8f, 64);
    ListSlotMap();
    DrawMapScreen(st);
  }
  // A mark on the map page: it is gone when the whole screen was drawn again.
  void Mark() { tp.screen.PSet(600, 300, 9); }
  // Call Mark first: any colour but 9 at this pixel counts as a redraw.
  bool Redrawn() const { return tp.screen.Point(600, 300) != 9; }
  bool HasText(const std::string& text) const {
    // Screen rows count from 1, and each is searched alone, so a text running over two rows is not
    // found.
    for (int row = 1; row <= 25; ++row)
      if (Row(row).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST(FeaturesMenu, AllOffAndOnAgain) {
  MenuRig rig;
  FeatureSwitches& f = rig.st.view.features;
  // Dim starts on so that the second A can be seen to clear it while it turns the other switches
  // on.
  f.dim = true;
  ApplyFeatureKey(rig.st, "A");
  EXPECT_FALSE(f.lines);
  EXPECT_FALSE(f.roads);
  EXPECT_FALSE(f.water);
  EXPECT_FALSE(f.labels);
  EXPECT_TRUE(f.borders);
  EXPECT_TRUE(f.calls);
  EXPECT_EQ(rig.Row(1).substr(11, 23), "Features OFF = A L R W ");
  EXPECT_EQ(rig.CountColor(13), 0);
  // The first A leaves the calls on, so they are turned off by hand to show that the second A
  // brings back more than the four switches the first one cleared.
  f.calls = false;
  ApplyFeatureKey(rig.st, "A");
  EXPECT_TRUE(f.lines && f.roads && f.water && f.labels && f.calls && f.borders && f.headings);
  EXPECT_FALSE(f.dim);
  EXPECT_GT(rig.CountColor(13), 200);
}

TEST(FeaturesMenu, WhatEachChangeDrawsAgain) {
  // Turning labels or calls on can add them to the picture as it stands, but turning them off
  // needs the whole screen drawn again to remove them. Dim needs it even when turned on.
  struct Case {
    const char* key;
    bool start_on;  // the switch before the key
    bool redrawn;
  } cases[] = {
      {"L", false, false},                       // labels on: only the labels
      {"L", true, true},   {"C", false, false},  // calls on: only the stations
      {"C", true, true},   {"H", false, false}, {"D", false, true},
      {"R", true, true},   {"W", true, true},   {"B", true, true},
      {"*", true, true},   {"Z", true, false},  // not an entry: nothing
  };
  for (const Case& c : cases) {
    MenuRig rig;
    FeatureSwitches& f = rig.st.view.features;
    const std::string key = c.key;
    // A key that is no menu entry gives a null pointer, and then only the missing redraw is
    // checked.
    bool* sw = key == "L"   ? &f.labels
               : key == "C" ? &f.calls
               : key == "H" ? &f.headings
               : key == "D" ? &f.dim
               : key == "R" ? &f.roads
               : key == "W" ? &f.water
               : key == "B" ? &f.borders
               : key == "*" ? &f.railways
                            : nullptr;
    // The switch is set after the rig has drawn, so the screen may not match it yet; only the mark
    // tells whether the key drew everything again.
    if (sw) *sw = c.start_on;
    rig.Mark();
    ApplyFeatureKey(rig.st, key);
    if (sw) {
      EXPECT_EQ(*sw, !c.start_on) << key;
    }
    EXPECT_EQ(rig.Redrawn(), c.redrawn) << key << " " << c.start_on;
  }
  MenuRig rig;
  rig.st.view.features.labels = false;
  // This draw takes away the TOWSON that the rig put on the screen; otherwise the text found after
  // the key would prove nothing.
  DrawMapScreen(rig.st);
  EXPECT_FALSE(rig.HasText("TOWSON"));
  ApplyFeatureKey(rig.st, "L");
  EXPECT_TRUE(rig.HasText("TOWSON"));
}

TEST(MapsMenu, MenuKeysReachTheirEntries) {
  MenuRig rig;
  // The same letter depends on the menu level: D after F is Dim, while D alone, further down,
  // halves the range from 128 to 64.
  rig.tp.Type("FD");  // FEATURES, Dim
  ASSERT_TRUE(MapKey(rig.st, "M"));
  EXPECT_TRUE(rig.st.view.features.dim);
  rig.tp.Type("U");
  MapKey(rig.st, "M");
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 128);
  rig.tp.Type("D");
  MapKey(rig.st, "M");
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 64);
  rig.Mark();
  rig.tp.Type("H");
  MapKey(rig.st, "M");
  EXPECT_TRUE(rig.Redrawn());
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 64);
  rig.tp.Type("L");
  MapKey(rig.st, "M");
  EXPECT_EQ(rig.st.maps.locked_slot, 0);
  rig.tp.Type("Q");  // no entry: nothing happens
  // The redraw by H removed the earlier mark, so a new one is needed to see that Q draws nothing.
  rig.Mark();
  MapKey(rig.st, "M");
  EXPECT_FALSE(rig.Redrawn());
}

TEST(MapsMenu, PlotsBordersAndShowMapOverlaps) {
  MenuRig rig;
  rig.tp.Type("PB");
  MapKey(rig.st, "M");
  EXPECT_TRUE(rig.st.view.borders_display);
  EXPECT_FALSE(rig.st.view.overlaps_filled);
  EXPECT_FLOAT_EQ(rig.st.maps.label_threshold, 32);
  EXPECT_TRUE(rig.HasText(" Showing BORDERS of all MAPS in  MAPLIST.USA"));
  rig.tp.Type("SM");
  MapKey(rig.st, "M");
  EXPECT_TRUE(rig.st.view.overlaps_filled);
  // A space given to MapKey directly, without the menu, ends both displays and clears their text
  // from the screen.
  MapKey(rig.st, " ");
  EXPECT_FALSE(rig.st.view.borders_display);
  EXPECT_FALSE(rig.st.view.overlaps_filled);
  EXPECT_FALSE(rig.HasText("Showing BORDERS"));
}

TEST(MapsMenu, CompressedCursorPosition) {
  MenuRig rig;
  rig.tp.Type("PF");
  MapKey(rig.st, "M");
  const std::string row4 = rig.Row(4);
  EXPECT_EQ(row4[1], '/');
  EXPECT_EQ(row4[8], '$');
}

TEST(MapConfig, OffsetDatumAsksBothOffsets) {
  MenuRig rig;
  // C and O reach the entry, then the north-south answer comes before the east-west one; a
  // negative offset is accepted.
  rig.tp.Type("CO150{Enter}-300{Enter}");
  MapKey(rig.st, "M");
  EXPECT_FLOAT_EQ(rig.st.settings.offset_ns, 150);
  EXPECT_FLOAT_EQ(rig.st.settings.offset_ew, -300);
  // An empty answer keeps the value; the prompt names the value in force.
  rig.tp.Type("{Enter}{Enter}");
  OffsetDatum(rig.st);
  EXPECT_FLOAT_EQ(rig.st.settings.offset_ns, 150);
  EXPECT_FLOAT_EQ(rig.st.settings.offset_ew, -300);
}

TEST(MapConfig, BackgroundTogglesTheScreenColours) {
  MenuRig rig;
  ToggleBackground(rig.st);
  // The text goes to 8, not to 0, on the light background; the settings and the screen's own
  // background must change together.
  EXPECT_EQ(rig.st.settings.text_fg, 8);
  EXPECT_EQ(rig.st.settings.text_bg, 15);
  EXPECT_EQ(rig.tp.screen.background(), 15);
  ToggleBackground(rig.st);
  EXPECT_EQ(rig.st.settings.text_fg, 15);
  EXPECT_EQ(rig.tp.screen.background(), 0);
  MapRig mono(platform::DisplayCaps{false, false, true, true, true}, 2);
  ToggleBackground(mono.st);  // two colours: nothing
  EXPECT_EQ(mono.st.settings.text_bg, 0);
}

TEST(MapConfig, DistrosListedOnTheFirstPageWhileTheMapWaits) {
  MenuRig rig;
  rig.tp.dir.Write("MAPS/USA.TXT", "maps of the USA\r\n");
  rig.tp.dir.Write("MAPS/EUROPE.TXT", "maps of Europe\r\n");
  // C and D reach the listing, and X is the further key it takes before the map comes back.
  rig.tp.Type("CDX");
  MapKey(rig.st, "M");
  // The listing is read from page 0 by number, because page 1 is the visible one again by now.
  EXPECT_EQ(rig.tp.screen.RowTextOn(0, 1).substr(0, 20), "MAP DISTRO's LOADED:");
  const std::string listed = rig.tp.screen.RowTextOn(0, 2);
  EXPECT_NE(listed.find("USA.TXT"), std::string::npos);
  EXPECT_NE(listed.find("EUROPE.TXT"), std::string::npos);
  EXPECT_EQ(rig.tp.screen.visible_page(), 1);  // the map is back
}

}  // namespace
}  // namespace vexa::mapdraw_test

namespace vexa::mapdraw_test {
namespace {

TEST(MapsMenu, OverlayEntriesDrawOnTheMap) {
  // Each text appears only if its overlay was drawn. FM19ma is the locator square whose south-west
  // corner is 39 N, 77 W.
  const struct {
    const char* keys;
    const char* shown;  // a text the overlay leaves on the screen
  } cases[] = {
      {"PR", "\xF8"},       // range rings: the bearing's degree sign on row 4
      {"PG", "GS FM19ma"},  // locator grid
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // A new rig for each case keeps one overlay's text from passing the check of the next.
    MenuRig rig;
    rig.tp.Type(c.keys);
    MapKey(rig.st, "M");
    EXPECT_TRUE(rig.HasText(c.shown));
  }
  MenuRig rig;
  // The overlay entry reads installed files, so they are copied into the temporary directory
  // before the keys are used.
  testing_support::CopyInstallation(rig.tp.dir.path());
  rig.tp.Type(
      "OD"
      "A");  // Digis, added to the table
  MapKey(rig.st, "M");
  EXPECT_GT(rig.st.tables.count, 3);
  EXPECT_EQ(rig.st.tables.lines[1].At(11), '*');
}

}  // namespace
}  // namespace vexa::mapdraw_test

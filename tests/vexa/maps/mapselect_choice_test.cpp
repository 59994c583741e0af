// Choosing the map for the view: strict fit, the last fitting entry, the alternate, no fit,
// and the range clamps.
#include <gtest/gtest.h>

#include "mapselect_rig.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"

namespace vexa::mapselect_test {
namespace {

// Entries count from 1: the count is raised before the write, so list[0] stays unused and the
// first entry added is number 1 in chosen and alternate. The order of calls matters, since a later
// fitting entry beats an earlier one.
void AddEntry(Station& st, const std::string& name, float lat, float lon, float range) {
  st.maps.list[++st.maps.list_count] = {name, lat, lon, range, ""};
}

TEST(MapChoice, FitIsStrictAndTheLastFittingEntryWins) {
  SelectRig rig;
  AddEntry(rig.st, "WORLD.MAP", 0, 0, 8192);
  AddEntry(rig.st, "R64.MAP", 39, 77, 64);
  rig.SetView(39, 77, 64);
  ChooseMapEntry(rig.st);
  EXPECT_EQ(rig.st.maps.chosen, 1);  // 64 + 0 is not below 64
  rig.SetView(39, 77, 32);
  ChooseMapEntry(rig.st);
  EXPECT_EQ(rig.st.maps.chosen, 2);
  // WORLD.MAP fits too (32 is below 8192), and the fitting entry that lost is kept as the
  // alternate.
  EXPECT_EQ(rig.st.maps.alternate, 1);
  // Off centre: 0.5 degree of latitude is 30 miles, 32 + 30 is not below 64.
  rig.SetView(39.55f, 77, 32);
  // The view is 0.55 degree north of the centre, 33 miles at 60 a degree; 33 + 32 = 65 is past 64,
  // so only WORLD.MAP is left.
  ChooseMapEntry(rig.st);
  EXPECT_EQ(rig.st.maps.chosen, 1);
  // Longitude counts 45 miles a degree times the cosine: 0.6 degree at 39 N is 21 miles.
  rig.SetView(39, 77.6f, 32);
  // 0.6 * 45 * cos(39) is about 21, and 21 + 32 = 53 is below 64, so R64.MAP fits again.
  ChooseMapEntry(rig.st);
  EXPECT_EQ(rig.st.maps.chosen, 2);
}

// FIRST.MAP is too small for range 64, and FAR.MAP is 21 degrees of latitude away. Entry 1 is
// shown although FAR.MAP has the larger range.
TEST(MapChoice, NoFitShowsEntryOne) {
  SelectRig rig;
  rig.WriteMap("FIRST.MAP", 30);
  rig.WriteMap("FAR.MAP", 240);
  AddEntry(rig.st, "FIRST.MAP", 10, 10, 16);
  AddEntry(rig.st, "FAR.MAP", 60, 100, 128);
  rig.SetView(39, 77, 64);
  SelectAndShowMap(rig.st);
  EXPECT_EQ(rig.st.maps.chosen, 1);
  EXPECT_EQ(rig.ShownName(), "FIRST.MAP");
}

TEST(MapChoice, AlternateSwapsAndDrawsOverTheMap) {
  SelectRig rig;
  rig.WriteMap("MAPA.MAP", 60);
  rig.WriteMap("MAPB.MAP", 900);
  AddEntry(rig.st, "MAPA.MAP", 39, 77, 512);
  AddEntry(rig.st, "MAPB.MAP", 39, 77, 32);
  rig.SetView(39, 77, 16);
  SelectAndShowMap(rig.st);
  EXPECT_EQ(rig.st.maps.chosen, 2);
  EXPECT_EQ(rig.st.maps.alternate, 1);
  EXPECT_EQ(rig.ShownName(), "MAPB.MAP");
  // Switched off first, so that the check below proves that showing the alternate switches it on.
  rig.st.symbols.show_all = kOff;
  ShowAlternateMap(rig.st);
  EXPECT_EQ(rig.ShownName(), "MAPA.MAP");
  EXPECT_EQ(rig.st.symbols.show_all, kOn);
  EXPECT_EQ(rig.st.view.request, DrawRequest::kNone);  // the keep-screen request was used
  ShowAlternateMap(rig.st);
  EXPECT_EQ(rig.ShownName(), "MAPB.MAP");
}

TEST(MapChoice, RangeClamps) {
  struct Case {
    float range, ppd, want;
  };
  // The lower limit follows the map's ppd: 0.0625 is raised to 0.125 at 1800 but stays at 2400.
  const Case cases[] = {
      {0.0625f, 1800, 0.125f}, {0.0625f, 2400, 0.0625f}, {0.015625f, 3600, 0.03125f},
      {16384, 240, 8192},      {8192, 240, 8192},        {0.125f, 240, 0.125f},
  };
  for (const Case& c : cases) {
    SelectRig rig;
    rig.st.maps.slots[0].ppd = c.ppd;
    rig.st.settings.map_range = c.range;
    ClampViewRange(rig.st);
    EXPECT_FLOAT_EQ(rig.st.settings.map_range, c.want) << c.range << " ppd " << c.ppd;
  }
}

TEST(MapChoice, WeatherOnlyShowsOnlyWeatherStations) {
  SelectRig rig;
  rig.WriteMap("MAPA.MAP", 60);
  AddEntry(rig.st, "MAPA.MAP", 39, 77, 512);
  rig.SetView(39, 77, 64);
  rig.st.settings.just_wx = kOn;
  SelectAndShowMap(rig.st);
  EXPECT_EQ(rig.st.symbols.show_all, kOff);
  EXPECT_EQ(rig.st.symbols.filter_text, "DoW");
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap);
}

}  // namespace
}  // namespace vexa::mapselect_test

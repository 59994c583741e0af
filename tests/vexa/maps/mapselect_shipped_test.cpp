// The shipped map set: every listed map loads within the station's limits and stays within the
// packed variants' box, the lists' ranges are powers of two, and zooming from the world down to
// a town of the demo area always finds a map that fits and draws.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "mapfile/MapFile.h"
#include "mapfile/MapList.h"
#include "mapselect_rig.h"
#include "support/TestPlatform.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"

namespace vexa::mapselect_test {
namespace {

struct Shipped {
  Shipped() : tp(true), st(tp.platform) {
    tp.screen.SetMode(9);
    st.errors.Install([this](int n) {
      raised.push_back(n);
      return common::ErrorAction::kContinue;
    });
  }
  void Read(const std::string& list) {
    st.settings.map_list_name = list;
    st.settings.map_lat = st.settings.map_lon = 0;
    ReadMapList(st);
  }
  testing_support::TestPlatform tp;
  Station st;
  std::vector<int> raised;
};

std::string FileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedMaps, EveryListedMapLoadsWithinTheLimits) {
  for (const char* list : {"MAPLIST.USA", "MAPLIST.WLD"}) {
    Shipped s;
    s.Read(list);
    ASSERT_GT(s.st.maps.list_count, 5) << list;
    for (int i = 1; i <= s.st.maps.list_count; ++i) {
      const auto& e = s.st.maps.list[i];
      EXPECT_FLOAT_EQ(mapfile::RoundDownToPowerOfTwo(e.range), e.range) << e.name;
      ASSERT_TRUE(LoadMapIntoSlot(s.st, i)) << e.name;
      const MapSlot& slot = s.st.maps.slots[s.st.maps.slot_in_use];
      EXPECT_EQ(slot.name, e.name);  // named with its extension: found in its slot again
      EXPECT_GT(slot.point_count, 100) << e.name;
      EXPECT_GT(slot.label_count, 0) << e.name;

      // The file itself, read without the station's limits.
      const std::string text = FileText(s.tp.dir.path() / "MAPS" / e.name);
      const auto r = mapfile::ParseMap(text, {100000, 1000, 100000});
      ASSERT_TRUE(r.problem.ok()) << e.name << ": " << r.problem.what;
      EXPECT_LE(r.map.entry_count(), mapfile::kVexaMaxPoints) << e.name;
      EXPECT_LE(r.map.labels.size(), size_t{mapfile::kVexaMaxLabels}) << e.name;
      EXPECT_EQ(r.map.variant(), mapfile::Variant::kCompressed);
      for (const mapfile::MapPoint& p : r.map.points) {
        if (p.is_separator()) continue;
        ASSERT_TRUE(p.x >= 1 && p.x <= 3598 && p.y >= 0 && p.y <= 1798) << e.name;
      }
      EXPECT_EQ(mapfile::FormatMap(r.map, mapfile::Variant::kCompressed).text, text) << e.name;
    }
    EXPECT_TRUE(s.raised.empty()) << list;
  }
}

TEST(ShippedMaps, ZoomingToATownAlwaysFindsAFittingMap) {
  Shipped s;
  s.Read("MAPLIST.USA");
  EXPECT_TRUE(s.st.maps.list_is_default);
  EXPECT_FLOAT_EQ(s.st.settings.map_range, 1024);
  struct Step {
    float range;
    const char* map;
  };
  const Step steps[] = {{8192, "WORLD.MAP"},     {4096, "WORLD.MAP"},       {2048, "NAMERICA.MAP"},
                        {1024, "USA.MAP"},       {512, "US??.MAP"},         {256, "US??.MAP"},
                        {128, "MIDATL.MAP"},     {64, "MIDATL.MAP"},        {32, "CHESBAY.MAP"},
                        {16, "CHESBAY.MAP"},     {8, "ANNAPOLS.MAP"},       {1, "ANNAPOLS.MAP"},
                        {0.25f, "ANNAPOLS.MAP"}, {0.03125f, "ANNAPOLS.MAP"}};
  for (const Step& step : steps) {
    s.st.settings.map_lat = 38.98f;  // Annapolis
    s.st.settings.map_lon = 76.49f;
    s.st.settings.map_range = step.range;
    SelectAndShowMap(s.st);
    const MapSlot& slot = s.st.maps.slots[s.st.maps.slot_in_use];
    // The demo area lies where regions overlap: any region map holds it.
    const std::string want = step.map;
    if (want == "US??.MAP") {
      EXPECT_TRUE(slot.name.size() == 8 && slot.name.starts_with("US") && slot.name != "USA.MAP")
          << slot.name;
    } else {
      EXPECT_EQ(slot.name, want) << step.range;
    }
    // Lines are drawn down to a quarter of a mile.
    if (step.range >= 0.25f) {
      EXPECT_TRUE(LinesDrawnAtRange(s.st.settings.map_range, slot.ppd)) << step.range;
    }
  }
  // Elsewhere in the country a map fits at every range below the largest.
  const std::pair<float, float> towns[] = {
      {39.74f, 104.99f}, {47.61f, 122.33f}, {29.76f, 95.37f}, {25.77f, 80.19f}};
  for (const auto& [lat, lon] : towns) {
    for (float range = 4096; range >= 0.03125f; range /= 2) {
      s.st.settings.map_lat = lat;
      s.st.settings.map_lon = lon;
      s.st.settings.map_range = range;
      ChooseMapEntry(s.st);
      const auto& e = s.st.maps.list[s.st.maps.chosen];
      const double c = std::cos(lat / 57.296);
      EXPECT_LT(std::fabs(lon - e.lon) * 45 * c + range, e.range) << lat << " " << range;
    }
  }
  EXPECT_TRUE(s.raised.empty());
}

}  // namespace
}  // namespace vexa::mapselect_test

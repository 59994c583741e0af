// A map built in the editor from a NEW map, with the keys and the mouse, saved, and then read
// and drawn by the station; a click beside one feature while another is being drawn.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mapfile/MapFile.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/MapSelect.h"

namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

int RunKorvel(const std::vector<std::string>& args) {
  const std::string program = (testing_support::BinaryDir() / "bin/korvel").string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(E2eKorvel, MapBuiltFromNewIsDrawnByTheStation) {
  testing_support::TestPlatform tp(true);
  const fs::path root = tp.dir.path();
  const std::string keys =
      // The opening page; a new map with origin 39.5 N 77.5 W at 240 dots per degree.
      "{Enter}NEW{Enter}39.5{Enter}77.5{Enter}240{Enter}{Enter}"
      // EDIT New: a road of colour 4 from the cursor, then three points to the right and down.
      "ENroad{Enter}4{Enter}6EA6EA2EA"
      // The mouse moves the cursor and its right button adds one more point.
      "{mouse 420,260,0}{wait 0.5}{mouse 420,260,2}{wait 0.2}{mouse 420,260,0}"
      // LABEL Add at the cursor, kept as typed, shown from the display range on.
      "LATown{Enter}{Enter}"
      // FILES Save, Compressed, as BUILT; then quit.
      "FSCBUILT{Enter}Q{Enter}";
  tp.dir.Write("keys.txt", keys);
  ASSERT_EQ(RunKorvel({"--headless", "--mouse", "--root", root.string(), "--keys",
                       (root / "keys.txt").string(), "--clock", "2026-06-15T12:00:00"}),
            0);
  const std::string text = ReadText(root / "MAPS/BUILT.MAP");
  ASSERT_FALSE(text.empty());
  const mapfile::MapReadResult r = mapfile::ParseMap(text);
  ASSERT_TRUE(r.problem.ok()) << r.problem.what;
  ASSERT_EQ(r.map.feature_names.size(), 1u);
  EXPECT_EQ(r.map.feature_names[0], "ROAD");
  ASSERT_EQ(r.map.points.size(), 6u);  // the separator and five points
  EXPECT_EQ(r.map.points[0], (mapfile::MapPoint{0, 4}));
  EXPECT_GT(r.map.points[2].x, r.map.points[1].x);  // "6" moved the cursor east
  EXPECT_GT(r.map.points[4].y, r.map.points[3].y);  // "2" moved it south
  ASSERT_EQ(r.map.labels.size(), 1u);
  EXPECT_EQ(r.map.labels[0].label.name, "Town");
  EXPECT_EQ(r.map.variant_text, "Compressed");

  // The station reads the map through a map list entry and draws its road.
  vexa::Station st(tp.platform);
  tp.screen.SetMode(9);
  st.maps.list[1] = {"BUILT", r.map.header[mapfile::kCentreLat].value,
                     r.map.header[mapfile::kCentreLon].value, 128, ""};
  st.maps.list_count = 1;
  st.settings.map_lat = st.maps.list[1].lat;
  st.settings.map_lon = st.maps.list[1].lon;
  st.settings.map_range = 64;
  ASSERT_TRUE(vexa::LoadMapIntoSlot(st, 1));
  const vexa::MapSlot& slot = st.maps.slots[st.maps.slot_in_use];
  EXPECT_EQ(slot.point_count, 6);
  EXPECT_EQ(slot.label_count, 1);
  vexa::SelectAndShowMap(st);
  int road_pixels = 0;
  for (int y = 0; y < tp.screen.height(); ++y)
    for (int x = 0; x < tp.screen.width(); ++x) road_pixels += tp.screen.VisiblePoint(x, y) == 4;
  EXPECT_GT(road_pixels, 10);
}

TEST(E2eKorvel, AClickBesideAnotherFeatureLeavesTheNewOneCurrent) {
  testing_support::TestPlatform tp(true);
  const fs::path root = tp.dir.path();
  const std::string keys =
      "{Enter}NEW{Enter}39.5{Enter}77.5{Enter}240{Enter}{Enter}"
      // A road of three points along the middle row, 20 pixels apart.
      "ENroad{Enter}4{Enter}6EA6EA"
      // A creek begun up and to the left.
      "{mouse 200,100,0}{wait 0.2}ENcreek{Enter}11{Enter}"
      // A left click 18 pixels from the road's points, then EDIT Add there.
      "{mouse 350,190,0}{wait 0.2}{mouse 350,190,1}{wait 0.2}{mouse 350,190,0}{wait 0.2}EA"
      "FSNBUILT{Enter}Q{Enter}";
  tp.dir.Write("keys.txt", keys);
  ASSERT_EQ(RunKorvel({"--headless", "--mouse", "--root", root.string(), "--keys",
                       (root / "keys.txt").string(), "--clock", "2026-06-15T12:00:00"}),
            0);
  const mapfile::MapReadResult r = mapfile::ParseMap(ReadText(root / "MAPS/BUILT.MAP"));
  ASSERT_TRUE(r.problem.ok()) << r.problem.what;
  ASSERT_EQ(r.map.feature_names.size(), 2u);
  EXPECT_EQ(r.map.feature_names[1], "CREEK");
  // The road keeps its three points; the creek has its first point and the one added.
  ASSERT_EQ(r.map.points.size(), 7u);
  EXPECT_EQ(r.map.points[0], (mapfile::MapPoint{0, 4}));
  EXPECT_EQ(r.map.points[4], (mapfile::MapPoint{0, 11}));
  EXPECT_GT(r.map.points[6].x, r.map.points[5].x);
}

}  // namespace

// Map files and lists through the numbered files and the error model.
#include <gtest/gtest.h>

#include "mapfile/MapFileIo.h"
#include "support/TestPlatform.h"

namespace {

// The order of the members matters: files is built from tp.fs and errors, so both must be declared
// before it.
struct Files {
  testing_support::TestPlatform tp;
  common::ErrorModel errors;
  common::DosFiles files{tp.fs, errors};
  std::vector<std::string> seen;  // "number file marker"
  Files() {
    // The handler captures this, so a Files object must stay where it was built. It answers
    // kContinue, so a failed read comes back to the test as a return value.
    errors.Install([this](int n) {
      seen.push_back(std::to_string(n) + " " + errors.current_file + " " + errors.marker);
      return common::ErrorAction::kContinue;
    });
  }
};

const char kMap[] =
    " 39.5 ,\r\n 77.5 ,\r\n 240 ,Pixels per degree\r\n 37.4 ,\r\n 74.3 ,\r\n 125 ,\r\n 1 ,\r\n"
    "ASCII\r\n0,0\r\n 3 ,shore\r\n10,20\r\n30,4O\r\n 0,-1\r\n0,\r\n";

TEST(MapFileIoTest, ReadErrorsGoThroughTheErrorModel) {
  Files f;
  // MAPS does not exist until the next statement writes into it, hence error 76, path not found.
  EXPECT_FALSE(mapfile::ReadMapFile(f.files, "MAPS\\NONE.MAP"));
  f.tp.dir.Write("MAPS/BAD.MAP", kMap);
  const auto m = mapfile::ReadMapFile(f.files, "MAPS\\BAD.MAP");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->points.size(), 2u);  // what came before the bad line
  EXPECT_EQ(f.seen, (std::vector<std::string>{
                        "76 MAPS\\NONE.MAP ",
                        "2 MAPS\\BAD.MAP MapRead ln 12: point line is not two whole numbers"}));
}

TEST(MapFileIoTest, WritesAndReadsBack) {
  Files f;
  // Writing any file creates the directory, which WriteMapFile needs to find.
  f.tp.dir.Write("MAPS/.keep", "");
  auto map =
      mapfile::ParseMap(std::string(kMap).replace(std::string(kMap).find("4O"), 2, "40")).map;
  ASSERT_TRUE(
      mapfile::WriteMapFile(f.files, 3, "MAPS\\OUT.MAP", map, mapfile::Variant::kCompressed));
  const auto back = mapfile::ReadMapFile(f.files, "MAPS\\OUT.MAP");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->variant(), mapfile::Variant::kCompressed);
  EXPECT_EQ(back->points, map.points);
  map.points.push_back({-4, 2});
  EXPECT_FALSE(
      mapfile::WriteMapFile(f.files, 3, "MAPS\\OUT.MAP", map, mapfile::Variant::kCompressed));
  // The refused point is told by the return value alone; the error handler must not have been
  // called.
  EXPECT_TRUE(f.seen.empty());
  f.tp.dir.Write("MAPLISTS/MAPLIST.USA",
                 " 39 ,x\r\n 77 ,y\r\n 100 ,r\r\n 0 ,x\r\n* BEGIN *\r\nA.MAP,1,2,3\r\n");
  const auto list = mapfile::ReadMapListFile(f.files, "MAPLISTS\\MAPLIST.USA");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entries.size(), 1u);
}

}  // namespace

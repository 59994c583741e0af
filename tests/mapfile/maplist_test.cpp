// Map lists and the file names of maps and overlays.
#include <gtest/gtest.h>

#include "mapfile/MapList.h"

namespace {
using mapfile::ParseMapList;

std::string ListText(const std::string& line1, const std::vector<std::string>& entries,
                     const std::string& range = " 100 ,Default range") {
  std::string t = line1 + "\r\n 77 ,lon\r\n" + range + "\r\n 0 ,x\r\nfree text\r\n* BEGIN *\r\n";
  for (const auto& e : entries) t += e + "\r\n";
  return t;
}

TEST(MapListTest, ReadsDefaultsAndActiveEntries) {
  // Only USA.MAP and MD.MAP are active: a name that begins with "*", a blank or a control
  // character is unused, and so is an empty line. The "\x01" is a string of its own because the C
  // of CTL would otherwise be read as one more hex digit.
  const auto r = ParseMapList(ListText(
      " 39 ,Lat of center: DEFAULT",
      {"USA.MAP, 39, 96, 2048, whole country, big", "*CITY1.MAP,39,76,8,not used",
       " BLANK.MAP,39,76,8", std::string("\x01") + "CTL.MAP,1,1,1", "", "MD.MAP,39,76.5,128"}));
  ASSERT_TRUE(r.problem.ok()) << r.problem.what;
  const auto& l = r.list;
  EXPECT_FLOAT_EQ(l.default_lat, 39);
  EXPECT_FLOAT_EQ(l.default_lon, 77);
  EXPECT_FLOAT_EQ(l.default_range, 64);  // rounded down to a power of two
  EXPECT_TRUE(l.is_default);
  ASSERT_EQ(l.entries.size(), 2u);
  EXPECT_EQ(l.entries[0].name, "USA.MAP");
  EXPECT_FLOAT_EQ(l.entries[0].range, 2048);
  // The comment is all the text after the fourth comma, with its leading blank and its own comma.
  EXPECT_EQ(l.entries[0].comment, " whole country, big");
  EXPECT_EQ(l.entries[1].name, "MD.MAP");
  EXPECT_FLOAT_EQ(l.entries[1].lon, 76.5f);
}

TEST(MapListTest, DefaultMarkAndRangeRounding) {
  // "DEFAULT" counts from the 15th character of the text after the comma.
  EXPECT_TRUE(ParseMapList(ListText(" 39 ,12345678901234DEFAULT", {})).list.is_default);
  // With 13 digits before it the word starts at the 14th character, one too early.
  EXPECT_FALSE(ParseMapList(ListText(" 39 ,1234567890123DEFAULT", {})).list.is_default);
  // The second DEFAULT starts at the 17th character and still the list is not marked, so a word
  // far enough along is not sufficient when the text also begins with it.
  EXPECT_FALSE(ParseMapList(ListText(" 39 ,DEFAULT  is the DEFAULT", {})).list.is_default);
  // A power of two stays as it is, 63.9 falls to 32, and the rounding goes on below 1: .2 becomes
  // 1/8.
  const std::pair<const char*, float> ranges[] = {
      {" 100 ,r", 64}, {" 64 ,r", 64}, {" 63.9 ,r", 32}, {" .2 ,r", 0.125f}, {" 8192 ,r", 8192}};
  for (const auto& [line, want] : ranges)
    EXPECT_FLOAT_EQ(ParseMapList(ListText(" 39 ,x", {}, line)).list.default_range, want) << line;
}

TEST(MapListTest, KeepsAtMost170ActiveEntries) {
  std::vector<std::string> entries;
  // An unused entry follows every tenth active one, at 10 to 170, which makes 17 of them and 192
  // entries in all.
  for (int i = 1; i <= 175; ++i) {
    entries.push_back("M" + std::to_string(i) + ".MAP,39,76,8");
    if (i % 10 == 0) entries.push_back("*OFF.MAP,39,76,8");
  }
  const auto r = ParseMapList(ListText(" 39 ,x", entries));
  EXPECT_EQ(r.list.active_count, 170);
  EXPECT_TRUE(r.list.truncated);
  EXPECT_EQ(r.list.entries.back().name, "M170.MAP");
  // The editor keeps the unused entries too, up to its own table.
  const auto e = ParseMapList(ListText(" 39 ,x", entries), {340, 340, true});
  EXPECT_EQ(e.list.entries.size(), 192u);
  EXPECT_EQ(e.list.active_count, 175);
  EXPECT_TRUE(e.list.active[9]);
  EXPECT_FALSE(e.list.active[10]);  // "*OFF.MAP" after M10
}

TEST(MapListTest, BadListsReportWhatIsWrong) {
  const auto bad = ParseMapList(ListText(" 39 ,x", {"A.MAP,39,76", "B.MAP,39,x,8", "C.MAP,1,2,3"}));
  EXPECT_EQ(bad.problem.error, 2);
  EXPECT_EQ(bad.problem.line, 7);
  ASSERT_EQ(bad.list.entries.size(), 1u);  // the good entry after them is kept
  EXPECT_EQ(bad.list.entries[0].name, "C.MAP");
  EXPECT_EQ(ParseMapList(" 39 ,x\r\n 77\r\n").problem.error, 2);
  EXPECT_EQ(ParseMapList(" 39 ,x\r\n 77 ,y\r\n").problem.error, 62);
  // The search for "* BEGIN *" passes over other lines, so without it the list runs to its end and
  // gives 62, not 2.
  EXPECT_EQ(ParseMapList(" 39 ,x\r\n 77 ,y\r\n 8 ,r\r\n 0 ,x\r\nno begin\r\n").problem.error, 62);
}

TEST(MapListTest, ResolvesMapAndOverlayNames) {
  // A name with a drive or a "\" keeps its own path, others go under MAPS. The extension is
  // decided apart from that: "..\\X" keeps its path and still gets .MAP.
  const std::pair<const char*, const char*> maps[] = {
      {"DCAREA", "MAPS\\DCAREA.MAP"},
      {"C:DCAREA", "C:DCAREA.MAP"},
      {"..\\X.MAP", "..\\X.MAP"},
      {"..\\X", "..\\X.MAP"},
      {"\\VEXA\\DC", "\\VEXA\\DC.MAP"},
      {"MAP.1", "MAPS\\MAP.1"},
      {"DCAREA.MAP   ", "MAPS\\DCAREA.MAP"},
      {"A.B", "MAPS\\A.B.MAP"},  // the "." must stand at the third character or later
  };
  for (const auto& [name, path] : maps) EXPECT_EQ(mapfile::ResolveMapName(name), path) << name;
  EXPECT_EQ(mapfile::ResolveMapName("HAMS", "POS", "POS"), "POS\\HAMS.POS");
}

}  // namespace

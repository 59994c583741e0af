// Loading and saving maps: the shipped maps through the editor's save in every variant, the
// refusal of points the packed variants cannot hold, the warning for maps too big for the
// station, the file-name rules, the message for a missing file, new maps and map lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Commands.h"
#include "korvel/Files.h"
#include "korvel/KorvelRig.h"
#include "korvel/StateDump.h"
#include "mapfile/MapFile.h"

namespace korvel_test {
namespace {
namespace fs = std::filesystem;
using korvel::LoadMap;
using korvel::SaveMap;

// The text has to match what a save writes byte for byte, leading blanks and trailing names
// included, because tests compare whole files against it. The seven value lines come first and the
// variant line closes the header.
std::string Header(const std::string& variant) {
  return " 39 ,\r\n 77 ,\r\n 240 ,Pixels per degree\r\n 37 ,LAT of CENTER\r\n"
         " 74 ,LON of CENTER\r\n 125 ,Map range from center\r\n 1 ,Reserved\r\n" +
         variant + "\r\n";
}

// A Normal map with one feature of the given points and the given label lines.
std::string NormalMap(const std::vector<std::pair<int, int>>& points,
                      const std::vector<std::string>& labels = {}) {
  // The 0,0 line is a separator and takes entry 1 of the point table, so the first point given
  // here becomes entry 2 and the second entry 3. The line after it holds the colour, 4, and the
  // feature's name.
  std::string t = Header("ASCII") + "0,0\r\n 4 ,Road\r\n";
  for (const auto& [x, y] : points) t += std::to_string(x) + "," + std::to_string(y) + "\r\n";
  // The 0,-1 line ends the points and is itself loaded as one more entry, so a map of n points has
  // n + 2 entries.
  t += " 0,-1\r\n0,Labels follow\r\n";
  for (const std::string& l : labels) t += l + "\r\n";
  return t;
}

// The points and labels of the dump: what must survive a change of variant.
std::string Content(const korvel::Editor& ed) {
  // The slice relies on the dump printing POINTS, FEATURES and LABELS in that order. Whatever
  // stands between the last two headings is left out of the comparison, and a missing POINTS or
  // LABELS heading makes substr throw instead of giving an empty match.
  const std::string d = korvel::DumpEditorState(ed);
  const size_t points = d.find("POINTS ");
  const size_t features = d.find("FEATURES ");
  const size_t labels = d.find("LABELS ");
  return d.substr(points, features - points) + d.substr(labels);
}

std::vector<std::string> ShippedMaps() {
  std::vector<std::string> names;
  // The match on the extension is exact, so only names ending in upper-case .MAP are taken. The
  // stem alone is returned, since the tests type it at the load prompt and add the extension
  // themselves.
  for (const auto& e : fs::directory_iterator(testing_support::ShippedInstallation() / "MAPS"))
    if (e.path().extension() == ".MAP") names.push_back(e.path().stem().string());
  // directory_iterator gives no fixed order; sorting keeps runs and their failure traces
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KorvelFiles, ShippedMapsComeBackByteForByteInEveryVariant) {
  const std::vector<std::string> maps = ShippedMaps();
  // With no maps found, the loop below would pass without checking anything.
  ASSERT_FALSE(maps.empty());
  for (const std::string& name : maps) {
    SCOPED_TRACE(name);
    KorvelRig rig;
    // The original bytes must be read before the save below, which writes over this very file.
    const std::string original = rig.Read("MAPS/" + name + ".MAP");
    ASSERT_EQ(rig.Run(name + "{Enter}", [&] { LoadMap(rig.ed); }), "");
    ASSERT_EQ(rig.ed.errors.count, 0);
    // Taken once from the freshly loaded map, this is the reference for all three variants.
    const std::string content = Content(rig.ed);
    // Saved over itself in its own variant: the same bytes.
    ASSERT_EQ(rig.Run("C{Enter}", [&] { SaveMap(rig.ed); }), "");
    EXPECT_EQ(rig.Read("MAPS/" + name + ".MAP"), original);
    EXPECT_EQ(rig.ed.map.modifications, 0);
    // The same rig saves N, L and C in turn under the name ONE, so each pass replaces the file of
    // the pass before; its bytes are read at once into first.
    for (const char* variant : {"N", "L", "C"}) {
      SCOPED_TRACE(variant);
      // Written in the variant, read back, written again: the same content and bytes.
      ASSERT_EQ(rig.Run(std::string(variant) + "ONE{Enter}", [&] { SaveMap(rig.ed); }), "");
      const std::string first = rig.Read("MAPS/ONE.map");
      // The second editor starts with nothing in memory, so what it holds can come only from the
      // file. It works in an installation of its own, which is why ONE.map has to be copied
      // across.
      KorvelRig again;
      fs::copy_file(rig.Path("MAPS/ONE.map"), again.Path("MAPS/ONE.map"));
      ASSERT_EQ(again.Run("ONE{Enter}", [&] { LoadMap(again.ed); }), "");
      EXPECT_EQ(again.ed.errors.count, 0);
      EXPECT_EQ(Content(again.ed), content);
      ASSERT_EQ(again.Run(std::string(variant) + "TWO{Enter}", [&] { SaveMap(again.ed); }), "");
      // The comparison is with the first save in this variant and not with the shipped file, whose
      // variant may differ.
      EXPECT_EQ(again.Read("MAPS/TWO.map"), first);
    }
  }
}

TEST(KorvelFiles, CompressedLineIsAsciiWhenSavedNormal) {
  KorvelRig rig;
  // One string of keys serves both calls: the load takes ANNAPOLS and its ENTER, then the save
  // takes N as the variant and PLAIN as the name.
  ASSERT_EQ(rig.Run("ANNAPOLS{Enter}NPLAIN{Enter}",
                    [&] {
                      LoadMap(rig.ed);
                      SaveMap(rig.ed);
                    }),
            "");
  const std::string text = rig.Read("MAPS/PLAIN.map");
  // Searching across the line breaks checks the order as well: the variant line directly after the
  // header's last value, and the first separator directly after that.
  EXPECT_NE(text.find("Reserved\r\nASCII\r\n0,0\r\n"), std::string::npos);
}

TEST(KorvelFiles, PackedSaveRefusesPointsOutsideTheBox) {
  struct Case {
    std::vector<std::pair<int, int>> points;
    std::vector<std::string> listed;  // "Pt" entries expected on the screen
  };
  // The numbers are table entries, counted from the separator at 1. In the first case x = 3599 is
  // out, and it belongs to the second point, hence Pt 3. In the last, y = 1799 is out in the first
  // point, hence Pt 2, while 3598 and 1798 are the largest values that still fit.
  const Case cases[] = {
      {{{100, 100}, {3599, 200}}, {"Pt 3 "}},
      {{{100, 100}, {-1, -5}}, {"Pt 3 Pt 3 "}},  // out on both axes: listed twice
      {{{100, 1799}, {3598, 1798}}, {"Pt 2 "}},
  };
  for (const Case& c : cases) {
    for (const char* variant : {"C", "L"}) {
      KorvelRig rig;
      rig.tp.dir.Write("MAPS/OUT.MAP", NormalMap(c.points));
      ASSERT_EQ(rig.Run("OUT{Enter}", [&] { LoadMap(rig.ed); }), "");
      // The file was loaded as ASCII. Setting the variant to compressed first means the check for
      // kNormal further down sees a change made by the refused save.
      rig.ed.map.variant = mapfile::Variant::kCompressed;
      // The variant question, then the key that ends the explanation; no name is asked.
      ASSERT_EQ(rig.Run(std::string(variant) + "{Enter}", [&] { SaveMap(rig.ed); }), "");
      const std::string screen = rig.Screen();
      for (const std::string& l : c.listed) EXPECT_NE(screen.find(l), std::string::npos) << screen;
      EXPECT_EQ(rig.Row(20).substr(9, 47), "POINTS OUT OF RANGE.  CANNOT SAVE AS COMPRESSED");
      EXPECT_EQ(rig.ed.map.variant, mapfile::Variant::kNormal);
      EXPECT_EQ(rig.Read("MAPS/OUT.MAP"), NormalMap(c.points));  // nothing written
      // Run returned an empty string, so no key was missing, and done() shows that none was left
      // over: the refusal takes exactly one key after the variant.
      EXPECT_TRUE(rig.tp.keyboard.done());
    }
  }
}

TEST(KorvelFiles, MapsOverTheStationsLimitsAreWrittenWithACaution) {
  struct Case {
    int points;
    int labels;
    // An empty list stands for a map within both limits: no caution, and a save that returns
    // without waiting for another key.
    std::vector<std::string> lines;
  };
  // The station's point count includes the separator and the terminator: 2999 points make 3001
  // entries, one over 3000, while 2998 make exactly 3000 and pass. For labels 199 still passes and
  // 200 does not.
  const Case cases[] = {
      {2999, 1, {"            The number of points, 3001 is greater than 3000 "}},
      {10, 200, {"            The number of LABELS, 200 is greater than 199 "}},
      {2998, 199, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> pts;
    // x runs from 1 to 3000 before y goes up by one, so no point has x = 0, the value used by
    // separator lines. The last of 2999 points, i = 2998, is 2999,1.
    for (int i = 0; i < c.points; ++i) pts.push_back({1 + i % 3000, 1 + i / 3000});
    std::vector<std::string> labels;
    for (int i = 0; i < c.labels; ++i) labels.push_back("L" + std::to_string(i) + ",38.5,76.5,64");
    KorvelRig rig;
    rig.tp.dir.Write("MAPS/BIG.MAP", NormalMap(pts, labels));
    ASSERT_EQ(rig.Run("BIG{Enter}", [&] { LoadMap(rig.ed); }), "");
    // The empty name saves over BIG.MAP. After a caution the editor waits for a key that was not
    // typed, so the run ends there with the caution still on the screen.
    ASSERT_EQ(rig.Run("N{Enter}", [&] { SaveMap(rig.ed); }), c.lines.empty() ? "" : "ended");
    const std::string screen = rig.Screen();
    EXPECT_EQ(rig.Read("MAPS/BIG.MAP"), NormalMap(pts, labels));  // written all the same
    if (c.lines.empty()) {
      EXPECT_EQ(screen.find("CAUTION!"), std::string::npos);
      continue;
    }
    EXPECT_EQ(rig.Row(9).substr(28, 8), "CAUTION!");
    for (const std::string& l : c.lines) EXPECT_NE(screen.find(l), std::string::npos) << screen;
    EXPECT_EQ(rig.Row(18).substr(11, 50), " Therefore this map will not work with VEXA (yet) ");
  }
}

TEST(KorvelFiles, LoadAnswersBecomePaths) {
  struct Case {
    const char* answer;
    const char* opened;
  };
  // A bare name gets the default directory in front, while a drive or a path is kept as typed. The
  // extension is added only when the last part of the name has no dot: MAP.1 stays as it is, but
  // ..\X becomes ..\X.MAP, its dots being part of the directory. Lower case is raised.
  const Case cases[] = {
      {"DCAREA", "\\VEXA\\MAPS\\DCAREA.MAP"},
      {"A:DC", "A:DC.MAP"},
      {"MAP.1", "\\VEXA\\MAPS\\MAP.1"},
      {"..\\X", "..\\X.MAP"},
      {"dc", "\\VEXA\\MAPS\\DC.MAP"},
      // Longer than the row has room for after the prompt: the field scrolls.
      {"\\VEXA\\MAPS\\OLD\\CHESAPEAKE", "\\VEXA\\MAPS\\OLD\\CHESAPEAKE.MAP"},
  };
  for (const Case& c : cases) {
    KorvelRig rig;
    // The file is missing: the prompt comes again; Q without a map asks to quit, N stays.
    rig.Run(std::string(c.answer) + "{Enter}Q{Enter}N", [&] { LoadMap(rig.ed); });
    // The name of the last attempted open is kept even though the open failed; file_name stays
    // empty because no map was loaded.
    EXPECT_EQ(rig.ed.io.last_file_name, c.opened);
    EXPECT_EQ(rig.ed.io.file_name, "");
  }
}

TEST(KorvelFiles, MissingFileIsNamedOnRow40) {
  KorvelRig rig;
  rig.Run("NOPE{Enter}", [&] { LoadMap(rig.ed); });
  // The whole row is compared, padded to 80 columns, so text left over from an earlier message
  // would fail the test.
  EXPECT_EQ(rig.Row(40), common::PadTo(" 1  file-\\VEXA\\MAPS\\NOPE.MAP-not-found", 80));
  EXPECT_EQ(rig.ed.errors.last_error, 53);
  EXPECT_EQ(rig.ed.io.map_dir, "\\VEXA\\MAPS\\");
}

TEST(KorvelFiles, LoadedDirectoryIsWhereSavesGo) {
  struct Case {
    const char* answer;
    const char* saved;
  };
  // A new name without a dot gets a lower-case .map, a name with a dot is kept, and an empty
  // answer means the loaded file under its own name.
  const Case cases[] = {
      {"NEW1", "C:\\MAPS\\NEW1.map"},
      {"A.B", "C:\\MAPS\\A.B"},
      {"", "C:\\MAPS\\DCAREA.MAP"},
  };
  for (const Case& c : cases) {
    KorvelRig rig;
    rig.tp.dir.Write("MAPS/DCAREA.MAP", NormalMap({{10, 10}, {20, 20}}));
    ASSERT_EQ(rig.Run("C:\\MAPS\\DCAREA.MAP{Enter}", [&] { LoadMap(rig.ed); }), "");
    EXPECT_EQ(rig.ed.io.map_dir, "C:\\MAPS\\");
    ASSERT_EQ(rig.Run(std::string("N") + c.answer + "{Enter}", [&] { SaveMap(rig.ed); }), "");
    EXPECT_EQ(rig.ed.io.file_name, c.saved);
    // Eight characters are dropped, the length of C:\MAPS\, which leaves for example NEW1.map to
    // be looked up under MAPS.
    const std::string name = fs::path(std::string(c.saved).substr(8)).string();
    EXPECT_TRUE(rig.ed.files.ReadWhole(std::string("MAPS\\") + name).has_value());
  }
}

TEST(KorvelFiles, BrokenFileKeepsWhatWasReadAndIsNotTheSaveDefault) {
  KorvelRig rig;
  std::string text = NormalMap({{10, 10}, {20, 20}});
  // The replacement has the same length and turns only the comma of the second point into a
  // semicolon, so the header and the first point still read normally.
  text.replace(text.find("20,20"), 5, "20;20");
  rig.tp.dir.Write("MAPS/BAD.MAP", text);
  // The syntax error asks for ENTER and resumes the command loop.
  EXPECT_EQ(rig.Run("BAD{Enter}{Enter}",
                    [&] {
                      // Run catches only the end of the run and the end of the program. The resume
                      // exception has to be caught here, in place of the command loop, or it would
                      // leave the test.
                      try {
                        LoadMap(rig.ed);
                      } catch (const korvel::ResumeCommandLoop&) {
                      }
                    }),
            "");
  EXPECT_EQ(rig.ed.errors.last_error, 2);
  EXPECT_EQ(rig.ed.map.entry_count, 3);  // separator, (10,10), terminator
  // An empty answer at the save prompt takes file_name, so leaving it empty keeps a half-read map
  // from being written over the file by default.
  EXPECT_EQ(rig.ed.io.file_name, "");
  EXPECT_EQ(rig.Read("MAPS/BAD.MAP"), text);
}

TEST(KorvelFiles, ModifiedMapIsOfferedForSavingBeforeQuitting) {
  KorvelRig rig;
  ASSERT_EQ(rig.Run("ANNAPOLS{Enter}", [&] { LoadMap(rig.ed); }), "");
  rig.ed.map.modifications = 3;
  // ENTER quits; the warning then asks (the run ends there).
  EXPECT_EQ(rig.Run("{Enter}", [&] { korvel::QuitEditor(rig.ed); }), "ended");
  EXPECT_EQ(rig.Row(43).substr(0, 70),
            "**** MAP HAS BEEN MODIFIED 3TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)  ? _");
  // N to the warning leaves without saving.
  KorvelRig leave;
  ASSERT_EQ(leave.Run("ANNAPOLS{Enter}", [&] { LoadMap(leave.ed); }), "");
  leave.ed.map.modifications = 3;
  const std::string before = leave.Read("MAPS/ANNAPOLS.MAP");
  EXPECT_EQ(leave.Run("{Enter}N", [&] { korvel::QuitEditor(leave.ed); }), "exit");
  EXPECT_EQ(leave.Read("MAPS/ANNAPOLS.MAP"), before);
  KorvelRig second;
  ASSERT_EQ(second.Run("ANNAPOLS{Enter}", [&] { LoadMap(second.ed); }), "");
  EXPECT_EQ(second.Run("N", [&] { korvel::QuitEditor(second.ed); }), "");
  EXPECT_TRUE(second.ed.state.map_drawn);  // N redraws and the editor goes on
  EXPECT_EQ(second.Run("YN", [&] { korvel::QuitEditor(second.ed); }), "exit");
}

TEST(KorvelFiles, NewMapTakesItsCentreAndRangeFromOriginAndScale) {
  KorvelRig rig;
  // The longitude 77,30 is degrees and minutes: 77 + 30/60 = 77.5. The scale answered with 0 does
  // not stand; 240 does, and the last ENTER leaves the instruction page.
  ASSERT_EQ(rig.Run("NEW{Enter}39.5{Enter}77,30{Enter}0{Enter}{Enter}{Enter}240{Enter}{Enter}",
                    [&] { LoadMap(rig.ed); }),
            "");
  const korvel::EditorMap& m = rig.ed.map;
  EXPECT_FLOAT_EQ(m.origin_lat(), 39.5f);
  EXPECT_FLOAT_EQ(m.origin_lon(), 77.5f);
  EXPECT_FLOAT_EQ(m.ppd(), 240);
  // The centre lies below the origin by 500/240 = 2.08333 degrees of latitude and 756/240 = 3.15
  // of longitude. The range follows from the first: 60 * 2.08333 = 125.
  EXPECT_NEAR(m.centre_lat(), 37.4167, 1e-4);
  EXPECT_NEAR(m.centre_lon(), 74.35, 1e-4);
  EXPECT_FLOAT_EQ(m.map_range(), 125);
  EXPECT_EQ(rig.ed.state.display_range, 64);
  EXPECT_FLOAT_EQ(rig.ed.state.box_ppd, 240);
  // The single entry is the terminator, so the trailing name is name 1.
  EXPECT_EQ(m.entry_count, 1);
  EXPECT_EQ(m.Name(1), "Labels follow");
  ASSERT_EQ(rig.Run("NFRESH{Enter}", [&] { SaveMap(rig.ed); }), "");
  // Saved as Normal, a map that was never loaded from a file carries its own line where a loaded
  // one has ASCII.
  EXPECT_EQ(rig.Read("MAPS/FRESH.map"),
            " 39.5 ,\r\n 77.5 ,\r\n 240 ,Pixels per degree\r\n 37.41667 ,LAT of CENTER\r\n"
            " 74.35 ,LON of CENTER\r\n 125 ,Map range from center\r\n 1 ,Reserved\r\n"
            "NEW Map made by KORVEL...\r\n 0,-1\r\n0,Labels follow\r\n");
}

TEST(KorvelFiles, NewMapInstructionsFitTheScreen) {
  KorvelRig rig;
  // The run ends at the key the instruction page waits for.
  ASSERT_EQ(rig.Run("NEW{Enter}39.5{Enter}77,30{Enter}240{Enter}", [&] { LoadMap(rig.ed); }),
            "ended");
  EXPECT_EQ(rig.Row(3).substr(2, 29), "YOU MAY NOW DRAW A NEW MAP...");
  std::string page;
  // The rows are joined without line breaks. As the last two columns must be blank, words
  // separated by one blank in the phrases below can match only if they stand on the same row.
  for (int row = 3; row <= 42; ++row) {
    EXPECT_EQ(rig.Row(row).substr(78), "  ") << row;  // nothing runs into the right edge
    page += rig.Row(row);
  }
  for (const char* words : {"EDIT-NEW starts a feature", "use EDIT-ADD", "then EDIT-BEGIN",
                            "FOR HELP, REMEMBER THE  H  KEY!"})
    EXPECT_NE(page.find(words), std::string::npos) << words;
}

// Entries start after the BEGIN line, and a leading asterisk marks an inactive one. The active
// ones come first and count from 0, so MAP34 is entry 35 and, with 38 active, OLD1 is entry 40.
std::string MapList(int active, int inactive) {
  std::string t = " 39 ,center\r\n 77 ,\r\n 512 ,\r\n 0 ,\r\nfree text\r\n* BEGIN *\r\n";
  for (int i = 0; i < active; ++i) t += "MAP" + std::to_string(i) + ",39.123,77.456,64, a map\r\n";
  for (int i = 0; i < inactive; ++i) t += "*OLD" + std::to_string(i) + ",39,77,64,\r\n";
  return t;
}

TEST(KorvelFiles, MapListWarnsFrom169ActiveEntries) {
  for (const int active : {168, 169}) {
    KorvelRig rig;
    rig.tp.dir.Write("MAPLISTS/MAPLIST.USA", MapList(active, 2));
    rig.Run("{Enter}", [&] { korvel::ReadMapList(rig.ed); });
    EXPECT_TRUE(rig.ed.state.map_list_loaded);
    EXPECT_EQ(rig.ed.io.map_list_active, active);
    EXPECT_EQ(rig.ed.io.map_list.size(), static_cast<size_t>(active + 2));
    // The position is part of the check: the warning has to start in column 5 of row 2, and text
    // found anywhere else counts as no warning.
    const bool warned = rig.Row(2).find("WARNING: Too many ACTIVE MAPS (more than 170 ) in") == 4;
    EXPECT_EQ(warned, active >= 169) << rig.Row(2);
  }
}

TEST(KorvelFiles, AMapListPathLongerThanTheFieldIsTakenWhole) {
  KorvelRig rig;
  rig.Run("V\\VEXA\\MAPLISTS\\MAPLIST.WLD{Enter}", [&] { korvel::FilesMenu(rig.ed); });
  EXPECT_EQ(rig.ed.io.map_list_path, "\\VEXA\\MAPLISTS\\MAPLIST.WLD");
  ASSERT_TRUE(rig.ed.state.map_list_loaded);
  EXPECT_EQ(rig.Row(5).substr(0, 10), "WORLD.MAP ");
}

TEST(KorvelFiles, MapListPagesBreakBeforeEntries36And72) {
  KorvelRig first;
  first.tp.dir.Write("MAPLISTS/MAPLIST.USA", MapList(38, 2));
  // The path question; the run ends at the key between the pages.
  ASSERT_EQ(first.Run("{Enter}", [&] { korvel::ViewMapList(first.ed); }), "ended");
  EXPECT_EQ(first.Row(5).substr(0, 4), "MAP0");
  // Degrees are cut to two decimals, not rounded: 77.456 shows as 77.45.
  EXPECT_EQ(first.Row(5).substr(13, 6), " 39.12");
  EXPECT_EQ(first.Row(5).substr(20, 6), " 77.45");
  EXPECT_EQ(first.Row(5).substr(28, 3), " 64");
  EXPECT_EQ(first.Row(5).substr(35, 6), "a map ");
  // The first page puts entry n on row n + 4, so entry 35 is on row 39. The second starts again at
  // row 5 with entry 36, which puts entry 40 on row 9 and entry 71 on row 40; entry 72 opens the
  // third page. In the keys, ENTER accepts the path and each blank turns a page.
  struct Case {
    int active;
    const char* keys;
    int row;
    const char* name;
  };
  // A list of 40 entries: 1 to 35, then 36 to 40.
  const Case cases[] = {
      {38, "{Enter}", 39, "MAP34 "},  // entry 35 ends the first page
      {38, "{Enter} ", 5, "MAP35 "},  {38, "{Enter} ", 9, "*OLD1 "}, {38, "{Enter} ", 10, "      "},
      {80, "{Enter} ", 40, "MAP70 "},  // entry 71 ends the second page, 36 entries long
      {80, "{Enter}  ", 5, "MAP71 "},
  };
  for (const Case& c : cases) {
    KorvelRig rig;
    rig.tp.dir.Write("MAPLISTS/MAPLIST.USA", MapList(c.active, 2));
    rig.Run(c.keys, [&] { korvel::ViewMapList(rig.ed); });
    EXPECT_EQ(rig.Row(c.row).substr(0, 6), c.name) << c.active << " " << c.keys << " " << c.row;
  }
  KorvelRig whole;
  whole.tp.dir.Write("MAPLISTS/MAPLIST.USA", MapList(38, 2));
  // The second page is the last for 40 entries, so after it the function returns without asking
  // for a key, and the closing line stays on row 43.
  ASSERT_EQ(whole.Run("{Enter} ", [&] { korvel::ViewMapList(whole.ed); }), "");
  EXPECT_EQ(whole.Row(43).substr(0, 51), "LIST COMPLETE. CONTINUE WITH NEXT KORVEL COMMAND...");
}

}  // namespace
}  // namespace korvel_test

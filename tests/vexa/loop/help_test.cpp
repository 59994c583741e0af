// The help viewer: where a name is looked for, its pages and the keys that move through them.
#include <gtest/gtest.h>

#include "DispatchRig.h"
#include "common/Text.h"
#include "vexa/loop/Menus.h"

namespace vexa::dispatch_test {
namespace {

TEST(HelpViewer, WhereANameIsLookedFor) {
  struct Case {
    const char* name;
    const char* path;
  } cases[] = {
      {"VEXA", "README\\VEXA.TXT"},           {"AEA.txt", "README\\AEA.txt"},
      {"HELPNEW.sys", "SYSTEM\\HELPNEW.sys"}, {"MAPS\\VEXAMAPS.TXT", "MAPS\\VEXAMAPS.TXT"},
      {"ABCDEFGH.X", "README\\ABCDEFGH.X"},   {"C:NOTES", "C:NOTES.TXT"},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpFilePath(c.name), c.path) << c.name;
}

std::string Trimmed(const std::string& row) {
  return std::string(common::TrimRight(row));
}

struct ViewerRig : DispatchRig {
  ViewerRig() : DispatchRig(false) {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\r\n";
    tp.dir.Write("README/LONG.TXT", text);
  }
};

// The keys move through the text; the viewer then waits (and ends after 80 seconds).
TEST(HelpViewer, PagesLines) {
  struct Case {
    const char* keys;
    int row;
    const char* text;  // the row's text when the viewer ended
  } cases[] = {
      {"", 22, "line 21"},  // "Loading" and 21 lines fill the 22 rows of a page
      {"", 23, ""},
      {"{Down}", 23, "line 22"},
      {"{Down}{Down}{Down}", 24, "line 24"},  // past the last row the text scrolls
      {"{Down}{Down}{Down}", 1, "line 1"},
      {" ", 22, "line 43"},
      {"{PgDn}", 1, "line 22"},
      {"{PgDn}{Enter}", 17, "line 60"},  // the last page holds the last 17 lines
      {"x", 22, "line 21"},              // other keys do nothing
  };
  for (const Case& c : cases) {
    ViewerRig rig;
    rig.tp.Type(c.keys);
    ShowHelpFile(rig.st, "LONG");
    EXPECT_EQ(Trimmed(rig.Row(c.row)), c.text) << c.keys << " row " << c.row;
    EXPECT_EQ(rig.Row(25), std::string(80, ' '));  // cleared at the end
  }
}

// "Q" takes the help away: the map is on view again, with no line of the text left.
TEST(HelpViewer, QLeavesForTheMap) {
  for (const char* keys : {"{F1}Fvexa{Enter}q", "{F1}Dq", "Uq{Enter}"}) {
    DispatchRig rig;
    rig.Keys(keys);
    EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap) << keys;
    EXPECT_EQ(rig.tp.screen.visible_page(), rig.tp.screen.active_page()) << keys;
    for (const char* text : {"GETTING STARTED", "Loading"})
      EXPECT_FALSE(rig.ScreenHas(text)) << keys << ": " << text;
  }
}

TEST(HelpViewer, EndsAtTheEndOfTheFileAndAfterEightySeconds) {
  ViewerRig rig;
  rig.tp.Type("{PgDn}{PgDn}");
  ShowHelpFile(rig.st, "LONG");
  EXPECT_EQ(Trimmed(rig.Row(17)), "line 60");  // the text stays
  ViewerRig idle;
  const float start = idle.tp.clock.Timer();
  ShowHelpFile(idle.st, "LONG");
  EXPECT_NEAR(idle.tp.clock.Timer() - start, 80, 0.5);
}

TEST(HelpViewer, TheShippedTextsOpen) {
  for (const char* name : {"UNPROTO.sys", "VEXAHLP.sys", "HELPNEW.sys", "SUMMARY.sys", "VEXA",
                           "AEA", "MAPS", "MAPS-CD", "MAPMAKIN", "KORVEL"}) {
    ViewerRig rig;
    ShowHelpFile(rig.st, name);
    EXPECT_EQ(rig.st.errors.last_error, 0) << name;
    EXPECT_FALSE(rig.Row(2).find_first_not_of(' ') == std::string::npos) << name;
  }
}

TEST(HelpViewer, MenuEntries) {
  DispatchRig rig;
  rig.Keys("{F1}Fvexa{Enter}");
  EXPECT_TRUE(rig.keys.ShowedPrompt("Enter filename (or END)"));
  EXPECT_NE(rig.Row(2).find("VEXA 808 - GETTING STARTED"), std::string::npos);
  DispatchRig help;
  help.Keys("{F1}H");
  EXPECT_NE(help.Row(24).find(" Memory: "), std::string::npos);
  DispatchRig missing;
  missing.Keys("{F1}Fnothere{Enter}");
  EXPECT_EQ(missing.st.errors.last_error, 53);
}

}  // namespace
}  // namespace vexa::dispatch_test

// The command loop's keys and menus, the prompts, the pages and the error handler.
#include <gtest/gtest.h>

#include <cmath>

#include "common/ScreenText.h"
#include "korvel/Commands.h"
#include "korvel/Drawing.h"
#include "korvel/ErrorHandler.h"
#include "korvel/Files.h"
#include "korvel/Help.h"
#include "korvel/KorvelRig.h"
#include "korvel/Prompts.h"
#include "platform/Keys.h"

namespace korvel_test {
namespace {
using korvel::DoKey;
using platform::ExtKey;
namespace scan = platform::scan;

// A rig with ANNAPOLS loaded and drawn.
struct Loaded : KorvelRig {
  // LoadMap asks for a map name, so the answer is typed ahead. The redraw follows the load because
  // the tests read the screen and the cursor position right away.
  Loaded() {
    Run("ANNAPOLS{Enter}", [&] { korvel::LoadMap(ed); });
    korvel::CentreAndRedraw(ed);
  }
};

TEST(KorvelCommands, OneCharacterKeysAreUpperCased) {
  for (const char* key : {"q", "Q"}) {
    Loaded rig;
    // No keys are typed ahead, so "ended" shows that the key led to a question that waits for an
    // answer. Each key gets its own rig, as the first run stops in the middle of that question.
    EXPECT_EQ(rig.Run("", [&] { DoKey(rig.ed, key); }), "ended");
    EXPECT_EQ(rig.Row(43).substr(0, 28), "Really quit KORVEL (Y/N) [Y]");
  }
}

TEST(KorvelCommands, KeysNoTableHoldsDoNothing) {
  Loaded rig;
  const std::string before = rig.Screen();
  // An empty result means DoKey returned without asking for input, while the comparison of all 43
  // rows below shows that nothing was drawn.
  for (const std::string& key : {std::string("Z"), std::string("!"), ExtKey(scan::kF9)})
    EXPECT_EQ(rig.Run("", [&] { DoKey(rig.ed, key); }), "");
  EXPECT_EQ(rig.Screen(), before);
}

TEST(KorvelCommands, F3AndF4SetTheBordersThresholdWithAMapList) {
  Loaded rig;
  // Setting the flag by hand gives F3 and F4 their map list meaning without loading a list.
  rig.ed.state.map_list_loaded = true;
  DoKey(rig.ed, ExtKey(scan::kF3));
  EXPECT_EQ(rig.ed.state.borders_threshold, 128);
  // Repeated presses drive the threshold to its two ends, 1000 with F4 and 1 with F3.
  for (int i = 0; i < 5; ++i) DoKey(rig.ed, ExtKey(scan::kF4));
  EXPECT_EQ(rig.ed.state.borders_threshold, 1000);
  for (int i = 0; i < 12; ++i) DoKey(rig.ed, ExtKey(scan::kF3));
  EXPECT_EQ(rig.ed.state.borders_threshold, 1);
}

TEST(KorvelCommands, HotKeysWithoutATabletLeaveTheMap) {
  Loaded rig;
  const int entries = rig.ed.map.entry_count;
  // DoKey is called outside Run, which is where the end of a run is caught, so none of these keys
  // may stop to wait for input.
  for (int code : {scan::kF3, scan::kF4, scan::kF6, scan::kF7, scan::kF8, scan::kF10,
                   scan::kShiftF1, scan::kShiftF1 + 1})
    DoKey(rig.ed, ExtKey(code));
  EXPECT_EQ(rig.ed.map.entry_count, entries);
  EXPECT_EQ(rig.ed.map.modifications, 0);
}

TEST(KorvelCommands, HelpPagesLeaveTheMapPageAsItWas) {
  Loaded rig;
  platform::Screen& s = rig.tp.screen;
  const std::string map_text = rig.Screen();
  DoKey(rig.ed, "H");
  // Help is shown on page 0 while the map stays on page 1, which is how the first SPACE can bring
  // the map back without drawing it.
  EXPECT_EQ(s.visible_page(), 0);
  EXPECT_EQ(rig.Row(1).substr(19, 24), " KORVEL HELP SCREEN Ver ");
  EXPECT_EQ(rig.Row(43).substr(0, 59),
            " HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP...");
  DoKey(rig.ed, "H");
  EXPECT_EQ(rig.ed.state.display_mode, korvel::DisplayMode::kOpening);
  EXPECT_EQ(rig.Row(43).substr(0, 35), " H for HELP or SPACE BAR for map...");
  DoKey(rig.ed, "H");
  EXPECT_EQ(rig.ed.state.display_mode, korvel::DisplayMode::kHelp);
  // The first SPACE only shows the map page again; the second redraws around the centre.
  rig.ed.state.cursor_lat += 0.01;
  DoKey(rig.ed, " ");
  EXPECT_EQ(s.visible_page(), 1);
  EXPECT_EQ(rig.Screen(), map_text);
  DoKey(rig.ed, " ");
  EXPECT_EQ(rig.ed.state.cursor_lat, rig.ed.state.centre_lat);
}

TEST(KorvelCommands, ZoomKeysKeepTheDisplayRangeInItsBounds) {
  struct Case {
    float ppd;
    double range;
    int scan_code;
    double after;
  };
  // The plain keys change the range by a factor of 2 and the Ctrl keys by 8, as in 64 to 128 and
  // 64 to 8. In the first case 400 / 240 is about 1.67, so 0.5 is doubled to 1 and then to 2. The
  // results are powers of two, which a double holds exactly, so EXPECT_EQ is enough.
  const Case cases[] = {
      {240, 1, scan::kPgDn, 2},            // 0.5, raised to the first doubling above 400 / 240
      {240, 4096, scan::kCtrlPgUp, 8192},  // not 32768
      {240, 64, scan::kPgUp, 128},
      {240, 64, scan::kCtrlPgDn, 8},
  };
  for (const Case& c : cases) {
    Loaded rig;
    // The lower bound of the range depends on the pixels per degree, so this is set before the key
    // is handled.
    rig.ed.map.set(mapfile::kPpd, c.ppd);
    rig.ed.state.display_range = c.range;
    DoKey(rig.ed, ExtKey(c.scan_code));
    EXPECT_EQ(rig.ed.state.display_range, c.after) << c.range;
  }
}

TEST(KorvelCommands, CursorKeysMoveByScreenPixels) {
  Loaded rig;
  const korvel::ScreenPos before = korvel::CursorScreen(rig.ed);
  DoKey(rig.ed, "4");
  korvel::ScreenPos after = korvel::CursorScreen(rig.ed);
  // Only the horizontal step is scaled by h_factor; the vertical check below uses plain pixels.
  EXPECT_NEAR(after.x - before.x, -20 * rig.ed.view.h_factor, 1e-3);
  DoKey(rig.ed, "8");
  DoKey(rig.ed, ExtKey(scan::kDown));
  after = korvel::CursorScreen(rig.ed);
  // The two keys move in opposite directions by different amounts, leaving a net 16 pixels up.
  // Since before was taken ahead of the first key, this also shows that "4" did not move the
  // cursor vertically.
  EXPECT_NEAR(after.y - before.y, -16, 1e-3);
}

TEST(KorvelCommands, MenusAskWithTheirLines) {
  struct Case {
    const char* key;
    const char* line;
  };
  const Case cases[] = {
      {"E", "EDIT CMDS:  Add, Begin, Color, Delete, Killall, Lock, Move, New, Split"},
      {"L", "LABEL CMDS:  Add, Import, Kill, Move, NewRange, On/Off, Show-all, UCASE"},
      {"S", "SETUP:  AutoCntr, BOXppd, Endpoints, Points, Redraw, WhiteRR"},
      {"C", "CHANGE:  All-colors,  Beeps,  Center,  Origin,  Range"},
      {"T", "TASKS:  Bordrs ClearSnglePts GPStrack Import Join Overlay Scrunch Trim"},
      {"F", "FILES CMDS:  Directory, Load, OpenDgtzrCom, Quit, Save, ViewMaplst"},
  };
  for (const Case& c : cases) {
    Loaded rig;
    EXPECT_EQ(rig.Run("", [&] { DoKey(rig.ed, c.key); }), "ended");
    const std::string line = c.line;
    // Padding to the full 80 columns makes the test fail if older text is left behind the prompt.
    EXPECT_EQ(rig.Row(43), common::PadTo(line + "  ? _", 80)) << c.key;
  }
}

TEST(KorvelCommands, EditBeginAndPoorMansMouseOnlyExplain) {
  Loaded rig;
  rig.Run("B", [&] { korvel::EditMenu(rig.ed); });
  EXPECT_EQ(rig.Row(41), common::PadTo("This command ONLY used in DIGITIZER mode", 80));
  // O picks the command from the menu, and P with ENTER answers the question that follows.
  rig.Run("OP{Enter}", [&] { korvel::FilesMenu(rig.ed); });
  EXPECT_EQ(rig.Row(41), common::PadTo("Mouse digitizer is NOT working.  Dont use it", 80));
  EXPECT_FALSE(rig.ed.state.digitizer_connected);
}

TEST(KorvelCommands, ChangeRangeAndCentreCountAsChanges) {
  Loaded rig;
  rig.Run("R16{Enter}", [&] { korvel::ChangeMenu(rig.ed); });
  EXPECT_FLOAT_EQ(rig.ed.map.map_range(), 16);
  // Moves the cursor away from the centre so that the C command has a new position to store. The
  // move itself is not a change to the map, so the count ends at 2: one for the range, one for the
  // centre.
  DoKey(rig.ed, "8");
  rig.Run("C", [&] { korvel::ChangeMenu(rig.ed); });
  EXPECT_FLOAT_EQ(rig.ed.map.centre_lat(), static_cast<float>(rig.ed.state.cursor_lat));
  EXPECT_EQ(rig.ed.map.modifications, 2);
}

TEST(KorvelCommands, DegreesAreDecimalOrDegreesAndMinutes) {
  struct Case {
    const char* answer;
    double value;
  };
  // Minutes are divided by 60, so 77,30 is 77 + 30 / 60 = 77.5. For -76,30 the half degree is
  // subtracted; adding it would give -75.5. The last case gives 0, neither the old value 12.5 nor
  // half a degree.
  const Case cases[] = {
      {"", 12.5},         // empty keeps the value
      {"39.5", 39.5},     // decimal
      {"77,30", 77.5},    // degrees and minutes
      {"-76,30", -76.5},  // the minutes take the sign of the degrees
      {",30", 0},         // a comma first is not degrees and minutes
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(korvel::ParseDegrees(c.answer, 12.5), c.value);
}

TEST(KorvelCommands, ErrorHandlerRetriesDeviceErrorsAndResumesOthers) {
  KorvelRig rig;
  EXPECT_EQ(korvel::EditorErrorHandler(rig.ed, 57), common::ErrorAction::kRetry);
  EXPECT_EQ(korvel::EditorErrorHandler(rig.ed, 76), common::ErrorAction::kContinue);
  // The message on row 40 begins with this count, 3, and not with the error code 2.
  rig.ed.errors.count = 3;
  bool resumed = false;
  rig.Run("{Enter}", [&] {
    // ResumeCommandLoop must be caught inside the function, because Run catches only RunEnded and
    // ProgramExit. The typed ENTER answers the handler's message before it throws.
    try {
      korvel::EditorErrorHandler(rig.ed, 2);
    } catch (const korvel::ResumeCommandLoop&) {
      resumed = true;
    }
  });
  EXPECT_TRUE(resumed);
  EXPECT_EQ(rig.Row(40), common::PadTo(" 3  SYNTAX-error  Hit ENTER to resume", 80));
}

TEST(KorvelCommands, PathsUnderTheInstallationFolderAreItsOwn) {
  struct Case {
    const char* typed;
    const char* host;
  };
  // The prefix is removed with or without the drive C: and in either case of letters, but only as
  // a whole folder name, so \VEXAOLD stays. A path on another drive is left as typed.
  const Case cases[] = {
      {"\\VEXA\\MAPS\\USA.MAP", "MAPS\\USA.MAP"},
      {"C:\\vexa\\MAPLISTS\\MAPLIST.USA", "MAPLISTS\\MAPLIST.USA"},
      {"\\VEXAOLD\\X.MAP", "\\VEXAOLD\\X.MAP"},
      {"A:DC.MAP", "A:DC.MAP"},
  };
  for (const Case& c : cases) EXPECT_EQ(korvel::HostDosPath(c.typed), c.host);
}

TEST(KorvelCommands, MouseMovesTheCursorAndItsButtonsActAsKeys) {
  Loaded rig;
  rig.ed.state.mouse_present = true;
  const int entries = rig.ed.map.entry_count;
  // Points are inserted after the current one, so the two added below become entries 3 and 4.
  rig.ed.state.current_point = 2;
  // The pointer moved: the cursor follows it.
  rig.tp.mouse.Set({0, 400, 200});
  rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  const korvel::ScreenPos c = korvel::CursorScreen(rig.ed);
  EXPECT_NEAR(c.x, 400, 1e-6);
  EXPECT_NEAR(c.y, 200, 1e-6);
  // The right button held down adds at most one point in 0.4 seconds.
  rig.tp.mouse.Set({2, 400, 200});
  // The passes run at 0.1, 0.2 and 0.3 seconds. The first adds a point and the next two come too
  // soon; the pass after the loop, at 0.6, is 0.5 seconds later and adds the second.
  for (int i = 0; i < 3; ++i) {
    rig.tp.clock.Advance(0.1);
    rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  }
  EXPECT_EQ(rig.ed.map.entry_count, entries + 1);
  rig.tp.clock.Advance(0.3);
  rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  EXPECT_EQ(rig.ed.map.entry_count, entries + 2);
  // The left button is ENTER: the point search selects the point under the cursor.
  rig.tp.mouse.Set({1, 400, 200});
  // Starts the search from an unrelated point, so the result cannot be left over from the adding.
  // Entries 3 and 4 lie at the same place, and the search takes the first of equally near points,
  // which is 3.
  rig.ed.state.current_point = 10;
  rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  EXPECT_EQ(rig.ed.state.current_point, 3);
}

TEST(KorvelCommands, QuitAtTheReloadPromptKeepsAnEmptyMapWithItsHeader) {
  Loaded rig;
  // Makes sure a map was really loaded, so that the single entry left below shows it was emptied.
  ASSERT_GT(rig.ed.map.entry_count, 1);
  // L asks for a map to load and Q answers that question. The points and labels are gone by then,
  // while the pixels per degree and the map folder are still there.
  rig.Run("LQ{Enter}", [&] { korvel::FilesMenu(rig.ed); });
  EXPECT_EQ(rig.ed.map.entry_count, 1);
  EXPECT_EQ(rig.ed.map.label_count, 0);
  EXPECT_FLOAT_EQ(rig.ed.map.ppd(), 3777);
  EXPECT_EQ(rig.ed.io.map_dir, "\\VEXA\\MAPS\\");
}

}  // namespace
}  // namespace korvel_test

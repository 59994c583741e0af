// The key dispatcher: the queued key, the extended and single keys, quitting, and the step
// after every key.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "DispatchRig.h"
#include "platform/Keys.h"
#include "platform/RunControl.h"
#include "platform/headless/FakeClock.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/core/StatusLines.h"
#include "vexa/decode/Intake.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/TimedTransmissions.h"
#include "vexa/maps/MapMouse.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/StationTable.h"

namespace vexa::dispatch_test {
namespace {

TEST(KeyDispatch, QueuedKeyReplacesTheKeyJustRead) {
  DispatchRig rig;
  rig.st.core.queued_key = "{";  // no command: only the last key tells which key ran
  rig.tp.Type("M");
  rig.tp.clock.Advance(1);
  // One call takes both keys: it reads the "M", then runs the queued "{" in its place and empties
  // the queue, so a queued key runs once.
  KeyDispatch(rig.st);
  EXPECT_EQ(rig.st.core.last_key, "{");
  EXPECT_TRUE(rig.st.core.queued_key.empty());
  EXPECT_TRUE(rig.tp.keyboard.done());  // the "M" was read and lost
  EXPECT_FALSE(rig.keys.ShowedMenu(
      "MAPS:  Configuration>, Features>, Lock, Overlays>, Plots>, Show>, Up/Dn/Home"));
}

TEST(KeyDispatch, EveryKeyDrawsAndNotesItsTime) {
  DispatchRig rig;
  // The draw is random, so one key would prove little; 30 keys check its range of 0 to 239.
  for (int i = 0; i < 30; ++i) {
    rig.Keys("{{");
    EXPECT_GE(rig.st.core.random_draw, 0);
    EXPECT_LT(rig.st.core.random_draw, 240);
  }
  EXPECT_NEAR(rig.st.core.last_key_time, rig.tp.clock.Timer(), 0.1);
}

TEST(KeyDispatch, LockBlocksTheInputMenu) {
  DispatchRig rig;
  rig.st.settings.lock = kOn;
  // Locked must come before unlocked. The keyboard keeps a record of every bottom line, so a menu
  // shown once would be found by the first check too.
  rig.Keys("i{Enter}");
  EXPECT_FALSE(rig.keys.ShowedMenu(kInputMenu));
  rig.st.settings.lock = kOff;
  rig.Keys("i{Enter}");
  EXPECT_TRUE(rig.keys.ShowedMenu(kInputMenu));
}

// "K" deletes the oldest received message on the messages page, and on any page of the
// 2-colour screen (display mode 2); with "Lock" on, or elsewhere, it only shows the messages.
TEST(KeyDispatch, KDeletesTheOldestMessageOnlyWhereItMay) {
  struct Case {
    ScreenShown screen;
    int display_mode;
    bool lock;
    int left;
  };
  const Case cases[] = {{ScreenShown::kMessages, 9, false, 1},
                        {ScreenShown::kMap, 9, false, 2},
                        {ScreenShown::kMap, 2, false, 1},
                        {ScreenShown::kMessages, 9, true, 2}};
  for (const Case& c : cases) {
    DispatchRig rig;
    MessageState& m = rig.st.messaging;
    m.received[1] = "W3ABC    :N0CALL-9 :first";
    m.received[2] = "W3ABC    :N0CALL-9 :second";
    m.in_count = 2;
    rig.st.core.current_screen = c.screen;
    rig.st.core.display_mode = c.display_mode;
    rig.st.settings.lock = c.lock ? kOn : kOff;
    rig.Keys("K");
    EXPECT_EQ(m.in_count, c.left) << static_cast<int>(c.screen) << " mode " << c.display_mode
                                  << " lock " << c.lock;
  }
}

TEST(KeyDispatch, DigitSelectsItsStoredViewAndStillMovesTheCursor) {
  DispatchRig rig;
  // Latitude, longitude and range. These values have exact float forms, so the checks below can
  // compare with ==.
  rig.st.settings.saved_views[0] = {40.5f, 80.25f, 128};  // view 3
  rig.Keys("3");
  EXPECT_EQ(rig.st.settings.map_lat, 40.5f);
  EXPECT_EQ(rig.st.settings.map_range, 128);
  // "4" has no view of its own here: it only moves the cursor west, by one step.
  const double lon = rig.st.view.cursor_lon;
  const double lat = rig.st.view.cursor_lat;
  rig.Keys("4");
  EXPECT_GT(rig.st.view.cursor_lon, lon);  // longitudes grow to the west
  EXPECT_EQ(rig.st.view.cursor_lat, lat);
  // An unchanged range shows that "4" did not load a view.
  EXPECT_EQ(rig.st.settings.map_range, 128);
}

// Both row counts fit the 350 lines of screen mode 9: 43 rows of 8 are 344, 25 rows of 14 are 350.
// Rows and row height must change together, or texts placed by pixel would miss their rows.
TEST(KeyDispatch, F7TogglesTheRowsAndMarksTheMap) {
  DispatchRig rig;
  rig.Keys("{F7}");
  EXPECT_EQ(rig.st.core.rows, 43);
  EXPECT_EQ(rig.st.core.row_height, 8);
  EXPECT_EQ(rig.tp.screen.rows(), 43);
  EXPECT_TRUE(rig.st.core.map_needs_redraw);
  // Cleared by hand so that the second press has to set the mark itself.
  rig.st.core.map_needs_redraw = false;
  rig.Keys("{F7}");
  EXPECT_EQ(rig.st.core.rows, 25);
  EXPECT_EQ(rig.st.core.row_height, 14);
  EXPECT_TRUE(rig.st.core.map_needs_redraw);
}

TEST(KeyDispatch, QuitThenEscEndsWithoutRestoringTheTnc) {
  DispatchRig rig;
  // Starting the station has already written to the TNC. Emptying the record leaves what the quit
  // menu sends.
  rig.Tnc()->written.clear();
  // The end of the program is an exception that passes through the dispatcher, so the rig is still
  // there to be checked afterwards.
  EXPECT_THROW(rig.Keys("Q{Esc}"), platform::ProgramExit);
  EXPECT_EQ(rig.Tnc()->written, "");
  EXPECT_FALSE(rig.ScreenHas("RESTORE.TNC"));
}

TEST(KeyDispatch, QuitThenSpaceResumes) {
  DispatchRig rig;
  rig.Tnc()->written.clear();
  // No exception may come here: the space leaves the menu and the dispatcher goes on.
  rig.Keys("Q ");
  EXPECT_TRUE(rig.keys.ShowedMenu(kQuitMenu));
  EXPECT_EQ(rig.Tnc()->written, "");
}

// The quit saves first and gives the TNC its own settings back last: a save that fails leaves
// the TNC in converse mode, so that the operator who resumes from the error box has a working
// station; one who quits there still gets the TNC restored, and the run ends as failed.
TEST(KeyDispatch, QuitSavesFirstAndRestoresTheTncLast) {
  struct Case {
    const char* what;
    const char* keys;
    bool save_fails;
    int exit_code;  // -1: the station resumed
    bool restored;
  } cases[] = {
      {"saved, then restored", "QX", false, 0, true},
      {"a failed save resumed", "QX{Enter}", true, -1, false},
      {"a failed save quit", "QXQ{Enter}", true, 1, true},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    // A folder where the backup goes cannot be written over.
    if (c.save_fails) std::filesystem::create_directories(rig.tp.dir.path() / "BAKS/BACKUP.BK");
    rig.Tnc()->written.clear();
    int code = -1;
    try {
      rig.Keys(c.keys);
    } catch (const platform::ProgramExit& e) {
      code = e.code;
    } catch (const ResumeMainLoop&) {
    }
    EXPECT_EQ(code, c.exit_code) << c.what;
    const std::string& sent = rig.Tnc()->written;
    EXPECT_EQ(sent.find("AUTOLF ON") != std::string::npos, c.restored) << c.what << ": " << sent;
    if (c.restored) {
      EXPECT_EQ(sent.substr(0, 1), "\x03") << c.what;
      EXPECT_NE(sent.find("B E 30"), std::string::npos) << sent;  // the beacon every 30 minutes
    } else {
      EXPECT_EQ(sent, "") << c.what << ": the TNC is left in converse mode";
    }
    if (c.save_fails && code == -1) {
      EXPECT_TRUE(
          rig.ScreenHas("OOOPS! ERR number  75 (a folder)  Hit ENTER to resume or Q to Quit"))
          << c.what;
    } else if (!c.save_fails) {
      EXPECT_NE(rig.tp.dir.Read("BAKS/BACKUP.BK").find("c,"), std::string::npos) << c.what;
    }
  }
}

// The end asked for from outside (a signal, the window closed) while the keys run out: the
// main loop honours it between passes, a prompt still open is left for it, and it ends as quit
// with X does, without waiting at an error box for an operator who is not there.
TEST(OrderlyEnd, TheMainLoopEndsAsQuitWithX) {
  // Asks for the end once the script's keys are used up.
  class QuitWhenKeysRunOut : public platform::Keyboard {
   public:
    QuitWhenKeysRunOut(platform::ScriptKeyboard& keys, platform::RunControl& control)
        : keys_(keys), control_(control) {}
    bool KeyWaiting() override {
      const bool waiting = keys_.KeyWaiting();
      if (!waiting && keys_.done()) {
        control_.RequestQuit();
        if (++polls_ > 20000) throw std::runtime_error("the end was not honoured");
      }
      return waiting;
    }
    std::string ReadKey() override { return KeyWaiting() ? keys_.ReadKey() : std::string(); }

   private:
    platform::ScriptKeyboard& keys_;
    platform::RunControl& control_;
    int polls_ = 0;
  };
  struct Case {
    const char* what;
    const char* keys;
    bool save_fails;
    int exit_code;
  } cases[] = {
      {"between passes", "", false, 0},
      {"a prompt open", "S", false, 0},
      {"the save fails", "", true, 1},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    platform::RunControl control;
    platform::ControlledClock clock(rig.tp.clock, control);
    QuitWhenKeysRunOut keys(rig.tp.keyboard, control);
    platform::Platform p{rig.tp.screen, keys,      rig.tp.mouse,   rig.tp.speaker, clock,
                         rig.tp.serial, rig.tp.fs, rig.tp.printer, rig.tp.shell,   &control};
    Station st{p};
    st.tables = rig.st.tables;
    st.settings = rig.st.settings;
    st.radio.tnc_port = std::move(rig.st.radio.tnc_port);
    InstallErrorHandler(st);
    AddStation(st, CallKey("W3ABC"));
    if (c.save_fails) std::filesystem::create_directories(rig.tp.dir.path() / "BAKS/BACKUP.BK");
    rig.Tnc()->written.clear();
    rig.tp.Type(c.keys);
    int code = -1;
    try {
      MainLoop(st);
    } catch (const platform::ProgramExit& e) {
      code = e.code;
    }
    EXPECT_EQ(code, c.exit_code) << c.what;
    const std::string& sent = rig.Tnc()->written;
    EXPECT_NE(sent.find("AUTOLF ON"), std::string::npos) << c.what << ": " << sent;
    if (!c.save_fails) {
      EXPECT_NE(rig.tp.dir.Read("BAKS/BACKUP.BK").find("p,W3ABC"), std::string::npos) << c.what;
    }
  }
}

TEST(KeyDispatch, BandsChangeThePathAndInitialiseTheTnc) {
  // A band key changes the path in the first and third case and leaves paths such as " VIA WIDE"
  // alone. The TNC is initialised where the path changed, which the MYCALL command in its output
  // shows.
  struct Case {
    const char* keys;
    const char* path_before;
    const char* path_after;
    int hf_mode;
    bool init;
  } cases[] = {
      {"CBH", " VIA RELAY,WIDE", "", kOn, true},
      {"CBH", " VIA WIDE", " VIA WIDE", kOn, false},
      {"CBV", "", " VIA RELAY", kOff, true},
      {"CBV", " VIA WIDE2-2", " VIA WIDE2-2", kOff, false},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    rig.st.settings.tnc_type = 0;  // neither AEA nor dual-port
    rig.st.settings.unproto_path = c.path_before;
    // Cleared after the start, whose own initialisation would otherwise look like the one tested.
    rig.Tnc()->written.clear();
    rig.Keys(c.keys);
    EXPECT_EQ(rig.st.settings.unproto_path, c.path_after) << c.keys << c.path_before;
    EXPECT_EQ(rig.st.settings.hf_mode, c.hf_mode);
    EXPECT_EQ(rig.Tnc()->written.find("MYCALL") != std::string::npos, c.init)
        << c.keys << c.path_before;
  }
  // An AEA is initialised again even when the path stays.
  DispatchRig aea;
  aea.st.settings.tnc_type = -1;
  aea.st.settings.unproto_path = " VIA WIDE";
  aea.Tnc()->written.clear();
  aea.Keys("CBH");
  EXPECT_NE(aea.Tnc()->written.find("MYCALL"), std::string::npos);
}

// Two prompts follow the "P": first the refresh period, then the transmit period. An empty Enter
// keeps the old 30 or 540. A weather station's 2 is raised to 5, a DF unit's 0 to 1, and a
// transmit period of 4 to 10.
TEST(KeyDispatch, PosRateClampsTheDevicePeriods) {
  struct Case {
    float wx, df;
    const char* keys;
    float refresh, xmt;
  } cases[] = {
      {-1, 0, "{Alt+S}P2{Enter}{Enter}", 5, 540},  // a weather station: at least 5
      {0, 99, "{Alt+S}P0{Enter}{Enter}", 1, 540},  // a DF unit: at least 1
      {0, 0, "{Alt+S}P{Enter}4{Enter}", 30, 10},   // transmit at least every 10 s
      {0, 0, "{Alt+S}P12{Enter}300{Enter}", 12, 300},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    rig.st.settings.gps_other_port = kOff;
    rig.st.settings.dev_refresh = 30;
    rig.st.settings.dev_xmt_period = 540;
    rig.st.settings.wx_station = c.wx;
    rig.st.settings.df_unit = c.df;
    rig.Keys(c.keys);
    EXPECT_EQ(rig.st.settings.dev_refresh, c.refresh) << c.keys;
    EXPECT_EQ(rig.st.settings.dev_xmt_period, c.xmt) << c.keys;
  }
  // A transmit period typed makes the position due now, at half the period.
  DispatchRig rig;
  rig.st.settings.dev_xmt_period = 540;
  // Moves the clock away from the start, so that a due time near now cannot be a leftover of the
  // start.
  rig.tp.clock.Advance(100);
  rig.Keys("{Alt+S}P{Enter}300{Enter}");
  // Half of the 300 typed.
  EXPECT_EQ(rig.st.settings.pos_interval_s, 150);
  EXPECT_NEAR(rig.st.radio.next_pos_time, rig.tp.clock.Timer(), 1);
  EXPECT_TRUE(
      rig.keys.ShowedPrompt("Enter transmit period for your GPS/WX/DF packet in secs ( 540) "));
}

// Keys whose command is a setting or a view change of their own.
TEST(KeyDispatch, KeysOfTheirOwn) {
  struct Case {
    const char* keys;
    std::function<bool(DispatchRig&)> check;
  } cases[] = {
      {"{F6}",
       [](DispatchRig& r) {
         return r.st.settings.qrt == kOn && r.Row(24).find("| QRT ") != std::string::npos;
       }},
      {"{F8}", [](DispatchRig& r) { return r.st.core.last_device_read == 0; }},
      {"Y", [](DispatchRig& r) { return r.st.view.perspective; }},
      {"{Ctrl+N}20{Enter}",
       [](DispatchRig& r) {
         return r.st.core.netcon && r.st.core.netcon_period_s == 20 &&
                r.Row(25).find("CAUTION!  NETCON is enabled!") != std::string::npos;
       }},
      {"{Ctrl+N}20{Enter}{Ctrl+N}", [](DispatchRig& r) { return !r.st.core.netcon; }},
      {"{F10}",
       [](DispatchRig& r) {
         return r.st.core.doz && r.tp.screen.mode() == 0 &&
                r.st.core.current_screen == ScreenShown::kDoze &&
                r.Row(2).find("SCREEN is DOZing") != std::string::npos;
       }},
      {"{F10}{F10}", [](DispatchRig& r) { return !r.st.core.doz && r.tp.screen.mode() == 9; }},
      {"{F10} ",
       [](DispatchRig& r) {
         return !r.st.core.doz && r.st.core.current_screen == ScreenShown::kMap;
       }},
      {"{PgUp}", [](DispatchRig& r) { return r.st.settings.map_range == 128; }},
      {"{Ctrl+PgDn}", [](DispatchRig& r) { return r.st.settings.map_range == 8; }},
      {"{PgUp}{End}", [](DispatchRig& r) { return r.st.settings.map_range == 64; }},
      {"]", [](DispatchRig& r) { return r.st.maps.label_threshold == 32; }},
      {"[", [](DispatchRig& r) { return r.st.maps.label_threshold == 128; }},
      {"V", [](DispatchRig& r) { return r.st.core.current_screen == ScreenShown::kView; }},
      // The help text (its second page), then the path prompt (Enter: no change).
      {"U{Enter}{Enter}",
       [](DispatchRig& r) {
         bool help = false;
         for (const std::string& b : r.keys.bottom)
           help |= b.find("F1(HELP)-FILES") != std::string::npos;
         return help && r.keys.ShowedPrompt("Enter a new path, or NONE") &&
                r.st.settings.unproto_path == " VIA RELAY,WIDE2-2";
       }},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    rig.Keys(c.keys);
    EXPECT_TRUE(c.check(rig)) << c.keys;
  }
}

TEST(KeyDispatch, TabRedrawsTheSettingsLineUnlessBlanked) {
  DispatchRig rig;
  // The row is wiped first, so that a line left from the start cannot pass for the one Tab draws.
  rig.tp.screen.ClearRows(23, 23);
  rig.Keys("{Tab}");
  EXPECT_EQ(rig.Row(23), core_test::PadTo(SettingsLineText(rig.st)));
}

TEST(KeyDispatch, NewBulletinNoticeEveryTenSeconds) {
  DispatchRig rig;
  rig.st.commands.new_bulletin = true;
  // Drops the tones of the start, so the counts below are those of the notice.
  rig.tp.speaker.Clear();
  rig.Keys("{{");
  EXPECT_NE(rig.Row(1).find("NEW BULLETIN! CK B-PAGE"), std::string::npos);
  const size_t tones = rig.tp.speaker.tones().size();
  EXPECT_GT(tones, 0u);  // "B" in Morse
  // The bulletin is still marked as new, so it is the time limit that holds the second notice
  // back. After 11 more seconds the next key brings it again.
  rig.Keys("{{");        // within 10 seconds: no second notice
  EXPECT_EQ(rig.tp.speaker.tones().size(), tones);
  rig.tp.clock.Advance(11);
  rig.Keys("{{");
  EXPECT_GT(rig.tp.speaker.tones().size(), tones);
}

TEST(KeyDispatch, LeavingTheMapForgetsTheHookedStation) {
  DispatchRig rig;
  rig.st.tables.hooked = 0;
  rig.Keys("{{");
  EXPECT_EQ(rig.st.tables.hooked, 0);  // still on the map
  rig.Keys("V");
  EXPECT_EQ(rig.st.tables.hooked, -1);
}

TEST(KeyDispatch, InsMovesTheHookedStationToTheCursor) {
  DispatchRig rig;
  StationTables& t = rig.st.tables;
  const int index = AddStation(rig.st, CallKey("W3ABC"));
  t.lines[static_cast<size_t>(index)] = StationLine("W3ABC     @151200z3854.12N/07702.45W>");
  t.hooked = index;
  // The cursor in degrees becomes degrees and minutes: 39.5 gives 3930.00N and 76.25 gives
  // 07615.00W.
  rig.st.view.cursor_lat = 39.5;
  rig.st.view.cursor_lon = 76.25;
  // Five empty Enters leave the prompts at their offers, and the "y" confirms the move.
  rig.Keys(
      "{Ins}"
      "{Enter}{Enter}{Enter}{Enter}{Enter}"
      "y");
  // Looked up by call again, as the check should not depend on the station keeping its old line.
  const int moved = FindStation(rig.st, CallKey("W3ABC"));
  ASSERT_GT(moved, 0);
  EXPECT_EQ(t.lines[static_cast<size_t>(moved)].Mid(19, 18), "3930.00N/07615.00W");
  // Without a hooked station Ins does nothing.
  DispatchRig none;
  none.Keys("{Ins}");
  EXPECT_TRUE(none.keys.prompt.empty() || !none.keys.ShowedPrompt("COURSE"));
}

// The row cursor of the lists: the arrows move it, the mouse points at a row, and Enter acts
// on the station of that row.
TEST(KeyDispatch, ListRowsAreChosenWithTheArrowsAndTheMouse) {
  DispatchRig rig;
  StationTables& t = rig.st.tables;
  for (const char* call : {"W3ABC", "W3XYZ"}) {
    const int i = AddStation(rig.st, CallKey(call));
    t.lines[static_cast<size_t>(i)] =
        StationLine(common::PadTo(call, 10) + "@151200z3854.12N/07702.45W>");
  }
  rig.Keys("P{Down}{Down}{Enter}T");
  EXPECT_EQ(t.lines[2].At(10), 'T') << "the station on row 8";
  EXPECT_EQ(t.lines[0].At(10), ' ');
  // A click on row 7 (pixel rows 84 to 97), then S.
  MapMouse(rig.st, {0, 100, 90});
  rig.tp.clock.Advance(0.3);
  rig.st.core.mouse_key = MapMouse(rig.st, {1, 100, 90});
  rig.tp.Type("S");
  KeyDispatch(rig.st);  // the pass takes the mouse's key; the row's menu takes the S
  rig.st.core.mouse_key.clear();
  EXPECT_EQ(t.lines[1].At(10), 'S') << "the station on row 7";
  EXPECT_EQ(t.lines[2].At(10), 'T');
  // Up past the first entry row turns to the previous page.
  rig.st.lists.cursor_row = 6;
  rig.Keys("{Up}{Up}");
  EXPECT_EQ(rig.st.lists.cursor_row, rig.st.core.rows - 3);
}

TEST(KeyDispatch, CursorKeysStoppingOnAStationShowIt) {
  DispatchRig rig;
  StationTables& t = rig.st.tables;
  const int i = AddStation(rig.st, CallKey("W3ABC"));
  const double lat = rig.st.view.cursor_lat + 5 * CursorStepDegrees(rig.st.view.scale);
  t.lines[static_cast<size_t>(i)] = StationLine(
      "W3ABC     @151200z" + std::string(WritePosition(lat, rig.st.view.cursor_lon).view()));
  t.lines[static_cast<size_t>(i)].SetChar(37, '>');
  const int last = rig.st.core.rows;
  rig.Keys("{Left}");
  EXPECT_EQ(rig.Row(last - 3).substr(0, 8), std::string(8, ' '));
  rig.Keys("{Right}{Up}");  // five steps north: on W3ABC
  EXPECT_EQ(rig.Row(last - 3).substr(0, 17), " Cursr@ W3ABC    ");
}

// Only the XMT menu sends at once: an answer "X" in another menu (CONTROLS-Xmt, FILTERS-dX)
// leaves the schedules alone, and with transmission off nothing goes out.
TEST(KeyDispatch, OnlyTheXmtMenuTransmitsAtOnce) {
  struct Case {
    const char* keys;
    bool sends;
  } cases[] = {{"CX", false}, {"CFXall{Enter}", false}, {"XS", true}};
  for (const Case& c : cases) {
    DispatchRig rig;
    const float later = rig.tp.clock.Timer() + 500;
    rig.st.radio.next_pos_time = later;
    rig.st.radio.next_status_time = later;
    rig.tp.clock.Advance(10);  // past the XMT menu's guard
    rig.Tnc()->written.clear();
    rig.Keys(c.keys);
    TransmitCheck(rig.st);
    const bool sent = rig.Tnc()->written.find("On the road") != std::string::npos;
    EXPECT_EQ(sent, c.sends) << c.keys << ": " << rig.Tnc()->written;
    EXPECT_FALSE(Immediate(rig.st)) << c.keys;
  }
}

// XMT-LastACK sends the last acknowledgement this station gave, at the next housekeeping pass.
TEST(KeyDispatch, LastAckResendsTheLastAcknowledgement) {
  DispatchRig rig;
  rig.tp.clock.Advance(10);
  rig.st.messaging.last_ack = ":W3ABC    :ack4";
  rig.Tnc()->written.clear();
  rig.Keys("XL");
  EXPECT_EQ(rig.Tnc()->written.find("ack4"), std::string::npos);
  ResendStep(rig.st);
  EXPECT_NE(rig.Tnc()->written.find(":W3ABC    :ack4\r"), std::string::npos) << rig.Tnc()->written;
}

// After a list page and Space the zoom keys zoom the map again, whichever list was shown; so
// does Home (also the right mouse button), which redraws the map around the cursor.
TEST(KeyDispatch, ZoomKeysZoomTheMapAfterAListPage) {
  for (const char* list : {"P", "L", "D", "H", "A"}) {
    for (const auto& [key, range] : {std::pair{"{PgDn}", 32}, {"{PgUp}", 128}, {"{Home}", 64}}) {
      DispatchRig rig;
      ASSERT_EQ(rig.st.settings.map_range, 64);
      rig.Keys(std::string(list) + " " + key);
      EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap) << list << key;
      EXPECT_EQ(rig.st.settings.map_range, range) << list << key;
      rig.Keys("{PgDn}");
      EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap) << list << key;
    }
  }
}

// A station heard while a text page is on view goes onto the map kept on the second page; the
// page on view is never drawn over where the station lies (the map centre).
TEST(KeyDispatch, TextPagesAreNotDrawnOver) {
  for (const char* keys : {"B", "P", "V", "T", "R", "{F1}H"}) {
    DispatchRig rig;
    rig.Keys(keys);
    const platform::Screen& screen = rig.tp.screen;
    const int page = screen.visible_page();
    // The cells around the centre: rows 12 to 14, columns 37 to 44.
    const auto centre = [&] {
      std::string cells;
      const uint8_t* data = screen.PageData(page);
      for (int y = screen.RowTop(12); y < screen.RowTop(15); ++y)
        cells.append(reinterpret_cast<const char*>(data) + y * screen.width() + 288, 64);
      for (int row = 12; row <= 14; ++row) cells += rig.Row(row).substr(36, 8);
      return cells;
    };
    const std::string before = centre();
    rig.Tnc()->Feed("W3ABC>APVX,WIDE2-1:=3854.00N/07702.40W-Home\r");
    ReceiveFrames(rig.st);
    ASSERT_GT(FindStation(rig.st, CallKey("W3ABC")), 0) << keys;
    EXPECT_EQ(centre(), before) << keys;
    EXPECT_EQ(screen.visible_page(), page) << keys;
    // The map on its page has the station (its label).
    bool labelled = false;
    for (int row = 1; row <= rig.st.core.rows; ++row)
      labelled |= screen.RowTextOn(1, row).find("W3ABC") != std::string::npos;
    EXPECT_TRUE(labelled) << keys;
  }
}

// Esc leaves a prompt: what was typed is dropped, nothing is done with it, and the next key is
// a command again (here "P", the positions list).
TEST(KeyDispatch, EscLeavesAPrompt) {
  struct Case {
    const char* keys;
    std::function<bool(DispatchRig&)> nothing_done;
  } cases[] = {
      {"{F1}Fvexa{Esc}P", [](DispatchRig& r) { return !r.ScreenHas("GETTING STARTED"); }},
      {"XQ50{Esc}P", [](DispatchRig& r) { return !r.st.core.pending_query; }},
      {"SW3ABC{Esc}P", [](DispatchRig& r) { return r.st.messaging.out_count == 0; }},
      {"CFF30{Esc}P", [](DispatchRig& r) { return r.st.settings.fade_minutes == 120; }},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    rig.tp.clock.Advance(10);  // past the XMT menu's guard
    rig.Tnc()->written.clear();
    rig.Keys(c.keys);
    EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kPositions) << c.keys;
    EXPECT_TRUE(c.nothing_done(rig)) << c.keys;
  }
}

}  // namespace
}  // namespace vexa::dispatch_test

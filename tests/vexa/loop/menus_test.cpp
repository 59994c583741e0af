// The menus: the text each key script brings up, and one effect of every entry.
#include <gtest/gtest.h>

#include <functional>

#include "DispatchRig.h"
#include "common/Text.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/Menus.h"
#include "vexa/stations/StationTable.h"

namespace vexa::dispatch_test {
namespace {

// Drives the menus with scripted keys on a rig built for each case and checks what the station
// shows or holds afterwards. The first test compares the menu texts themselves. The entry tests
// are tables of rows handed to one shared runner, which prepares the station, plays the keys and
// applies the row's check to settings, tables, screen, files or TNC output. The remaining tests
// need a rig of their own, because they blank screen rows beforehand or check many results of one
// script.
TEST(Menus, EachScriptShowsItsMenu) {
  struct Case {
    // Only the keys that lead to the menu are listed; the loop adds the Enter. A script such as
    // {Alt+S}GM passes through two earlier menus before the one it is checked for.
    const char* script;  // the keys before the menu's answer
    std::string_view menu;
  } cases[] = {
      {"C", kControlsMenu},
      {"CB", kBandsMenu},
      {"CC", kCwMenu},
      {"CF", kFiltersMenu},
      {"F", kFileMenu},
      {"FP", kPrintMenu},
      {"I", kInputMenu},
      {"IM", kInputMyMenu},
      {"O", kOpsMenu},
      {"OC", kCommMenu},
      {"{Alt+S}", kSetupMenu},
      {"{Alt+S}D", kDfSetupMenu},
      {"{Alt+S}F", kFormatsMenu},
      {"{Alt+S}G", kGpsMenu},
      {"{Alt+S}GM", kGpsModesMenu},
      {"{Alt+S}M", kModesMenu},
      {"{Alt+S}O", kOtherMenu},
      {"W", kWxMenu},
      {"WD", kWxDisplaysMenu},
      {"{F1}", kHelpMenu},
      {"?", kHelpMenu},
      {"Q", kQuitMenu},
      {"{Alt+S}GS", kGpsSourceMenu},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    // Enter answers the last menu: the empty answer, which no entry takes.
    rig.Keys(std::string(c.script) + "{Enter}");
    // The streamed text is built only when the check fails, and then names the script and the last
    // text on the bottom line.
    EXPECT_TRUE(rig.keys.ShowedMenu(c.menu)) << c.script << "\n" << rig.keys.bottom.back();
  }
}

// One entry's effect: the keys, then a check of the station.
struct Effect {
  // Names in braces are single special keys and other characters are typed as they stand. In
  // CFXv{Enter}, C, F and X pick entries and v{Enter} answers the prompt.
  const char* script;
  // May be left empty with {}. The runner tests for that, since calling an empty std::function
  // throws.
  std::function<void(DispatchRig&)> before;
  // Runs once, after the whole script, so it sees only the final state and not the steps between.
  std::function<bool(DispatchRig&)> check;
};

// A new rig for each row keeps a setting changed by one row out of the next, so rows can be added
// or reordered freely. A failed check doesn't stop the loop; the rows after it still run.
void RunEffects(const std::vector<Effect>& effects) {
  for (const Effect& e : effects) {
    DispatchRig rig;
    // The set-up comes after the rig is built and before the first key, so it can override the
    // rig's starting values and clear output recorded up to then.
    if (e.before) e.before(rig);
    rig.Keys(e.script);
    EXPECT_TRUE(e.check(rig)) << e.script;
  }
}

// A row without set-up shows a change only if the rig starts with another value; where that isn't
// enough, the row sets the opposite first. The CFX rows answer v, H and all, which give 2, 1 and
// 0, and the last starts from 1 so that its 0 is a real change.
TEST(Menus, ControlsEntries) {
  RunEffects({
      {"CD", {}, [](DispatchRig& r) { return r.st.settings.dr == kOff; }},
      {"CM", {}, [](DispatchRig& r) { return r.st.settings.metric == kOn; }},
      {"CL", {}, [](DispatchRig& r) { return r.st.settings.log == kOn; }},
      {"CX",
       [](DispatchRig& r) {
         // Both values start away from what the check wants, so the one key has to switch transmit
         // on and also cancel the net-minimize time.
         r.st.settings.xmt = kOff;
         r.st.core.net_minimize_time = 100;
       },
       [](DispatchRig& r) { return r.st.settings.xmt == kOn && r.st.core.net_minimize_time == 0; }},
      {"CU", {}, [](DispatchRig& r) { return r.st.settings.uplnks == kOff; }},
      {"CB2", {}, [](DispatchRig& r) { return r.st.settings.two_port == kOn; }},
      {"CCE", {}, [](DispatchRig& r) { return r.st.settings.cw_enabled == kOn; }},
      {"CCD", [](DispatchRig& r) { r.st.settings.cw_enabled = kOn; },
       [](DispatchRig& r) { return r.st.settings.cw_enabled == kOff; }},
      {"CCS25{Enter}", {}, [](DispatchRig& r) { return r.st.settings.cw_speed == 25; }},
      {"CCT", [](DispatchRig& r) { r.tp.speaker.Clear(); },
       [](DispatchRig& r) { return r.tp.speaker.tones().size() > 40; }},  // "test de N0CALL-9"
      {"CFD", {}, [](DispatchRig& r) { return r.st.settings.direct == kOn; }},
      {"CFF0{Enter}",
       {},
       [](DispatchRig& r) {
         // The time of the change must be noted along with the new value, because the housekeeping
         // uses it to put the fade time back to 120 minutes after two hours.
         return r.st.settings.fade_minutes == 0 && r.st.core.fade_changed_time > 0;
       }},
      {"CF!", {}, [](DispatchRig& r) { return r.st.settings.fixed == kOff; }},
      {"CFH", {}, [](DispatchRig& r) { return r.st.settings.hfgate == kOn; }},
      {"CFJ",
       {},
       [](DispatchRig& r) {
         return r.st.settings.junk == kOn && r.keys.ShowedPrompt("The JUNK filter will slow");
       }},
      {"CFP", {}, [](DispatchRig& r) { return r.st.settings.pos_fltr == kOn; }},
      {"CFO", {}, [](DispatchRig& r) { return r.st.settings.other_bcns == kOff; }},
      {"CFXv{Enter}", {}, [](DispatchRig& r) { return r.st.settings.dx_filter == 2; }},
      {"CFXH{Enter}", {}, [](DispatchRig& r) { return r.st.settings.dx_filter == 1; }},
      {"CFXall{Enter}", [](DispatchRig& r) { r.st.settings.dx_filter = 1; },
       [](DispatchRig& r) { return r.st.settings.dx_filter == 0; }},
  });
}

TEST(Menus, EveryControlsAnswerRedrawsTheSettingsLine) {
  DispatchRig rig;
  // Blanking both rows first means that any text found there later was drawn in answer to the
  // keys.
  rig.st.platform.screen.ClearRows(23, 24);
  rig.Keys("CM");
  // The expected text is built after the keys, so it already contains the changed metric setting;
  // a line drawn before the change would differ.
  EXPECT_EQ(rig.Row(23), core_test::PadTo(SettingsLineText(rig.st)));
  EXPECT_EQ(rig.Row(24), core_test::PadTo(ControlLineText(rig.st)));
}

// The print rows compare the whole print_mode number. FPM starts from 3 and must end at 1: the key
// takes its own 2 away and leaves the 1 alone.
TEST(Menus, FileAndPrintEntries) {
  RunEffects({
      {"FNc:\\bk\\{Enter}300{Enter}",
       {},
       [](DispatchRig& r) {
         // The path is typed in lower case and stored in capitals. The second answer, 300, is the
         // autosave period.
         return r.st.settings.backup_path == "C:\\BK\\" && r.st.settings.autosave_period == 300;
       }},
      {"FN{Enter}{Enter}", [](DispatchRig& r) { r.st.settings.backup_path = "D:\\"; },
       [](DispatchRig& r) { return r.st.settings.backup_path == "D:\\"; }},  // Enter keeps it
      {"FZ", [](DispatchRig& r) { r.st.tables.count = 5; },
       [](DispatchRig& r) { return r.st.tables.count == 0 && r.st.core.last_key == "L"; }},
      {"FR", [](DispatchRig& r) { r.st.commands.nmea_log_open = true; },
       [](DispatchRig& r) { return r.keys.ShowedPrompt("Close NMEA LOG first."); }},
      {"FD", {}, [](DispatchRig& r) { return r.tp.shell.runs == 1 && r.tp.screen.mode() == 9; }},
      {"FPB", {}, [](DispatchRig& r) { return r.st.settings.print_mode == 1; }},
      {"FPP", {}, [](DispatchRig& r) { return r.st.settings.print_mode == 64; }},
      {"FPA", {}, [](DispatchRig& r) { return r.st.settings.print_mode == 23; }},
      {"FPW", {}, [](DispatchRig& r) { return r.st.settings.print_mode == 35; }},
      {"FPN", [](DispatchRig& r) { r.st.settings.print_mode = 23; },
       [](DispatchRig& r) { return r.st.settings.print_mode == 0; }},
      {"FPM",  // a second key of the same kind takes it away again
       [](DispatchRig& r) { r.st.settings.print_mode = 3; },
       [](DispatchRig& r) { return r.st.settings.print_mode == 1; }},
  });
}

TEST(Menus, InputEntries) {
  RunEffects({
      {"IMBbln1,bln2{Enter}",
       {},
       [](DispatchRig& r) { return r.st.settings.bulletin_groups == "BLN1,BLN2"; }},
      {"IMMall,cq{Enter}",
       {},
       [](DispatchRig& r) { return r.st.settings.message_groups == "ALL,CQ"; }},
      {"IMH90m{Enter}", [](DispatchRig& r) { r.st.settings.mag_var = -10; },
       [](DispatchRig& r) {
         // The heading is typed as magnetic and kept corrected: 90 with a variation of -10 gives
         // 80. It must appear both as the number and as three digits, 080, in columns 38 to 40 of
         // the own line, counted from 1.
         return r.st.tables.lines[0].Mid(38, 3) == "080" && r.st.commands.vehicle_heading == 80;
       }},
      // A saved position and an own object at the own position, named after the own call.
      {"ISIU",
       {},
       [](DispatchRig& r) {
         // The own call is N0CALL-9, and both names start with ALL, the three letters before the
         // dash. The saved position takes number 1 and the object, made second, takes number 2.
         const int saved = FindStation(r.st, CallKey("ALL1"));
         const int object = FindStation(r.st, CallKey("ALL2"));
         // Index 0 is the own station and a negative one means not found, so both are turned away
         // here. Without this return a negative index would become a huge one in the casts below.
         if (saved < 1 || object < 1) return false;
         const StationLine& s = r.st.tables.lines[static_cast<size_t>(saved)];
         const StationLine& o = r.st.tables.lines[static_cast<size_t>(object)];
         // Column 11 tells the two apart, * for the saved position and + for the object. Columns
         // 19 to 36 hold latitude and longitude, which must equal those of the own line.
         return s.Mid(10, 2) == " *" && o.Mid(10, 2) == " +" && s.Mid(42, 3) == "000" &&
                s.Mid(19, 18) == r.st.tables.lines[0].Mid(19, 18);
       }},
      {"IS", [](DispatchRig& r) { r.st.settings.lock = kOn; },
       [](DispatchRig& r) { return FindStation(r.st, CallKey("ALL1")) < 0; }},  // locked
  });
}

TEST(Menus, OperationsEntries) {
  RunEffects({
      {"OS70{Enter}", {}, [](DispatchRig& r) { return r.st.tables.proximity_radius == 1; }},
      {"OP",
       {},
       [](DispatchRig& r) { return r.keys.ShowedPrompt("Ping and Query moved to XMT Key menu"); }},
      {"OU",
       {},
       [](DispatchRig& r) { return r.keys.ShowedPrompt("UNPROTO changed to OPS-DIGI-ENTER"); }},
      // The TNC terminal: its notice goes to the TNC terminal, which Esc leaves.
      {"OCT{Esc}",
       {},
       [](DispatchRig& r) { return r.Tnc()->written.find("FLOW on") != std::string::npos; }},
  });
}

TEST(Menus, SetupEntries) {
  RunEffects({
      {"{Alt+S}DD", {}, [](DispatchRig& r) { return r.st.settings.df_on_tnc == 55; }},
      {"{Alt+S}DJ", [](DispatchRig& r) { r.st.settings.df_on_tnc = 66; },
       [](DispatchRig& r) { return r.st.settings.df_on_tnc == 0; }},
      // Either key sets its mode from the normal one and goes back to normal from any other.
      {"{Alt+S}DJ{Alt+S}DD{Alt+S}S{Enter}",
       {},
       [](DispatchRig& r) {
         // The setting is checked in the saved file as well as in memory, since the file is what
         // the script's last step writes.
         const std::string cfig = r.tp.dir.Read("CFIG800.VEX");
         size_t at = 0;
         for (int line = 1; line < 14; ++line) at = cfig.find("\r\n", at) + 2;
         // The script presses DJ and then DD. If DD set its own mode from any state, the result
         // would be 55; going back to normal gives 0.
         return r.st.settings.df_on_tnc == 0 && cfig.substr(at, 5) == "0,0\r\n";
       }},
      {"{Alt+S}DD{Alt+S}DJ", {}, [](DispatchRig& r) { return r.st.settings.df_on_tnc == 0; }},
      {"{Alt+S}DM-10.6{Enter}",
       {},
       [](DispatchRig& r) {
         // The fraction is cut off, not rounded: -10.6 becomes -10, where rounding would give -11.
         return r.st.settings.mag_var == -10 && r.keys.ShowedPrompt("MagVar only corrects");
       }},
      {"{Alt+S}FG", {}, [](DispatchRig& r) { return r.st.settings.grid_in_to == kOn; }},
      {"{Alt+S}FS", [](DispatchRig& r) { r.st.settings.autospace = kOn; },
       [](DispatchRig& r) { return r.st.settings.space == kOn && r.st.settings.autospace == kOn; }},
      {"{Alt+S}FS",
       [](DispatchRig& r) {
         // With both on, the key must switch both off. The row before starts with autospace alone
         // and shows that switching space on leaves autospace as it was.
         r.st.settings.space = kOn;
         r.st.settings.autospace = kOn;
       },
       [](DispatchRig& r) {
         return r.st.settings.space == kOff && r.st.settings.autospace == kOff;
       }},
      {"{Alt+S}FN{Enter}",  // the status text is asked again (kept with Enter)
       [](DispatchRig& r) {
         r.st.settings.space = r.st.settings.mscatter = r.st.settings.direct = kOn;
       },
       [](DispatchRig& r) {
         const Settings& s = r.st.settings;
         return s.space == kOff && s.mscatter == kOff && s.direct == kOff;
       }},
      {"{Alt+S}GD", {}, [](DispatchRig& r) { return r.st.settings.dgps == kOn; }},
      {"{Alt+S}GO", {}, [](DispatchRig& r) { return r.st.settings.gps_off == kOn; }},
      // GPS-Source: gpsd on this computer, kept for the next start, and the port opened on it.
      {"{Alt+S}GSG", [](DispatchRig& r) { r.st.settings.gps_other_port = kOff; },
       [](DispatchRig& r) {
         const Settings& s = r.st.settings;
         // Comparing the whole map also proves that no other port was assigned.
         return r.tp.serial.assigned == std::map<int, std::string>{{2, "gpsd:127.0.0.1"}} &&
                s.gps_other_port == kOn && s.second_port == "COM2:" &&
                r.st.radio.second_port.get() == r.tp.serial.Port(2) &&
                r.ScreenHas("GPS from gpsd on COM2: (kept in PORTS.CFG)");
       }},
      {"{Alt+S}GSG", [](DispatchRig& r) { r.tp.serial.keeps = false; },
       [](DispatchRig& r) {
         // When the assignment can't be kept, nothing may be recorded, and the user is told which
         // line to write by hand.
         return r.tp.serial.assigned.empty() &&
                r.ScreenHas("gpsd not set: put COM2=gpsd:127.0.0.1 in PORTS.CFG");
       }},
      {"{Alt+S}GSC3{Enter}",
       {},
       [](DispatchRig& r) {
         // A plain port needs no gpsd assignment, so the map stays empty while the port itself is
         // opened.
         return r.st.settings.second_port == "COM3:" && r.st.settings.gps_other_port == kOn &&
                r.tp.serial.assigned.empty() && r.tp.serial.Port(3) != nullptr;
       }},
      {"{Alt+S}GSC1",
       {},  // the TNC's port
       [](DispatchRig& r) {
         // The refused choice must leave the earlier second port in place.
         return r.st.settings.second_port == "COM2:" && r.ScreenHas("COM1: is the TNC port");
       }},
      {"{Alt+S}GSN",
       {},
       [](DispatchRig& r) {
         return r.st.settings.gps_other_port == kOff && r.st.settings.second_port == "NONE" &&
                r.st.radio.second_port == nullptr;
       }},
      {"{Alt+S}MA",  // only together with "Space"
       {},
       [](DispatchRig& r) { return r.st.settings.autospace == kOff; }},
      {"{Alt+S}MA", [](DispatchRig& r) { r.st.settings.space = kOn; },
       [](DispatchRig& r) { return r.st.settings.autospace == kOn; }},
      {"{Alt+S}MNwide{Enter}", {}, [](DispatchRig& r) { return r.st.settings.altnet == "WIDE"; }},
      {"{Alt+S}MD", {}, [](DispatchRig& r) { return r.keys.ShowedPrompt("DX mode"); }},
      {"{Alt+S}MM", {}, [](DispatchRig& r) { return r.st.settings.master_ziplan == 1; }},
      {"{Alt+S}MZ", {}, [](DispatchRig& r) { return r.st.settings.master_ziplan == -1; }},
      {"{Alt+S}MO",  // G-ALL needs the GGA output
       {},
       [](DispatchRig& r) { return r.st.settings.g_all == kOff; }},
      {"{Alt+S}MO", [](DispatchRig& r) { r.st.settings.out_gga = kOn; },
       [](DispatchRig& r) { return r.st.settings.g_all == kOn; }},
      {"{Alt+S}MS", [](DispatchRig& r) { r.st.settings.other_bcns = kOff; },
       [](DispatchRig& r) {
         // The special mode also switches the other beacons back on, which is why the set-up turns
         // them off first.
         return r.st.settings.special == kOn && r.st.settings.other_bcns == kOn &&
                r.Tnc()->written.find("UN SPCL") != std::string::npos;
       }},
      {"{Alt+S}OA350{Enter}", {}, [](DispatchRig& r) { return r.st.settings.ground_level == 350; }},
      {"{Alt+S}OB", {}, [](DispatchRig& r) { return r.st.settings.beeps == kOn; }},
      {"{Alt+S}OE8{Enter}",
       {},
       [](DispatchRig& r) { return r.tp.screen.mode() == 8 && r.st.core.row_height == 8; }},
      {"{Alt+S}OE5{Enter}", {}, [](DispatchRig& r) { return r.tp.screen.mode() == 9; }},
      {"{Alt+S}OG", {}, [](DispatchRig& r) { return r.st.commands.game_on; }},
      {"{Alt+S}OL", {}, [](DispatchRig& r) { return r.st.settings.lock == kOn; }},
      {"{Alt+S}OR45{Enter}",
       {},
       [](DispatchRig& r) {
         return r.st.settings.redraw == kOn && r.st.settings.redraw_period == 45;
       }},
      {"{Alt+S}OS", {}, [](DispatchRig& r) { return r.st.settings.scrn_savr == kOn; }},
      {"{Alt+S}OZ-8{Enter}", {}, [](DispatchRig& r) { return r.st.settings.time_zone == -8; }},
      {"{Alt+S}S{Enter}",
       [](DispatchRig& r) { std::filesystem::remove(r.tp.dir.path() / "CFIG800.VEX"); },
       [](DispatchRig& r) { return std::filesystem::exists(r.tp.dir.path() / "CFIG800.VEX"); }},
      {"{Alt+S}T", [](DispatchRig& r) { r.Tnc()->written.clear(); },
       [](DispatchRig& r) {
         // The set-up cleared the TNC's record, so this command must have been sent by the T
         // entry.
         return r.Tnc()->written.find("MYCALL N0CALL-9") != std::string::npos;
       }},
  });
}

// WM and CM change the same metric setting from two menus.
TEST(Menus, WxEntries) {
  RunEffects({
      {"WL", {}, [](DispatchRig& r) { return r.st.settings.log_wx == kOn; }},
      {"WM", {}, [](DispatchRig& r) { return r.st.settings.metric == kOn; }},
      {"WDJ", {}, [](DispatchRig& r) { return r.st.settings.just_wx == kOn; }},
  });
}

TEST(Menus, EverySetupAnswerClearsTheBottomLineAndRedrawsTheSettingsLine) {
  DispatchRig rig;
  rig.st.platform.screen.ClearRows(23, 24);
  rig.Keys("{Alt+S}OB");
  EXPECT_EQ(rig.Row(23), core_test::PadTo(SettingsLineText(rig.st)));
  EXPECT_EQ(rig.Row(25), std::string(80, ' '));
  // The comparison with SettingsLineText would still pass if that function left the beep out, so
  // the word is looked for on its own.
  EXPECT_NE(rig.Row(23).find("|beep"), std::string::npos);
}

// The meteor-scatter format: beam heading, power and beacon text go into the own status, the
// path is emptied and the sector follows the own position.
TEST(Menus, MeteorScatterSetUp) {
  DispatchRig rig;
  // The position must be in place before the keys, as the default sector is worked out from it.
  rig.st.tables.lines[0].Set(19, "3854.12N/07702.45W");
  // The answers are, in order, beam heading, power, beacon text and duty cycle; the last Enter
  // accepts the offered sector.
  rig.Keys(
      "{Alt+S}FM"
      "123{Enter}"
      "1600{Enter}"
      "Hello MS{Enter}"
      "20{Enter}"
      "{Enter}");
  const Settings& s = rig.st.settings;
  EXPECT_EQ(s.mscatter, kOn);
  EXPECT_EQ(s.direct, kOn);
  EXPECT_EQ(s.duty_cycle_pct, 20);
  EXPECT_EQ(s.unproto_path, "");
  // Latitude degrees "38" and longitude degrees "077", compared as text: the SE default.
  EXPECT_EQ(s.mscatter_sector, 2);
  EXPECT_TRUE(rig.keys.ShowedPrompt("Select transmit sector [ 2]"));
  // Heading 123 gives "C" (12), 1600 watts give "4".
  EXPECT_EQ(rig.st.tables.status[0].Mid(26, 12), "Hello MS^C4 ");
  // The call at the start of the status must survive, as the new text belongs from column 26 on.
  EXPECT_EQ(rig.st.tables.status[0].Mid(1, 10), "N0CALL-9  ");
}

}  // namespace
}  // namespace vexa::dispatch_test

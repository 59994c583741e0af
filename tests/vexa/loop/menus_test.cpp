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

TEST(Menus, EachScriptShowsItsMenu) {
  struct Case {
    const char* script;  // the keys before the menu's answer
    std::string_view menu;
  } cases[] = {
      {"C", kControlsMenu},       {"CB", kBandsMenu},       {"CC", kCwMenu},
      {"CF", kFiltersMenu},       {"F", kFileMenu},         {"FP", kPrintMenu},
      {"I", kInputMenu},          {"IM", kInputMyMenu},     {"O", kOpsMenu},
      {"OC", kCommMenu},          {"{Alt+S}", kSetupMenu},  {"{Alt+S}D", kDfSetupMenu},
      {"{Alt+S}F", kFormatsMenu}, {"{Alt+S}G", kGpsMenu},   {"{Alt+S}GM", kGpsModesMenu},
      {"{Alt+S}M", kModesMenu},   {"{Alt+S}O", kOtherMenu}, {"W", kWxMenu},
      {"WD", kWxDisplaysMenu},    {"{F1}", kHelpMenu},      {"?", kHelpMenu},
      {"Q", kQuitMenu},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    // Enter answers the last menu: the empty answer, which no entry takes.
    rig.Keys(std::string(c.script) + "{Enter}");
    EXPECT_TRUE(rig.keys.ShowedMenu(c.menu)) << c.script << "\n" << rig.keys.bottom.back();
  }
}

// One entry's effect: the keys, then a check of the station.
struct Effect {
  const char* script;
  std::function<void(DispatchRig&)> before;
  std::function<bool(DispatchRig&)> check;
};

void RunEffects(const std::vector<Effect>& effects) {
  for (const Effect& e : effects) {
    DispatchRig rig;
    if (e.before) e.before(rig);
    rig.Keys(e.script);
    EXPECT_TRUE(e.check(rig)) << e.script;
  }
}

TEST(Menus, ControlsEntries) {
  RunEffects({
      {"CD", {}, [](DispatchRig& r) { return r.st.settings.dr == kOff; }},
      {"CM", {}, [](DispatchRig& r) { return r.st.settings.metric == kOn; }},
      {"CL", {}, [](DispatchRig& r) { return r.st.settings.log == kOn; }},
      {"CX",
       [](DispatchRig& r) {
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
  rig.st.platform.screen.ClearRows(23, 24);
  rig.Keys("CM");
  EXPECT_EQ(rig.Row(23), core_test::PadTo(SettingsLineText(rig.st)));
  EXPECT_EQ(rig.Row(24), core_test::PadTo(ControlLineText(rig.st)));
}

TEST(Menus, FileAndPrintEntries) {
  RunEffects({
      {"FNc:\\bk\\{Enter}300{Enter}",
       {},
       [](DispatchRig& r) {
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
         return r.st.tables.lines[0].Mid(38, 3) == "080" && r.st.commands.vehicle_heading == 80;
       }},
      // A saved position and an own object at the own position, named after the own call.
      {"ISIU",
       {},
       [](DispatchRig& r) {
         const int saved = FindStation(r.st, CallKey("ALL1"));
         const int object = FindStation(r.st, CallKey("ALL2"));
         if (saved < 1 || object < 1) return false;
         const StationLine& s = r.st.tables.lines[static_cast<size_t>(saved)];
         const StationLine& o = r.st.tables.lines[static_cast<size_t>(object)];
         return s.Mid(10, 2) == " *" && o.Mid(10, 2) == " +" && s.Mid(42, 3) == "000" &&
                s.Mid(19, 18) == r.st.tables.lines[0].Mid(19, 18);
       }},
      {"IS", [](DispatchRig& r) { r.st.settings.lock = kOn; },
       [](DispatchRig& r) { return FindStation(r.st, CallKey("ALL1")) < 0; }},  // locked
  });
}

}  // namespace
}  // namespace vexa::dispatch_test

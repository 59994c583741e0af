// The CONTROLS menu with BANDS, CW and FILTERS; the FILE menu with PRINT.
#include <string>

#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/Menus.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/state/Backup.h"
#include "vexa/state/BackupNames.h"
#include "vexa/state/Replay.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// A typed answer for a setting: an empty answer leaves `value` as it was.
std::string Ask(Station& st, float& value, std::string_view prompt) {
  // The typed text is returned as well, for a caller that chooses by its letters, as the DX filter
  // does.
  std::string answer;
  PromptLine(st, answer, value, prompt);
  return answer;
}

void BandsMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kBandsMenu);
  const std::string old_path = s.unproto_path;
  // The two-port switch returns at once, so it never reaches the TNC set-up at the end.
  if (key == "2") {
    s.two_port = Toggle(s.two_port);
    return;
  }
  if (key == "H") {
    s.hf_mode = kOn;
    // " VIA RELAY" has RELAY at offset 5, and the length test keeps substr within the text. A path
    // that starts this way is cleared whole, with whatever follows RELAY; other paths stay for HF.
    if (s.unproto_path.size() >= 10 && s.unproto_path.substr(5, 5) == "RELAY")
      s.unproto_path.clear();
  } else if (key == "V") {
    s.hf_mode = kOff;
    // Only an empty path gets the default, so a path already entered survives the change to VHF.
    if (s.unproto_path.empty()) s.unproto_path = " VIA RELAY";
  } else {
    return;
  }
  // Choosing the band already in use sets up the TNC again only with dual band on or TNC type -1;
  // otherwise the path must have changed.
  if (s.unproto_path != old_path || s.dual_band != 0 || s.tnc_type == -1) InitTnc(st, false);
}

void CwMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kCwMenu);
  if (key == "E") s.cw_enabled = kOn;
  if (key == "D") s.cw_enabled = kOff;
  if (key == "S") Ask(st, s.cw_speed, "Speed in WPM");
  if (key == "T") SendCw(st, "test de " + std::string(common::TrimRight(OwnCall(st).view())));
}

void FiltersMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kFiltersMenu);
  if (key == "D") {
    s.direct = Toggle(s.direct);
  } else if (key == "F") {
    const float before = s.fade_minutes;
    Ask(st, s.fade_minutes,
        "Enter Fade time (120 minutes is standard) [" + common::NumText(s.fade_minutes) + "]");
    // Clamped before the comparison below, so a negative entry counts as 0. A fade of 0 restarts
    // the timing even when it was 0 before.
    if (s.fade_minutes < 0) s.fade_minutes = 0;
    // Every change is timed: the housekeeping brings the standard fade back two hours later.
    if (s.fade_minutes != before || s.fade_minutes == 0)
      st.core.fade_changed_time = st.platform.clock.Timer();
  } else if (key == "!") {
    s.fixed = Toggle(s.fixed);
    // The position list depends on this filter, so it is shown again if it is the screen on view.
    if (st.core.current_screen == ScreenShown::kPositions) ShowPositions(st);
  } else if (key == "H") {
    s.hfgate = Toggle(s.hfgate);
  } else if (key == "J") {
    s.junk = Toggle(s.junk);
    if (On(s.junk))
      ShowPromptNoticeAndWait(
          st, "The JUNK filter will slow packet processing.  May be a problem on slow PC's...");
  } else if (key == "P") {
    s.pos_fltr = Toggle(s.pos_fltr);
  } else if (key == "O") {
    s.other_bcns = Toggle(s.other_bcns);
  } else if (key == "X") {
    float unused = 0;
    const std::string answer =
        Ask(st, unused, "Select DX-CLUSTR spot filter for HF, VHF, or ALL freqs");
    // Anything but H or V, an empty answer included, selects all frequencies; Enter alone
    // therefore does not keep the earlier filter.
    s.dx_filter = common::StartsWith(answer, "H") ? 1 : common::StartsWith(answer, "V") ? 2 : 0;
  }
}

}  // namespace

void ZeroTables(Station& st) {
  StationTables& t = st.tables;
  // The loops run up to the old counts, so the entries must be blanked before the counts go to 0.
  // They start at 1 and leave slot 0, the own station, as it is.
  for (int i = 1; i <= t.status_count; ++i) t.status[i].Blank(1);
  for (int i = 1; i <= t.count; ++i) {
    t.lines[i].Blank(1);
    t.hourly[i].Blank(1);
  }
  ZeroTraffic(st);
  t.chrono_count = 0;
  t.count = 0;
  t.status_count = 0;
  // No index may keep naming an entry that is gone.
  t.hooked = -1;
  t.alert = -1;
  t.wx_display = -1;
  t.gps_second = -1;
  t.current_status = -1;
  // Replaces the key that RunKey stored before it ran the command.
  st.core.last_key = "L";
}

std::string ControlsMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kControlsMenu);
  if (key == "B") {
    BandsMenu(st);
  } else if (key == "C") {
    CwMenu(st);
  } else if (key == "D") {
    s.dr = Toggle(s.dr);
  } else if (key == "F") {
    FiltersMenu(st);
  } else if (key == "M") {
    s.metric = Toggle(s.metric);
  } else if (key == "L") {
    s.log = Toggle(s.log);
  } else if (key == "X") {
    s.xmt = Toggle(s.xmt);
    // Switching transmission on also ends the net-minimized state, which AfterKey reads from this
    // time being nonzero.
    if (On(s.xmt)) st.core.net_minimize_time = 0;
  } else if (key == "U") {
    s.uplnks = Toggle(s.uplnks);
  }
  ShowSettingsLine(st);
  // The dispatcher acts on the key too: D and F redraw the stations on the map, and P, which has
  // no branch here, shows the position list.
  return key;
}

void PrintMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kPrintMenu);
  static constexpr std::string_view kBits = "BMOSTWP";
  int mode = static_cast<int>(s.print_mode);
  if (key.size() == 1) {
    const size_t k = kBits.find(key[0]);
    // The place of a letter in kBits is its bit: B 1, M 2, O 4, S 8, T 16, W 32, P 64. With mode
    // 23, T gives 23 ^ 16 = 7, so the same key switches a kind on and off. Reordering the letters
    // would change the meaning of a stored mode.
    if (k != std::string_view::npos) mode ^= 1 << k;
  }
  // These presets replace the mode instead of flipping a bit: 23 is 1 + 2 + 4 + 16. W has its bit
  // flipped above, but its preset then overrides the result.
  if (key == "A") mode = 23;  // bulletins, messages, objects, traffic
  if (key == "W") mode = 35;  // weather, messages, bulletins (not offered in the prompt)
  if (key == "N") mode = 0;
  s.print_mode = static_cast<float>(mode);
  // The device screen again: the countdowns and clock, the Timesync notice and the mode box
  // with the kinds now printed.
  ShowCountdowns(st);
  ShowTimesyncNotice(st);
  ShowModeBox(st);
}

void FileMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kFileMenu);
  if (key == "A" || key == "L") {
    AskReloadName(st);
    if (!st.errors.current_file.empty()) {
      // The key goes along because A and L share this branch, and LoadBackup is told which of them
      // was chosen.
      LoadBackup(st, key);
    } else if (!ShowMapAgain(st)) {
      // No file: the listing gives way to the map again.
      RedrawView(st);
    }
  } else if (key == "D") {
    DosShell(st);
  } else if (key == "O") {
    SortStatusByTime(st);
    ShowLatestStatus(st);
  } else if (key == "P") {
    PrintMenu(st);
  } else if (key == "R") {
    if (st.commands.nmea_log_open) {
      ShowPromptNoticeAndWait(st, "Close NMEA LOG first.");
    } else {
      // The housekeeping follows only when ReplayFile returns true.
      if (ReplayFile(st)) Housekeeping(st);
    }
  } else if (key == "S") {
    SaveBackup(st, SaveQuestion::kAskWithTimestamp);
  } else if (key == "Z") {
    ZeroTables(st);
    ShowLatestStatus(st);
  } else if (key == "N") {
    // Not offered in the menu: the backup path and the auto-save period.
    std::string answer;
    float unused = 0;
    PromptLine(st, answer, unused, "Enter path for BACKUP file");
    // An empty answer keeps the path, and the period is asked for in either case.
    if (!answer.empty()) s.backup_path = answer;
    Ask(st, s.autosave_period, "Enter update periodicity in Seconds");
  }
}

}  // namespace vexa

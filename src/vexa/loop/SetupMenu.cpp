// The SETUP menu (Alt-S) with DF, FORMATS, GPS, GPS MODES, MODES, OTHER and POSrate; the WX
// menu's settings.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/NewUser.h"
#include "vexa/loop/StartUp.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/OwnStatus.h"
#include "vexa/stations/StationOutputs.h"
#include "vexa/stations/WindFlow.h"
#include "vexa/weather/Weather.h"

namespace vexa {
namespace {

using common::NumText;

// Passing a setting as `value` lets the prompt write straight into it. The returned text is what
// tells a bare ENTER from a typed 0, so callers that must know the difference test it for empty.
std::string Ask(Station& st, float& value, std::string_view prompt) {
  std::string answer;
  PromptLine(st, answer, value, prompt);
  return answer;
}

void DfSetupMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kDfSetupMenu);
  // Each key sets its mode when the mode is the normal one, and sets it back to normal from
  // any other.
  if (key == "D") {
    s.df_on_tnc = s.df_on_tnc == 0 ? 55 : 0;
  } else if (key == "J") {
    // The two keys do not switch directly between their modes: with 55 in force, "J" gives 0, and
    // a second "J" is needed to reach 66.
    s.df_on_tnc = s.df_on_tnc == 0 ? 66 : 0;
  } else if (key == "M") {
    // Asked on a copy, so that ENTER leaves the stored variation alone. A typed value loses its
    // fraction towards zero: -12.7 is stored as -12.
    float degrees = s.mag_var;
    if (!Ask(st, degrees, "Enter your magnetic variation in degrees (W is -)").empty())
      s.mag_var = std::trunc(degrees);
    ShowPromptNoticeAndWait(
        st, "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All VEXA is TRUE!");
  }
}

// The meteor-scatter set-up: beam heading, power, beacon text, duty cycle and sector.
void MeteorScatter(Station& st) {
  Settings& s = st.settings;
  s.mscatter = kOn;
  s.direct = kOn;
  float heading = 0, power = 0, unused = 0;
  Ask(st, heading, "Enter beam heading");
  // The heading becomes one character in steps of ten degrees: 0 to 9 as digits, then letters from
  // "A" for 10. A heading of 274 rounds to 27 and gives "R". The limits keep the result between
  // "0" and "Z" for odd input.
  const int h = static_cast<int>(std::lround(heading / 10));
  const char heading_char = h < 10 ? static_cast<char>('0' + std::max(h, 0))
                                   : static_cast<char>('A' + std::min(h - 10, 25));
  Ask(st, power, "Enter transmitter power");
  // One digit for the power, the square root of its hundreds of watts: 400 gives 2, 900 gives 3.
  // Anything below 400 ends as 1 and anything from 8100 up as 9; the inner limit keeps a negative
  // entry out of the square root.
  const int p = static_cast<int>(std::floor(std::sqrt(std::max(power, 0.0f) / 100)));
  const char power_char = static_cast<char>('0' + std::clamp(p, 1, 9));
  const std::string answer = Ask(st, unused, "Enter any BText if any");
  // Taken from the prompt text because `answer` is upper-cased, and copied now because the next
  // question reuses that text.
  const std::string text = answer.empty() ? std::string() : st.core.prompt_text;
  StatusLine& own_status = st.tables.status[0];
  own_status.Set(1, std::string(OwnCall(st).view()) + " " + st.core.local_stamp);
  // Cleared from column 26 first, so that a longer earlier status leaves nothing behind the new
  // text. Heading 274 and power 400 then end the line with "^R2".
  own_status.Blank(26);
  own_status.Set(26, text + "^" + heading_char + power_char);
  Ask(st, s.duty_cycle_pct, "Enter XMT duty cycle in percent [" + NumText(s.duty_cycle_pct) + "]");
  // The paths are emptied before FormatsMenu sets up the TNC again on return from here.
  s.unproto_path.clear();
  st.radio.tnc_path.clear();
  st.radio.next_path.clear();
  // The sector the antenna looks at, from the own position (degrees compared as text).
  const StationLine& own = st.tables.lines[0];
  // Both fields are fixed-width digits with leading zeros, which is why comparing them as text
  // gives the numeric order.
  const std::string lon(own.Mid(28, 3)), lat(own.Mid(19, 2));
  int sector = 1;
  // The border values count as east and south: a position at 38 degrees 45 north, 095 degrees 30
  // west reads as "38" and "095" and gives sector 2.
  if (lon <= "095" && lat <= "38") sector = 2;
  if (lon > "095" && lat <= "38") sector = 3;
  if (lon > "095" && lat > "38") sector = 4;
  s.mscatter_sector = static_cast<float>(sector);
  Ask(st, s.mscatter_sector,
      "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector [" + NumText(sector) + "]");
}

// Entries that change the format fall through to the TNC set-up at the end; an unknown key returns
// before it, so that the TNC is not set up again for nothing.
void FormatsMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kFormatsMenu);
  if (key == "G") {
    s.grid_in_to = Toggle(s.grid_in_to);
  } else if (key == "S") {
    s.space = Toggle(s.space);
    if (On(s.space)) st.radio.space_success = false;  // a new start waits for a new success
    // Autospace may not stay on without Space; ModesMenu keeps the same rule by copying `space`
    // when it switches autospace on.
    if (!On(s.space)) s.autospace = kOff;
  } else if (key == "N") {
    s.space = s.mscatter = s.autospace = s.direct = kOff;
    InputMyStatus(st);  // the status text is asked again for the normal format
  } else if (key == "M") {
    MeteorScatter(st);
  } else {
    return;  // not an entry: nothing changes
  }
  InitTnc(st, false);
}

// The second port opened again after its device changed (a port that will not open is tried
// again by the link check, as a lost one).
void ReopenSecondPort(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  // The old port is handed over before the new one is opened, and the lost mark is cleared, so
  // that a port given up on purpose is not taken for a lost one when the function returns early.
  r.replaced_second_port = std::move(r.second_port);
  r.second_lost = false;
  const int com = PortNumber(s.second_port);
  // A port number alone is not enough: the port is opened only while a GPS, a weather station, a
  // DF unit or the GGA output needs it.
  if (com == 0 || !(On(s.gps_other_port) || s.wx_station != 0 || s.df_unit != 0 || On(s.out_gga)))
    return;
  int error = 0;
  r.second_port =
      st.platform.serial.Open(com, static_cast<int>(common::Val(s.second_baud)), &error);
  r.second_lost = r.second_port == nullptr;
}

// GPS-Source: a GPS on a COM port, from gpsd on this computer, or none.
void GpsSourceMenu(Station& st) {
  // The settings are written after the checks have passed. An early return also skips the last two
  // lines, so a cancelled or refused choice leaves `gps_off` and the open port as they were.
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kGpsSourceMenu);
  if (key == "C") {
    std::string n = MenuKey(st, "GPS on which COMM port? (1,2,3,4) [2]");
    if (n.empty()) n = "2";
    if (n.size() != 1 || n[0] < '1' || n[0] > '4') return;
    const std::string port = "COM" + n + ":";
    // Port numbers are compared rather than texts, and before anything is stored, because the TNC
    // and the GPS cannot share a port by this choice.
    if (On(s.tnc_port_in_use) && PortNumber(s.tnc_port) == PortNumber(port)) {
      ShowTopRightNotice(st, port + " is the TNC port: GPS not changed", 12);
      return;
    }
    float baud = 0;
    const std::string answer = Ask(st, baud, " Enter device baudrate [" + s.second_baud + "]");
    if (!answer.empty()) s.second_baud = answer;
    s.second_port = port;
    s.gps_other_port = kOn;
    s.gps_shares_tnc = 0;
    s.hsp = kOff;
  } else if (key == "G") {
    // The second port if one is set, else COM2 (COM1 when the TNC is on COM2).
    int com = PortNumber(s.second_port);
    const int tnc = On(s.tnc_port_in_use) ? PortNumber(s.tnc_port) : 0;
    // With the TNC on COM2 and the second port also set to COM2, this gives 1; with no second port
    // and no TNC in use it gives 2.
    if (com == 0 || com == tnc) com = tnc == 2 ? 1 : 2;
    if (!UseGpsd(st, com)) return;
  } else if (key == "N") {
    s.gps_other_port = kOff;
    // The port name is dropped only when no other device still needs the port, the same users that
    // ReopenSecondPort tests for.
    if (s.wx_station == 0 && s.df_unit == 0 && !On(s.out_gga)) s.second_port = "NONE";
  } else {
    return;
  }
  s.gps_off = kOff;
  ReopenSecondPort(st);
}

void GpsMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kGpsMenu);
  if (key == "D") {
    s.dgps = Toggle(s.dgps);
  } else if (key == "O") {
    s.gps_off = Toggle(s.gps_off);
  } else if (key == "P") {
    SatelliteView(st, 0);
  } else if (key == "T") {
    RequestTimesync(st);
  } else if (key == "W") {
    SendWaypoints(st);
  } else if (key == "M") {
    GpsModesKey(st, MenuKey(st, kGpsModesMenu));
  } else if (key == "S") {
    GpsSourceMenu(st);
  }
}

void ModesMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kModesMenu);
  if (key == "A") {
    // On only together with "Space".
    s.autospace = On(s.autospace) ? kOff : s.space;
  } else if (key == "N") {
    std::string answer;
    float unused = 0;
    PromptLine(st, answer, unused, "Enter AltNet TO address");
    if (!answer.empty()) s.altnet = answer;
    InitTnc(st, false);
  } else if (key == "D") {
    ShowPromptNoticeAndWait(st, "The DX mode is no longer part of VEXA.");
  } else if (key == "M") {
    // `master_ziplan` has three states: 1 from "M", -1 from "Z" and 0 for neither. Unlike the DF
    // modes, "M" goes from -1 straight to 1, and "Z" from 1 straight to -1.
    s.master_ziplan = s.master_ziplan == 1 ? 0 : 1;
  } else if (key == "O") {
    if (On(s.out_gga)) s.g_all = Toggle(s.g_all);
  } else if (key == "S") {
    s.special = Toggle(s.special);
    // Switching Special on forces `other_bcns` on as well; switching it off leaves that setting
    // on.
    if (On(s.special)) s.other_bcns = kOn;
    InitTnc(st, false);
  } else if (key == "Z") {
    s.master_ziplan = s.master_ziplan == -1 ? 0 : -1;
  }
  ShowModeBox(st);
}

void OtherMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kOtherMenu);
  if (key == "A") {
    Ask(st, s.ground_level, "Enter your average ground level above sea level in Feet");
  } else if (key == "B") {
    s.beeps = Toggle(s.beeps);
  } else if (key == "E") {
    float mode = 0;
    const std::string answer =
        Ask(st, mode,
            "WARNING: this test may crash VEXA!  Screen mode to try (2, 8 or 9, ENTER aborts)");
    // The mode is compared before it is cut to a whole number, so 2.5 is refused. The view is
    // redrawn only when the screen mode was really set.
    if (!answer.empty() && (mode == 2 || mode == 8 || mode == 9)) {
      if (SetScreenMode(st, static_cast<int>(mode))) RedrawView(st);
    }
  } else if (key == "G") {
    // While this is on, EditPositionLine returns at once with an empty answer, so own objects and
    // station edits are not stored.
    st.commands.game_on = !st.commands.game_on;
  } else if (key == "L") {
    s.lock = Toggle(s.lock);
  } else if (key == "R") {
    s.redraw = Toggle(s.redraw);
    if (On(s.redraw)) Ask(st, s.redraw_period, "Enter Re-draw period in seconds");
  } else if (key == "S") {
    s.scrn_savr = Toggle(s.scrn_savr);
  } else if (key == "Z") {
    Ask(st, s.time_zone, "Enter new time zone (-5 = EST)");
  }
}

}  // namespace

void PosRate(Station& st) {
  Settings& s = st.settings;
  // The refresh question is left out when the GPS shares the TNC port without `hsp`; the lower
  // limits below still apply.
  if (!(s.gps_shares_tnc != 0 && !On(s.hsp))) {
    Ask(st, s.dev_refresh,
        "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" + NumText(s.dev_refresh) +
            ") ");
  }
  // The order lets the stricter limit win: a typed 0.5 becomes 1 with a DF unit alone, but 5 when
  // a GPS or weather station is there too.
  if (s.df_unit != 0) s.dev_refresh = std::max(s.dev_refresh, 1.0f);
  if (s.wx_station != 0 || On(s.gps_other_port) || s.gps_shares_tnc != 0 || On(s.klynas))
    s.dev_refresh = std::max(s.dev_refresh, 5.0f);
  const std::string answer = Ask(st, s.dev_xmt_period,
                                 "Enter transmit period for your GPS/WX/DF packet in secs (" +
                                     NumText(s.dev_xmt_period) + ") ");
  s.dev_xmt_period = std::max(s.dev_xmt_period, 10.0f);
  // Restarted after the limit of 10 seconds is applied, so that the schedule starts from the
  // corrected period. A change of the refresh period alone does not restart it.
  if (!answer.empty()) RestartOnPosRate(st);
}

// The chosen key goes back to the caller, with "S" turned into "SAVE": nothing is saved here, the
// caller has to act on it.
std::string SetupMenu(Station& st) {
  std::string key = MenuKey(st, kSetupMenu);
  if (key == "D") {
    DfSetupMenu(st);
  } else if (key == "F") {
    FormatsMenu(st);
  } else if (key == "G") {
    GpsMenu(st);
  } else if (key == "M") {
    ModesMenu(st);
  } else if (key == "O") {
    OtherMenu(st);
  } else if (key == "P") {
    PosRate(st);
  } else if (key == "S") {
    key = "SAVE";
  } else if (key == "T") {
    InitTnc(st, true);
  }
  st.platform.screen.ClearRows(st.core.rows, st.core.rows);
  ShowSettingsLine(st);
  return key;
}

// True comes back only for a display choice under "D" or the change of units under "M"; the other
// entries return false, even those that changed a setting.
bool WxMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kWxMenu);
  if (key == "A") {
    AlarmSettings(st);
  } else if (key == "D") {
    const std::string mode = MenuKey(st, kWxDisplaysMenu);
    // "J" does two things: it flips `just_wx` and is then passed on as the label mode like any
    // other key, so the flag is already new when SetWxLabelMode runs.
    if (mode == "J") s.just_wx = Toggle(s.just_wx);
    SetWxLabelMode(st, mode);
    return !mode.empty();
  } else if (key == "E") {
    ManualWeatherEntry(st);
    // Entry 0 is the own station, whose weather was just typed in.
    ShowStationWeather(st, 0);
  } else if (key == "G") {
    ImportMetar(st);
  } else if (key == "L") {
    s.log_wx = Toggle(s.log_wx);
  } else if (key == "M") {
    s.metric = Toggle(s.metric);
    return true;
  } else if (key == "Q") {
    SendPacket(st, PacketType::kPlain, "?WX?");
  } else if (key == "W") {
    WindFlow(st);
  }
  return false;
}

}  // namespace vexa

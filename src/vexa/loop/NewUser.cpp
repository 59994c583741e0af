// The first-run dialogue and the device period prompts.
#include "vexa/loop/NewUser.h"

#include <algorithm>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/core/TimeStamps.h"
#include "vexa/gps/Gps.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

constexpr const char* kAskGpsd = "GPS from gpsd on this computer (Y/N) [N]";

// Today's path on VHF: one hop of the fill-in digipeaters, then one of the wide ones.
constexpr const char* kNewUserPath = " VIA WIDE1-1,WIDE2-1";

constexpr const char* kDefaultOwnerInfo =
    "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";

// The length test rejects the empty string that Enter gives as well as longer key codes.
bool IsPortKey(const std::string& key) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= '4';
}

// A line prompt whose answer only matters as text.
std::string AskText(Station& st, std::string_view prompt) {
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value, prompt);
  return answer;
}

// The type starts at -1 and stays so for an Ultimeter. A Davis station becomes -4 with a barometer
// and -5 without; the main loop polls these two without waiting for a minimum number of bytes.
void AskWeatherStation(Station& st) {
  Settings& s = st.settings;
  s.wx_station = -1;
  s.second_baud = "2400";
  s.dev_refresh = 15;
  const std::string rain = AskText(st, "RainGuage in 100ths, 10ths, .2mm or none (100,10,.2 or 0)");
  // The .2 mm gauge is stored as 127, and an answer outside the three listed sizes, Enter
  // included, counts as no gauge.
  s.rain_units = rain == "100" ? 100 : rain == "10" ? 10 : rain == ".2" ? 127 : 0;
  if (MenuKey(st, "Davis or Ultimeter [U]") == "D")
    s.wx_station = MenuKey(st, "With Barometer(Y/N) [N]") == "Y" ? -4 : -5;
  // Must follow the assignment of dev_refresh, as the prompt shows the current value, here 15
  // seconds.
  AskPosRate(st);
}

// The device on the second port; a key that names none leaves the port unused.
void AskSecondDevice(Station& st) {
  Settings& s = st.settings;
  // Enter names no device: the question stays (an Enter typed after the port's digit would
  // otherwise leave the port unused without the question being seen).
  std::string key;
  while (key.empty())
    key = MenuKey(st, "Type of device on " + s.second_port + " (Wx, Df, Gps, Loran, OutGGA)");
  // Weather stations skip the baud question below and keep the 2400 set for them.
  if (key == "W") {
    AskWeatherStation(st);
    return;
  }
  if (key == "D") {
    // Any nonzero df_unit marks a DF unit as present. The two known kinds replace -1 with their
    // own number and also change the baud rate that the last question offers.
    s.df_unit = -1;
    s.second_baud = "2400";
    s.dev_refresh = 10;
    s.dev_xmt_period = 20;
    const std::string unit =
        MenuKey(st, "Type of DF unit: Doppler Systems (D), DFjr (J) or other (N) [N]");
    if (unit == "D") {
      s.df_unit = 99;
      s.second_baud = "300";
    } else if (unit == "J") {
      s.df_unit = 98;
      s.second_baud = "4800";
    }
  } else if (key == "G" || key == "L") {
    // Loran is set up exactly like a GPS, except that gpsd is not offered. If gpsd cannot be
    // assigned, the dialogue carries on as for a serial receiver and asks for its baud rate.
    s.gps_other_port = kOn;
    s.dev_xmt_period = 180;
    // A GPS may also come from gpsd on this computer instead of a serial receiver.
    if (key == "G" && MenuKey(st, kAskGpsd) == "Y" && UseGpsd(st, PortNumber(s.second_port)))
      return;
  } else if (key == "O") {
    s.out_gga = kOn;
    s.dev_xmt_period = 20;
  } else {
    // Releases the port again, since the caller stored its name before asking for the device.
    s.second_port = "NONE";
    return;
  }
  // Enter keeps the rate chosen for the device: 300 for the Doppler unit, 4800 for a DFjr or a
  // GPS.
  const std::string baud = AskText(st, " Enter device baudrate [" + s.second_baud + "]");
  if (!baud.empty()) s.second_baud = baud;
}

}  // namespace

// Points a COM port at gpsd and makes it the GPS source. The port is assigned before any setting
// changes, so a failure leaves the settings as they were. The range test comes first and keeps
// numbers outside 1 to 4 away from Assign.
bool UseGpsd(Station& st, int com) {
  Settings& s = st.settings;
  const std::string port = "COM" + std::to_string(com) + ":";
  if (com < 1 || com > 4 || !st.platform.serial.Assign(com, kGpsdSpec)) {
    ShowTopRightNotice(
        st, "gpsd not set: put " + port.substr(0, 4) + "=" + kGpsdSpec + " in PORTS.CFG", 12);
    return false;
  }
  s.second_port = port;
  s.gps_other_port = kOn;
  // The GPS now has a port of its own, so the two settings for one sharing the TNC port are
  // cleared.
  s.gps_shares_tnc = 0;
  s.hsp = kOff;
  ShowTopRightNotice(st, "GPS from gpsd on " + port + " (kept in PORTS.CFG)", 10);
  return true;
}

// COM1 and COM3 traditionally share one interrupt, COM2 and COM4 another, so two ports clash when
// both numbers are odd or both even. COM1 with COM3 conflicts, COM1 with COM2 does not. A number
// of 0 stands for no port and never conflicts.
bool PortsConflict(std::string_view tnc_port, std::string_view second_port) {
  const int a = PortNumber(tnc_port), b = PortNumber(second_port);
  if (a == 0 || b == 0) return false;
  return a == b || (a % 2 == b % 2 && a != b);
}

void AskPosRate(Station& st) {
  Settings& s = st.settings;
  const bool gps_used = On(s.gps_other_port) || s.gps_shares_tnc != 0;
  // A GPS that shares the TNC port without HSP has no refresh period to set, so that question is
  // skipped and only the transmit period is asked.
  if (!(s.gps_shares_tnc != 0 && !On(s.hsp))) {
    std::string answer;
    float period = s.dev_refresh;
    PromptLine(st, answer, period,
               "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" +
                   common::NumText(s.dev_refresh) + ") ");
    // The floors apply in turn, so the higher one wins: a DF unit alone may go down to 1 second,
    // but together with a GPS the least is 5.
    if (s.df_unit != 0) period = std::max(period, 1.0f);
    if (s.wx_station != 0 || gps_used || On(s.klynas)) period = std::max(period, 5.0f);
    s.dev_refresh = period;
  }
  std::string answer;
  float period = s.dev_xmt_period;
  PromptLine(st, answer, period,
             "Enter transmit period for your GPS/WX/DF packet in secs (" +
                 common::NumText(s.dev_xmt_period) + ") ");
  if (!answer.empty()) {
    // The position interval is half the period: an answer of 60 gives 30 seconds.
    s.pos_interval_s = period / 2;
    st.radio.next_pos_time = st.platform.clock.Timer();  // the position is due now
  }
  // The stored period is never below 10 seconds; 4 becomes 10.
  s.dev_xmt_period = std::max(period, 10.0f);
}

void NewUserSetup(Station& st, std::string_view version) {
  Settings& s = st.settings;
  platform::Screen& screen = st.platform.screen;
  common::ShowInFrame(screen, 2, 1, 80, kSuspendedNotice, 14, 14);

  s.owner_info = kDefaultOwnerInfo;
  std::string call = AskText(st, "Enter your radio CALLSIGN");
  // An answer under three characters, Enter included, gives the placeholder call, so the records
  // below have a call to start with.
  if (call.size() < 3) call = "NOCALL";
  const CallKey own_call(call);

  // These defaults must be in place before the device questions, which overwrite second_baud or
  // offer it as the answer for Enter.
  s.tnc_baud = "4800";
  s.second_baud = "4800";
  s.first_port_device = "TNC";
  // A new station gets today's path instead of the old default (a stored configuration keeps
  // its own).
  s.unproto_path = kNewUserPath;

  std::string key = MenuKey(st, "Enter TNC COM port (1,2,3,4 or None) [1]");
  // Without a TNC there is nothing to transmit through, so transmitting is switched off as well.
  if (key == "N") {
    s.tnc_port_in_use = kOff;
    s.tnc_port = "NONE";
    s.xmt = kOff;
  } else {
    // Only COM1 to COM4 exist: any other key takes the default port, as Enter does.
    if (!IsPortKey(key)) key = "1";
    s.tnc_port_in_use = kOn;
    s.tnc_port = "COM" + key + ":";
    const std::string baud = AskText(st, "TNC baud rate [4800]");
    if (!baud.empty()) s.tnc_baud = baud;
    if (MenuKey(st, "Band HF or VHF [VHF]") == "H") {
      s.hf_mode = kOn;
      // The path set above is meant for VHF, so an HF station starts without one.
      s.unproto_path.clear();
    }
    const std::string type =
        MenuKey(st, "Type of TNC (AEA, Dual-pico, KANTRONICS, PacComm or OTHER");
    // Other keys leave tnc_type as it was, and the dual band question below works in the same way.
    if (type == "A") s.tnc_type = -1;
    if (type == "K") s.tnc_type = 3;
    if (type == "D") s.tnc_type = 9;
    const std::string dual = MenuKey(st, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
    if (dual == "K") s.dual_band = 1;
    if (dual == "A") s.dual_band = 2;
  }

  s.time_zone = -5;
  s.pc_clock_utc = kOff;
  if (MenuKey(st, "PC clock in (Z)ulu or (L)ocal? [L]") == "Z") s.pc_clock_utc = kOn;
  {
    std::string answer;
    // Kept: an empty answer reads 0, and 0 is taken as the zone (not the -5 set above).
    float zone = 0;
    PromptLine(st, answer, zone, "Enter Time Zone (-5 if EST, -8 if PST etc)");
    // The limits themselves are refused: -11 or 11 is stored, while 12 or -12 leaves the -5 set
    // above.
    if (zone > -12 && zone < 12) s.time_zone = zone;
  }

  key = MenuKey(st, "Will your other COMM port be used?  Which one? (1,2,3,4 or None) [N]");
  if (!IsPortKey(key)) {
    s.second_port = "NONE";
  } else {
    s.second_port = "COM" + key + ":";
    const bool conflict = PortsConflict(s.tnc_port, s.second_port);
    // On a conflict the device is not asked for, so no GPS, weather or DF setting is switched on
    // for the port.
    if (!conflict) AskSecondDevice(st);
    if (conflict) {
      std::string shown = "X";
      float unused = 0;
      PromptLine(st, shown, unused, "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
    }
    // Worked out after the device question, which may have changed second_port. The warning is
    // given even when the two ports do not conflict.
    const bool high_port = PortNumber(s.tnc_port) > 2 || PortNumber(s.second_port) > 2;
    if (high_port) {
      const int row = st.core.rows - 2;
      screen.ClearRows(row, row);
      screen.PutText(row, 1,
                     "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!",
                     s.text_fg);
    }
    // The beeps and pauses leave the warning on the screen for a while before the setup goes on.
    if (conflict || high_port) {
      Beep(st, 1);
      TncPause(st, 1);
      Beep(st, 1);
      TncPause(st, 3);
    }
  }

  // The stamps must be fresh here, as both own records below are built from them.
  UpdateTimeStamps(st);
  st.core.current_screen = ScreenShown::kMap;
  s.own_line = own_call.str() + " @" + st.core.zulu_stamp + "0000.00N/00000.00W/NewUser-" +
               std::string(version) + "-";
  // The first ten columns of the own line are the call and the blank after it, so both records
  // carry the call in the same columns.
  s.own_status =
      std::string(s.own_line.Mid(1, 10)) + st.core.local_stamp + ">" + st.core.zulu_stamp + "NONE";
  s.map_lat = 0;
  s.map_lon = 0;
  s.map_range = 8192;
  // Comes after own_line and own_status have been filled, so that the records are installed with
  // the new call.
  InstallOwnRecords(st);
  st.core.new_user = true;
  st.core.pending_query = true;
}

}  // namespace vexa

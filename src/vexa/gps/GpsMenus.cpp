// The GPS menus: SETUP-GPS and its GPS MODES, time sync, the NMEA log and the G-ALL switch.
#include <string>

#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/gps/Gps.h"

namespace vexa {
namespace {

// The GPS sends its sentences this often while it shares the TNC port.
constexpr float kSharedXmtPeriodS = 180;
constexpr int kLogFile = 4;

void LogNotice(Station& st, const std::string& text) {
  GpsNotice(st, text, 14);
  Beep(st, 2);
}

}  // namespace

void GpsMenu(Station& st) {
  const std::string key = MenuKey(st, "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints");
  Settings& s = st.settings;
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
    GpsModesMenu(st);
  }
}

void GpsModesMenu(Station& st) {
  SetGpsMode(st, MenuKey(st, "GPS MODES:   BothGGA/RMC, GGA, HSP, Klynas, My$, NMEAlog, RMC, SPM"));
}

void SetGpsMode(Station& st, std::string_view key) {
  Settings& s = st.settings;
  if (key == "B") {
    s.nmea_choice = 0;
  } else if (key == "G") {
    s.nmea_choice = 7;
  } else if (key == "R") {
    s.nmea_choice = -7;
  } else if (key == "S") {
    s.gps_shares_tnc = -1;
    s.gps_off = kOff;
    s.dev_xmt_period = kSharedXmtPeriodS;
  } else if (key == "H") {
    s.gps_shares_tnc = -1;
    s.hsp = kOn;
    s.gps_off = kOff;
    s.dev_xmt_period = kSharedXmtPeriodS;
  } else if (key == "M") {
    s.gps_shares_tnc = s.gps_shares_tnc == 99 ? 0 : 99;
  } else if (key == "K") {
    s.klynas = Toggle(s.klynas);
  } else if (key == "N") {
    ToggleNmeaLog(st);
  }
}

void RequestTimesync(Station& st) {
  st.gps.timesync_requested = true;
  ShowTimesyncNotice(st);
}

void ToggleNmeaLog(Station& st) {
  GpsState& g = st.gps;
  if (g.log_open) {
    CloseNmeaLog(st);
    return;
  }
  // "logs\NMEA" + hhmm + "." + dd, from LocalStamp.
  const std::string& local = st.core.local_stamp;
  const std::string name = "logs\\NMEA" + local.substr(2, 4) + "." + local.substr(0, 2);
  LogNotice(st, "OPENING NMEA FILE: " + name);
  if (!st.files.Open(kLogFile, name, common::FileMode::kOutput)) return;
  g.log_open = true;
  g.log_name = name;
}

void CloseNmeaLog(Station& st) {
  GpsState& g = st.gps;
  if (!g.log_open) return;
  LogNotice(st, "CLOSING FILE " + g.log_name);
  st.files.Close(kLogFile);
  g.log_open = false;
}

void ToggleGAll(Station& st) {
  Settings& s = st.settings;
  if (On(s.out_gga)) s.g_all = Toggle(s.g_all);
}

}  // namespace vexa

// The GPS MODES answers, time sync and the NMEA log.
#include <string>

#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/gps/Gps.h"

namespace vexa {
namespace {

// The GPS sends its sentences this often while it shares the TNC port.
constexpr float kSharedXmtPeriodS = 180;
// WriteLog in ParseNmea.cpp prints to the literal 4, so both numbers must change together.
constexpr int kLogFile = 4;

void LogNotice(Station& st, const std::string& text) {
  ShowTopRightNotice(st, text, 14);
  Beep(st, 2);
}

}  // namespace

void GpsModesKey(Station& st, std::string_view key) {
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
    // Kept: the entry switches the output on and does not toggle; configuration line 15
    // keeps it, and only there can it be switched off.
    s.klynas = kOn;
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
  if (st.commands.nmea_log_open) {
    CloseNmeaLog(st);
    return;
  }
  // "logs\NMEA" + hhmm + "." + dd, from LocalStamp.
  const std::string& local = st.core.local_stamp;
  // A local stamp starting with 141530 gives logs\NMEA1530.14.
  const std::string name = "logs\\NMEA" + local.substr(2, 4) + "." + local.substr(0, 2);
  LogNotice(st, "OPENING NMEA FILE: " + name);
  // After a failed open the mark stays false, so WriteLog prints nothing and the next toggle tries
  // to open again.
  if (!st.files.Open(kLogFile, name, common::FileMode::kOutput)) return;
  st.commands.nmea_log_open = true;
  g.log_name = name;
}

void CloseNmeaLog(Station& st) {
  GpsState& g = st.gps;
  if (!st.commands.nmea_log_open) return;
  LogNotice(st, "CLOSING FILE " + g.log_name);
  st.files.Close(kLogFile);
  st.commands.nmea_log_open = false;
}

}  // namespace vexa

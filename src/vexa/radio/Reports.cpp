// The periodic reports: own status with the TNC beacon text, own position in its three forms
// with the change test, and the own objects on their schedules.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Screens.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

constexpr float kStatusFactor = 2.1f;
constexpr float kPositionFactor = 1.9f;
constexpr float kObjectFactor = 1.7f;
constexpr float kTempSymbolS = 1800;
constexpr float kEarliestObjectS = 600;
// Weather station tags that end the own line of a station reporting its weather.
constexpr std::string_view kWeatherTags = "UII U2k Dvs Max";

bool GpsActive(const Settings& s) {
  return (On(s.gps_other_port) || s.gps_shares_tnc != 0) && !On(s.gps_off);
}

// The speed in columns 42-44 of a "ccc/sss" comment; 0 for PHG and anything else.
float OwnSpeed(const StationLine& own) {
  if (own.At(38) == 'P' || own.At(41) != '/') return 0;
  const std::string_view digits = own.Mid(42, 3);
  if (digits.find('%') != std::string_view::npos) return 0;
  return common::ValSingle(digits);
}

// Whether the own line goes out in the form with its own time stamp.
bool TimeStamped(const Station& st, const StationLine& own) {
  if (OwnSpeed(own) != 0 || GpsActive(st.settings)) return true;
  const std::string_view trimmed = own.Trimmed();
  const std::string_view last3 = trimmed.substr(trimmed.size() >= 3 ? trimmed.size() - 3 : 0);
  // The size test matters: an empty piece would be found at position 0 of the tags and pass as a
  // match.
  if (last3.size() == 3 && kWeatherTags.find(last3) != std::string_view::npos) return true;
  const char symbol = own.At(37);
  return (symbol == '_' || symbol == 'W') && last3 == "ual";
}

// Position, table and symbol, and the comment after its course/speed or PHG.
bool ReportChanged(const StationLine& sent, const StationLine& now) {
  // Columns 38 to 44 are left out, so a new course or speed alone is no change.
  return sent.Mid(19, 19) != now.Mid(19, 19) || sent.Mid(45) != now.Mid(45);
}

}  // namespace

bool Immediate(const Station& st) {
  return st.radio.immediate;
}

void UpdateBeaconText(Station& st) {
  RadioState& r = st.radio;
  const StationLine& own = st.tables.lines[0];
  // The answers are read and dropped; frames the TNC prints between them are kept.
  EnterCommandMode(st, true);
  SendTnc(st, "MYCALL " + std::string(common::TrimRight(OwnCall(st).view())));
  TncPause(st, 0.05f);
  ReadTncReply(st);
  SendTnc(st, "D");
  TncPause(st, 0.05f);
  ReadTncReply(st);
  SendTnc(st, "BT !" + std::string(own.Mid(19, 19)) + "VEXA QRT @" + st.core.zulu_stamp + "\r");
  TncPause(st, 0.1f);
  ReadTncReply(st);
  SendTnc(st, r.unproto_cmd + st.settings.unproto_path + "\r");
  TncPause(st, 0.1f);
  r.tnc_path = st.settings.unproto_path;
  SendTnc(st, "conv");
  TncPause(st, 0.05f);
  // The answers still waiting (to UNPROTO) are not frames: they do not go to the intake.
  SweepTnc(st);
}

void SendStatus(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  const bool immediate = Immediate(st);
  if (!immediate && !(st.platform.clock.Timer() > r.next_status_time)) return;
  const StatusLine& status = st.tables.status[0];
  if (On(s.space) || On(s.grid_in_to)) {
    SendPacket(st, PacketType::kPlain,
               "]" + std::string(1, st.tables.lines[0].At(37)) + "[" + std::string(status.Mid(26)));
  } else if (common::Upper(status.Mid(26, 4)) != "NONE") {
    if (!immediate) UpdateBeaconText(st);
    // The report carries the time it is sent; the stored status (which the configuration file
    // keeps) goes on carrying the time it was entered.
    SendPacket(st, PacketType::kChecked,
               ">" + st.core.zulu_stamp.substr(0, 7) + std::string(status.Mid(26)));
  }
  ScheduleNext(st, s.status_interval_s, kStatusFactor, 1, true, r.next_status_time);
}

void SendPosition(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  const bool immediate = Immediate(st);
  if (!immediate && !(st.platform.clock.Timer() > r.next_pos_time)) return;
  if (s.gps_shares_tnc == 99 || s.master_ziplan == -1) return;
  ChoosePath(st, true);
  StationLine& own = st.tables.lines[0];
  std::string report;
  if (TimeStamped(st, own)) {
    report = std::string(own.Mid(11));
  } else {
    own.Set(11, "@" + st.core.zulu_stamp.substr(0, 7));
    report = "=" + std::string(own.Mid(19));
  }
  if (On(s.grid_in_to) || On(s.space))
    report = "]" + std::string(1, own.At(37)) + "[" + std::string(own.Mid(38));
  if (OnMap(st)) DrawStation(st, 0, false, 1);
  if (own.Mid(19, 4) != "0000") SendPacket(st, PacketType::kChecked, report);
  if (ReportChanged(r.last_position_report, own)) RestartOnOwnChange(st);
  const float now = st.platform.clock.Timer();
  if (r.temp_symbol_time != 0 && std::fabs(now - r.temp_symbol_time) > kTempSymbolS) {
    own.SetChar(37, '/');
    r.temp_symbol_time = 0;
  }
  if (!immediate) ScheduleNext(st, s.pos_interval_s, kPositionFactor, 1, true, r.next_pos_time);
  r.last_position_report = own;
}

void SendObjects(Station& st) {
  RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  // The earliest due time of the objects still ahead, or 600 seconds from now when none is.
  r.earliest_object_time = now + kEarliestObjectS;
  bool found = false;
  StationTables& t = st.tables;
  for (int i = 1; i <= t.count && i < kStationSlots; ++i) {
    if (!IsOwnObject(t.lines[static_cast<size_t>(i)].At(11))) continue;
    SendObject(st, i);
    const float due = t.object_xmt_time[static_cast<size_t>(i)];
    if (due > now && (!found || due < r.earliest_object_time)) {
      r.earliest_object_time = due;
      found = true;
    }
  }
}

void SendObject(Station& st, int index) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  StationTables& t = st.tables;
  if (!On(s.uplnks) || index < 1 || index > t.count || index >= kStationSlots) return;
  const size_t i = static_cast<size_t>(index);
  r.objects_sent = true;
  const float now = st.platform.clock.Timer();
  float& due = t.object_xmt_time[i];
  if (due > now && due < r.earliest_object_time) r.earliest_object_time = due;
  const bool immediate = Immediate(st);
  if (!((On(s.xmt) && now > due) || immediate)) return;
  ChoosePath(st, true);
  if (OnMap(st)) DrawStation(st, index, false, 1);
  // The band factor stretches the pause between frames on HF.
  const float pause = 0.4f * st.core.band_factor;
  for (const float start = st.platform.clock.Timer();
       std::fabs(st.platform.clock.Timer() - start) <= pause;)
    st.platform.clock.Idle();
  const StationLine& line = t.lines[i];
  const char mark = line.At(11) == '_' ? '_' : '*';
  SendPacket(st, PacketType::kChecked,
             std::string(line.Mid(1, 9)) + mark + std::string(line.Mid(12)));
  if (immediate) return;
  float interval = static_cast<float>(t.object_interval[i]);
  ScheduleNext(st, interval, kObjectFactor, 1, true, due);
  t.object_interval[i] = static_cast<int>(interval + 0.5f);  // whole seconds
  r.earliest_object_time = std::min(r.earliest_object_time, due);
}

void SendObjectNow(Station& st, int index) {
  if (!On(st.settings.tnc_port_in_use)) return;
  bool& mark = st.radio.immediate;
  const bool kept = mark;
  mark = true;
  SendObject(st, index);
  mark = kept;
}

}  // namespace vexa

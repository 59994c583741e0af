// ParseNmea: one NMEA sentence, from the own GPS or from a frame heard on the air, turned into
// the station line of its station; the held position that waits for its VTG, and time sync.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/core/Timer.h"
#include "vexa/gps/Gps.h"
#include "vexa/gps/NmeaFields.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/SymbolCodes.h"

namespace vexa {
namespace {

using nmea::FieldReader;

// A GGA or GLL waits this long for its VTG; the main loop applies it after 2.3 seconds.
constexpr float kVtgWaitS = 2.2f;
// The pause after a GGA or GLL, so that its VTG has arrived when the next line is read.
constexpr double kAfterPositionS = 0.2;
constexpr double kFeetPerMetre = 3.2804;
constexpr double kMphPerKnot = 1.151;
constexpr double kKmPerMile = 1.609;
// The own course becomes the vehicle heading above this speed.
constexpr double kHeadingSpeedKn = 2;

constexpr int kColCourse = 38;
constexpr int kColSourceTag = 45;
constexpr int kColFixText = 50;
constexpr int kColAltitude = 63;

// "/A=" and the whole feet in six digits ("-" and five for a height below sea level).
std::string AltitudeText(double value, bool metres) {
  double feet = std::floor(metres ? value * kFeetPerMetre : value);
  feet = std::clamp(feet, -99999.0, 999999.0);
  char buf[16];
  if (feet < 0)
    std::snprintf(buf, sizeof buf, "/A=-%05d", static_cast<int>(-feet));
  else
    std::snprintf(buf, sizeof buf, "/A=%06d", static_cast<int>(feet));
  return buf;
}

// The altitude field and its unit; empty when the field is missing or no number.
std::string ReadAltitude(FieldReader& fields) {
  const std::optional<std::string_view> value = fields.Next();
  if (!value) return {};
  const char first = (*value)[0];
  if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return {};
  const std::optional<std::string_view> unit = fields.Next();
  return AltitudeText(common::Val(*value), unit && (*unit)[0] == 'M');
}

struct Sentence {
  std::string_view text;  // from the "$" on, without a line end
  std::string type;       // "GGA", "RMC", ...
  std::string talker;     // "GP", "LC", ...
  bool own_gps = false;   // offset 0: the own receiver
  int index = -1;         // the station
};

// What one sentence produced.
struct Result {
  bool fix_taken = false;  // GGA, GLL or RMC
  bool cycle_done = false;
  std::optional<nmea::PositionText> position;  // when good
  std::string stamp = "*******/";
  std::string course_speed;
  std::string fix_text;
  std::string altitude;
  const StationLine* speed_line = nullptr;  // the line whose course and speed are shown
};

// The time stamp "@" + day + hhmm + "z"; GPS-Timesync takes the minutes and seconds.
void ReadTime(Station& st, const Sentence& s, FieldReader& fields, Result& r) {
  const std::optional<std::string_view> field = fields.Next();
  if (!field) return;
  const std::optional<std::string> hhmm = nmea::CutTime(*field);
  if (!hhmm) return;
  r.stamp = "@" + st.core.zulu_stamp.substr(0, 2) + *hhmm + "z";
  GpsState& g = st.gps;
  // Only the station's own time may set the clock: a frame of another station came through
  // digipeaters and queues, and is no clock to go by.
  const bool own = s.own_gps || s.index == 0;
  if (!g.timesync_requested || !own || field->size() < 6) return;
  const std::string_view mmss = field->substr(2, 4);
  for (char c : mmss)
    if (c < '0' || c > '9') return;
  const int minute = (mmss[0] - '0') * 10 + (mmss[1] - '0');
  const int second = (mmss[2] - '0') * 10 + (mmss[3] - '0');
  if (minute > 59 || second > 59) return;
  platform::Clock& clock = st.platform.clock;
  platform::DateTime now = clock.Now();
  const int64_t before = platform::Clock::ToMicros(now);
  now.minute = minute;
  now.second = second;
  now.fraction = 0;
  // The PC keeps its own hour, so that a clock on local time stays local; across the full
  // hour the nearer hour is taken (10:59:58 and a GPS at 11:00:01 give 11:00:01, not 10:00:01).
  int64_t after = platform::Clock::ToMicros(now);
  constexpr int64_t kHalfHourUs = 1800LL * 1'000'000;
  constexpr int64_t kHourUs = 3600LL * 1'000'000;
  if (after - before > kHalfHourUs) after -= kHourUs;
  if (before - after > kHalfHourUs) after += kHourUs;
  clock.SetProgramTime(platform::Clock::FromMicros(after));
  g.timesync_requested = false;
  // On the top line, where the waiting notice stood.
  common::ShowInFrame(st.platform.screen, 1, 1, 29, "* PC now locked to GPS mins *",
                      st.settings.text_fg, 14);
  SendCw(st, "OK");
}

// The position of a GGA, GLL or RMC; the own station hears of a bad one.
void ReadPosition(Station& st, const Sentence& s, FieldReader& fields, Result& r,
                  size_t* hemisphere = nullptr) {
  const nmea::PositionFields pos = nmea::ReadPositionFields(fields);
  r.position = pos.text;
  if (hemisphere) *hemisphere = pos.hemisphere_end;
  if (!pos.text && s.own_gps) ShowTopRightNotice(st, "BAD NMEA L/L: " + pos.ReadSoFar(), 11);
}

// Course and speed (three characters each) with the own station's heading and "QRT".
std::string CourseSpeed(Station& st, int index, const std::string& course,
                        const std::string& speed) {
  if (index == 0) {
    if (common::Val(speed) > kHeadingSpeedKn)
      st.commands.vehicle_heading = static_cast<float>(common::Val(course));
    if (On(st.settings.qrt)) return course + "/QRT";
  }
  return course + "/" + speed;
}

void Altitude(Station& st, const Sentence& s, FieldReader& fields) {
  const std::optional<std::string_view> first = fields.Next();
  if (!first) return;
  // "GLB" carries its altitude three characters into the field.
  size_t start = fields.pointer();
  if (s.type == "GLB") start += 3;
  const std::string_view text = fields.sentence();
  if (start >= text.size()) return;
  // The field that starts at `start`, then its unit.
  std::string_view value = text.substr(start);
  value = value.substr(0, value.find_first_of(",*"));
  if (value.empty()) return;
  FieldReader from(text);
  from.MoveTo(start);
  const std::optional<std::string_view> unit = from.Next();
  const char lead = value[0];
  if (!(lead == '-' || lead == '.' || (lead >= '0' && lead <= '9'))) return;
  const std::string alt = AltitudeText(common::Val(value), unit && (*unit)[0] == 'M');
  if (s.index >= 0) st.tables.lines[static_cast<size_t>(s.index)].Set(kColAltitude, alt);
}

void Gga(Station& st, const Sentence& s, FieldReader& fields, Result& r) {
  GpsState& g = st.gps;
  g.sentence_state = -1;
  r.fix_taken = true;
  st.platform.clock.Wait(kAfterPositionS);
  r.course_speed = "GGA/NUL";
  ReadTime(st, s, fields, r);
  size_t h = 0;
  ReadPosition(st, s, fields, r, &h);
  if (!r.position) {
    g.sentence_state = 0;
    r.fix_text = "/Bad Lat/Long";
    return;
  }
  const std::string_view text = fields.sentence();
  r.fix_text = h + 2 < text.size() && text[h + 2] == '1' ? "/good GGA FIX" : "/Last gps fix";
  if (text.size() <= h + 7) {
    // A GGA without the altitude part: the form a TNC's own GPS output takes.
    r.fix_text = "/PACCOMM  3.1";
    return;
  }
  // The field after the next comma from there is the altitude, the one after it its unit.
  FieldReader at(text);
  at.MoveTo(h + 7);
  r.altitude = ReadAltitude(at);
}

void Gll(Station& st, const Sentence& s, FieldReader& fields, Result& r, std::string& tag) {
  GpsState& g = st.gps;
  g.sentence_state = -1;
  r.fix_taken = true;
  st.platform.clock.Wait(kAfterPositionS);
  r.fix_text = "/Last GLL fix";
  if (s.talker == "LC") {
    r.fix_text = "/Last LOR fix";
    tag = "LOR:";
  }
  r.stamp = "@" + st.core.zulu_stamp.substr(0, 7);
  r.course_speed = "GLL/NUL";
  ReadPosition(st, s, fields, r);
  if (!r.position) g.sentence_state = 0;
}

void Vtg(Station& st, const Sentence& s, FieldReader& fields, Result& r) {
  GpsState& g = st.gps;
  r.cycle_done = true;
  const float held = st.core.held_position_time;
  if (held == 0 || g.held_index != s.index ||
      TimerSince(st.platform.clock.Timer(), held) >= kVtgWaitS)
    return;
  const std::optional<std::string_view> course = fields.Read();
  fields.Next();
  fields.Next();
  fields.Next();
  const std::optional<std::string_view> speed = fields.Read();
  const std::string cs =
      !course || !speed ? "VTG/ERR"
                        : CourseSpeed(st, s.index, nmea::CutThree(*course), nmea::CutThree(*speed));
  g.held_line.Set(kColCourse, cs);
  g.held_released = true;
  r.speed_line = &g.held_line;
}

void Rmc(Station& st, const Sentence& s, FieldReader& fields, Result& r) {
  r.cycle_done = true;
  r.fix_taken = true;
  ReadTime(st, s, fields, r);
  const std::optional<std::string_view> status = fields.Next();
  r.fix_text = status && (*status)[0] == 'V' ? "/old RMC fix" : "/good RMC Fix";
  ReadPosition(st, s, fields, r);
  const std::optional<std::string_view> speed = fields.Read();
  const std::optional<std::string_view> course = fields.Read();
  r.course_speed = !speed || !course
                       ? "NUL/NUL"
                       : CourseSpeed(st, s.index, nmea::CutThree(*course), nmea::CutThree(*speed));
}

void Hdm(Station& st, const Sentence& s, FieldReader& fields) {
  // Only the own compass turns the own line: another station's heading is no business of it.
  if (!s.own_gps && s.index != 0) return;
  const std::optional<std::string_view> heading = fields.Read();
  if (!heading) return;
  const std::string three = nmea::CutThree(*heading);
  st.tables.lines[0].Set(kColCourse, three);
  st.commands.vehicle_heading = static_cast<float>(common::Val(three));
}

// Step 5: the station line of a good fix, held (GGA, GLL) or handed on (RMC).
void StoreFix(Station& st, const Sentence& s, const CallKey& key, Result& r, Decoded& out) {
  GpsState& g = st.gps;
  CoreState& c = st.core;
  std::string stamp = r.stamp;
  if (!s.own_gps && stamp[0] == '@') stamp[0] = '/';
  const std::string symbol = SymbolFromStation(st, s.index, st.decode.destination.view());
  StationLine line;
  line.Set(1, key.view());
  line.Set(11, stamp);
  line.Set(19, r.position->view());
  line.SetChar(27, symbol[0]);
  line.SetChar(37, symbol[1]);
  line.Set(kColCourse, r.course_speed);
  line.Set(kColSourceTag, s.own_gps ? "/VEXA" : "/raw*");
  line.Set(kColFixText, r.fix_text);
  if (!r.altitude.empty()) line.Set(kColAltitude, r.altitude);
  out.station = line;

  const float now = st.platform.clock.Timer();
  if (s.type == "RMC") {
    out.position = true;
    r.speed_line = &out.station;
  } else {
    if (c.held_position_time != 0) {
      g.second_line = g.held_line;
      st.tables.gps_second = g.held_index;
    }
    g.held_line = line;
    g.held_index = s.index;
    // TIMER 0 means nothing is held: a fix taken in the first tick after midnight is held
    // at the next tick instead.
    c.held_position_time = now == 0 ? 1 / 18.2f : now;
  }
  if (s.index == 0) {
    // Fixes of other stations neither end the first-run notice nor put off the own GPS.
    c.no_own_position = false;
    c.last_device_read = now;
  }
  // Shown for every station's fix: put together without a heap text.
  std::array<char, 32> notice{};
  const std::string_view parts[] = {"Got good ", s.type, " fix..."};
  size_t n = 0;
  for (std::string_view part : parts) n += part.copy(notice.data() + n, notice.size() - n);
  ShowTopRightNotice(st, std::string_view(notice.data(), n), 10);
}

// Step 9: the own course and speed at row 4.
void ShowOwnSpeed(Station& st, const StationLine& line) {
  const double knots = common::Val(line.Mid(42, 3));
  double speed = std::floor(knots * kMphPerKnot);
  const bool metric = On(st.settings.metric);
  if (metric) speed *= kKmPerMile;
  if (speed <= 0) return;
  const std::string text = std::string(line.Mid(kColCourse, 3)) + " @" + common::PrintedNum(speed) +
                           (metric ? "KPH " : "MPH ");
  common::ShowInFrame(st.platform.screen, 4, 2, static_cast<int>(text.size()), text,
                      st.settings.text_fg, 14);
}

void WriteLog(Station& st, const CallKey& key, std::string_view sentence) {
  if (!st.commands.nmea_log_open) return;
  std::string text(key.view());
  text += sentence;
  st.files.PrintLine(4, text);
}

}  // namespace

bool ParseNmea(Station& st, std::string_view line, int offset, const CallKey& key, Decoded& out) {
  st.errors.marker = "In NMEA";
  GpsState& g = st.gps;
  CoreState& c = st.core;
  const Settings& set = st.settings;
  g.held_released = false;

  Sentence s;
  s.own_gps = offset == 0;
  s.text = offset >= 0 && static_cast<size_t>(offset) < line.size()
               ? line.substr(static_cast<size_t>(offset))
               : std::string_view{};
  while (!s.text.empty() && (s.text.back() == '\r' || s.text.back() == '\n'))
    s.text.remove_suffix(1);
  if (s.text.size() > 1) s.talker = std::string(s.text.substr(1, 2));
  if (s.text.size() > 3) s.type = std::string(s.text.substr(3, 3));

  // 2: the station, current, and its symbol (chosen when the fix is stored). A sentence
  // without a station (a VTG after its held line went) belongs to nobody.
  if (key.IsBlank()) return false;
  s.index = FindStation(st, key);
  if (s.index < 0) {
    s.index = AddStation(st, key);
    MarkAdded(out.tag);
  }
  // 3
  if (out.tag != "LN2:") out.tag = s.type + ":";

  // 4
  FieldReader fields(s.text);
  Result r;
  const float choice = s.own_gps ? set.nmea_choice : 0;
  const bool gga_only = choice == 7;
  const bool rmc_only = choice == -7;
  if (s.type == "RMZ" || s.type == "GLB") {
    Altitude(st, s, fields);
  } else if (s.type == "GGA") {
    if (g.sentence_state == 0 && !rmc_only) Gga(st, s, fields, r);
  } else if (s.type == "GLL") {
    if (g.sentence_state == 0 && !rmc_only) Gll(st, s, fields, r, out.tag);
  } else if (s.type == "VTG") {
    if (g.sentence_state == -1 && !rmc_only) Vtg(st, s, fields, r);
  } else if (s.type == "RMC") {
    if (!gga_only) Rmc(st, s, fields, r);
  } else if (s.type == "HDM") {
    Hdm(st, s, fields);
  }
  if (fields.lost()) st.platform.screen.PutText(1, 56, " Can't find comma ", set.text_fg);
  if (r.cycle_done) c.gps_cycle_done = true;

  // 5
  if (r.fix_taken && r.position) StoreFix(st, s, key, r, out);

  // 6: the shared port goes back to the TNC once the own GPS gave its fix.
  if (On(set.hsp) && set.gps_shares_tnc != 0 && s.own_gps && r.cycle_done) {
    HspSwitch(st, HspSide::kTnc);
    ShowTopRightNotice(st, "Got complete " + s.type + " fix...", 10);
    st.radio.rx_buffer.clear();
  }
  // 7
  if (r.fix_taken || r.cycle_done) WriteLog(st, key, s.text);
  // 8
  if (c.current_screen == ScreenShown::kView)
    common::FrameText(st.platform.screen, c.rows, 1, 80, 3);
  // 9
  if (s.index == 0 && r.cycle_done && r.speed_line) ShowOwnSpeed(st, *r.speed_line);
  st.errors.marker = "Finished NMEA";
  out.index = s.index;
  return r.fix_taken && r.position && s.type == "RMC";
}

void ClearNmeaState(Station& st) {
  st.gps.sentence_state = 0;
}

void ClearNmeaFrameFlags(Station& st) {
  st.gps.held_released = false;
}

void ApplyReleasedPositions(Station& st) {
  GpsState& g = st.gps;
  StationTables& t = st.tables;
  if (t.gps_second >= 0) {
    // The entry is looked up by its call: the table may have moved since the line was held.
    const int index = FindStation(st, CallKey(g.second_line.Mid(1, 9)));
    t.gps_second = -1;
    if (index >= 0) UpdateStation(st, index, g.second_line);
  }
  if (g.held_released) {
    g.held_released = false;
    st.core.held_position_time = 0;
    g.sentence_state = 0;
    const int index = FindStation(st, CallKey(g.held_line.Mid(1, 9)));
    if (index >= 0) UpdateStation(st, index, g.held_line);
  }
}

void ApplyHeldPosition(Station& st) {
  GpsState& g = st.gps;
  st.core.held_position_time = 0;
  g.sentence_state = 0;
  const int index = FindStation(st, CallKey(g.held_line.Mid(1, 9)));
  if (index < 0) return;
  UpdateStation(st, index, g.held_line);
  RefreshLine(st, index, " Pos");
}

void ShowTimesyncNotice(Station& st) {
  if (!st.gps.timesync_requested) return;
  common::ShowInFrame(st.platform.screen, 1, 1, 28, "WAITING FOR NEXT GPS TIME...",
                      st.settings.text_fg, 10);
}

}  // namespace vexa

// DF reports: reading a DF unit and averaging its bearings, the report written into the own
// line, TNC-port DFjr lines, manual bearings, omni reports and power-height-gain entry.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "platform/Serial.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"
#include "vexa/core/Timer.h"
#include "vexa/df/Df.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// Exact degrees per radian: with the rounded 57.3 the arctangent's wrap at 180 degrees no
// longer meets the samples, and a steady 270 would be reported as 269.
using common::kDegPerRad;
// Floor guard: a mean that lands a rounding error below a whole degree is that degree.
constexpr double kFloorGuard = 1e-6;
// A larger backlog is thrown away in blocks of kFlushBlock, oldest first: 300 waiting bytes become
// 220, and reading starts there.
constexpr int kFlushAbove = 254;
constexpr int kFlushBlock = 80;
constexpr int kFewWaiting = 8;
constexpr int kLineMinWaiting = 6;
constexpr double kLineReadS = 2;
constexpr float kStaleBeamS = 7200;
constexpr size_t kLongestLine = 80;
// Doppler Systems and DFjr units send lines; the other unit sends letters.
constexpr float kDopplerSystems = 99;
constexpr float kDfJr = 98;

// The limits keep the field at exactly three characters, which the fixed columns of the report
// depend on.
std::string ThreeDigits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", std::clamp(value, 0, 999));
  return buf;
}

char Digit(int value) {
  return static_cast<char>('0' + std::clamp(value, 0, 9));
}

// One line of a line unit, or nothing while its end has not come.
std::optional<std::string> ReadUnitLine(DfState& df, platform::SerialPort& port) {
  // Characters collect in df.pending, which outlives the call, so a line cut off by the end of the
  // input is completed by a later reading.
  while (port.Waiting() > 0) {
    const std::string c = port.Read(1);
    if (c.empty()) break;
    if (c[0] == '\r' || c[0] == '\n') {
      // After a CR LF pair the second character finds nothing pending and is skipped, so it yields
      // no empty line.
      if (df.pending.empty()) continue;
      std::string line = std::move(df.pending);
      // A moved-from string has no defined content, so it is emptied explicitly.
      df.pending.clear();
      return line;
    }
    // Characters beyond the limit are dropped until the line end comes; the shortened line is
    // still returned.
    if (df.pending.size() < kLongestLine) df.pending += c[0];
  }
  return std::nullopt;
}

// Adds up bearings as unit vectors, because plain averaging fails across north: 350 and 10 would
// give 180, while their vectors add up to north. The angle 90 - bearing makes s the north part and
// c the east part; bearing 0 adds s = 1, c = 0.
struct Sums {
  double s = 0, c = 0;
  int n = 0;
  void Add(double bearing_deg) {
    const double theta = (90 - bearing_deg) / kDegPerRad;
    s += std::sin(theta);
    c += std::cos(theta);
    ++n;
  }
};

// The bearing of a line: the number after its first "%" (the whole line without one). A line
// without a number there is no sample (it would read as north).
std::optional<double> LineBearing(std::string_view line) {
  const size_t percent = line.find('%');
  if (percent != std::string_view::npos) line.remove_prefix(percent + 1);
  const size_t digit = line.find_first_of("0123456789");
  const size_t lead = line.find_first_not_of(" \t");
  // The number must come first after any blanks, apart from a plus sign or a decimal point, so
  // "%-5" and "%x12" are no samples.
  if (digit == std::string_view::npos || lead == std::string_view::npos ||
      (digit != lead && line[lead] != '+' && line[lead] != '.'))
    return std::nullopt;
  const double b = common::Val(line);
  if (b >= 361 || b < 0) return std::nullopt;
  return b;
}

}  // namespace

char RangeDigit(const Station& st) {
  // The lower limit keeps the logarithm finite for a map range of zero.
  const double range = std::max<double>(st.settings.map_range, 1.0 / 64);
  // The small addition keeps an exact power of two from falling one step short through rounding:
  // 64 gives 6.
  const int r = static_cast<int>(std::floor(std::log2(range) + 0.00001));
  // The sign is dropped and the first digit kept, so ranges 4 and 0.25 both give '2', and 1024
  // (10) gives '1'.
  return common::NumDigits(std::abs(r))[0];
}

std::string CallSuffix(const Station& st) {
  const StationLine& own = st.tables.lines[0];
  // The three characters before the dash: in "W1ABC-9" the dash is in column 6, so columns 3 to 5
  // give "ABC".
  for (int col = 5; col <= 7; ++col)
    if (own.At(col) == '-') return std::string(own.Mid(col - 3, 3));
  int blank = 0;
  // Without a dash the first blank ends the call. The search starts at column 4, so three
  // characters come before it.
  for (int col = 4; col <= 10; ++col) {
    if (own.At(col) == ' ') {
      blank = col;
      break;
    }
  }
  if (blank == 0) blank = 10;
  return std::string(own.Mid(std::max(1, blank - 3), 3));
}

bool ReadDFUnit(Station& st, StationLine& work, float since_last_s, platform::SerialPort& port) {
  st.errors.marker = "ReadDF";
  platform::Clock& clock = st.platform.clock;
  const Settings& s = st.settings;
  while (port.Waiting() > kFlushAbove) port.Read(kFlushBlock);
  // With few bytes waiting the unit gets one pause to deliver more; the reading then goes on with
  // whatever is there.
  if (port.Waiting() < kFewWaiting) clock.Wait(1);

  Sums sums;
  double basis = 0;
  const char* tag = "/VORTA DF";
  if (s.df_unit == kDopplerSystems || s.df_unit == kDfJr || s.df_unit == 0) {
    tag = "/DSInc DF";
    const float start = clock.Timer();
    // Both limits are needed: the time limit ends the loop on a unit that keeps sending, the byte
    // count when the input runs low.
    while (TimerSince(clock.Timer(), start) <= kLineReadS && port.Waiting() >= kLineMinWaiting) {
      const std::optional<std::string> line = ReadUnitLine(st.df, port);
      if (!line) break;
      if (const std::optional<double> b = LineBearing(*line)) sums.Add(*b);
    }
    // Each line weighs as much as four letters: 10 lines with a dev_refresh of 10 give 40 / 10 = 4
    // hits.
    basis = 4.0 * sums.n;
  } else {
    for (char c : port.Read(port.Waiting())) {
      const int code = static_cast<unsigned char>(c);
      // The two letter ranges count in opposite directions, in steps of 22.5 degrees: 'D' (68) is
      // 4 steps, 90 degrees, and 'd' (100) is 12 steps, 270 degrees.
      if (code >= 64 && code <= 79)
        sums.Add((code - 64) * 22.5);
      else if (code >= 96 && code <= 111)
        sums.Add((112 - code) * 22.5);
    }
    basis = sums.n;
  }
  const int hits =
      std::min(8, static_cast<int>(std::floor(basis / std::max<float>(s.dev_refresh, 1))));
  // This has to come before the quality, which divides by the square of the count.
  if (sums.n == 0) return false;
  // Samples that cancel out (as many south as north) leave no direction to report.
  if (std::fabs(sums.s) < 1e-9 && std::fabs(sums.c) < 1e-9) return false;
  // The squared length of the mean vector on a scale of 8. Samples that all agree give 8; two
  // samples at right angles give 2 / 4 * 8 = 4.
  const int quality =
      std::min(8, static_cast<int>(std::floor((sums.s * sums.s + sums.c * sums.c) /
                                                  (static_cast<double>(sums.n) * sums.n) * 8 +
                                              kFloorGuard)));
  double bearing = 0;
  if (std::fabs(sums.c) < 1e-12) {
    // All samples due north or due south: the arctangent has no value there, the mean does.
    bearing = sums.s > 0 ? 360 : 180;
  } else {
    // The arctangent covers half a circle, so the sign of the east part picks the half. Equal
    // north and east parts give 90 - 45 = 45; a steady 270 has c below 0 and an arctangent of 0,
    // which gives 270.
    const double d = sums.c > 0 ? 90 : 270;
    bearing = std::floor(d - kDegPerRad * std::atan(sums.s / sums.c) + kFloorGuard);
  }
  MakeDFReport(st, static_cast<float>(bearing), hits, quality, tag, work);
  // A time one second back is already due.
  if (since_last_s > s.dev_xmt_period) st.radio.next_pos_time = clock.Timer() - 1;
  return true;
}

bool MakeDFReport(Station& st, float bearing, int hits, int quality, std::string_view tag,
                  StationLine& record) {
  // The record is changed before it is known whether the report goes into an object, so the old
  // content is kept for putting back.
  const StationLine before = record;
  const char range = RangeDigit(st);
  // The unit's bearing is relative to the vehicle: 350 with a heading of 30 makes 380, reported as
  // 020.
  int b = static_cast<int>(std::floor(bearing + st.commands.vehicle_heading));
  if (b > 360) b -= 360;
  if (b == 0) b = 1;  // 0 is the omni report's
  std::string field = ThreeDigits(b) + "/";
  field += Digit(hits);
  field += range;
  field += Digit(quality);
  record.SetChar(37, '\\');
  // The tag brings its own slash. Bearing 123 with 4 hits, range digit 6 and quality 8 gives
  // "/123/468/DSInc DF".
  record.Set(45, "/" + field + std::string(tag));
  common::ShowInFrame(st.platform.screen, 1, 12, 43, "DF Bearing and Hits-Quality = " + field,
                      st.settings.text_fg, 13);

  // A moving station with its GPS on the TNC port leaves a trail of bearing objects.
  if (st.settings.gps_shares_tnc != 0 && common::Val(record.Mid(42, 3)) != 0) {
    ++st.df.trail_number;
    std::string name = CallSuffix(st) + common::NumDigits(st.df.trail_number);
    // Names fill nine columns: suffix ABC and trail number 12 give "ABC12" and four blanks.
    name.resize(9, ' ');
    StationLine object(name);
    object.Set(10, " *");
    // This copies the position together with the report just written, so it must follow the
    // changes to the record. The 000 in column 42 then replaces the moving station's value in the
    // object.
    object.Set(12, record.Mid(12));
    object.Set(42, "000");
    const int saved = st.core.current_station;
    const int index = AddStation(st, CallKey(name));
    st.tables.lines[static_cast<size_t>(index)] = object;
    st.core.current_station = saved;
    record = before;
    return true;
  }
  return false;
}

bool TncDfJrLine(Station& st, std::string_view line, std::string& tag) {
  if (line.size() >= 12) return false;
  size_t percent = 0;
  if (!line.empty() && line[0] == '%')
    percent = 0;
  else if (line.size() > 1 && line[1] == '%')
    percent = 1;
  else
    return false;
  const std::string_view after = line.substr(percent + 1);
  // In "%123/5" the bearing is the three characters after the percent sign, and the quality is the
  // one at index 4, behind the slash.
  const double read = common::Val(after.substr(0, 3));
  // The unit's line with a bearing no compass has (a damaged "%9d9" reads 9e9): no report.
  if (!(read >= 0 && read <= 360)) return true;
  const float bearing = static_cast<float>(read);
  const int quality = after.size() > 4 ? static_cast<int>(common::Val(after.substr(4, 1))) : 0;
  DecodeState& d = st.decode;
  // True means that the line was recognized, not that a report was made; an unchanged bearing ends
  // here.
  if (bearing == d.dfjr_bearing) return true;
  const float now = st.platform.clock.Timer();
  // A changed bearing brings the next transmission forward at most once per dev_xmt_period; in
  // between, the report is still made below.
  if (TimerSince(now, st.df.tnc_bearing_xmt_time) > st.settings.dev_xmt_period) {
    st.radio.next_pos_time = now;
    st.df.tnc_bearing_xmt_time = now;
  }
  d.dfjr_bearing = bearing;
  d.dfjr_changed_time = now;
  // The report is made on a copy, which goes back into the table whether it holds the new report
  // or its old content.
  StationLine own = st.tables.lines[0];
  if (MakeDFReport(st, bearing, 1, quality, "/DFjr", own)) MarkAdded(tag);
  st.tables.lines[0] = own;
  return true;
}

std::string BearingFromEntry(Station& st, std::string_view typed) {
  double b = common::Val(typed);
  const char last = typed.empty() ? ' ' : typed.back();
  if (last == 'R' || last == 'r') {
    if (st.commands.vehicle_heading == 0) {
      ShowPromptNoticeAndWait(st,
                              "Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!");
      Beep(st, 1);
      // EnterDFBearing takes "000" as no bearing and leaves the record alone.
      return "000";
    }
    b += st.commands.vehicle_heading;
  } else if (last == 'M' || last == 'm') {
    b += st.settings.mag_var;
  }
  // One turn brings the sum back into range: 45R with a heading of 350 is 395 and becomes 35; 3M
  // with a mag_var of -10 is -7 and becomes 353. An exact 360 stays.
  if (b > 360) b -= 360;
  if (b < 0) b += 360;
  return ThreeDigits(static_cast<int>(std::floor(std::clamp(b, 0.0, 999.0))));
}

void EnterDFBearing(Station& st, StationLine& record) {
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value, "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)");
  if (answer.empty()) return;
  if (answer == "0") {
    EnterPowerHeightGain(st, true, record);
    // Blanks the bearing and hits-range-quality columns, 46 to 52, so that no earlier bearing
    // stays beside the omni report.
    record.Set(45, "/       /");
    return;
  }
  const std::string bearing = BearingFromEntry(st, answer);
  if (bearing == "000") return;
  const std::string key = MenuKey(st, "Enter Quality (1 to 8) [8]");
  char quality = '8';
  // An empty key keeps the 8, one digit is taken as typed, and anything else is entered as '?'.
  if (!key.empty()) quality = key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] : '?';
  record.SetChar(37, '\\');
  // The 9 in the hits place sets a manual bearing apart from a unit's report, where ReadDFUnit
  // stops at 8.
  std::string field = "/" + bearing + "/9";
  field += RangeDigit(st);
  field += quality;
  record.Set(45, field + "/DFreport");
  const float now = st.platform.clock.Timer();
  // Zero means that no manual bearing is in force, so a timer that reads exactly 0 is stored as a
  // small value instead.
  st.df.beam_heading_time = now == 0 ? 1 / 18.2f : now;
  RestartOnReading(st, true);
}

void EnterPowerHeightGain(Station& st, bool dfs, StationLine& record) {
  std::string answer;
  int first = 3;
  if (dfs) {
    float signal = 0;
    PromptLine(st, answer, signal, "Enter relative signal strength 0-9 (0 means not heard)");
    first = std::clamp(static_cast<int>(std::floor(signal)), 0, 9);
  } else {
    float watts = 10;
    PromptLine(st, answer, watts, "Enter your transmitter power in watts [10]");
    // The digit is the whole part of the square root: 10 watts give 3, 25 give 5, and 81 or more
    // give 9.
    first = std::clamp(static_cast<int>(std::floor(std::sqrt(std::max(watts, 0.0f)))), 0, 9);
  }
  float feet = 20;
  answer.clear();
  PromptLine(st, answer, feet, "Enter your antenna Height-Above-Average-Terrain in feet [20]");
  // Each doubling from 10 feet adds one: 20 feet give 1, and 100 feet (3.3) give 3. Zero or less
  // is caught first, as it has no logarithm.
  const int height =
      feet > 0 ? std::clamp(static_cast<int>(std::floor(std::log2(feet / 10) + 0.5)), 0, 9) : 0;
  float db = 3;
  answer.clear();
  PromptLine(st, answer, db, "Enter your antenna GAIN in dB [3]");
  const int gain = db < 1 ? 0 : std::min(9, static_cast<int>(db));
  float degrees = 0;
  answer.clear();
  PromptLine(st, answer, degrees,
             "Enter the direction of your best horizon (0=omni, 360=north, etc)");
  // Steps of 45 degrees, rounded: 90 gives 2 and 360 gives 8. The default answers together make
  // "PHG3130".
  int direction = static_cast<int>(std::floor(degrees / 45 + 0.5));
  direction = direction < 1 ? 0 : std::min(direction, 9);

  std::string field = dfs ? "DFS" : "PHG";
  field += Digit(first);
  field += Digit(height);
  field += Digit(gain);
  field += Digit(direction);
  if (record.At(37) == 'l') return;  // an area object's fields describe its shape
  const bool has_extension =
      record.Mid(38, 3) == "PHG" || record.Mid(38, 3) == "DFS" || record.At(41) == '/';
  // The field and its slash fill columns 38 to 45. An existing extension there is overwritten,
  // while other text first moves eight columns on. It is copied into a string of its own because
  // the record changes while it is being written.
  if (!has_extension) {
    const std::string tail(record.Mid(38));
    record.Set(46, tail);
  }
  record.Set(38, field + "/");
}

void CancelStaleBeam(Station& st) {
  DfState& df = st.df;
  if (df.beam_heading_time == 0) return;
  if (TimerSince(st.platform.clock.Timer(), df.beam_heading_time) <= kStaleBeamS) return;
  st.tables.lines[0].Set(38, "Beam heading canceled after 2 hours");
  // Clearing the time makes the notice a single one; the next hour tick returns at the first test.
  df.beam_heading_time = 0;
}

}  // namespace vexa

// The entries of the WX menu: alarm limits, the weather label modes and the
// import of airport reports.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/stations/StationTable.h"
#include "vexa/stations/WindFlow.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/weather/Weather.h"

namespace vexa {
namespace {

constexpr int kAlarmFrame = 11;
// Screen columns counted from 1, one for each entry of the values array in AlarmLine and in the
// same order; a limit added there needs its column here.
constexpr int kAlarmColumns[] = {18, 25, 31, 37, 43};
constexpr char kWholeTail = '%';

std::string AlarmLine(const Station& st) {
  const Settings& s = st.settings;
  std::string line = " WEATHER ALARMS: ";
  const float values[] = {s.hi_temp_alarm, s.lo_temp_alarm, s.rain_alarm, s.wind_alarm,
                          s.alarm_range};
  for (size_t i = 0; i < std::size(values); ++i) {
    // Pads with blanks up to the column, but also cuts: the second value starts at column 25, so
    // the line is trimmed to 24 characters and the first value has 7 to stand in.
    line.resize(static_cast<size_t>(kAlarmColumns[i] - 1), ' ');
    line += common::NumText(values[i]);
  }
  return line;
}

// A METAR temperature of three characters: "M" for minus, whole degrees Fahrenheit.
std::string MetarDegrees(std::string_view text) {
  const size_t m = text.find('M');
  const bool minus = m != std::string_view::npos;
  const double celsius = common::Val(minus ? text.substr(m + 1) : text);
  // The floor is taken before the sign goes back on, so minus values round toward zero: "M03"
  // gives 5.4, then 5, then -5 and "027"; "12" gives 21.6, then 21 and "053".
  double f = std::floor(celsius * 9 / 5);
  if (minus) f = -f;
  return ThreeDigits(f + 32);
}

}  // namespace

void SetWxLabelMode(Station& st, std::string_view mode) {
  // A reference into the settings, so the choice takes effect at once; a mode other than the four
  // leaves the labels as they are.
  float& label = st.settings.wx_display_mode;
  if (mode == "C") {
    label = 0;
  } else if (mode == "W") {
    label = kWxLabelWinds;
  } else if (mode == "T") {
    label = kWxLabelTemperatures;
  } else if (mode == "B") {
    label = kWxLabelPressures;
  }
}

void AlarmSettings(Station& st) {
  Settings& s = st.settings;
  ShowPromptNotice(st, AlarmLine(st), kAlarmFrame);
  const std::string key =
      MenuKey(st, "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn");
  std::string answer;
  if (key == "H") {
    PromptLine(st, answer, s.hi_temp_alarm, "High TEMP limit");
  } else if (key == "L") {
    PromptLine(st, answer, s.lo_temp_alarm, "Low TEMP limit");
  } else if (key == "R") {
    PromptLine(st, answer, s.rain_alarm, "Rain limit in TENTHS");
  } else if (key == "W") {
    PromptLine(st, answer, s.wind_alarm, "Wind alarm threshold");
  } else if (key == "A") {
    PromptLine(st, answer, s.alarm_range, "Range in miles");
  } else if (key == "Z") {
    // The slots themselves stay untouched here. The next local reading with a rain count sees the
    // mark in TotalRain and fills them all with that count, so both totals restart at 0.
    st.weather.last_slot = kRainHistoryEmpty;
  } else {
    // Every key but the six above ends up here, so a new menu entry needs its own branch before
    // this one.
    StationTables& t = st.tables;
    // The alert index is -1 when no alarm stands, so it is checked before it is used on the table.
    if (t.alert >= 0 && t.alert < kStationSlots)
      t.lines[static_cast<size_t>(t.alert)].SetChar(10, ' ');
    t.alert = -1;
  }
  ShowPromptNotice(st, AlarmLine(st), kAlarmFrame);
}

void ImportMetar(Station& st) {
  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused, "Enter filename for METAR text if other than METAR.TXT");
  const std::string name = answer.empty() ? "METAR.TXT" : st.core.prompt_text;
  const std::optional<std::string> text = st.files.ReadWhole(name);
  if (!text) return;
  ShowPromptNotice(st, ApplyMetarText(st, *text), kAlarmFrame);
}

std::string ApplyMetarText(Station& st, std::string_view text) {
  StationTables& t = st.tables;
  // The first record with "W" at position 37, leaving out the own station at 0. It is where the
  // search for each airport begins; with none in the table no line is read and the counts stay 0.
  int first = 0;
  for (int i = 1; i <= t.count && first == 0; ++i)
    if (t.lines[static_cast<size_t>(i)].At(37) == 'W') first = i;
  int metars = 0;
  int tafs = 0;
  while (first > 0 && !text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    std::string line(text.substr(0, end));
    // The line is taken off before any of the skips below, otherwise a skipped line would repeat
    // for ever. A CR LF pair just yields an empty line in between, which is skipped.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    int id_at = 0;
    bool taf = false;
    if (line.starts_with("METAR") || line.starts_with("SPECI")) {
      // Counted from 1, and one past the start of the airport code: in "METAR KATL" the "K" is at
      // 7, so the id becomes "ATL" and a blank.
      id_at = 8;
    } else if (line.starts_with("TAF ")) {
      // Removing " AMD" brings an amended forecast to the same positions as a plain one.
      if (line.substr(3, 5) == " AMD ") line.erase(3, 4);
      id_at = 6;
      taf = true;
    }
    if (id_at == 0 || line.size() < static_cast<size_t>(id_at + 3)) continue;
    const std::string id = common::PadTo(line.substr(static_cast<size_t>(id_at - 1), 4), 4);
    int index = 0;
    for (int i = first; i <= t.count && index == 0; ++i)
      if (t.lines[static_cast<size_t>(i)].Mid(1, 4) == id) index = i;
    if (index == 0) continue;

    const WorkLine report(line);
    StationLine record = t.lines[static_cast<size_t>(index)];
    record.Set(12, report.Mid(id_at + 4, 7));
    std::string wind = "no wind";
    // In "METAR KATL 121752Z 27015KT" the "KT" is at 25: direction "270", 15 knots times 1.1508
    // floored to 17, giving "270/017". "no wind" is just as long, so the later fields keep their
    // places, and having no "/" at position 41 it shows as "No WX reported".
    const int kt = report.Find("KT", 25);
    if (kt > 0 && kt < 31) {
      const double mph = std::floor(common::Val(report.Mid(kt - 2, 2)) * 1.1508);
      wind = std::string(report.Mid(kt - 5, 3)) + "/" + ThreeDigits(mph);
    }
    std::string temperature = "t...d...";
    const int slash = report.Find('/', 31);
    if (slash > 0 && slash < 51) {
      temperature = "t" + MetarDegrees(report.Mid(slash - 3, 3)) + "d" +
                    MetarDegrees(report.Mid(slash + 1, 3));
    }
    std::string pressure;
    const int slp = report.Find(" SLP", 50);
    if (slp > 0) {
      const std::string_view digits = report.Mid(slp + 4, 3);
      pressure = (!digits.empty() && digits[0] >= '5' ? "b9" : "b0") + std::string(digits);
    }
    // Blanking starts after position 37, so the "W" that the search above looks for survives the
    // import.
    record.Blank(38);
    record.Set(38, wind + temperature + pressure + "/" + line.substr(0, 5));
    record.SetChar(10, kWholeTail);
    st.core.current_station = index;
    UpdateStation(st, index, record);

    // The report after the wind group becomes the station's status text.
    const CallKey key(record.Mid(1, 9));
    int status = FindStatus(st, key);
    if (status < 0) status = AddStatus(st, key);
    // Without a usable wind group the text starts right behind the seven-character time stamp, at
    // 19 for a METAR.
    const int after = kt > 0 && kt < 31 ? kt + 2 : id_at + 11;
    t.status[static_cast<size_t>(status)].Blank(18);
    t.status[static_cast<size_t>(status)].Set(18, report.Mid(after, 62));
    // Counts reports, not stations: a METAR and a TAF for one airport add two, and the later line
    // replaces the weather of the earlier.
    ++(taf ? tafs : metars);
  }
  return "Updated" + common::NumText(metars + tafs) + " stations on P-List with" +
         common::NumText(metars) + " METARs and" + common::NumText(tafs) + " TAFs.";
}

}  // namespace vexa

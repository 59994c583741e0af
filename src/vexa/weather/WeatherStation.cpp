// The weather of stations: the home weather station read from the second port, raw and
// positionless weather received from others, the manual entry, and one station's weather in
// the title area.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/Serial.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/OwnStatus.h"
#include "vexa/stations/StationTable.h"
#include "vexa/weather/Weather.h"

namespace vexa {
namespace {

constexpr float kDavisWithBarometer = -4;
constexpr float kDavisWithoutBarometer = -5;

// A station line is cut here: no accepted line is longer.
constexpr size_t kLongestLine = 255;
// The accepted reading lengths (an Ultimeter line keeps the line feed of the line before).
constexpr size_t kAccepted[] = {15, 43, 47, 51};
// A station pushes a line every second or two: the last line is waited for that long.
constexpr float kLineWaitS = 2.5f;
constexpr float kDavisWaitS = 0.2f;
constexpr int kDavisSearchBytes = 1000;
constexpr int kDavisBlock = 15;
constexpr char kDavisStart = 1;

// The report from this character on is the weather that changes (temperature and later).
constexpr size_t kChangedFrom = 13;

// The title area of the top line.
constexpr int kTitleRow = 1;
constexpr int kTitleCol = 12;
constexpr int kTitleWidth = 43;
constexpr int kGettingFrame = 13;
constexpr int kWeatherFrame = 9;

constexpr char kWholeTail = '%';

void ShowTitle(Station& st, std::string_view text, int frame) {
  common::ShowInFrame(st.platform.screen, kTitleRow, kTitleCol, kTitleWidth, text,
                      st.settings.text_fg, frame);
}

// The newest complete line the station pushed: every line waiting is read, the last one
// complete is kept (the line feed before it stays at its start) and a part line is kept for
// the next reading. When no line is complete yet, one is waited for.
std::string ReadUltimeter(Station& st, platform::SerialPort& port) {
  std::string& pending = st.weather.pending_line;
  platform::Clock& clock = st.platform.clock;
  std::string newest;
  bool complete = false;
  auto drain = [&]() {
    while (port.Waiting() > 0) {
      const std::string c = port.Read(1);
      if (c.empty()) break;
      if (c[0] == '\r') {
        newest = std::move(pending);
        pending.clear();
        complete = true;
      } else if (pending.size() < kLongestLine) {
        pending += c[0];
      }
    }
  };
  drain();
  const float start = clock.Timer();
  while (!complete && std::fabs(clock.Timer() - start) <= kLineWaitS) {
    clock.Idle();
    drain();
  }
  return complete ? newest : std::string();
}

std::string ReadDavis(Station& st, platform::SerialPort& port) {
  platform::Clock& clock = st.platform.clock;
  if (const int waiting = port.Waiting(); waiting > 0) port.Read(waiting);
  port.Write(std::string("LOOP") + '\xff' + '\xff' + '\r');
  clock.Wait(kDavisWaitS);
  auto next_byte = [&]() -> std::optional<char> {
    const float start = clock.Timer();
    while (port.Waiting() == 0) {
      if (std::fabs(clock.Timer() - start) > kLineWaitS) return std::nullopt;
      clock.Idle();
    }
    const std::string c = port.Read(1);
    if (c.empty()) return std::nullopt;
    return c[0];
  };
  for (int i = 0; i < kDavisSearchBytes; ++i) {
    const std::optional<char> c = next_byte();
    if (!c) return {};
    if (*c != kDavisStart) continue;
    std::string block;
    while (block.size() < kDavisBlock) {
      const std::optional<char> b = next_byte();
      if (!b) return {};
      block += *b;
    }
    return block;
  }
  return {};
}

// The report written into a record from position 37, the rest of the record blank.
void PutReport(StationLine& line, std::string_view report) {
  line.Blank(37);
  line.Set(37, report);
}

std::string Stamp(const Station& st) {
  return std::string(std::string_view(st.core.zulu_stamp).substr(0, 7));
}

std::string Digits(const std::string& answer, int width) {
  std::string s = answer;
  if (s.size() < static_cast<size_t>(width)) s = std::string(width - s.size(), '0') + s;
  return s;
}

}  // namespace

void ReadWeatherStation(Station& st, platform::SerialPort& port, StationLine& line) {
  ShowTitle(st, "    Getting WX station data", kGettingFrame);
  const bool davis = st.settings.wx_station == kDavisWithBarometer ||
                     st.settings.wx_station == kDavisWithoutBarometer;
  const std::string reading = davis ? ReadDavis(st, port) : ReadUltimeter(st, port);
  bool accepted = false;
  for (size_t n : kAccepted) accepted = accepted || reading.size() == n;
  if (!accepted) {
    if (!reading.empty()) ShowTitle(st, reading, kGettingFrame);
    return;
  }
  const std::string report = ParseWeather(st, reading, true);
  line.SetChar(10, kWholeTail);
  line.Set(12, Stamp(st));
  PutReport(line, report);

  // A change of the weather, or a wind above its alarm, goes out at once.
  WeatherState& w = st.weather;
  const bool changed = report.size() <= kChangedFrom || w.last_report.size() <= kChangedFrom ||
                       report.substr(kChangedFrom) != w.last_report.substr(kChangedFrom);
  const float now = st.platform.clock.Timer();
  if ((changed || w.sustained_mph > st.settings.wind_alarm) &&
      st.radio.next_pos_time - now > st.settings.dev_xmt_period / 2) {
    RestartOnReading(st, false);
  }
  w.last_report = report;
}

void DecodeRawWeather(Station& st, int code, Decoded& found) {
  DecodeState& d = st.decode;
  const WorkLine& line = d.line;
  const int index = found.index;
  if (index < 0) return;
  const std::string_view text = code == kRawPacket ? line.Mid(d.colon + 3) : line.Mid(d.colon);
  const std::string report = ParseWeather(st, text, false, code);
  if (report.empty()) return;
  StationLine& out = found.station;
  out = st.tables.lines[static_cast<size_t>(index)];
  out.SetChar(10, kWholeTail);
  out.Set(11, "@" + Stamp(st));
  PutReport(out, report);
  found.SetTag("WX:");
  found.position = true;
}

void DecodePositionlessWeather(Station& st, Decoded& found) {
  DecodeState& d = st.decode;
  const WorkLine& line = d.line;
  const int index = found.index;
  if (index <= 0) return;
  const int c = d.colon;
  StationLine record = st.tables.lines[static_cast<size_t>(index)];
  StationLine& out = found.station;
  out = record.Mid(1, 36);
  out.Set(37, "_");
  out.Set(38, line.Mid(c + 11, 3));  // the direction after "c"
  out.Set(41, "/");
  out.Set(42, line.Mid(c + 15));    // the speed after "s" and everything after it
  out.Set(12, line.Mid(c + 4, 6));  // day, hour and minute
  out.SetChar(10, kWholeTail);
  found.SetTag("WX:");
  found.position = true;
}

void ManualWeatherEntry(Station& st) {
  const bool metric = On(st.settings.metric);
  auto ask = [&st](std::string_view prompt, float& value) {
    std::string answer;
    PromptLine(st, answer, value, prompt);
    return answer;
  };
  float direction = 0, speed = 0, gust = 0, temperature = 0, dew = 0, rain = 0, pressure = 0;
  ask("Enter Wind direction", direction);
  if (direction > 360) direction = 0;
  ask("Enter sustained Wind speed", speed);
  ask("Enter GUST Wind speed in last 5 mins", gust);
  if (metric) {
    speed /= 1.61f;
    gust /= 1.61f;
  }
  ask("Enter Temperature", temperature);
  if (metric) temperature = std::floor(temperature * 1.8f + 32.5f);
  const std::string dew_answer = ask("Enter DewPoint", dew);
  if (metric) dew = std::floor(dew * 1.8f + 32.5f);
  const std::string rain_answer =
      ask("Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)", rain);
  ask("Barometric Pressure in tenths of Millibars ", pressure);

  std::string fields;
  if (!dew_answer.empty() && dew < temperature) fields += "d" + ThreeDigits(dew);
  if (!rain_answer.empty()) {
    const bool snow = rain_answer.back() == 'S';
    const std::string number = snow ? rain_answer.substr(0, rain_answer.size() - 1) : rain_answer;
    fields += (snow ? "s" : "r") + Digits(number, 3);
  }
  if (pressure > 9000) fields += "b" + Digits(std::to_string(static_cast<long>(pressure)), 5);

  StationLine line = st.tables.lines[0];
  line.Set(11, "@" + Stamp(st));
  line.Blank(37);
  line.Set(37, "_" + ThreeDigits(direction) + "/" + ThreeDigits(speed) + "g" + ThreeDigits(gust) +
                   "t" + ThreeDigits(temperature));
  line.Set(53, fields + "/dos Manual   ");
  line.SetChar(10, kWholeTail);
  st.core.current_station = 0;
  UpdateStation(st, 0, line);

  std::string conditions;
  float unused = 0;
  PromptLine(st, conditions, unused, "Enter any other WX conditions: ");
  if (!conditions.empty()) SetOwnStatus(st, st.core.prompt_text);

  RestartOnManualWeather(st);
  // The weather symbol stands for a while; the position report puts "/" back later.
  st.radio.temp_symbol_time = st.platform.clock.Timer();
}

std::string StationWeatherText(const Station& st, const StationLine& line) {
  if (line.At(41) != '/') return "No WX reported";
  const bool metric = On(st.settings.metric);
  std::string text(line.Mid(38, 3));
  text += ':';
  if (metric) {
    text += ThreeDigits(std::floor(common::Val(line.Mid(42, 3)) * 1.61 + 0.5));
  } else {
    text += line.Mid(42, 3);
  }
  if (line.At(45) == 'g') text += line.Mid(45, 4);
  text += metric ? "kph " : "mph ";
  const std::string_view report = line.Mid(45);
  const size_t t = report.find('t');
  if (t != std::string_view::npos && t + 4 <= report.size()) {
    const std::string_view degrees = report.substr(t + 1, 3);
    if (metric) {
      text += std::to_string(static_cast<long>(std::floor(common::Val(degrees) * 0.555 - 17.26)));
      text += '\xf8';
      text += "C  ";
    } else {
      text += degrees;
      text += '\xf8';
      text += "F ";
    }
  }
  // A field is its letter and three digits (or "-" and two); "dU2k" and "r..." are none.
  auto field = [&report](char name) -> std::string_view {
    for (size_t i = 0; i + 3 < report.size(); ++i) {
      if (report[i] != name) continue;
      const std::string_view v = report.substr(i + 1, 3);
      const bool number = (v[0] == '-' || (v[0] >= '0' && v[0] <= '9')) && v[1] >= '0' &&
                          v[1] <= '9' && v[2] >= '0' && v[2] <= '9';
      if (number) return v;
    }
    return {};
  };
  if (const std::string_view dew = field('d'); !dew.empty()) {
    text += "Dew" + std::string(dew) + '\xf8' + " ";
  }
  if (const std::string_view rain = field('r'); !rain.empty()) {
    text +=
        rain == "000" ? std::string("R0 ") : "R" + common::NumDigits(common::Val(rain) / 100) + " ";
  }
  const size_t b = report.find('b');
  if (b != std::string_view::npos && b + 6 <= report.size()) {
    const double tenths = common::Val(report.substr(b + 1, 5));
    if (tenths > 0) text += common::NumDigits(tenths / 10) + "mb";
  }
  return std::string(common::TrimRight(text));
}

void ShowStationWeather(Station& st, int index) {
  if (index < 0 || index > st.tables.count) return;
  ShowStationWeather(st, index, st.tables.lines[static_cast<size_t>(index)]);
}

void ShowStationWeather(Station& st, int index, const StationLine& line) {
  if (index < 0 || index > st.tables.count) return;
  st.tables.wx_display = index;
  ShowTitle(st, std::string(common::TrimRight(line.Mid(1, 9))) + " " + StationWeatherText(st, line),
            kWeatherFrame);
}

}  // namespace vexa

// The weather report text: the Davis and Ultimeter readings at their fixed positions, wind and
// gust smoothing, the rain totals of the last hour and day, and the report field by field.
#include <cmath>
#include <optional>
#include <string>

#include "vexa/Station.h"
#include "vexa/weather/Weather.h"

namespace vexa {
namespace {

using Value = std::optional<double>;

// Davis station kinds; the Ultimeter is -1.
constexpr float kDavisWithBarometer = -4;
constexpr float kDavisWithoutBarometer = -5;

constexpr int kBlockLength = 15;  // a Davis block or an Ultimeter II line (with its line feed)
constexpr int kShortestU2k = 43;
constexpr int kLongestU2k = 55;

// A temperature above this is a negative reading of a 16-bit counter.
constexpr double kNegativeAbove = 3200;
constexpr double kNegativeOffset = 6553;
// A rain count that rose more than this (hundredths) since the last reading is a bad one.
constexpr int kRainJump = 10;

double Round(double v) {
  return std::floor(v + 0.5);
}

// Hexadecimal digits at `pos` (1-based); nothing when one of them is missing or no digit (the
// stations send "-" for a sensor they do not have).
Value Hex(std::string_view text, int pos, int count) {
  if (pos < 1 || static_cast<size_t>(pos - 1 + count) > text.size()) return std::nullopt;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[static_cast<size_t>(pos - 1 + i)];
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

int Byte(std::string_view text, int pos) {
  return static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)]);
}
int Word(std::string_view text, int pos) {
  return Byte(text, pos) + 256 * Byte(text, pos + 1);
}

// One reading at the station's fixed positions.
struct Reading {
  Value direction, speed, gust, temperature, rain, pressure, humidity, midnight_rain;
  std::string tag;
  bool ultimeter = false;
};

Reading ReadDavis(const Station& st, std::string_view t) {
  Reading r;
  r.tag = "Dvs";
  r.temperature = Round(Word(t, 3) / 10.0);
  r.speed = Byte(t, 5);
  r.direction = Word(t, 6);
  if (st.settings.wx_station == kDavisWithBarometer) {
    const double inches = Round(Word(t, 8) / 2.954);
    r.pressure = Round(inches * (1 + st.settings.ground_level * 0.00004017));
  }
  if (Byte(t, 11) < 101) r.humidity = Byte(t, 11);
  r.rain = Word(t, 12);
  return r;
}

Reading ReadUltimeterII(std::string_view t) {
  Reading r;
  r.tag = "UII";
  r.ultimeter = true;
  if (const Value d = Hex(t, 3, 1)) r.direction = *d * 22.5;
  r.speed = Hex(t, 4, 2);
  if (r.speed && t[1] == '#') r.speed = std::floor(*r.speed / 1.6);
  if (const Value v = Hex(t, 6, 2)) r.temperature = *v - 56;
  r.rain = Hex(t, 12, 4);
  return r;
}

Reading ReadUltimeter2000(std::string_view t, int code) {
  Reading r;
  r.tag = "U2k";
  r.ultimeter = true;
  if (const Value v = Hex(t, 4, 4)) r.speed = Round(*v / 16);
  if (const Value v = Hex(t, 10, 2)) r.direction = *v * 1.40625;
  if (const Value v = Hex(t, 12, 4)) r.temperature = Round(*v / 10);
  r.rain = Hex(t, 16, 4);
  r.pressure = Hex(t, 20, 4);
  if (const Value v = Hex(t, code == kRawPacket ? 36 : 28, 4)) r.humidity = Round(*v / 10);
  if (code == kRawPacket) {
    r.tag = "Upkm";
    r.midnight_rain = Hex(t, 48, 4);
    r.gust = r.speed;
    r.speed = std::nullopt;
    if (const Value v = Hex(t, 52, 4)) r.speed = Round(*v / 16);
  }
  return r;
}

// Gust and sustained wind of the own station.
void SmoothWind(WeatherState& w, Reading& r) {
  if (!r.speed) return;
  const double speed = *r.speed;
  w.gust_mph = 0.9 * w.gust_mph + 0.1 * speed;
  // A speed of 1.6 times the gust or more is a spike and does not raise it.
  if (speed > w.gust_mph && speed < 1.6 * w.gust_mph) w.gust_mph = speed;
  w.sustained_mph = 0.6 * w.sustained_mph + 0.4 * speed;
  r.speed = w.sustained_mph;
  r.gust = w.gust_mph;
}

struct RainTotals {
  Value hour, day;
  bool bad = false;
};

// The totals of the last hour and day from the 10-minute and hour slots.
RainTotals TotalRain(Station& st, int count) {
  WeatherState& w = st.weather;
  const std::string time = st.platform.clock.TimeText();  // "hh:mm:ss"
  const int m = time.size() > 3 ? time[3] - '0' : 0;
  const int h = (time[0] - '0') * 10 + (time[1] - '0');
  RainTotals totals;
  if (count == 0 || w.last_slot == kRainHistoryEmpty) {
    w.rain_slots.fill(count);
    w.rain_hours.fill(count);
    w.last_slot = m;
    w.last_hour = h;
    // A history started anew has no previous reading to jump from.
    w.previous_rain = count;
  }
  if (count - w.previous_rain > kRainJump) {
    totals.bad = true;
  } else if (count >= w.rain_slots[static_cast<size_t>(m)]) {
    totals.hour = count - w.rain_slots[static_cast<size_t>(m)];
    totals.day = count - w.rain_hours[static_cast<size_t>(h)];
    if (m != w.last_slot) {
      w.rain_slots[static_cast<size_t>(w.last_slot)] = count;
      w.last_slot = m;
    }
    if (h != w.last_hour) {
      w.rain_hours[static_cast<size_t>(w.last_hour)] = count;
      w.last_hour = h;
    }
  }
  // A rejected reading still becomes the previous one: a gauge that really jumped is not
  // refused for ever.
  w.previous_rain = count;
  return totals;
}

std::string Field(char name, const Value& v) {
  return std::string(1, name) + (v ? ThreeDigits(*v) : std::string("..."));
}

std::string FourDigits(int v) {
  std::string s = std::to_string(v % 10000);
  return std::string(4 - s.size(), '0') + s;
}

}  // namespace

std::string ThreeDigits(double value) {
  const long v = static_cast<long>(Round(value));
  if (v < 0) {
    const long m = std::min(-v, 99L);
    return std::string("-") + (m < 10 ? "0" : "") + std::to_string(m);
  }
  const std::string s = std::to_string(std::min(v, 999L));
  return std::string(3 - s.size(), '0') + s;
}

std::string DumpRainSection(const Station& st) {
  const WeatherState& w = st.weather;
  const int slots = static_cast<int>(w.rain_slots.size());
  const int count = slots + static_cast<int>(w.rain_hours.size()) - 1;
  std::string out = "RAIN " + std::to_string(count) + '\n';
  for (int i = 0; i <= count; ++i) {
    const int v = i < slots ? w.rain_slots[static_cast<size_t>(i)]
                            : w.rain_hours[static_cast<size_t>(i - slots)];
    out += std::to_string(i) + ' ' + std::to_string(v) + '\n';
  }
  return out;
}

std::string ParseWeather(Station& st, std::string_view text, bool local, int code) {
  const int length = static_cast<int>(text.size());
  const bool davis = local && (st.settings.wx_station == kDavisWithBarometer ||
                               st.settings.wx_station == kDavisWithoutBarometer);
  Reading r;
  if (length == kBlockLength) {
    r = davis ? ReadDavis(st, text) : ReadUltimeterII(text);
  } else if (length >= kShortestU2k && length <= kLongestU2k) {
    r = ReadUltimeter2000(text, local ? 0 : code);
  } else {
    return {};
  }
  if (r.temperature && *r.temperature > kNegativeAbove) *r.temperature -= kNegativeOffset;

  std::string rain_field, day_field;
  if (local) {
    SmoothWind(st.weather, r);
    const float gauge = st.settings.rain_units;
    RainTotals totals;
    if (gauge != 0 && r.rain) {
      const int count = static_cast<int>(std::floor(*r.rain * 100 / gauge));
      totals = TotalRain(st, count);
      if (totals.bad) return std::string(kBadReading);
    }
    rain_field = Field('r', totals.hour);
    day_field = Field('p', totals.day);
  } else {
    // Received data carry the station's raw rain counter.
    const bool counted = r.rain && (r.tag != "UII" || *r.rain != 0);
    const std::string counter = counted ? "#" + FourDigits(static_cast<int>(*r.rain)) : "...";
    if (r.tag == "UII") {
      rain_field = "r" + counter;
    } else if (r.tag == "Upkm") {
      rain_field = "P" + (r.midnight_rain ? ThreeDigits(*r.midnight_rain) : std::string("..."));
    }
    day_field = "p" + counter;
    if (r.tag != "Upkm") r.tag += "r";
  }

  Value direction = r.direction;
  if (direction && Round(*direction) == 0) direction = 360;
  std::string report = "_";
  report += direction ? ThreeDigits(*direction) : "...";
  report += '/';
  report += r.speed ? ThreeDigits(*r.speed) : "...";
  report += Field('g', r.gust);
  report += Field('t', r.temperature);
  report += rain_field;
  report += day_field;
  report += "....";
  if (r.humidity && *r.humidity <= 100) {
    const int h = static_cast<int>(*r.humidity) % 100;  // 100 % is written 00
    report += 'h';
    report += std::string(h < 10 ? "0" : "") + std::to_string(h);
  }
  if (r.pressure && *r.pressure > 0) {
    const std::string b = std::to_string(static_cast<long>(*r.pressure));
    report += 'b';
    report += std::string(b.size() < 5 ? 5 - b.size() : 0, ' ') + b;
  }
  report += 'd';
  report += r.tag;
  return report;
}

}  // namespace vexa

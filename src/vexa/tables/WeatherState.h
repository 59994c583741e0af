// State of the home weather station between readings: wind and gust smoothing, the rain
// history of the last hour (six 10-minute slots) and the last day (one slot an hour), the last
// report and the line being read from the port.
#pragma once

#include <array>
#include <string>

namespace vexa {

// The 10-minute slot number that marks the rain history as empty.
inline constexpr int kRainHistoryEmpty = 9;

struct WeatherState {
  double sustained_mph = 0;  // the smoothed wind speed written in the report
  double gust_mph = 0;
  int previous_rain = 0;  // the rain count of the previous reading
  std::array<int, 6> rain_slots{};
  int last_slot = kRainHistoryEmpty;
  std::array<int, 25> rain_hours{};
  int last_hour = 0;
  std::string last_report;   // the own report last made, for the early transmission
  std::string pending_line;  // characters of a station line whose CR has not come yet
};

}  // namespace vexa

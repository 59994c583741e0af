// How a weather station looks on the map: the alarm colour of a reading at its limit, and the
// label of the weather label modes.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

// The first `what` in `line` from column `from`; 0 when none.
int FindFrom(const StationLine& line, std::string_view what, int from) {
  const std::string_view rest = line.Mid(from);
  const size_t at = rest.find(what);
  return at == std::string_view::npos ? 0 : from + static_cast<int>(at);
}
int FindEither(const StationLine& line, char a, char b, int from) {
  for (int col = from; col <= StationLine::kWidth; ++col)
    if (line.At(col) == a || line.At(col) == b) return col;
  return 0;
}

bool HasDigit(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

bool WeatherAlarm(const Station& st, const StationLine& line) {
  const Settings& s = st.settings;
  const PositionReading pos = ReadPosition(line);
  const double range = s.alarm_range / 60.0;
  if (std::fabs(pos.lat - s.map_lat) >= range || std::fabs(pos.lon - s.map_lon) >= range)
    return false;
  // Unknown values ("...") never count as a reading at a limit.
  const int t = FindEither(line, 't', 'T', 45);
  if (t >= 46 && t <= 52 && HasDigit(line.Mid(t + 1, 3))) {
    const double temperature = common::Val(line.Mid(t + 1, 3));
    if (temperature >= s.hi_temp_alarm || temperature < s.lo_temp_alarm) return true;
  }
  if (line.At(41) == '/' && HasDigit(line.Mid(42, 3)) &&
      common::Val(line.Mid(42, 3)) >= s.wind_alarm)
    return true;
  const int r = FindEither(line, 'r', 'R', 49);
  return r >= 50 && r <= 61 && HasDigit(line.Mid(r + 1, 2)) &&
         common::Val(line.Mid(r + 1, 2)) >= s.rain_alarm;
}

std::string WeatherLabel(const Station& st, const StationLine& line) {
  const float mode = st.settings.wx_display_mode;
  if (mode != kWxLabelWinds && mode != kWxLabelTemperatures && mode != kWxLabelPressures) return {};
  std::string label(line.Mid(14, 5));
  label += ' ';
  if (mode == kWxLabelWinds) {
    if (line.At(41) == '/') label += line.Mid(42, 3);
    if (line.At(45) == 'g') label += line.Mid(45, 4);
  } else if (mode == kWxLabelTemperatures) {
    const int t = FindFrom(line, "t", 45);
    if (t > 0) label += std::string(line.Mid(t + 1, 3)) + "F";
  } else {
    const int b = FindFrom(line, "b", 45);
    if (b > 0) label += common::TrimRight(line.Mid(b + 1, 5));
  }
  return std::string(common::TrimRight(label));
}

}  // namespace vexa

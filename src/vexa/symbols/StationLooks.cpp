// What a station looks like before it is drawn: its course and speed, its age, whether the
// selection lets it through.
#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

// The filter words and the symbol characters they let through.
constexpr std::string_view kDigiSymbols = "#&I";
constexpr std::string_view kWeatherSymbols = "$(*:<@BDEFGHIJTW_egptw{";
constexpr std::string_view kPrimaryMobiles = "'<=>0COPRSUXY[^abefgjkpsuv";
constexpr std::string_view kOtherMobiles = "0>AS^nsuv";

bool In(std::string_view set, char c) {
  return set.find(c) != std::string_view::npos;
}

bool Weather(char table, char symbol) {
  return In(kWeatherSymbols, symbol) && !(table == '/' && symbol == 'I');
}
bool Mobile(char table, char symbol) {
  return table == '/' ? In(kPrimaryMobiles, symbol) : In(kOtherMobiles, symbol);
}

// Hours since the start of the month.
double MonthHours(double day, double hour, double minute) {
  return day * 24 + hour + minute / 60;
}

}  // namespace

CourseSpeed ReadCourseSpeed(const StationLine& line) {
  CourseSpeed cs;
  if (line.At(41) != '/') return cs;
  cs.course = static_cast<float>(common::Val(line.Mid(38, 3)));
  cs.speed = static_cast<float>(common::Val(line.Mid(42, 3)));
  return cs;
}

double StationAgeHours(const StationLine& line, std::string_view zulu, float time_zone_h) {
  auto num = [](std::string_view text, size_t at) {
    return at + 2 <= text.size() ? common::Val(text.substr(at, 2)) : 0.0;
  };
  const double now = MonthHours(num(zulu, 0), num(zulu, 2), num(zulu, 4));
  const char kind = line.At(18);
  double stamp = 0;
  if (kind == 'h' || kind == 'H') {
    stamp = MonthHours(num(zulu, 0), common::Val(line.Mid(12, 2)), common::Val(line.Mid(14, 2)));
  } else {
    stamp = MonthHours(common::Val(line.Mid(12, 2)), common::Val(line.Mid(14, 2)),
                       common::Val(line.Mid(16, 2)));
    if (kind == '/') stamp -= time_zone_h;
  }
  double age = now - stamp;
  if (age < -59) age += 744;  // the stamp lies in the previous month
  return std::clamp(age, 0.0, 48.0);
}

bool FilterPasses(std::string_view filter, char table, char symbol, int color) {
  if (filter == "DoD") return In(kDigiSymbols, symbol) || (table != '/' && In("_W", symbol));
  if (filter == "DoW") return Weather(table, symbol);
  if (filter == "DoM") return Mobile(table, symbol);
  if (filter == "DoN") return Weather(table, symbol) || Mobile(table, symbol);
  if (filter == "DoL") return color != 8;
  return filter.size() == 2 && filter[0] == table && filter[1] == symbol;
}

}  // namespace vexa

// TIMER, the DOS date and time texts and the program-side clock offset.
#include "platform/Clock.h"

#include <cmath>
#include <cstdio>

namespace platform {
namespace {
constexpr int64_t kMicrosPerDay = 86'400'000'000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day falls at its end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 =
  // 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int* y, int* m, int* d) {
  z += 719468;
  // Division truncates toward zero, so negative days are shifted first to round the era down and
  // keep doe within 0..146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}
}  // namespace

int64_t Clock::ToMicros(const DateTime& t) {
  const int64_t days = DaysFromCivil(t.year, t.month, t.day);
  const int64_t secs = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return secs * 1'000'000 + static_cast<int64_t>(std::llround(t.fraction * 1e6));
}

DateTime Clock::FromMicros(int64_t us) {
  int64_t days = us / kMicrosPerDay;
  int64_t rem = us % kMicrosPerDay;
  // Before 1970 the remainder is negative: -1 us becomes day -1 with 86399999999 us, the last
  // microsecond of 1969-12-31.
  if (rem < 0) rem += kMicrosPerDay, --days;
  DateTime t;
  CivilFromDays(days, &t.year, &t.month, &t.day);
  const int64_t secs = rem / 1'000'000;
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  t.fraction = static_cast<double>(rem % 1'000'000) / 1e6;
  return t;
}

float Clock::Timer() {
  // The PC clock counts ticks of 1/18.2 second; TIMER shows the last whole tick.
  const int64_t us = Micros();
  // The cached reading is keyed by program time, so a changed offset also makes it stale.
  if (us == timer_us_) return timer_value_;
  int64_t rem = us % kMicrosPerDay;
  if (rem < 0) rem += kMicrosPerDay;
  // One second after midnight is 18.2 ticks, cut to 18, which reads as about 0.989.
  const double ticks = std::floor(static_cast<double>(rem) / 1e6 * 18.2);
  timer_us_ = us;
  timer_value_ = static_cast<float>(ticks / 18.2);
  return timer_value_;
}

DateTime Clock::Now() {
  return FromMicros(Micros());
}

std::string Clock::DateText() {
  const DateTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string Clock::TimeText() {
  const DateTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

void Clock::SetProgramTime(const DateTime& to) {
  // Measured from the host time, not Micros(), so a second call replaces the earlier offset
  // instead of adding to it.
  offset_us_ = ToMicros(to) - HostMicros();
}

}  // namespace platform

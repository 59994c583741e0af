// The time stamps of records and frames.
#include "vexa/core/TimeStamps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "vexa/Station.h"

namespace vexa {
namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int Field(std::string_view text, size_t pos, size_t len) {
  if (pos >= text.size()) return 0;
  return static_cast<int>(common::Val(text.substr(pos, len)));
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

}  // namespace

TimeStamps MakeTimeStamps(std::string_view date_text, std::string_view time_text, float time_zone_h,
                          bool pc_clock_utc) {
  const std::string dd(date_text.substr(std::min<size_t>(3, date_text.size()), 2));
  const std::string hh(time_text.substr(0, 2));
  const std::string mm(time_text.substr(std::min<size_t>(3, time_text.size()), 2));
  TimeStamps out;
  // Kept: LocalStamp is the PC clock as it stands, so with the clock on UTC it shows UTC.
  out.local = dd + hh + mm + " ";
  if (pc_clock_utc) {
    out.zulu = dd + hh + mm + "z";
    return out;
  }
  const int month = Field(date_text, 0, 2);
  const int year = Field(date_text, 6, 4);
  int day = Field(date_text, 3, 2);
  // The zone is taken in whole minutes, so that a half-hour zone shifts the minutes as well
  // instead of giving a fractional hour.
  const float zone_h = std::isfinite(time_zone_h) ? std::clamp(time_zone_h, -24.0f, 24.0f) : 0.0f;
  const int zone_min = static_cast<int>(std::lround(zone_h * 60.0f));
  int minute_of_day = Field(time_text, 0, 2) * 60 + Field(time_text, 3, 2) - zone_min;
  while (minute_of_day < 0) {
    minute_of_day += 24 * 60;
    // Back past midnight on the first of a month: the UTC day is the last day of the month
    // before (never day 00).
    if (--day < 1) day = DaysInMonth(month == 1 ? 12 : month - 1, month == 1 ? year - 1 : year);
  }
  while (minute_of_day >= 24 * 60) {
    minute_of_day -= 24 * 60;
    // On past the end of the month: the first of the next (29 February is a real day).
    if (++day > DaysInMonth(month, year)) day = 1;
  }
  out.zulu = TwoDigits(day) + TwoDigits(minute_of_day / 60) + TwoDigits(minute_of_day % 60) + "z";
  return out;
}

void UpdateTimeStamps(Station& st) {
  platform::Clock& clock = st.platform.clock;
  const TimeStamps t = MakeTimeStamps(clock.DateText(), clock.TimeText(), st.settings.time_zone,
                                      st.settings.pc_clock_utc != kOff);
  st.core.zulu_stamp = t.zulu;
  st.core.local_stamp = t.local;
}

}  // namespace vexa

// The PC clock: TIMER at tick resolution, the DOS date and time texts, the program offset.
#include <gtest/gtest.h>

#include "platform/headless/FakeClock.h"

namespace {
using namespace platform;

TEST(ClockTest, TimerCountsWholeTicksSinceMidnight) {
  FakeClock clock({2026, 3, 9, 0, 0, 0});
  EXPECT_FLOAT_EQ(clock.Timer(), 0);
  clock.Advance(0.05);  // less than a tick
  EXPECT_FLOAT_EQ(clock.Timer(), 0);
  clock.Advance(0.01);
  EXPECT_FLOAT_EQ(clock.Timer(), static_cast<float>(1 / 18.2));
  FakeClock late({2026, 3, 9, 23, 59, 59});
  EXPECT_NEAR(late.Timer(), 86399, 0.06);
  late.Advance(1.5);  // midnight: TIMER starts again
  EXPECT_LT(late.Timer(), 1);
  EXPECT_EQ(late.DateText(), "03-10-2026");
}

TEST(ClockTest, DateAndTimeTextsAndProgramOffset) {
  FakeClock clock({2026, 12, 31, 23, 58, 7});
  EXPECT_EQ(clock.DateText(), "12-31-2026");
  EXPECT_EQ(clock.TimeText(), "23:58:07");
  clock.SetProgramTime({2027, 1, 1, 0, 0, 30});  // a GPS time sync
  EXPECT_EQ(clock.DateText(), "01-01-2027");
  EXPECT_EQ(clock.TimeText(), "00:00:30");
  EXPECT_EQ(Clock::FromMicros(clock.HostMicros()).minute, 58);  // the host clock is untouched
}

TEST(ClockTest, CivilDatesRoundTrip) {
  for (DateTime t : {DateTime{1980, 1, 1, 0, 0, 0}, DateTime{2024, 2, 29, 13, 5, 9},
                     DateTime{2100, 3, 1, 23, 59, 59}}) {
    const DateTime u = Clock::FromMicros(Clock::ToMicros(t));
    EXPECT_EQ(u.year, t.year);
    EXPECT_EQ(u.month, t.month);
    EXPECT_EQ(u.day, t.day);
    EXPECT_EQ(u.hour, t.hour);
    EXPECT_EQ(u.second, t.second);
  }
}

}  // namespace

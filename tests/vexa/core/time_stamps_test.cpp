// The time stamps: the PC clock on local time or UTC, the zone, and the roll-over of the day.
#include <gtest/gtest.h>

#include "support/CoreRig.h"
#include "vexa/core/TimeStamps.h"

namespace vexa {
namespace {

struct StampCase {
  const char* date;
  const char* time;
  float zone;
  bool utc;
  const char* zulu;
  const char* local;
};

TEST(TimeStamps, FollowTheClockAndTheZone) {
  const StampCase cases[] = {
      {"06-15-2026", "12:34:56", -5, false, "151734z", "151234 "},
      // The PC clock is UTC; LocalStamp then shows UTC too (deliberate: the clock as it stands).
      {"06-15-2026", "12:34:56", -5, true, "151234z", "151234 "},
      {"06-15-2026", "21:05:00", -5, false, "160205z", "152105 "},  // on into the next day
      {"06-15-2026", "03:10:00", 2, false, "150110z", "150310 "},
      {"06-15-2026", "01:10:00", 2, false, "142310z", "150110 "},     // back into the day before
      {"06-15-2026", "12:00:00", 5.5f, false, "150630z", "151200 "},  // a half-hour zone
      // Back past midnight on the first of a month: the last day of the month before, never
      // day 00.
      {"03-01-2026", "01:00:00", 3, false, "282200z", "010100 "},
      {"03-01-2024", "01:00:00", 3, false, "292200z", "010100 "},  // a leap year
      {"01-01-2026", "00:30:00", 1, false, "312330z", "010030 "},
      {"05-01-2026", "00:30:00", 1, false, "302330z", "010030 "},
      // On past the end of a month (west of Greenwich): a real day of the next month.
      {"04-30-2026", "22:00:00", -5, false, "010300z", "302200 "},
      {"02-28-2026", "22:00:00", -5, false, "010300z", "282200 "},
      {"02-28-2024", "22:00:00", -5, false, "290300z", "282200 "},  // 29 February exists
      {"12-31-2026", "23:59:00", -8, false, "010759z", "312359 "},
  };
  for (const StampCase& c : cases) {
    const TimeStamps t = MakeTimeStamps(c.date, c.time, c.zone, c.utc);
    EXPECT_EQ(t.zulu, c.zulu) << c.date << " " << c.time << " zone " << c.zone;
    EXPECT_EQ(t.local, c.local) << c.date << " " << c.time;
  }
}

TEST(TimeStamps, UpdateUsesTheStationClockAndSettings) {
  core_test::CoreRig rig(false, {2026, 7, 1, 0, 15, 0});
  rig.st.settings.time_zone = 2;
  UpdateTimeStamps(rig.st);
  EXPECT_EQ(rig.st.core.zulu_stamp, "302215z");
  EXPECT_EQ(rig.st.core.local_stamp, "010015 ");
}

}  // namespace
}  // namespace vexa

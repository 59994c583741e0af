// The decaying schedules on the fake clock: growth and ceilings, the events that restart them,
// midnight, and an hour of program time with the position and status on the air.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "EngineTnc.h"
#include "common/NumberText.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/TimedTransmissions.h"

namespace vexa::radio_test {
namespace {

struct CeilingCase {
  const char* path;
  float max_gap;
  bool ziplan;
  float ceiling;
};

TEST(Schedule, CeilingFollowsTheDigipeatersAndMaxGap) {
  const CeilingCase cases[] = {
      {"", 1800, false, 600},                       // no digipeater
      {" VIA WIDE", 1800, false, 600},              // one
      {" VIA RELAY,WIDE", 1800, false, 900},        // two
      {" VIA RELAY,WIDE", 600, false, 600},         // two, MaxGap lower
      {" VIA RELAY,WIDE,WIDE", 1800, false, 1350},  // three
      {" VIA A,B,C,D", 1800, false, 1800},          // four: MaxGap
      {" VIA RELAY/WIDE,WIDE", 1800, false, 600},   // only the commas before the "/"
      {"", 1800, true, 1350},                       // "ZipLan" counts three
  };
  for (const CeilingCase& c : cases) {
    RadioRig rig;
    rig.st.settings.unproto_path = c.path;
    rig.st.settings.max_gap = c.max_gap;
    rig.st.settings.master_ziplan = c.ziplan ? -1 : 0;
    EXPECT_EQ(ScheduleCeiling(rig.st), c.ceiling) << c.path << " " << c.max_gap;
    // The interval that ScheduleNext reaches and keeps.
    float interval = 30, due = 0;
    for (int i = 0; i < 20; ++i) ScheduleNext(rig.st, interval, 1.9f, 1, true, due);
    EXPECT_EQ(interval, c.ceiling) << c.path;
  }
}

TEST(Schedule, EachStepGrowsByTheFactorWithItsRandomPart) {
  struct Growth {
    const char* what;
    float factor;
    float start;
  };
  const Growth growths[] = {{"position", 1.9f, 30}, {"status", 2.1f, 300}, {"object", 1.7f, 8}};
  for (const Growth& g : growths) {
    RadioRig rig;  // " VIA RELAY,WIDE": ceiling 900
    float interval = g.start, due = 0;
    for (int step = 0; step < 12; ++step) {
      rig.tp.clock.Advance(7);
      const float before = interval;
      ScheduleNext(rig.st, interval, g.factor, 1, true, due);
      const float low = std::min(900.0f, 2 + (g.factor - 0.25f) * before);
      const float high = std::min(900.0f, 2 + (g.factor + 0.25f) * before);
      EXPECT_GE(interval, low) << g.what << " step " << step;
      EXPECT_LE(interval, high) << g.what << " step " << step;
      EXPECT_FLOAT_EQ(due, rig.tp.clock.Timer() + interval);
    }
    EXPECT_EQ(interval, 900) << g.what;
  }
  // Without the cap flag the interval keeps growing.
  RadioRig rig;
  float interval = 800, due = 0;
  ScheduleNext(rig.st, interval, 1.6f, 1, false, due);
  EXPECT_GT(interval, 1000);
}

struct RestartCase {
  const char* name;
  std::function<void(Station&)> event;
  float pos_interval, status_interval;
  float pos_due, status_due;  // seconds from now
};

TEST(Schedule, EventsRestartTheSchedules) {
  constexpr float kAhead = 1000;
  const RestartCase cases[] = {
      {"start-up", RestartAtStartUp, 30, 300, 2, 8},
      {"own change", RestartOnOwnChange, 4, 200, kAhead, kAhead},
      {"own change with a GPS",
       [](Station& st) {
         st.settings.gps_other_port = kOn;
         RestartOnOwnChange(st);
       },
       270, 200, kAhead, kAhead},
      {"own change with a DF unit",
       [](Station& st) {
         st.settings.df_unit = 99;
         st.settings.dev_xmt_period = 20;
         RestartOnOwnChange(st);
       },
       10, 200, kAhead, kAhead},
      {"new status", RestartOnNewStatus, 100, 8, kAhead, 0},
      {"POSrate",
       [](Station& st) {
         st.settings.dev_xmt_period = 45;
         RestartOnPosRate(st);
       },
       22, 200, 0, kAhead},
      {"own station moved", [](Station& st) { RestartOnMove(st, 0); }, 5, 200, 0, kAhead},
      {"object moved", [](Station& st) { RestartOnMove(st, 3); }, 100, 200, kAhead, kAhead},
      {"weather reading", [](Station& st) { RestartOnReading(st, false); }, 100, 200, 0, kAhead},
      {"DF bearing", [](Station& st) { RestartOnReading(st, true); }, 5, 200, 0, kAhead},
      {"manual weather", RestartOnManualWeather, 15, 15, 0, 0},
      {"digipeat success", RestartOnDigipeatSuccess, 1800, 1800, 1800, 1800},
  };
  for (const RestartCase& c : cases) {
    RadioRig rig;
    Station& st = rig.st;
    const float now = rig.tp.clock.Timer();
    st.settings.pos_interval_s = 100;
    st.settings.status_interval_s = 200;
    st.radio.next_pos_time = now + kAhead;
    st.radio.next_status_time = now + kAhead;
    st.tables.count = 3;
    st.tables.object_interval[3] = 300;
    st.tables.object_xmt_time[3] = now + kAhead;
    c.event(st);
    EXPECT_EQ(st.settings.pos_interval_s, c.pos_interval) << c.name;
    EXPECT_EQ(st.settings.status_interval_s, c.status_interval) << c.name;
    EXPECT_FLOAT_EQ(st.radio.next_pos_time - now, c.pos_due) << c.name;
    EXPECT_FLOAT_EQ(st.radio.next_status_time - now, c.status_due) << c.name;
  }
  // A moved object is due now with interval 5; the success mark is set for the mode box.
  RadioRig rig;
  rig.st.tables.count = 3;
  RestartOnMove(rig.st, 3);
  EXPECT_EQ(rig.st.tables.object_interval[3], 5);
  EXPECT_FLOAT_EQ(rig.st.tables.object_xmt_time[3], rig.tp.clock.Timer());
  RestartOnMove(rig.st, 999);  // out of the table: nothing
  rig.st.settings.space = kOn;
  RestartOnDigipeatSuccess(rig.st);
  EXPECT_TRUE(rig.st.radio.space_success);
  EXPECT_EQ(ModeBoxText(rig.st), " Mode is set to  SUCCESS ");
}

TEST(Schedule, MidnightTurnsTheDueTimesIntoTheIntervals) {
  RadioRig rig({2026, 6, 15, 23, 59, 50});
  Station& st = rig.st;
  st.settings.xmt = kOff;  // only the timers: nothing to send
  st.settings.pos_interval_s = 100;
  st.settings.status_interval_s = 200;
  st.radio.next_pos_time = 86450;  // past midnight by the old count: never reached
  st.radio.next_status_time = 86500;
  st.tables.count = 1;
  st.tables.lines[1] = StationLine("EVENT     +");
  st.tables.object_interval[1] = 60;
  st.tables.object_xmt_time[1] = 86420;
  TransmitCheck(st);
  EXPECT_FLOAT_EQ(st.radio.next_pos_time, 86450);
  rig.tp.clock.Advance(15);  // 5 seconds past midnight
  TransmitCheck(st);
  EXPECT_FLOAT_EQ(st.radio.next_pos_time, 100);
  EXPECT_FLOAT_EQ(st.radio.next_status_time, 200);
  EXPECT_FLOAT_EQ(st.tables.object_xmt_time[1], 60);
  // The countdowns go on from the intervals.
  EXPECT_EQ(CountdownText(st), "OFF! S 195 P 95");
}

// One hour of program time through the main loop: the position and the status leave the TNC
// at the times their schedules give, and the TNC's beacon text follows the status.
TEST(Schedule, AnHourOnTheAirFollowsTheSchedules) {
  EngineRig rig;
  Station& st = rig.st;
  st.tables.status[0] = StatusLine("N3XQA-9   151200 >151200zOn the bay all day");
  const double start = rig.tnc->Now();
  struct Sent {
    char kind;       // 'P' position, 'S' status
    double at;       // seconds after the start
    double due;      // when the schedule had it due
    float interval;  // the interval it had been given
  };
  std::vector<Sent> sent;
  float pos_due = st.radio.next_pos_time, status_due = st.radio.next_status_time;
  float pos_interval = st.settings.pos_interval_s, status_interval = st.settings.status_interval_s;
  size_t seen = 0;
  const double t0 = st.platform.clock.Timer();
  std::string last_status_stamp;
  while (rig.tnc->Now() - start < 3600) {
    MainLoopPass(st, LoopPorts{st.radio.tnc_port.get(), nullptr});
    for (; seen < rig.tnc->frames.size(); ++seen) {
      const AirFrame& f = rig.tnc->frames[seen];
      const std::string info = f.line.substr(f.line.find(':') + 1);
      ASSERT_EQ(f.line.substr(0, f.line.find(':')), "N3XQA-9>VEXA,RELAY,WIDE");
      if (info[0] == '=') {
        sent.push_back({'P', f.at_s - start, pos_due - t0, pos_interval});
        EXPECT_EQ(info, "=3858.50N/07629.40W-Annapolis");
      } else if (info[0] == '>') {
        sent.push_back({'S', f.at_s - start, status_due - t0, status_interval});
        EXPECT_EQ(info.substr(8), "On the bay all day");
        last_status_stamp = info.substr(1, 7);
      } else {
        ADD_FAILURE() << "unexpected frame " << f.line;
      }
    }
    pos_due = st.radio.next_pos_time;
    status_due = st.radio.next_status_time;
    pos_interval = st.settings.pos_interval_s;
    status_interval = st.settings.status_interval_s;
  }
  // Each report left within one housekeeping period (and the time its sending takes) after
  // it fell due; the intervals grew to the ceiling of two digipeaters and stayed there.
  std::vector<double> pos_intervals;
  int positions = 0, statuses = 0;
  for (const Sent& s : sent) {
    EXPECT_GE(s.at, s.due) << s.kind << " at " << s.at;
    EXPECT_LE(s.at, s.due + 8) << s.kind << " at " << s.at;
    (s.kind == 'P' ? positions : statuses)++;
  }
  EXPECT_EQ(positions, 8);
  EXPECT_EQ(statuses, 5);
  EXPECT_EQ(st.settings.pos_interval_s, 900);
  EXPECT_EQ(st.settings.status_interval_s, 900);
  EXPECT_EQ(rig.tnc->engine().Value("BTEXT"), "!3858.50N/07629.40W-VEXA QRT @" + last_status_stamp);
  if (std::getenv("VEXA_PRINT_SEND_TIMES") != nullptr) {
    std::cout << "kind  sent(s)  due(s)  interval(s)\n";
    for (const Sent& s : sent)
      std::cout << (s.kind == 'P' ? "posit " : "status") << common::NumText(std::round(s.at))
                << common::NumText(std::round(s.due)) << common::NumText(std::round(s.interval))
                << "\n";
  }
}

}  // namespace
}  // namespace vexa::radio_test

// The main loop: the housekeeping period, the midnight wrap of TIMER, the net-minimize and
// fade timers, net control, the GPS read cycle and the weather-port rules.
#include <gtest/gtest.h>

#include "support/CoreRig.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/ports/PortReads.h"

namespace vexa {
namespace {
using core_test::CoreRig;

// Runs passes for `seconds` of program time; returns the TIMER readings at which the
// housekeeping ran, counted on across midnight.
std::vector<double> RunPasses(CoreRig& rig, double seconds, const LoopPorts& ports = {}) {
  std::vector<double> runs;
  const int64_t end = rig.tp.clock.Micros() + static_cast<int64_t>(seconds * 1e6);
  float last_next = rig.st.core.next_housekeeping;
  double wrap = 0;
  float last_timer = rig.tp.clock.Timer();
  while (rig.tp.clock.Micros() < end) {
    MainLoopPass(rig.st, ports);
    const float timer = rig.tp.clock.Timer();
    if (timer < last_timer) wrap += 86400;
    last_timer = timer;
    if (rig.st.core.next_housekeeping != last_next) {
      last_next = rig.st.core.next_housekeeping;
      runs.push_back(wrap + timer);
    }
  }
  return runs;
}

// The longest time without housekeeping.
double LongestGap(const std::vector<double>& runs) {
  double longest = 0;
  for (size_t i = 1; i < runs.size(); ++i) longest = std::max(longest, runs[i] - runs[i - 1]);
  return longest;
}

void ExpectPeriods(const std::vector<double>& runs) {
  ASSERT_GT(runs.size(), 10u);
  double shortest = 99, longest = 0;
  for (size_t i = 1; i < runs.size(); ++i) {
    const double gap = runs[i] - runs[i - 1];
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
  // 4.5 seconds plus the random part of up to one second, measured on TIMER's ticks (a
  // single-precision TIMER near midnight is good to a few milliseconds).
  EXPECT_GE(shortest, 4.49);
  EXPECT_LE(longest, 5.5 + 2 / 18.2);
  EXPECT_GT(longest - shortest, 0.3);  // the period is randomised
}

TEST(MainLoop, HousekeepingEveryFourAndAHalfToFiveAndAHalfSeconds) {
  CoreRig rig;
  rig.st.core.next_housekeeping = rig.tp.clock.Timer();
  ExpectPeriods(RunPasses(rig, 120));
}

TEST(MainLoop, MidnightWrapEndsWaitsInsteadOfStallingThem) {
  CoreRig rig(false, {2026, 6, 15, 23, 59, 30});
  CoreState& c = rig.st.core;
  c.next_housekeeping = rig.tp.clock.Timer();
  // Net control with a 20-second period, last stepped 10 seconds before midnight.
  c.netcon = true;
  c.netcon_period_s = 20;
  rig.st.tables.count = 2;
  rig.st.tables.lines[2].SetChar(11, '*');
  c.netcon_last_step = 86390;
  c.net_minimize_time = 86000;  // transmissions off since 400 seconds before the wrap
  rig.st.settings.xmt = kOff;
  // The housekeeping goes on across midnight (at the wrap it may come once early).
  const std::vector<double> runs = RunPasses(rig, 60);
  EXPECT_GT(runs.size(), 10u);
  EXPECT_LE(LongestGap(runs), 5.5 + 2 / 18.2);
  EXPECT_EQ(c.netcon_index, 2);  // net control stepped after the wrap
  EXPECT_LT(c.netcon_last_step, 60);
  EXPECT_EQ(c.net_minimize_time, 0);
  EXPECT_EQ(rig.st.settings.xmt, kOn);
}

TEST(MainLoop, NetMinimizeEndsAfterAPlain400Seconds) {
  CoreRig rig;
  rig.st.core.current_station = 90;  // the station index plays no part
  rig.st.core.net_minimize_time = rig.tp.clock.Timer();
  rig.st.settings.xmt = kOff;
  RunPasses(rig, 395);
  EXPECT_EQ(rig.st.settings.xmt, kOff);
  RunPasses(rig, 12);
  EXPECT_EQ(rig.st.settings.xmt, kOn);
  EXPECT_EQ(rig.st.core.net_minimize_time, 0);
}

TEST(MainLoop, FadeTimeComesBackAfterTwoHours) {
  CoreRig rig;
  rig.st.settings.fade_minutes = 0;
  rig.st.core.fade_changed_time = rig.tp.clock.Timer();
  rig.tp.clock.Advance(7190);
  Housekeeping(rig.st);
  EXPECT_EQ(rig.st.settings.fade_minutes, 0);
  rig.tp.clock.Advance(20);
  Housekeeping(rig.st);
  EXPECT_EQ(rig.st.settings.fade_minutes, 120);
}

TEST(MainLoop, NetControlSendsTheMarkedStationsInTurn) {
  CoreRig rig;
  CoreState& c = rig.st.core;
  c.netcon = true;
  c.netcon_period_s = 10;
  rig.st.tables.count = 6;
  for (int i : {2, 5}) rig.st.tables.lines[static_cast<size_t>(i)].SetChar(11, '*');
  std::vector<int> sent;
  for (int step = 0; step < 5; ++step) {
    rig.tp.clock.Advance(11);
    Housekeeping(rig.st);
    sent.push_back(c.netcon_index);
  }
  // Deliberate: the third step finds no marked station at or after index 6 and sends nothing.
  EXPECT_EQ(sent, (std::vector<int>{2, 5, 6, 2, 5}));
}

TEST(MainLoop, ScreenSaverClearsAfterFiveMinutesWithoutKeys) {
  CoreRig rig;
  rig.st.settings.scrn_savr = kOn;
  rig.st.core.last_key_time = rig.tp.clock.Timer();
  rig.tp.screen.PutText(10, 10, "MAP", 15);
  rig.tp.clock.Advance(299);
  Housekeeping(rig.st);
  EXPECT_EQ(rig.Row(10).substr(9, 3), "MAP");
  rig.tp.clock.Advance(2);
  Housekeeping(rig.st);
  EXPECT_EQ(rig.Row(1).substr(0, 12), "ScrnSaved...");
  EXPECT_EQ(rig.Row(10), std::string(80, ' '));
}

// A GPS that never stops: 100 characters always wait, and every character takes 1 ms. Its
// satellite sentences never complete a fix, so only the time limit ends the cycle.
class EndlessGps : public platform::SerialPort {
 public:
  explicit EndlessGps(platform::Clock& clock) : clock_(clock) {}
  int Waiting() override { return 100; }
  std::string Read(int count) override {
    std::string out;
    for (int i = 0; i < count; ++i) {
      clock_.Wait(0.001);
      out += kSentence[pos_++ % kSentence.size()];
    }
    return out;
  }
  void Write(std::string_view) override {}
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dtr() const override { return true; }
  bool Rts() const override { return true; }
  bool Dsr() override { return true; }
  bool TakeOverflow() override { return false; }
  std::string Description() const override { return "endless"; }

 private:
  static constexpr std::string_view kSentence =
      "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n";
  platform::Clock& clock_;
  size_t pos_ = 0;
};

TEST(GpsReadCycle, LastsAtMostThreeSecondsAndEndsWithHousekeeping) {
  CoreRig rig;
  rig.st.settings.gps_other_port = kOn;
  rig.st.core.last_device_read = rig.tp.clock.Timer() - 100;
  EndlessGps gps(rig.tp.clock);
  const int64_t start = rig.tp.clock.Micros();
  MainLoopPass(rig.st, LoopPorts{nullptr, &gps});
  const double took = static_cast<double>(rig.tp.clock.Micros() - start) / 1e6;
  EXPECT_GT(took, 2.9);
  EXPECT_LT(took, 3.2);
  EXPECT_EQ(rig.Row(1).substr(60, 20), "Getting NMEA fix... ");
  EXPECT_NEAR(rig.st.core.next_housekeeping, rig.tp.clock.Timer(), 1.1);
}

TEST(GpsReadCycle, DiscardsABacklogAndKeepsAPartLine) {
  CoreRig rig;
  testing_support::FakeSerialPort port(&rig.tp.clock);
  std::string backlog;
  while (backlog.size() < 600)
    backlog += "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n";
  port.Feed(backlog + "$GPGGA,1200");
  GpsReadCycle(rig.st, port);
  EXPECT_LT(port.Waiting(), 40);
  EXPECT_EQ(rig.st.core.current_station, 0);
}

TEST(ReadPortLine, LineEndsAtTheCarriageReturn) {
  CoreRig rig;
  testing_support::FakeSerialPort port(&rig.tp.clock);
  port.Feed("\n$GPVTG,1");
  EXPECT_FALSE(ReadPortLine(rig.st, port).has_value());
  port.Feed("2,T\r\n$GP");
  EXPECT_EQ(ReadPortLine(rig.st, port), "\n$GPVTG,12,T");
  EXPECT_EQ(port.Waiting(), 4);  // the next line stays in the port
  EXPECT_FALSE(ReadPortLine(rig.st, port).has_value());
  EXPECT_EQ(rig.st.core.gps_line, "\n$GP");
}

TEST(MainLoop, GpsCycleWaitsForTheRefreshPeriodAndMoreThan40Characters) {
  CoreRig rig;
  rig.st.settings.gps_other_port = kOn;
  testing_support::FakeSerialPort port(&rig.tp.clock);
  rig.st.core.last_device_read = rig.tp.clock.Timer();
  port.Feed(std::string(60, 'x'));
  MainLoopPass(rig.st, LoopPorts{nullptr, &port});
  EXPECT_EQ(port.Waiting(), 60);  // the refresh period has not passed
  rig.st.core.last_device_read -= 31;
  MainLoopPass(rig.st, LoopPorts{nullptr, &port});
  EXPECT_EQ(port.Waiting(), 0);
  port.Feed(std::string(40, 'x'));
  rig.st.core.gps_line.clear();
  MainLoopPass(rig.st, LoopPorts{nullptr, &port});
  EXPECT_EQ(port.Waiting(), 40);  // not more than 40
}

TEST(MainLoop, WeatherPortRules) {
  struct Case {
    float station;
    int waiting;
    float since_read;
    int left;   // characters still waiting after the pass
    bool read;  // the reader ran (the read time moved)
  };
  const Case cases[] = {
      {-1, 161, 100, 0, false},                           // more than 160: all discarded
      {-1, 15, 100, 0, true},                             // more than 14: the station is read
      {-1, 14, 100, 14, false}, {-1, 15, 10, 15, false},  // the refresh period has not passed
      {-5, 0, 100, 0, true},                              // a Davis unit is polled
  };
  for (const Case& c : cases) {
    CoreRig rig;
    rig.st.settings.wx_station = c.station;
    testing_support::FakeSerialPort port(&rig.tp.clock);
    port.Feed(std::string(static_cast<size_t>(c.waiting), 'w'));
    const float now = rig.tp.clock.Timer();
    rig.st.core.next_housekeeping = now;
    rig.st.core.last_wx_df_read = now - c.since_read;
    MainLoopPass(rig.st, LoopPorts{nullptr, &port});
    EXPECT_EQ(port.Waiting(), c.left) << c.waiting;
    EXPECT_EQ(rig.st.core.last_wx_df_read == now, c.read) << c.waiting;
  }
}

TEST(MainLoop, EachPassGivesTheTimeSliceBack) {
  CoreRig rig;
  rig.st.core.next_housekeeping = rig.tp.clock.Timer();
  const int64_t before = rig.tp.clock.Micros();
  for (int i = 0; i < 100; ++i) MainLoopPass(rig.st, {});
  EXPECT_EQ(rig.tp.clock.Micros() - before, 100 * platform::FakeClock::kIdleStepUs);
}

}  // namespace
}  // namespace vexa

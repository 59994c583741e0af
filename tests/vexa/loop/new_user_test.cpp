// The new-user set-up driven by key scripts: the own identity, the ports and their conflicts,
// the devices on the second port and the time zone.
#include <gtest/gtest.h>

#include "support/CoreRig.h"
#include "vexa/core/OwnStation.h"
#include "vexa/loop/NewUser.h"

namespace vexa {
namespace {
using core_test::CoreRig;

struct SetUpRun {
  CoreRig rig;
  explicit SetUpRun(const char* keys) {
    rig.tp.Type(keys);
    NewUserSetup(rig.st, "808");
  }
  const Settings& s() const { return rig.st.settings; }
};

TEST(NewUser, BuildsTheOwnLineAndStatus) {
  // TNC on COM2, default baud, VHF, other TNC, no dual band, local clock, zone -5, no
  // second port.
  SetUpRun r("w1aw{Enter}2{Enter}{Enter}{Enter}{Enter}{Enter}-5{Enter}{Enter}");
  EXPECT_EQ(r.rig.st.tables.lines[0].Trimmed(),
            "W1AW      @151700z0000.00N/00000.00W/NewUser-808-");
  EXPECT_EQ(r.rig.st.tables.status[0].Trimmed(), "W1AW      151200 >151700zNONE");
  EXPECT_EQ(r.s().own_line, r.rig.st.tables.lines[0]);  // the copy the file stores
  EXPECT_EQ(r.s().tnc_port, "COM2:");
  EXPECT_EQ(r.s().tnc_port_in_use, kOn);
  EXPECT_EQ(r.s().tnc_baud, "4800");
  EXPECT_EQ(r.s().second_port, "NONE");
  EXPECT_EQ(r.s().unproto_path, " VIA WIDE1-1,WIDE2-1") << "today's path, not RELAY,WIDE";
  EXPECT_EQ(r.s().map_range, 8192);
  EXPECT_EQ(r.s().owner_info,
            "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your "
            "phone\\");
  EXPECT_TRUE(r.rig.st.core.new_user);
  EXPECT_TRUE(r.rig.st.core.pending_query);
  EXPECT_EQ(r.rig.st.core.current_screen, ScreenShown::kMap);
}

TEST(NewUser, CallsignAnswers) {
  struct Case {
    const char* keys;
    const char* call;
  };
  const Case cases[] = {
      {"ab{Enter}", "NOCALL   "},  // shorter than 3 characters
      {"{Enter}", "NOCALL   "},
      {"kb1xyzq{Enter}", "KB1XYZQ  "},     // upper-cased and padded to 9
      {"dl1abc-15x{Enter}", "DL1ABC-15"},  // cut to 9
  };
  for (const Case& c : cases) {
    CoreRig rig;
    rig.tp.Type(c.keys);
    rig.tp.Type("N{Enter}{Enter}{Enter}");
    NewUserSetup(rig.st, "808");
    EXPECT_EQ(OwnCall(rig.st), c.call) << c.keys;
  }
}

TEST(NewUser, NoTncSkipsTheTncQuestionsAndSwitchesTransmitOff) {
  SetUpRun r("w1aw{Enter}nZ3{Enter}n");
  EXPECT_EQ(r.s().tnc_port, "NONE");
  EXPECT_EQ(r.s().tnc_port_in_use, kOff);
  EXPECT_EQ(r.s().xmt, kOff);
  EXPECT_EQ(r.s().pc_clock_utc, kOn);
  EXPECT_EQ(r.s().time_zone, 3);
  // With the PC clock on UTC the clock is the UTC time.
  EXPECT_EQ(r.rig.st.tables.lines[0].Mid(12, 7), "151200z");
}

TEST(NewUser, TncQuestions) {
  // Baud 1200, HF (the path is emptied), AEA, PK-900.
  SetUpRun r("w1aw{Enter}11200{Enter}HAA{Enter}{Enter}{Enter}");
  EXPECT_EQ(r.s().tnc_port, "COM1:");
  EXPECT_EQ(r.s().tnc_baud, "1200");
  EXPECT_EQ(r.s().hf_mode, kOn);
  EXPECT_EQ(r.s().unproto_path, "");
  EXPECT_EQ(r.s().tnc_type, -1);
  EXPECT_EQ(r.s().dual_band, 2);
}

// The empty answer giving zone 0 rather than -5 is deliberate: the answer's value is 0.
TEST(NewUser, TimeZoneOutsideTheRangeKeepsMinusFive) {
  const std::pair<const char*, float> cases[] = {
      {"12", -5}, {"-12", -5}, {"11.5", 11.5f}, {"-8", -8}, {"", 0}};
  for (const auto& [answer, zone] : cases) {
    CoreRig rig;
    rig.tp.Type(std::string("w1aw{Enter}N{Enter}") + answer + "{Enter}{Enter}");
    NewUserSetup(rig.st, "808");
    EXPECT_EQ(rig.st.settings.time_zone, zone) << answer;
  }
}

TEST(NewUser, Com1AndCom3ConflictIgnoresTheSecondDevice) {
  SetUpRun r("w1aw{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}3");
  EXPECT_EQ(r.s().gps_other_port, kOff);
  EXPECT_EQ(r.s().wx_station, 0);
  EXPECT_EQ(r.s().df_unit, 0);
  EXPECT_EQ(r.rig.Row(24).substr(0, 50), " *** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
  EXPECT_EQ(r.rig.Row(23).substr(0, 75),
            "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!");
  // Signal 1, 2 seconds, signal 1, 6 seconds.
  const auto& tones = r.rig.tp.speaker.tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0], (platform::RecordedTone{700, 1}));
}

TEST(NewUser, PortConflicts) {
  EXPECT_TRUE(PortsConflict("COM1:", "COM1:"));
  EXPECT_TRUE(PortsConflict("COM1:", "COM3:"));
  EXPECT_TRUE(PortsConflict("COM4:", "COM2:"));
  EXPECT_FALSE(PortsConflict("COM1:", "COM2:"));
  EXPECT_FALSE(PortsConflict("COM3:", "COM4:"));
  EXPECT_FALSE(PortsConflict("NONE", "COM1:"));
}

TEST(NewUser, PosRatePrompts) {
  {
    CoreRig rig;
    rig.st.settings.df_unit = -1;
    rig.tp.Type("0{Enter}60{Enter}");
    AskPosRate(rig.st);
    EXPECT_EQ(rig.st.settings.dev_refresh, 1);  // at least 1 for a DF unit
    EXPECT_EQ(rig.st.settings.dev_xmt_period, 60);
    EXPECT_EQ(rig.st.settings.pos_interval_s, 30);
    EXPECT_EQ(rig.st.radio.next_pos_time, rig.tp.clock.Timer());
  }
  {
    // A GPS sharing the TNC port without the DTR switch: only the transmit period is asked.
    CoreRig rig;
    rig.st.settings.gps_shares_tnc = -1;
    rig.tp.Type("60{Enter}{Enter}");
    AskPosRate(rig.st);
    EXPECT_FALSE(rig.tp.keyboard.done());  // the second Enter was not asked for
    EXPECT_EQ(rig.st.settings.dev_refresh, 30);
    EXPECT_EQ(rig.st.settings.dev_xmt_period, 60);
  }
}

TEST(NewUser, SecondPortDevices) {
  struct Case {
    const char* keys;  // after the TNC on COM1 and the clock questions
    const char* port;
    float wx, rain, df;
    int gps, out_gga;
    const char* baud;
    float refresh, xmt;
  };
  const Case cases[] = {
      // Davis with barometer, rain .2 mm; then the two period prompts (defaults kept).
      {"2W.2{Enter}DY{Enter}{Enter}", "COM2:", -4, 127, 0, kOff, kOff, "2400", 15, 540},
      // Ultimeter, rain 100ths, refresh 2 is raised to 5, transmit period 4 to 10.
      {"2W100{Enter}U2{Enter}4{Enter}", "COM2:", -1, 100, 0, kOff, kOff, "2400", 5, 10},
      {"2DD{Enter}", "COM2:", 0, 0, 99, kOff, kOff, "300", 10, 20},
      {"2DJ1200{Enter}", "COM2:", 0, 0, 98, kOff, kOff, "1200", 10, 20},
      {"2D{Enter}{Enter}", "COM2:", 0, 0, -1, kOff, kOff, "2400", 10, 20},
      {"2G{Enter}{Enter}", "COM2:", 0, 0, 0, kOn, kOff, "4800", 30, 180},
      // An Enter after the port's digit does not skip the question: it is asked again.
      {"2{Enter}G{Enter}{Enter}", "COM2:", 0, 0, 0, kOn, kOff, "4800", 30, 180},
      // A GPS from gpsd: no baud rate to ask.
      {"2GY", "COM2:", 0, 0, 0, kOn, kOff, "4800", 30, 180},
      {"2L9600{Enter}", "COM2:", 0, 0, 0, kOn, kOff, "9600", 30, 180},
      {"2O{Enter}", "COM2:", 0, 0, 0, kOff, kOn, "4800", 30, 20},
      {"2X", "NONE", 0, 0, 0, kOff, kOff, "4800", 30, 540},
      {"{Enter}", "NONE", 0, 0, 0, kOff, kOff, "4800", 30, 540},
  };
  for (const Case& c : cases) {
    CoreRig rig;
    rig.tp.Type(std::string("w1aw{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}") + c.keys);
    NewUserSetup(rig.st, "808");
    const Settings& s = rig.st.settings;
    EXPECT_EQ(s.second_port, c.port) << c.keys;
    EXPECT_EQ(s.wx_station, c.wx) << c.keys;
    EXPECT_EQ(s.rain_units, c.rain) << c.keys;
    EXPECT_EQ(s.df_unit, c.df) << c.keys;
    EXPECT_EQ(s.gps_other_port, c.gps) << c.keys;
    EXPECT_EQ(s.out_gga, c.out_gga) << c.keys;
    EXPECT_EQ(s.second_baud, c.baud) << c.keys;
    EXPECT_EQ(s.dev_refresh, c.refresh) << c.keys;
    EXPECT_EQ(s.dev_xmt_period, c.xmt) << c.keys;
    EXPECT_TRUE(rig.tp.keyboard.done()) << c.keys;
    const bool gpsd = std::string_view(c.keys).ends_with("GY");
    EXPECT_EQ(rig.tp.serial.assigned.count(2), gpsd ? 1u : 0u) << c.keys;
    if (gpsd) {
      EXPECT_EQ(rig.tp.serial.assigned.at(2), "gpsd:127.0.0.1");
    }
  }
}

}  // namespace
}  // namespace vexa

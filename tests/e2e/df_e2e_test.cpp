// The own DF report from a DF unit: a Doppler unit on a pseudo-terminal as the second port
// turns the own line into a DF report through the main loop.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "radio_support.h"
#include "support/Pty.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/radio/Tnc.h"

namespace radio_e2e {
namespace {

TEST(DfEndToEnd, ADopplerUnitOnAPseudoTerminalMakesTheOwnLineADfReport) {
  testing_support::PtyPeer unit;
  RealStation station(unit.path());
  vexa::Settings& s = station.st.settings;
  s.tnc_port = "NONE";
  s.tnc_port_in_use = vexa::kOff;
  s.df_unit = 99;
  s.second_port = "COM1:";
  s.second_baud = "300";
  s.dev_refresh = 1;
  s.map_range = 8;
  vexa::OpenPorts(station.st);
  ASSERT_TRUE(station.st.radio.second_port);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  auto next_feed = std::chrono::steady_clock::now();
  vexa::Station& st = station.st;
  while (std::chrono::steady_clock::now() < end && st.tables.lines[0].Mid(45, 5) != "/090/") {
    if (std::chrono::steady_clock::now() >= next_feed) {
      unit.Write("%90\r\n%90\r\n");
      next_feed += std::chrono::milliseconds(500);
    }
    vexa::MainLoopPass(st, vexa::LoopPorts{st.radio.tnc_port.get(), st.radio.second_port.get()});
  }
  const vexa::StationLine& own = st.tables.lines[0];
  EXPECT_EQ(own.At(37), '\\');
  EXPECT_EQ(own.Mid(45, 5), "/090/");
  EXPECT_EQ(own.Mid(51, 3), "38/");  // range digit 3, quality 8
  EXPECT_EQ(own.Mid(54, 8), "DSInc DF");
}

}  // namespace
}  // namespace radio_e2e

// The station with the TNC stand-in: the built program, headless on the real clock, sends its
// initialisation sequence, shows a replayed frame, and two stations on one simulated channel
// hear each other; the path read-back and the liveness check work against the stand-in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "radio_support.h"
#include "vexa/radio/Tnc.h"

namespace radio_e2e {
namespace {
namespace fs = std::filesystem;

// The lines of a TNC file that are sent (not beginning "*"), each with its CR.
std::string FileCommands(const fs::path& file) {
  std::string out;
  size_t start = 0;
  const std::string text = ReadFile(file.string());
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.empty() || line[0] != '*') out += line + "\r";
    start = end + 2;
  }
  return out;
}

// A short initialisation file for the tests that are about what comes after it.
constexpr const char* kShortInit = "ECHO OFF\r\nAUTOLF OFF\r\nSCREENLN 0\r\n";

TEST(RadioE2e, StationSendsItsInitialisationSequenceOverTcp) {
  Install in;
  const std::string log = (in.dir.path() / "tnc.log").string();
  TncSim sim({"--tcp", "0", "--no-channel", "--log", log});
  const int port = sim.TcpPort();
  ASSERT_GT(port, 0);
  ASSERT_EQ(Install::Wait(in.Start("tcp:127.0.0.1:" + std::to_string(port), 10)), 0);
  const std::string expected = "\x03\x03\x03" + FileCommands(in.root / "SYSTEM/initTAPR.TNC") +
                               "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rMYA RELAY\rconv\r";
  const std::string sent = ReadFile(log);
  EXPECT_EQ(sent.substr(0, expected.size()), expected);
}

TEST(RadioE2e, FrameReplayedOnTheChannelReachesTheBottomRowThroughAPseudoTerminal) {
  Install in;
  in.SetInitFile(kShortInit);
  in.dir.Write("one.rpl",
               "LOOP 1\n"
               "0.5 N3XQB-7>VEXA,RELAY*,WIDE:!3859.12N/07629.45W>090/045 mobile on route 50\n");
  // The station's TNC on a pseudo-terminal; the traffic comes from another instance on the
  // same channel.
  const std::string channel = UniqueChannel("replay");
  const std::string link = (in.dir.path() / "tnc-port").string();
  TncSim tnc({"--pty-link", link, "--channel", channel});
  TncSim traffic(
      {"--no-serial", "--channel", channel, "--replay", (in.dir.path() / "one.rpl").string()});
  ASSERT_FALSE(tnc.WaitFor("serial side on pseudo-terminal").empty());
  ASSERT_FALSE(traffic.WaitFor("channel").empty());
  ASSERT_EQ(Install::Wait(in.Start(link, 7)), 0);
  const std::string bottom = in.BottomRow();
  EXPECT_NE(bottom.find("N3XQB-7>VEXA,RELAY*,WIDE:!3859.12N/07629.45W>090/045"), std::string::npos)
      << in.Screen();
}

TEST(RadioE2e, TwoStationsOnOneChannelHearEachOther) {
  Install a("N3XQA-9"), b("N3XQB-5");
  // Each TNC beacons its text every second; each TNC digipeats for RELAY.
  a.SetInitFile(std::string(kShortInit) + "BT >Station A on the air\r\nB E 1\r\n");
  b.SetInitFile(std::string(kShortInit) + "BT >Station B on the air\r\nB E 1\r\n");
  const std::string channel = UniqueChannel("two");
  TncSim sim_a({"--tcp", "0", "--channel", channel, "--beacon-unit", "1"});
  TncSim sim_b({"--tcp", "0", "--channel", channel, "--beacon-unit", "1"});
  const int port_a = sim_a.TcpPort(), port_b = sim_b.TcpPort();
  ASSERT_GT(port_a, 0);
  ASSERT_GT(port_b, 0);
  const pid_t pa = a.Start("tcp:127.0.0.1:" + std::to_string(port_a), 9);
  const pid_t pb = b.Start("tcp:127.0.0.1:" + std::to_string(port_b), 9);
  ASSERT_EQ(Install::Wait(pa), 0);
  ASSERT_EQ(Install::Wait(pb), 0);
  // B hears A's beacon direct; A hears B's, or its own as B's TNC repeated it.
  EXPECT_NE(b.Screen().find(">Station A on the air"), std::string::npos) << b.Screen();
  EXPECT_NE(a.Screen().find(">Station B on the air"), std::string::npos) << a.Screen();
}

// Each station beacons through its own schedule (no TNC beacon at all): A's first position
// report, typed in converse mode over TCP, becomes a frame on the channel; station B's TNC, on
// a pseudo-terminal, prints it, and B keeps A in its station table (and the other way round).
TEST(RadioE2e, OnePositionReportLandsInTheOtherStationsTable) {
  Install a("N3XQA-9"), b("N3XQB-5");
  a.SetInitFile(kShortInit);
  b.SetInitFile(kShortInit);
  const std::string channel = UniqueChannel("posit");
  const std::string log_a = (a.dir.path() / "tnc.log").string();
  const std::string link_b = (b.dir.path() / "tnc-port").string();
  TncSim sim_a({"--tcp", "0", "--channel", channel, "--log", log_a});
  TncSim sim_b({"--pty-link", link_b, "--channel", channel});
  const int port_a = sim_a.TcpPort();
  ASSERT_GT(port_a, 0);
  ASSERT_FALSE(sim_b.WaitFor("serial side on pseudo-terminal").empty());
  const std::string dump_b = (b.dir.path() / "state.txt").string();
  const pid_t pb = b.Start(link_b, 12, {"--dump-state", dump_b});
  const std::string dump_a = (a.dir.path() / "state.txt").string();
  const pid_t pa = a.Start("tcp:127.0.0.1:" + std::to_string(port_a), 10, {"--dump-state", dump_a});
  ASSERT_EQ(Install::Wait(pa), 0);
  ASSERT_EQ(Install::Wait(pb), 0);
  // A typed its report as one converse line, in the plain form of a fixed station.
  EXPECT_NE(ReadFile(log_a).find("=3858.50N/07629.40W-VEXA 808 Annapolis\r"), std::string::npos);
  const std::string state = ReadFile(dump_b);
  const size_t at = state.find("\n1 N3XQA-9 ");
  ASSERT_NE(at, std::string::npos) << state;
  // The table keeps the report with the time it was heard.
  const std::string line = state.substr(at + 3, 80);
  EXPECT_EQ(line.substr(0, 11), "N3XQA-9   =") << line;
  EXPECT_EQ(line.substr(18, 37), "3858.50N/07629.40W-VEXA 808 Annapolis") << line;
  // And the other way: B's report left through the pseudo-terminal and reached A.
  EXPECT_NE(ReadFile(dump_a).find("\n1 N3XQB-5   ="), std::string::npos) << ReadFile(dump_a);
}

TEST(RadioE2e, PathReadBackAndLivenessCheckAgainstTheStandIn) {
  TncSim sim({"--tcp", "0", "--no-channel"});
  const int port = sim.TcpPort();
  ASSERT_GT(port, 0);
  RealStation station("tcp:127.0.0.1:" + std::to_string(port));
  station.dir.Write("SYSTEM/initTAPR.TNC", kShortInit);
  vexa::Station& st = station.st;
  vexa::OpenPorts(st);
  ASSERT_NE(st.radio.tnc_port, nullptr);
  vexa::FlushTnc(st);  // the answers to the initialisation, as the start-up does
  EXPECT_TRUE(vexa::EnterCommandMode(st));
  EXPECT_EQ(vexa::ReadTncPath(st), " VIA RELAY,WIDE");
  vexa::TncCommand(st, "UN VEXA");
  EXPECT_EQ(vexa::ReadTncPath(st), "");
  // With the echo on, the first line read back is the echo.
  vexa::TncCommand(st, "ECHO ON");
  vexa::TncCommand(st, "UN VEXA VIA WIDE2-2");
  EXPECT_EQ(vexa::ReadTncPath(st), " VIA WIDE2-2");
}

}  // namespace
}  // namespace radio_e2e

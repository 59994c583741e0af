// The station on the worldwide network: its COM1 is a net link to the relay server stand-in.
// It logs in with the passcode of the port table or receive-only, hears the frames of the
// internet with their q constructs and lists no false digipeaters, sends its own frames only
// when the server said verified, and comes through a server that falls silent.
#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

#include "Login.h"
#include "radio_support.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"

namespace radio_e2e {
namespace {

// The frames a gate on the net passes to the server (it appends qAR and its call to those it
// heard on the radio), and how the digipeaters-used list shows each (no heard-direct mark).
struct NetFrame {
  const char* sent;
  const char* call;
  const char* listed;
};
const NetFrame kNetFrames[] = {
    {"K1ABC-9>APZ001,WIDE1-1*,WIDE2-1:!3858.50N/07630.00W>mobile", "K1ABC-9",
     " K1ABC-9  >APZ001,WIDE1-1*,WIDE2-1: via net N3XQG-10"},
    {"K1DEF>APVX,TCPIP*:!3859.00N/07631.00W-a client of the server", "K1DEF",
     " K1DEF    >APVX: via net RELAYSIM"},
    {"K1GHI>APVX,WIDE2-1*,qAS,OTHERSRV:!3900.00N/07632.00W-from another server", "K1GHI",
     " K1GHI    >APVX,WIDE2-1*: via net OTHERSRV"},
    {"K1JKL>APVX,RFONLY,WIDE1-1,qAO,N3XQG-10:!3901.00N/07633.00W-heard direct by the gate", "K1JKL",
     " K1JKL    >APVX,WIDE1-1: via net N3XQG-10"},
};

std::string ScreenText(const platform::Screen& screen) {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += screen.RowText(row) + "\n";
  return text;
}

// A gate logged in to the stand-in with its passcode: what it sends reaches the station.
struct Gate {
  explicit Gate(int port) : client(port) {
    client.Send("user N3XQG-10 pass " + std::to_string(relaysim::LoginPasscode("N3XQG-10")) +
                " vers tester 1\r\n");
    answer = client.ReadUntil("verified, server RELAYSIM\r\n");
  }
  TcpClient client;
  std::string answer;
};

struct LoginCase {
  const char* name;
  bool with_passcode;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
  *os << c.name;
}

class NetLogin : public ::testing::TestWithParam<LoginCase> {};

TEST_P(NetLogin, HearsTheNetListsNoFalseDigipeatersAndSendsOnlyWhenVerified) {
  const LoginCase& c = GetParam();
  TncSim server({"--keepalive", "1"}, "relaysim");
  const int port = server.TcpPort();
  ASSERT_GT(port, 0);
  Gate gate(port);
  ASSERT_NE(gate.answer.find("# logresp N3XQG-10 verified"), std::string::npos) << gate.answer;

  const std::string passcode = std::to_string(relaysim::LoginPasscode("N3XQA-9"));
  RealStation station("net:127.0.0.1:" + std::to_string(port), "N3XQA-9",
                      c.with_passcode ? "PASSCODE=" + passcode + "\n" : "");
  std::string announced;
  station.serial.SetAnnounce([&](const std::string& s) { announced += s + "\n"; });
  vexa::Station& st = station.st;
  vexa::OpenPorts(st);

  const char* result = c.with_passcode ? "verified" : "unverified";
  EXPECT_NE(
      server.WaitFor(std::string("login N3XQA-9 ") + result + " (vers VEXA 808, filter m/50)"), "");
  // The answer is shown once the housekeeping has looked at the link.
  const std::string notice = c.with_passcode
                                 ? "COM1: login N3XQA-9 verified by RELAYSIM: own frames go out"
                                 : "COM1: login N3XQA-9 receive only (no PASSCODE in PORTS.CFG)";
  EXPECT_TRUE(station.PassUntil(
      [&] { return ScreenText(station.screen).find(notice) != std::string::npos; }, 15))
      << ScreenText(station.screen);

  for (const NetFrame& f : kNetFrames) gate.client.Send(std::string(f.sent) + "\r\n");
  ASSERT_TRUE(station.PassUntil(
      [&] {
        for (const NetFrame& f : kNetFrames)
          if (vexa::FindStation(st, vexa::CallKey(f.call)) <= 0) return false;
        return true;
      },
      15));
  vexa::ShowDigisUsed(st);
  const std::string list = ScreenText(station.screen);
  for (const NetFrame& f : kNetFrames) {
    EXPECT_NE(list.find(f.listed), std::string::npos) << f.listed << "\n" << list;
    const int i = vexa::FindStation(st, vexa::CallKey(f.call));
    EXPECT_EQ(st.tables.headers[static_cast<size_t>(i)].At(1), ' ') << f.call << " heard direct?";
  }
  for (const char* no_digipeater : {"TCPIP", "RFONLY", "qA"})
    EXPECT_EQ(list.find(no_digipeater), std::string::npos) << no_digipeater << "\n" << list;

  // An own frame: on the net with the passcode, nowhere without.
  vexa::SendPacket(st, vexa::PacketType::kPlain, ">on the net");
  const std::string own = "N3XQA-9>VEXA,TCPIP*,qAC,RELAYSIM:>on the net\r\n";
  EXPECT_EQ(
      gate.client.ReadUntil(own, c.with_passcode ? 5000 : 2000).find(own) != std::string::npos,
      c.with_passcode);
  EXPECT_EQ(server.WaitFor("N3XQA-9>", c.with_passcode ? 1000 : 200).empty(), !c.with_passcode);

  // The passcode is in no notice, on no screen row, in nothing the stand-in printed.
  EXPECT_EQ(announced.find(passcode), std::string::npos) << announced;
  EXPECT_EQ(ScreenText(station.screen).find(passcode), std::string::npos);
  EXPECT_EQ(server.WaitFor(passcode, 100), "");
}

INSTANTIATE_TEST_SUITE_P(Logins, NetLogin,
                         ::testing::Values(LoginCase{"with_passcode", true},
                                           LoginCase{"receive_only", false}),
                         [](const ::testing::TestParamInfo<LoginCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(NetLink, ASilentServerShowsLostAndIsLoggedInToAgain) {
  TncSim server({"--keepalive", "0.5"}, "relaysim");
  const int port = server.TcpPort();
  ASSERT_GT(port, 0);
  Gate gate(port);
  RealStation station("net:127.0.0.1:" + std::to_string(port));
  // The station gives a link up after 2 seconds without a word and tries again 6 seconds
  // later (two minutes and a few seconds in a real run).
  station.serial.SetLinkTimes(6, 2);
  vexa::Station& st = station.st;
  vexa::OpenPorts(st);
  ASSERT_NE(server.WaitFor("login N3XQA-9 unverified"), "");
  ASSERT_TRUE(station.PassUntil([&] { return !st.radio.tnc_lost; }, 10));

  // The server hangs: no keep-alive, no frame, the connection open.
  server.Signal(SIGUSR1);
  ASSERT_NE(server.WaitFor("falls silent"), "");
  ASSERT_TRUE(station.PassUntil(
      [&] {
        return st.radio.tnc_lost && vexa::SettingsLineText(st).find("|LOST ") != std::string::npos;
      },
      15))
      << "the silence is seen";
  EXPECT_FALSE(vexa::CanTransmit(st)) << "nothing is sent meanwhile";
  server.Signal(SIGUSR2);

  // The connection made again logs in again and hears the net.
  ASSERT_TRUE(station.PassUntil([&] { return !st.radio.tnc_lost; }, 20)) << "back";
  EXPECT_NE(server.WaitFor("N3XQA-9 left"), "") << "the silent connection was given up";
  EXPECT_EQ(vexa::SettingsLineText(st).find("|LOST "), std::string::npos);
  gate.client.Send("K1ABC>APVX,TCPIP*:!3858.50N/07630.00W-after the silence\r\n");
  EXPECT_TRUE(
      station.PassUntil([&] { return vexa::FindStation(st, vexa::CallKey("K1ABC")) > 0; }, 5));
}

}  // namespace
}  // namespace radio_e2e

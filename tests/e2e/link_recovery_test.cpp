// A TNC on TCP whose connection closes: the station shows the link as lost, opens it again
// every few seconds, initialises the TNC once it is back and hears frames again, with its
// tables kept.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "radio_support.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/StationTable.h"

namespace radio_e2e {
namespace {

// A listening socket on loopback, and the bytes one accepted peer sent within a while.
struct Listener {
  // With the default 0 the kernel picks a free port, and getsockname reads the chosen number back
  // into port. A given number binds that same port, which is how the test brings the TNC back at
  // the address the station already knows.
  explicit Listener(int at_port = 0) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The second listener takes over the port of the first, whose closed connection may still
    // linger in TIME_WAIT. Without SO_REUSEADDR that bind could fail.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_port = htons(static_cast<uint16_t>(at_port));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::listen(fd, 2);
    port = ntohs(a.sin_port);
  }
  ~Listener() { Close(); }
  // Setting fd to -1 lets the test close early and the destructor run later without closing a
  // descriptor number that may by then belong to another socket.
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  // Polls first, so a station that does not connect gives -1 after the timeout instead of blocking
  // the test. The caller owns the returned descriptor and must close it.
  int Accept(int timeout_ms = 3000) const {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return -1;
    return ::accept(fd, nullptr, nullptr);
  }
  // Collects for the whole of ms, even when bytes arrive early, because a pause does not mean the
  // peer has finished. Only a close or a read error ends it sooner.
  static std::string Drain(int peer, int ms) {
    std::string got;
    char buf[512];
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{peer, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        const ssize_t n = ::read(peer, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
      }
    }
    return got;
  }
  int fd = -1;
  int port = 0;
};

TEST(LinkRecovery, ATcpTncThatClosesAndComesBackIsHeardAgain) {
  Listener tnc;
  RealStation station("tcp:127.0.0.1:" + std::to_string(tnc.port));
  station.dir.Write("SYSTEM/initTAPR.TNC", "ECHO OFF\r\n");
  vexa::Station& st = station.st;
  vexa::OpenPorts(st);
  ASSERT_NE(st.radio.tnc_port, nullptr);
  const int first = tnc.Accept();
  ASSERT_GE(first, 0);
  Listener::Drain(first, 300);
  const std::string k1 = "K1ABC>APVX:!3859.12N/07629.45W-before\r";
  ASSERT_EQ(::write(first, k1.data(), k1.size()), static_cast<ssize_t>(k1.size()));
  ASSERT_TRUE(
      station.ReceiveUntil([&] { return vexa::FindStation(st, vexa::CallKey("K1ABC")) > 0; }, 5));
  ::close(first);

  // While the TNC is away the loss is shown and the port is tried again.
  const int tcp_port = tnc.port;
  std::optional<Listener> back;
  // The accepted socket is already closed; the listening one must go too, or the kernel would
  // complete a new connection from its backlog while the TNC is meant to be away.
  tnc.Close();
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!st.radio.tnc_lost && std::chrono::steady_clock::now() < end) {
    vexa::CheckPortLinks(st);
    station.clock.Idle();
  }
  ASSERT_TRUE(st.radio.tnc_lost);
  EXPECT_NE(vexa::SettingsLineText(st).find("|LOST "), std::string::npos);

  back.emplace(tcp_port);
  end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (st.radio.tnc_lost && std::chrono::steady_clock::now() < end) {
    vexa::CheckPortLinks(st);
    station.clock.Idle();
  }
  ASSERT_FALSE(st.radio.tnc_lost);
  ASSERT_NE(st.radio.tnc_port, nullptr);
  EXPECT_EQ(vexa::SettingsLineText(st).find("|LOST "), std::string::npos);
  // The kernel completes the connection before Accept is called, so the loop above can see the
  // link restored first. Bytes sent meanwhile wait in the socket for Drain.
  const int second = back->Accept();
  ASSERT_GE(second, 0);
  const std::string init = Listener::Drain(second, 500);
  EXPECT_NE(init.find("ECHO OFF"), std::string::npos) << "the TNC is initialised again: " << init;

  // A new callsign proves that this frame came over the second connection, since K1ABC is already
  // in the table.
  const std::string w2 = "W2XYZ>APVX:!3859.20N/07629.50W-after\r";
  ASSERT_EQ(::write(second, w2.data(), w2.size()), static_cast<ssize_t>(w2.size()));
  EXPECT_TRUE(
      station.ReceiveUntil([&] { return vexa::FindStation(st, vexa::CallKey("W2XYZ")) > 0; }, 5));
  EXPECT_GT(vexa::FindStation(st, vexa::CallKey("K1ABC")), 0) << "the table survived";
  ::close(second);
}

}  // namespace
}  // namespace radio_e2e

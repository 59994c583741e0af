// Every kind of link that is missing at start-up or goes away: the station shows it as LOST,
// runs on with its tables, opens it again every few seconds (or the port brings it back by
// itself), sets a TNC up again once it is back and hears through it again. The passes run
// through the main loop, so that a port freed by the housekeeping is never used after.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/Ax25.h"
#include "platform/posix/Kiss.h"
#include "radio_support.h"
#include "support/Pty.h"
#include "vexa/core/StatusLines.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/StationOutputs.h"
#include "vexa/stations/StationTable.h"

namespace radio_e2e {
namespace {

// What travels on a link: text-mode TNC lines, KISS frames, feed lines or NMEA sentences.
enum class Carries { kTnc2, kKiss, kFeed, kNmea };

// Bytes that make the station hear `monitor_line` (or, for a GPS, a fix).
std::string Encode(Carries carries, const std::string& monitor_line) {
  switch (carries) {
    case Carries::kTnc2:
      return monitor_line + "\r";
    case Carries::kFeed:
      return monitor_line + "\r\n";
    case Carries::kKiss: {
      std::string frame, out;
      platform::MonitorLineToAx25(monitor_line, &frame);
      platform::AppendKissFrame(frame, 0, &out);
      return out;
    }
    case Carries::kNmea:
      return vexa::NmeaSentence(monitor_line);
  }
  return {};
}

// The far end of a link, which the test takes away and brings back.
class Peer {
 public:
  virtual ~Peer() = default;
  // The station's port spec.
  virtual std::string Spec() const = 0;
  virtual void Up() = 0;
  virtual void Down() = 0;
  // Sends bytes to the station (nothing while the station is not connected).
  virtual void Send(const std::string& bytes) = 0;
  // What the station wrote since the peer came up, where the peer can see it.
  virtual std::string Received() { return {}; }
};

// A TCP listener on one port for the whole test: a text-mode TNC, a KISS TNC or a feed.
class TcpPeer : public Peer {
 public:
  explicit TcpPeer(std::string scheme) : scheme_(std::move(scheme)) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    port_ = ntohs(a.sin_port);
  }
  ~TcpPeer() override { Down(); }
  std::string Spec() const override { return scheme_ + "127.0.0.1:" + std::to_string(port_); }
  void Up() override {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = Loopback(port_);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 4);
    received_.clear();
  }
  void Down() override {
    if (conn_ >= 0) ::close(conn_);
    if (listen_ >= 0) ::close(listen_);
    conn_ = listen_ = -1;
  }
  void Send(const std::string& bytes) override {
    Poll();
    if (conn_ >= 0) [[maybe_unused]]
      ssize_t n = ::send(conn_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  std::string Received() override {
    Poll();
    return received_;
  }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
  }
  // Takes up a new connection (the station's, after it lost the last) and what it sent.
  void Poll() {
    pollfd p{listen_, POLLIN, 0};
    if (listen_ >= 0 && ::poll(&p, 1, 0) > 0) {
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd >= 0) {
        if (conn_ >= 0) ::close(conn_);
        conn_ = fd;
      }
    }
    char buf[4096];
    for (pollfd q{conn_, POLLIN, 0}; conn_ >= 0 && ::poll(&q, 1, 0) > 0;) {
      const ssize_t n = ::read(conn_, buf, sizeof buf);
      if (n <= 0) break;
      received_.append(buf, static_cast<size_t>(n));
    }
  }
  std::string scheme_;
  int port_ = 0;
  int listen_ = -1;
  int conn_ = -1;
  std::string received_;
};

// A device that comes and goes: a pseudo-terminal whose other side the station opens through
// a link of the test's (as a USB serial adapter's name comes and goes with it).
class DevicePeer : public Peer {
 public:
  explicit DevicePeer(std::string scheme) : scheme_(std::move(scheme)) {}
  ~DevicePeer() override { Down(); }
  std::string Spec() const override { return scheme_ + link_.string(); }
  void Up() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master_);
    ::unlockpt(master_);
    termios t{};
    ::tcgetattr(master_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    std::filesystem::create_symlink(::ptsname(master_), link_);
    received_.clear();
  }
  void Down() override {
    std::error_code ec;
    std::filesystem::remove(link_, ec);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  void Send(const std::string& bytes) override {
    if (master_ >= 0) [[maybe_unused]]
      ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }
  std::string Received() override {
    char buf[4096];
    for (ssize_t n; master_ >= 0 && (n = ::read(master_, buf, sizeof buf)) > 0;)
      received_.append(buf, static_cast<size_t>(n));
    return received_;
  }

 private:
  std::string scheme_;
  testing_support::TempDir dir_;
  std::filesystem::path link_ = dir_.path() / "port";
  int master_ = -1;
  std::string received_;
};

// The station's own pseudo-terminal ("pty:PATH"): the TNC on its other side closes it and
// opens it again.
class OwnPtyPeer : public Peer {
 public:
  ~OwnPtyPeer() override { Down(); }
  std::string Spec() const override { return "pty:" + link_.string(); }
  void Up() override {
    fd_ = ::open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    received_.clear();
  }
  void Down() override {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  void Send(const std::string& bytes) override {
    if (fd_ < 0) Up();
    if (fd_ >= 0) [[maybe_unused]]
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
  }
  std::string Received() override {
    char buf[4096];
    for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, buf, sizeof buf)) > 0;)
      received_.append(buf, static_cast<size_t>(n));
    return received_;
  }

 private:
  testing_support::TempDir dir_;
  std::filesystem::path link_ = dir_.path() / "tnc";
  int fd_ = -1;
  std::string received_;
};

// gpsd on a loopback port, reading a GPS on a pseudo-terminal.
class GpsdPeer : public Peer {
 public:
  static std::string Program() {
    for (const char* p : {"/usr/sbin/gpsd", "/usr/bin/gpsd"})
      if (::access(p, X_OK) == 0) return p;
    return {};
  }
  GpsdPeer() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    port_ = ntohs(a.sin_port);
  }
  ~GpsdPeer() override { Down(); }
  std::string Spec() const override { return "gpsd:127.0.0.1:" + std::to_string(port_); }
  void Up() override {
    const std::string program = Program();
    std::vector<std::string> args = {program, "-N", "-n", "-S", std::to_string(port_), gps_.path()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int null_fd = ::open("/dev/null", O_WRONLY);
      if (null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  void Down() override {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  void Send(const std::string& bytes) override { gps_.Write(bytes); }

 private:
  testing_support::PtyPeer gps_;
  int port_ = 0;
  pid_t pid_ = -1;
};

struct LinkCase {
  const char* name;
  std::function<std::unique_ptr<Peer>()> make;
  Carries carries;
  // A TNC the test can see being set up again.
  bool sees_init;
  // Missing at start-up shows as LOST (a pseudo-terminal of the station's own that nobody has
  // opened yet is not missing: the TNC may be on its way).
  bool lost_at_start = true;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << c.name;
}

class LinkRecovery : public ::testing::TestWithParam<LinkCase> {};

bool Lost(const vexa::Station& st) {
  return st.radio.tnc_lost || st.radio.second_lost;
}

TEST_P(LinkRecovery, LostAndMissingLinksShowLostAndAreHeardThroughAgain) {
  const LinkCase& c = GetParam();
  if (c.carries == Carries::kNmea && std::string(c.name) == "gpsd" && GpsdPeer::Program().empty())
    GTEST_SKIP() << "gpsd is not installed (make test installs it)";
  std::unique_ptr<Peer> peer = c.make();
  const bool gps = c.carries == Carries::kNmea;
  RealStation station(peer->Spec());
  station.dir.Write("SYSTEM/initTAPR.TNC", "ECHO OFF\r\nAUTOLF OFF\r\n");
  vexa::Station& st = station.st;
  if (gps) {
    // The GPS is the second port, on COM1; no TNC.
    vexa::Settings& s = st.settings;
    s.tnc_port = "NONE";
    s.tnc_port_in_use = vexa::kOff;
    s.gps_other_port = vexa::kOn;
    s.second_port = "COM1:";
    s.dev_refresh = 1;
    s.nmea_choice = -7;
  }
  vexa::OpenPorts(st);
  st.core.last_device_read = station.clock.Timer() - 100;

  // Passes until `done`, sending `bytes` to the station every half second meanwhile.
  const auto run = [&](const std::function<bool()>& done, const std::string& bytes,
                       double timeout_s) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    auto next_send = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end && !done()) {
      if (!bytes.empty() && std::chrono::steady_clock::now() >= next_send) {
        peer->Send(bytes);
        next_send += std::chrono::milliseconds(500);
      }
      vexa::MainLoopPass(st, vexa::LoopPorts{st.radio.tnc_port.get(), st.radio.second_port.get()});
    }
    return done();
  };
  const auto heard = [&](const std::string& call, const std::string& position) {
    return gps ? st.tables.lines[0].Mid(19, 18) == position
               : vexa::FindStation(st, vexa::CallKey(call)) > 0;
  };
  const std::string first = gps ? "GPRMC,151805,A,3012.3456,N,04506.7891,W,012.5,054.7,150626,,"
                                : "N3XQB>APVX:!3859.12N/07629.45W-before";
  const std::string second = gps ? "GPRMC,151905,A,3013.0000,N,04507.0000,W,020.0,090.0,150626,,"
                                 : "N3XQC>APVX:!3859.20N/07629.50W-after";

  // Missing at start-up: shown, and taken up once it is there.
  if (c.lost_at_start) {
    ASSERT_TRUE(run([&] { return Lost(st); }, {}, 8)) << "missing at start-up";
    EXPECT_NE(vexa::SettingsLineText(st).find("|LOST "), std::string::npos);
  }
  peer->Up();
  // Heard, and shown as back at the housekeeping's next look.
  ASSERT_TRUE(run([&] { return heard("N3XQB", "3012.34N/04506.78W") && !Lost(st); },
                  Encode(c.carries, first), 30));
  EXPECT_EQ(vexa::SettingsLineText(st).find("|LOST "), std::string::npos);

  // It goes away: shown, and the station runs on.
  peer->Down();
  ASSERT_TRUE(run([&] { return Lost(st); }, {}, 12)) << "the loss is seen";
  EXPECT_NE(vexa::SettingsLineText(st).find("|LOST "), std::string::npos);

  // It comes back: opened again, set up again, heard again, the tables kept.
  peer->Up();
  ASSERT_TRUE(run([&] { return heard("N3XQC", "3013.00N/04507.00W") && !Lost(st); },
                  Encode(c.carries, second), 30));
  EXPECT_EQ(vexa::SettingsLineText(st).find("|LOST "), std::string::npos);
  if (!gps) {
    EXPECT_GT(vexa::FindStation(st, vexa::CallKey("N3XQB")), 0) << "the table survived";
  }
  if (c.sees_init) {
    EXPECT_NE(peer->Received().find("MYCALL N3XQA-9\r"), std::string::npos)
        << "the TNC is set up again: " << peer->Received();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LinkRecovery,
    ::testing::Values(
        LinkCase{"tcp", [] { return std::make_unique<TcpPeer>("tcp:"); }, Carries::kTnc2, true},
        LinkCase{"device", [] { return std::make_unique<DevicePeer>(""); }, Carries::kTnc2, true},
        LinkCase{"own_pty", [] { return std::make_unique<OwnPtyPeer>(); }, Carries::kTnc2, true,
                 false},
        LinkCase{"kiss_tcp", [] { return std::make_unique<TcpPeer>("kiss-tcp:"); }, Carries::kKiss,
                 false},
        LinkCase{"kiss_device", [] { return std::make_unique<DevicePeer>("kiss:"); },
                 Carries::kKiss, false},
        LinkCase{"feed_tcp", [] { return std::make_unique<TcpPeer>("feed-tcp:"); }, Carries::kFeed,
                 false},
        LinkCase{"gps_device", [] { return std::make_unique<DevicePeer>(""); }, Carries::kNmea,
                 false},
        LinkCase{"gpsd", [] { return std::make_unique<GpsdPeer>(); }, Carries::kNmea, false}),
    [](const ::testing::TestParamInfo<LinkCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace radio_e2e

// The own position from a GPS: a receiver on a pseudo-terminal as the second port, and the
// same receiver served by a real gpsd, move the own station through the main loop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "radio_support.h"
#include "support/Pty.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/StationOutputs.h"

namespace radio_e2e {
namespace {

// A sentence with its checksum and line end.
std::string Sentence(const std::string& body) {
  return vexa::NmeaSentence(body);
}

// RMC and GGA of one fix, as a receiver sends them once a second.
std::string Fix(const std::string& lat, const std::string& lon, const std::string& speed,
                const std::string& course) {
  return Sentence("GPGGA,151805," + lat + ",N," + lon + ",W,1,08,0.9,123.4,M,46.9,M,,") +
         Sentence("GPRMC,151805,A," + lat + ",N," + lon + ",W," + speed + "," + course +
                  ",150626,,");
}

// The station with its GPS on COM1 as the second port, and no TNC.
void GpsOnCom1(RealStation& station) {
  vexa::Settings& s = station.st.settings;
  s.tnc_port = "NONE";
  s.tnc_port_in_use = vexa::kOff;
  s.gps_other_port = vexa::kOn;
  s.second_port = "COM1:";
  s.dev_refresh = 1;
  // RMC only: the GGA of the same fix would be held for a VTG the receiver does not send.
  s.nmea_choice = -7;
  vexa::OpenPorts(station.st);
  station.st.core.last_device_read = station.clock.Timer() - 100;
}

// Main-loop passes, with `feed` called every half second, until the own line shows `position`.
bool RunUntilOwnAt(RealStation& station, const std::string& position,
                   const std::function<void()>& feed, double timeout_s) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  auto next_feed = std::chrono::steady_clock::now();
  vexa::Station& st = station.st;
  while (std::chrono::steady_clock::now() < end) {
    if (st.tables.lines[0].Mid(19, 18) == position) return true;
    if (std::chrono::steady_clock::now() >= next_feed) {
      feed();
      next_feed += std::chrono::milliseconds(500);
    }
    vexa::MainLoopPass(st, vexa::LoopPorts{st.radio.tnc_port.get(), st.radio.second_port.get()});
  }
  return st.tables.lines[0].Mid(19, 18) == position;
}

TEST(GpsEndToEnd, AGpsOnAPseudoTerminalMovesTheOwnStation) {
  testing_support::PtyPeer gps;
  RealStation station(gps.path());
  GpsOnCom1(station);
  ASSERT_TRUE(station.st.radio.second_port);
  const std::string fix = Fix("3012.3456", "04506.7891", "012.5", "054.7");
  ASSERT_TRUE(RunUntilOwnAt(
      station, "3012.34N/04506.78W", [&] { gps.Write(fix); }, 15));
  const vexa::StationLine& own = station.st.tables.lines[0];
  EXPECT_EQ(own.Mid(38, 7), "054/012");
  EXPECT_EQ(own.Mid(45, 5), "/VEXA");
  EXPECT_NEAR(station.st.tables.own_lat, 30.2057, 1e-3);
}

// gpsd, started on a loopback port and reading a pseudo-terminal; stopped with the object.
class Gpsd {
 public:
  static std::string Program() {
    for (const char* p : {"/usr/sbin/gpsd", "/usr/bin/gpsd", "/usr/local/sbin/gpsd"})
      if (::access(p, X_OK) == 0) return p;
    return {};
  }
  Gpsd(int port, const std::string& device) {
    const std::string program = Program();
    std::vector<std::string> args = {program, "-N", "-n", "-S", std::to_string(port), device};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      // Its complaints about the missing system bus are no concern of the test.
      const int null_fd = ::open("/dev/null", O_WRONLY);
      if (null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~Gpsd() { Stop(); }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

TEST(GpsEndToEnd, GpsdFedByAPseudoTerminalMovesTheOwnStationAndIsTakenUpAgain) {
  if (Gpsd::Program().empty()) GTEST_SKIP() << "gpsd is not installed (make test installs it)";
  testing_support::PtyPeer gps;
  const int port = FreeLoopbackPort();
  auto gpsd = std::make_unique<Gpsd>(port, gps.path());
  RealStation station("gpsd:127.0.0.1:" + std::to_string(port));
  GpsOnCom1(station);
  ASSERT_TRUE(station.st.radio.second_port);
  const std::string first = Fix("3012.3456", "04506.7891", "012.5", "054.7");
  ASSERT_TRUE(RunUntilOwnAt(
      station, "3012.34N/04506.78W", [&] { gps.Write(first); }, 30));
  EXPECT_EQ(station.st.tables.lines[0].Mid(38, 7), "054/012");

  // gpsd goes away and comes back: the station runs on and takes the GPS up again.
  gpsd->Stop();
  gpsd = std::make_unique<Gpsd>(port, gps.path());
  const std::string second = Fix("3013.0000", "04507.0000", "020.0", "090.0");
  ASSERT_TRUE(RunUntilOwnAt(
      station, "3013.00N/04507.00W", [&] { gps.Write(second); }, 30));
  EXPECT_EQ(station.st.tables.lines[0].Mid(38, 7), "090/020");
}

}  // namespace
}  // namespace radio_e2e

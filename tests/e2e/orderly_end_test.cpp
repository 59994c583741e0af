// The built program ended from outside: SIGTERM, SIGINT and SIGHUP end it as quit with X does
// (the backup saved, then the TNC given its own settings back), and a second program on the
// same installation does not start.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The TNC's end of a TCP port: what the station sends is gathered, and lines can be sent to it.
class TncPeer {
 public:
  TncPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~TncPeer() {
    if (fd_ >= 0) ::close(fd_);
    if (listener_ >= 0) ::close(listener_);
  }
  int port() const { return port_; }
  // Reads until `text` has come, `ms` pass or the station closes the connection.
  bool WaitFor(const std::string& text, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (received.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{fd_ >= 0 ? fd_ : listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      if (fd_ < 0) {
        fd_ = ::accept(listener_, nullptr, nullptr);
        continue;
      }
      char buf[4096];
      const ssize_t got = ::read(fd_, buf, sizeof buf);
      if (got <= 0) break;
      received.append(buf, static_cast<size_t>(got));
    }
    return received.find(text) != std::string::npos;
  }
  void Send(const std::string& bytes) {
    if (fd_ >= 0) [[maybe_unused]]
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
  }
  std::string received;

 private:
  int listener_ = -1;
  int fd_ = -1;
  int port_ = 0;
};

struct Install {
  testing_support::TempDir dir;
  fs::path root = dir.path() / "VEXA";
  Install() {
    testing_support::CopyInstallation(root);
    fs::copy_file(testing_support::SourceDir() / "tests/fixtures/radio/CFIG800.VEX",
                  root / "CFIG800.VEX");
  }
  // Starts the program headless on the real clock with COM1 on `com1`; its standard error goes
  // to stderr.txt.
  pid_t Start(const std::string& com1, const std::vector<std::string>& more = {}) {
    const std::string program = (testing_support::BinaryDir() / "bin/vexa").string();
    const std::string errors = (dir.path() / "stderr.txt").string();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (std::freopen(errors.c_str(), "w", stderr) == nullptr) _exit(126);
    std::vector<std::string> args = {program,       "--headless", "--root",
                                     root.string(), "--port",     "COM1=" + com1};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
};

// The exit code, or -1 when the program did not end by itself within `seconds`.
int WaitExit(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(20'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(OrderlyEnd, ASignalEndsTheStationAsQuitWithX) {
  // One station for each signal, all running at once.
  struct Run {
    int signal;
    Install in;
    TncPeer tnc;
    pid_t pid = -1;
    size_t before = 0;
  };
  std::vector<std::unique_ptr<Run>> runs;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    runs.push_back(std::make_unique<Run>());
    Run& r = *runs.back();
    r.signal = signal;
    ASSERT_GT(r.tnc.port(), 0);
    r.pid = r.in.Start("tcp:127.0.0.1:" + std::to_string(r.tnc.port()));
    ASSERT_GT(r.pid, 0);
  }
  // Once the TNC is set up, a station is heard; then the signal comes.
  for (auto& r : runs) {
    ASSERT_TRUE(r->tnc.WaitFor("MYCALL", 20'000)) << r->signal << ": " << r->tnc.received;
    r->tnc.WaitFor("conv", 5'000);
  }
  usleep(2'000'000);
  for (auto& r : runs)
    r->tnc.Send("W3ABC>APVX,WIDE2-2:!3858.00N/07630.00W-heard before the end\r\n");
  usleep(2'000'000);
  for (auto& r : runs) {
    r->tnc.WaitFor("never", 10);
    r->before = r->tnc.received.size();
    kill(r->pid, r->signal);
  }
  for (auto& r : runs) {
    r->tnc.WaitFor("AUTOLF ON", 20'000);
    EXPECT_EQ(WaitExit(r->pid, 20), 0) << r->signal;
    // Command mode, the beacon every 30 minutes (180 tens of seconds), the restore file.
    const std::string after = r->tnc.received.substr(r->before);
    const size_t command = after.find('\x03');
    ASSERT_NE(command, std::string::npos) << r->signal << ": " << after;
    EXPECT_NE(after.find("B E 180", command), std::string::npos) << r->signal << ": " << after;
    EXPECT_NE(after.find("AUTOLF ON", command), std::string::npos) << r->signal << ": " << after;
    const std::string backup = ReadText(r->in.root / "BAKS/BACKUP.BK");
    EXPECT_NE(backup.find("p,W3ABC"), std::string::npos) << r->signal << ": " << backup;
  }
}

TEST(OrderlyEnd, ASecondStationOnTheSameInstallationDoesNotStart) {
  Install in;
  const pid_t first = in.Start("null", {"--run-for", "20"});
  ASSERT_GT(first, 0);
  // The first holds the installation once it runs.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(in.root / "VEXA.LCK") && std::chrono::steady_clock::now() < end)
    usleep(20'000);
  usleep(500'000);
  const pid_t second = in.Start("null", {"--run-for", "5"});
  EXPECT_EQ(WaitExit(second, 10), 2);
  EXPECT_NE(ReadText(in.dir.path() / "stderr.txt").find("another VEXA is running on"),
            std::string::npos)
      << ReadText(in.dir.path() / "stderr.txt");
  kill(first, SIGTERM);
  EXPECT_EQ(WaitExit(first, 20), 0) << "the first runs on and ends as asked";
  // Once it has ended the installation is free again.
  const pid_t third = in.Start("null", {"--run-for", "1"});
  EXPECT_EQ(WaitExit(third, 20), 0);
}

}  // namespace

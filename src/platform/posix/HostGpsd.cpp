// The gpsd source: a TCP client that asks gpsd to watch with NMEA, drops gpsd's own JSON
// reports, and keeps the receiver's sentences in the port's buffer.
#include "platform/posix/HostGpsd.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/DosFileSystem.h"
#include "platform/posix/ByteRing.h"
#include "platform/posix/HostTerminal.h"
#include "platform/posix/TcpConnect.h"

namespace platform {
namespace {

// A reader thread owned by the port connects, sends the watch request and cuts the stream into
// lines; those it keeps go into a buffer that the caller's thread empties by polling. The buffer
// is shared under one mutex, while the stop and overflow flags are atomic. A failed or ended
// connection leads back to another attempt until the port is destroyed. The spec is checked before
// any port is made, so connection trouble shows only as silence.
constexpr const char* kWatch = "?WATCH={\"enable\":true,\"nmea\":true}\n";
// A line longer than this is no NMEA sentence (nor a report worth keeping): it is dropped.
constexpr size_t kLongestLine = 4096;

class GpsdPort : public SerialPort {
 public:
  GpsdPort(std::string host, std::string port, std::string description)
      : host_(std::move(host)), port_(std::move(port)), description_(std::move(description)) {
    // Without a pipe both ends stay -1, and the reader notices a stop only when its timed waits
    // run out.
    if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    reader_ = std::thread([this] { Run(); });
  }
  // The flag is set before the byte is written, so a reader woken by it sees the stop. The pipe is
  // closed after the join because the reader polls it until then.
  ~GpsdPort() override {
    stop_ = true;
    if (wake_[1] >= 0) {
      const char c = 0;
      [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    }
    reader_.join();
    if (wake_[0] >= 0) ::close(wake_[0]), ::close(wake_[1]);
  }

  int Waiting() override { return static_cast<int>(ring_.Size()); }
  std::string Read(int count) override {
    return ring_.Read(static_cast<size_t>(std::max(count, 0)));
  }
  int ReadInto(char* out, int count) override {
    return static_cast<int>(ring_.ReadInto(out, static_cast<size_t>(std::max(count, 0))));
  }
  // gpsd passes nothing on to the receiver: waypoints and corrections are dropped.
  void Write(std::string_view) override {}
  void SetDtr(bool on) override { dtr_ = on; }
  void SetRts(bool on) override { rts_ = on; }
  bool Dtr() const override { return dtr_; }
  bool Rts() const override { return rts_; }
  bool Dsr() override { return true; }
  bool TakeOverflow() override { return overflow_.exchange(false); }
  std::string Description() const override { return description_; }
  bool LinkUp() override { return connected_; }

 private:
  // Waits up to `ms` for the socket (or the stop signal); true when the socket has data.
  bool WaitReadable(int fd, int ms) {
    // With `fd` -1 this is a pause that the stop signal can cut short, which is how Run uses it.
    // False also covers a stop or a poll error, so callers test stop_ again.
    pollfd p[2] = {};
    nfds_t n = 0;
    int socket_slot = -1;
    if (fd >= 0) {
      p[n] = {fd, POLLIN, 0};
      socket_slot = static_cast<int>(n++);
    }
    if (wake_[0] >= 0) p[n++] = {wake_[0], POLLIN, 0};
    if (n == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return false;
    }
    if (::poll(p, n, ms) <= 0) return false;
    // Hang-ups and errors count as readable, so that recv gets called and reports the end of the
    // connection.
    return socket_slot >= 0 && (p[socket_slot].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }

  void Keep(const std::string& line) {
    // gpsd's reports are JSON objects; everything else is the receiver's own text.
    size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '{') return;
    if (ring_.Write(line.data(), line.size()) < line.size()) overflow_ = true;
  }

  // One connection: the watch request, then lines until gpsd goes away.
  void Serve(int fd) {
    const std::string watch = kWatch;
    pollfd out{fd, POLLOUT, 0};
    if (::poll(&out, 1, 1000) != 1 ||
        ::send(fd, watch.data(), watch.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(watch.size()))
      return;
    connected_ = true;
    std::string line;
    char buf[4096];
    while (!stop_) {
      if (!WaitReadable(fd, 200)) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n == 0) return;
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return;
      }
      for (ssize_t i = 0; i < n; ++i) {
        line += buf[i];
        if (buf[i] == '\n') {
          Keep(line);
          line.clear();
        } else if (line.size() > kLongestLine) {
          line.clear();
        }
      }
    }
  }

  void Run() {
    while (!stop_) {
      const int fd = ConnectTcp(host_, port_, static_cast<int>(kGpsdRetryS * 1000));
      if (fd >= 0) {
        Serve(fd);
        connected_ = false;
        ::close(fd);
      }
      if (stop_) break;
      WaitReadable(-1, static_cast<int>(kGpsdRetryS * 1000));
    }
  }

  std::string host_;
  std::string port_;
  std::string description_;
  int wake_[2] = {-1, -1};
  ByteRing ring_{kHostReceiveBuffer};
  std::atomic<bool> overflow_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> connected_{false};  // gpsd answers and has been asked for its sentences
  bool dtr_ = true;
  bool rts_ = true;
  std::thread reader_;
};

}  // namespace

bool IsGpsdSpec(const std::string& spec) {
  return spec == "gpsd" || spec.rfind("gpsd:", 0) == 0;
}

std::unique_ptr<SerialPort> OpenGpsdSpec(const std::string& spec, int* error,
                                         std::string* description) {
  *error = 0;
  std::string host = "localhost";
  std::string port = std::to_string(kGpsdDefaultPort);
  // "gpsd" and "gpsd:" fall through with localhost and the default port.
  if (spec.size() > 5) {
    std::string rest = spec.substr(5);
    // "[::1]:2947" for an IPv6 address; otherwise the part after the last colon is the port.
    size_t colon = std::string::npos;
    if (!rest.empty() && rest[0] == '[') {
      const size_t close = rest.find(']');
      if (close == std::string::npos) {
        *error = dos_error::kBadFileName;
        return nullptr;
      }
      // For "[::1]:2947" the bracket closes at 4, so the host is "::1" and the colon at 5 leads to
      // "2947". "[::1]" alone keeps the default port.
      host = rest.substr(1, close - 1);
      if (close + 1 < rest.size()) {
        if (rest[close + 1] != ':') {
          *error = dos_error::kBadFileName;
          return nullptr;
        }
        colon = close + 1;
      }
    } else {
      colon = rest.rfind(':');
      // Without a colon the length is npos and the whole text is the host.
      host = rest.substr(0, colon);
    }
    if (colon != std::string::npos) port = rest.substr(colon + 1);
  }
  // The limit of five digits keeps std::stoi within int: 99999 converts and then fails the range
  // test. Testing `digits` first keeps an empty port, as in "gpsd:host:", away from std::stoi.
  const bool digits = !port.empty() && port.size() <= 5 &&
                      port.find_first_not_of("0123456789") == std::string::npos;
  if (host.empty() || !digits || std::stoi(port) < 1 || std::stoi(port) > 65535) {
    *error = dos_error::kBadFileName;
    return nullptr;
  }
  const bool ipv6 = host.find(':') != std::string::npos;
  *description = "gpsd:" + (ipv6 ? "[" + host + "]" : host) + ":" + port;
  return std::make_unique<GpsdPort>(host, port, *description);
}

}  // namespace platform

// KISS and feed links: a thread keeps the connection (and reconnects), turns what arrives into
// monitor lines through the TNC-2-style interface, and the station's writes into frames.
#include "platform/posix/LinkPort.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/DosFileSystem.h"
#include "platform/posix/Ax25.h"
#include "platform/posix/HostInput.h"
#include "platform/posix/HostSerial.h"
#include "platform/posix/Kiss.h"
#include "platform/posix/TcpConnect.h"
#include "platform/posix/Tnc2Emulation.h"

namespace platform {
namespace {

enum class LinkKind { kKiss, kFeed };

// A feed line longer than this is not a frame; it is dropped up to its line end.
constexpr size_t kMaxFeedLine = 512;
constexpr int kConnectTimeoutMs = 3000;

void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// "HOST:PORT" split at its last colon; false when either part is missing.
bool SplitHostPort(const std::string& text, std::string* host, std::string* port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  *host = text.substr(0, colon);
  *port = text.substr(colon + 1);
  for (char c : *port)
    if (c < '0' || c > '9') return false;
  return true;
}

class LinkPort : public SerialPort {
 public:
  LinkPort(LinkKind kind, std::function<int()> connect, std::string description, double retry_s)
      : kind_(kind),
        connect_(std::move(connect)),
        description_(std::move(description)),
        retry_ms_(static_cast<int>(retry_s * 1000)) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    // The first attempt is made at once, so that what the station sends first is not lost
    // to a connection still being made; later ones are the thread's.
    fd_ = connect_();
    if (fd_ >= 0) SetNonBlocking(fd_);
    thread_ = std::thread([this] { Run(); });
  }
  ~LinkPort() override {
    stop_ = true;
    room_.notify_all();
    if (wake_[1] >= 0) {
      const char c = 0;
      [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    }
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
    if (wake_[0] >= 0) ::close(wake_[0]), ::close(wake_[1]);
  }

  int Waiting() override {
    std::lock_guard lock(mu_);
    return static_cast<int>(rx_.size() - rx_start_);
  }
  std::string Read(int count) override {
    std::lock_guard lock(mu_);
    const size_t n = std::min(rx_.size() - rx_start_, static_cast<size_t>(std::max(count, 0)));
    std::string out = rx_.substr(rx_start_, n);
    Consume(n);
    return out;
  }
  int ReadInto(char* out, int count) override {
    std::lock_guard lock(mu_);
    const size_t n = std::min(rx_.size() - rx_start_, static_cast<size_t>(std::max(count, 0)));
    rx_.copy(out, n, rx_start_);
    Consume(n);
    return static_cast<int>(n);
  }
  void Write(std::string_view bytes) override {
    std::vector<std::string> frames;
    {
      std::lock_guard lock(mu_);
      emulation_.FromStation(bytes, &rx_, &frames);
    }
    std::string out;
    for (const std::string& line : frames) {
      if (kind_ == LinkKind::kFeed) {
        out += line;
        out += "\r\n";
      } else if (std::string frame; MonitorLineToAx25(line, &frame)) {
        AppendKissFrame(frame, 0, &out);
      }
    }
    if (!out.empty()) Send(out);
  }
  void SetDtr(bool on) override { dtr_ = on; }
  void SetRts(bool on) override { rts_ = on; }
  bool Dtr() const override { return dtr_; }
  bool Rts() const override { return rts_; }
  bool Dsr() override { return true; }
  // Nothing is ever lost here: the link is not read while the buffer is full.
  bool TakeOverflow() override { return false; }
  std::string Description() const override { return description_; }

 private:
  void Send(const std::string& bytes) {
    std::lock_guard lock(fd_mu_);
    if (fd_ < 0) return;  // not connected: the frame is lost, as on a radio switched off
    size_t done = 0;
    int stalls = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<size_t>(n);
        stalls = 0;
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR || errno == ENOTSOCK)) {
        if (errno == ENOTSOCK) {
          // A serial device: plain writes.
          const ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
          if (w > 0) {
            done += static_cast<size_t>(w);
            continue;
          }
          if (w < 0 && errno != EAGAIN && errno != EINTR) return;
        }
        if (++stalls > 10) return;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 10);
      } else {
        return;
      }
    }
  }

  // Takes `n` characters off the front of the receive buffer (its lock held); the rest moves
  // to the front once the taken part is the larger.
  void Consume(size_t n) {
    rx_start_ += n;
    if (rx_start_ == rx_.size()) {
      rx_.clear();
      rx_start_ = 0;
    } else if (rx_start_ > rx_.size() / 2) {
      rx_.erase(0, rx_start_);
      rx_start_ = 0;
    }
    room_.notify_all();
  }

  // Waits up to `ms` or until the port closes.
  void Pause(int ms) {
    pollfd p{wake_[0], POLLIN, 0};
    ::poll(&p, wake_[0] >= 0 ? 1 : 0, ms);
  }

  void ConnectionLost() {
    std::lock_guard lock(fd_mu_);
    ::close(fd_);
    fd_ = -1;
    deframer_.Reset();
    partial_.clear();
    skipping_ = false;
  }

  void Run() {
    char buf[4096];
    while (!stop_) {
      if (fd_ < 0) {
        const int fd = connect_();
        if (fd < 0) {
          Pause(retry_ms_);
          continue;
        }
        SetNonBlocking(fd);
        std::lock_guard lock(fd_mu_);
        fd_ = fd;
      }
      {
        // The peer waits while the station has not read what came before.
        std::unique_lock lock(mu_);
        room_.wait_for(lock, std::chrono::milliseconds(100),
                       [this] { return stop_ || rx_.size() - rx_start_ < kHostReceiveBuffer; });
        if (rx_.size() - rx_start_ >= kHostReceiveBuffer) continue;
      }
      pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(p, wake_[0] >= 0 ? 2 : 1, 200) <= 0 || stop_) continue;
      if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        Arrived(std::string_view(buf, static_cast<size_t>(n)));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        ConnectionLost();
        Pause(retry_ms_);
      }
    }
  }

  void Arrived(std::string_view bytes) {
    lines_.clear();
    if (kind_ == LinkKind::kKiss) {
      deframer_.Feed(bytes, [this](int /*port*/, std::string_view frame) {
        std::string line;
        if (Ax25ToMonitorLine(frame, &line)) lines_.push_back(std::move(line));
      });
    } else {
      for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
          // Lines beginning "#" are the feed's own remarks, not frames.
          if (!skipping_ && !partial_.empty() && partial_[0] != '#') lines_.push_back(partial_);
          partial_.clear();
          skipping_ = false;
        } else if (!skipping_) {
          if (partial_.size() == kMaxFeedLine) {
            partial_.clear();
            skipping_ = true;
          } else {
            partial_.push_back(c);
          }
        }
      }
    }
    if (lines_.empty()) return;
    {
      std::lock_guard lock(mu_);
      for (const std::string& line : lines_) emulation_.Heard(line, &rx_);
    }
    SignalHostInput();
  }

  const LinkKind kind_;
  const std::function<int()> connect_;
  const std::string description_;
  const int retry_ms_;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  bool dtr_ = true;
  bool rts_ = true;

  std::mutex fd_mu_;  // the descriptor, as the station writes while the thread may close it
  int fd_ = -1;

  std::mutex mu_;  // the receive buffer and the text interface
  std::condition_variable room_;
  std::string rx_;
  size_t rx_start_ = 0;
  Tnc2Emulation emulation_;

  // The thread's own state.
  KissDeframer deframer_;
  std::string partial_;
  bool skipping_ = false;
  std::vector<std::string> lines_;
  std::thread thread_;
};

}  // namespace

bool IsLinkSpec(const std::string& spec) {
  return spec.rfind("kiss-tcp:", 0) == 0 || spec.rfind("kiss:", 0) == 0 ||
         spec.rfind("feed-tcp:", 0) == 0;
}

std::unique_ptr<SerialPort> OpenLinkSpec(const std::string& spec, int baud, int* error,
                                         std::string* description, double retry_s) {
  *error = 0;
  const bool tcp = spec.rfind("kiss-tcp:", 0) == 0 || spec.rfind("feed-tcp:", 0) == 0;
  const LinkKind kind = spec.rfind("feed-tcp:", 0) == 0 ? LinkKind::kFeed : LinkKind::kKiss;
  const std::string rest = spec.substr(spec.find(':') + 1);
  std::function<int()> connect;
  if (tcp) {
    std::string host, port;
    if (!SplitHostPort(rest, &host, &port)) {
      *error = dos_error::kBadFileName;
      return nullptr;
    }
    connect = [host, port] { return ConnectTcp(host, port, kConnectTimeoutMs); };
  } else {
    // "kiss:/dev/ttyUSB0" or "kiss:/dev/ttyUSB0:9600".
    std::string device = rest;
    int device_baud = baud;
    if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
      const std::string tail = rest.substr(colon + 1);
      if (tail.empty() || tail.find_first_not_of("0123456789") != std::string::npos ||
          tail.size() > 7) {
        *error = dos_error::kBadFileName;
        return nullptr;
      }
      device = rest.substr(0, colon);
      device_baud = std::stoi(tail);
    }
    if (device.empty()) {
      *error = dos_error::kBadFileName;
      return nullptr;
    }
    // As for a plain device path: only a terminal device is opened for writing, never a file or
    // a folder (the frames would be written into it). A device not there yet is waited for.
    struct stat info {};
    if (::stat(device.c_str(), &info) == 0 && !S_ISCHR(info.st_mode)) {
      *error = dos_error::kBadFileName;
      *description = spec + ": refused, not a serial device";
      return nullptr;
    }
    connect = [device, device_baud] {
      int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0 && !::isatty(fd)) ::close(fd), fd = -1;
      if (fd >= 0) MakeRawTerminal(fd, device_baud);
      return fd;
    };
  }
  *description = spec;
  return std::make_unique<LinkPort>(kind, std::move(connect), spec, retry_s);
}

}  // namespace platform

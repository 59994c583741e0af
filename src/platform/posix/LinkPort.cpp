// KISS, feed and net links: a thread keeps the connection (and reconnects), turns what arrives
// into monitor lines through the TNC-2-style interface, and the station's writes into frames.
#include "platform/posix/LinkPort.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/DosFileSystem.h"
#include "platform/posix/Ax25.h"
#include "platform/posix/ByteRing.h"
#include "platform/posix/HostInput.h"
#include "platform/posix/HostTerminal.h"
#include "platform/posix/Kiss.h"
#include "platform/posix/TcpConnect.h"
#include "platform/posix/Tnc2Emulation.h"

namespace platform {
namespace {

enum class LinkKind { kKiss, kFeed, kNet };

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

// "net:HOST:PORT:FILTER" split; false when the host or the port is missing or the filter holds
// a character that would end the login line or garble it.
bool SplitNetSpec(const std::string& text, std::string* host, std::string* port,
                  std::string* filter) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  *host = text.substr(0, colon);
  const size_t end = text.find(':', colon + 1);
  *port = text.substr(colon + 1, end == std::string::npos ? end : end - colon - 1);
  if (port->empty() || port->size() > 5 ||
      port->find_first_not_of("0123456789") != std::string::npos)
    return false;
  *filter = end == std::string::npos ? std::string() : text.substr(end + 1);
  for (const char c : *filter)
    if (static_cast<unsigned char>(c) < ' ' || c == 127) return false;
  if (filter->find_first_not_of(' ') == std::string::npos) *filter = kDefaultNetFilter;
  return true;
}

// What a net link logs in with.
struct NetLogin {
  std::string passcode;
  std::string client;
  std::string filter;
};

// A frame the station sends, as a net link passes it to the server: the digipeater path is the
// radio's business, on the internet the frame says it came from a client ("TCPIP*").
std::string NetFrameLine(const std::string& monitor_line) {
  const size_t colon = monitor_line.find(':');
  const size_t header_end = std::min(monitor_line.find(','), colon);
  return monitor_line.substr(0, header_end) + ",TCPIP*" + monitor_line.substr(colon);
}

// The words of a server remark ("# logresp N3XQA-9 verified, server RELAY1").
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < line.size();) {
    const size_t blank = line.find(' ', at);
    const size_t end = blank == std::string_view::npos ? line.size() : blank;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// A name from the network shown on the screen: printable characters only, and not too long.
std::string ShownName(std::string_view name) {
  std::string out;
  for (const char c : name.substr(0, 16))
    if (c > ' ' && c < 127) out.push_back(c);
  return out;
}

bool SameCall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

class LinkPort : public SerialPort {
 public:
  LinkPort(LinkKind kind, std::function<int()> connect, std::string description,
           const LinkOptions& options, NetLogin login = {})
      : kind_(kind),
        connect_(std::move(connect)),
        description_(std::move(description)),
        retry_ms_(static_cast<int>(options.retry_s * 1000)),
        silence_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options.silence_s))),
        login_(std::move(login)) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    // The first attempt is made at once, so that what the station sends first is not lost
    // to a connection still being made; later ones are the thread's.
    fd_ = connect_();
    if (fd_ >= 0) SetNonBlocking(fd_);
    connected_ = fd_ >= 0;
    last_heard_ = std::chrono::steady_clock::now();
    thread_ = std::thread([this] { Run(); });
  }
  ~LinkPort() override {
    stop_ = true;
    {
      std::lock_guard lock(mu_);
      room_.notify_all();
    }
    if (wake_[1] >= 0) {
      const char c = 0;
      [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    }
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
    if (wake_[0] >= 0) ::close(wake_[0]), ::close(wake_[1]);
  }

  int Waiting() override { return static_cast<int>(ring_.Size()); }
  std::string Read(int count) override {
    std::string out = ring_.Read(static_cast<size_t>(std::max(count, 0)));
    Taken();
    return out;
  }
  int ReadInto(char* out, int count) override {
    const size_t n = ring_.ReadInto(out, static_cast<size_t>(std::max(count, 0)));
    Taken();
    return static_cast<int>(n);
  }
  void Write(std::string_view bytes) override {
    std::vector<std::string> frames;
    std::string call;
    {
      std::lock_guard lock(mu_);
      typed_answer_.clear();
      emulation_.FromStation(bytes, &typed_answer_, &frames);
      ToStation(typed_answer_);
      if (emulation_.mycall_given()) call = emulation_.mycall();
    }
    if (kind_ == LinkKind::kNet) StationCall(call);
    std::string out;
    for (const std::string& line : frames) {
      if (kind_ == LinkKind::kFeed) {
        out += line;
        out += "\r\n";
      } else if (kind_ == LinkKind::kNet) {
        // A login the server has not verified may only listen.
        if (!verified_) continue;
        out += NetFrameLine(line);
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
  // The link is not read while the buffer is full, so nothing is lost unless what the text
  // interface prints finds no room even so.
  bool TakeOverflow() override { return overflow_.exchange(false); }
  std::string Description() const override { return description_; }
  bool LinkUp() override { return connected_; }
  std::string TakeNotice() override {
    std::lock_guard lock(login_mu_);
    std::string out;
    out.swap(notice_);
    return out;
  }

 private:
  // Sends all of `bytes`; false when there is no connection or it takes nothing.
  bool Send(const std::string& bytes) {
    std::lock_guard lock(fd_mu_);
    if (fd_ < 0) return false;  // not connected: the frame is lost, as on a radio switched off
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
          if (w < 0 && errno != EAGAIN && errno != EINTR) return false;
        }
        if (++stalls > 10) return false;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 10);
      } else {
        return false;
      }
    }
    return true;
  }

  // The station has named its call (MYCALL): the login goes out with it. Another call than
  // the one logged in with needs a new connection, as the servers take one login per
  // connection.
  void StationCall(const std::string& call) {
    if (call.empty()) return;
    bool again = false;
    {
      std::lock_guard lock(login_mu_);
      if (call == call_) {
        if (logged_in_) return;
      } else {
        again = logged_in_;
        call_ = call;
      }
    }
    if (again) {
      std::lock_guard lock(fd_mu_);
      if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);  // the thread sees it end and connects again
      return;
    }
    LogIn();
  }

  // Sends the login line once the connection is there and the call known.
  void LogIn() {
    if (kind_ != LinkKind::kNet) return;
    std::lock_guard lock(login_mu_);
    if (logged_in_ || call_.empty()) return;
    logged_in_ = Send("user " + call_ + " pass " + login_.passcode + " vers " + login_.client +
                      " filter " + login_.filter + "\r\n");
  }

  // A remark of the server. Its answer to the login says whether the station may send; the
  // operator is told the answer when it differs from the last one told.
  void ServerRemark(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < 4 || words[0] != "#" || words[1] != "logresp") return;
    std::string_view result = words[3];
    if (!result.empty() && result.back() == ',') result.remove_suffix(1);
    std::lock_guard lock(login_mu_);
    verified_ = result == "verified" && SameCall(words[2], call_);
    std::string server;
    for (size_t i = 4; i + 1 < words.size(); ++i)
      if (words[i] == "server") server = ShownName(words[i + 1]);
    std::string notice = "login " + call_;
    if (verified_)
      notice += " verified" + (server.empty() ? "" : " by " + server) + ": own frames go out";
    else if (login_.passcode == "-1")
      notice += " receive only (no PASSCODE in PORTS.CFG)";
    else
      notice += " unverified: receive only, check PASSCODE in PORTS.CFG";
    if (notice == last_notice_) return;
    last_notice_ = notice;
    notice_ = notice;
  }

  // What the text interface prints goes into the ring (mu_ held).
  void ToStation(std::string_view text) {
    if (ring_.Write(text.data(), text.size()) < text.size()) overflow_ = true;
  }

  // The station has taken bytes: the thread waiting for room may go on.
  void Taken() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (room_wanted_.load(std::memory_order_relaxed)) {
      std::lock_guard lock(mu_);
      room_.notify_all();
    }
  }

  // Whether the station has yet to read as much as the buffer of a port holds.
  bool Full() const { return ring_.Size() >= kHostReceiveBuffer; }

  // Waits up to `ms` or until the port closes.
  void Pause(int ms) {
    pollfd p{wake_[0], POLLIN, 0};
    ::poll(&p, wake_[0] >= 0 ? 1 : 0, ms);
  }

  void ConnectionLost() {
    {
      std::lock_guard lock(fd_mu_);
      ::close(fd_);
      fd_ = -1;
      connected_ = false;
    }
    {
      std::lock_guard lock(login_mu_);
      logged_in_ = false;
      verified_ = false;
    }
    deframer_.Reset();
    partial_size_ = 0;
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
        {
          std::lock_guard lock(fd_mu_);
          fd_ = fd;
          connected_ = true;
        }
        last_heard_ = std::chrono::steady_clock::now();
        LogIn();
      }
      if (Full()) {
        // The peer waits while the station has not read what came before.
        std::unique_lock lock(mu_);
        room_wanted_ = true;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        room_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_ || !Full(); });
        room_wanted_ = false;
        if (Full()) {
          // Not listening is no silence of the server's.
          last_heard_ = std::chrono::steady_clock::now();
          continue;
        }
      }
      if (kind_ == LinkKind::kNet && std::chrono::steady_clock::now() - last_heard_ > silence_) {
        // The server sends a remark every few seconds even when no frame comes: one that says
        // nothing for so long is gone, whatever the connection says.
        ConnectionLost();
        Pause(retry_ms_);
        continue;
      }
      pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (::poll(p, wake_[0] >= 0 ? 2 : 1, 200) <= 0 || stop_) continue;
      if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        last_heard_ = std::chrono::steady_clock::now();
        Arrived(std::string_view(buf, static_cast<size_t>(n)));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        ConnectionLost();
        Pause(retry_ms_);
      }
    }
  }

  // Each line is handed to the text interface as it is complete, as a view of the buffer it
  // was gathered in; what the interface prints for all of them goes into the ring at once.
  void Arrived(std::string_view bytes) {
    std::lock_guard lock(mu_);
    heard_answer_.clear();
    if (kind_ == LinkKind::kKiss) {
      deframer_.Feed(bytes, [this](int /*port*/, std::string_view frame) {
        frame_line_.clear();
        if (Ax25ToMonitorLine(frame, &frame_line_)) emulation_.Heard(frame_line_, &heard_answer_);
      });
    } else {
      for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
          // Lines beginning "#" are the feed's own remarks, not frames.
          const std::string_view line(partial_.data(), partial_size_);
          if (!skipping_ && !line.empty()) {
            if (line[0] != '#')
              emulation_.Heard(line, &heard_answer_);
            else if (kind_ == LinkKind::kNet)
              ServerRemark(line);
          }
          partial_size_ = 0;
          skipping_ = false;
        } else if (!skipping_) {
          if (partial_size_ == kMaxFeedLine) {
            partial_size_ = 0;
            skipping_ = true;
          } else {
            partial_[partial_size_++] = c;
          }
        }
      }
    }
    if (heard_answer_.empty()) return;
    ToStation(heard_answer_);
    SignalHostInput();
  }

  const LinkKind kind_;
  const std::function<int()> connect_;
  const std::string description_;
  const int retry_ms_;
  const std::chrono::steady_clock::duration silence_;
  const NetLogin login_;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  bool dtr_ = true;
  bool rts_ = true;

  std::mutex fd_mu_;  // the descriptor, as the station writes while the thread may close it
  int fd_ = -1;
  std::atomic<bool> connected_{false};  // fd_ is open, for the station to read without the lock

  std::mutex login_mu_;  // the net login: the call, whether sent, the notice (before fd_mu_)
  std::string call_;     // the station's MYCALL, once it has given one
  bool logged_in_ = false;
  std::atomic<bool> verified_{false};
  std::string notice_;
  std::string last_notice_;

  // What the station reads. Filled under mu_ by the thread and by the station's writes (the
  // interface's answers), emptied by the station without a lock. Twice the buffer of a port,
  // as the thread reads on until the station has that much to read.
  ByteRing ring_{2 * kHostReceiveBuffer};
  std::atomic<bool> overflow_{false};
  std::mutex mu_;  // the text interface, the filling of the ring, the wait for room
  std::condition_variable room_;
  std::atomic<bool> room_wanted_{false};
  Tnc2Emulation emulation_;
  std::string typed_answer_;  // what the interface prints for the station's writes

  // The thread's own state (mu_ held while the bytes of a read are worked through). The
  // texts keep their room from line to line.
  KissDeframer deframer_;
  std::string frame_line_;
  std::array<char, kMaxFeedLine> partial_{};
  size_t partial_size_ = 0;
  bool skipping_ = false;
  std::string heard_answer_;
  std::chrono::steady_clock::time_point last_heard_;
  std::thread thread_;
};

}  // namespace

bool IsLinkSpec(const std::string& spec) {
  return spec.rfind("kiss-tcp:", 0) == 0 || spec.rfind("kiss:", 0) == 0 ||
         spec.rfind("feed-tcp:", 0) == 0 || spec.rfind("net:", 0) == 0;
}

std::unique_ptr<SerialPort> OpenLinkSpec(const std::string& spec, int baud, int* error,
                                         std::string* description, const LinkOptions& options) {
  *error = 0;
  const LinkKind kind = spec.rfind("feed-tcp:", 0) == 0 ? LinkKind::kFeed
                        : spec.rfind("net:", 0) == 0    ? LinkKind::kNet
                                                        : LinkKind::kKiss;
  const bool tcp = kind != LinkKind::kKiss || spec.rfind("kiss-tcp:", 0) == 0;
  const std::string rest = spec.substr(spec.find(':') + 1);
  std::function<int()> connect;
  NetLogin login;
  if (tcp) {
    std::string host, port;
    if (kind == LinkKind::kNet ? !SplitNetSpec(rest, &host, &port, &login.filter)
                               : !SplitHostPort(rest, &host, &port)) {
      *error = dos_error::kBadFileName;
      return nullptr;
    }
    if (kind == LinkKind::kNet) {
      login.passcode = options.passcode;  // kept by the link that logs in with it, and no other
      login.client = options.client;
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
  return std::make_unique<LinkPort>(kind, std::move(connect), spec, options, std::move(login));
}

}  // namespace platform

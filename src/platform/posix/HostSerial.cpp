// Serial ports on the host: termios devices, pseudo-terminals, TCP and the null port.
#include "platform/posix/HostSerial.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/DosFileSystem.h"
#include "platform/posix/ByteRing.h"
#include "platform/posix/HostGpsd.h"
#include "platform/posix/HostInput.h"
#include "platform/posix/LinkPort.h"
#include "platform/posix/TcpConnect.h"

namespace platform {
namespace {

// The longest wait for a TCP connection of a "tcp:" port.
constexpr int kTcpConnectMs = 3000;

// Turns a port's text spec into an open port object, and keeps the table of which spec belongs to
// which COM number. HostSerialPorts looks the spec up and passes it on to be opened by its prefix,
// with a device path as the last case. Ports on a descriptor share one class: a reader thread
// fills a buffer, the caller's thread empties it, and writes go straight to the descriptor. The
// mutex guards the buffer, atomic flags carry stop, loss and overflow between the threads, and the
// port closes its descriptor after the thread has ended.
std::string Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

// A port backed by a file descriptor; a thread keeps reading it straight into the port's
// ring, which the station empties.
class FdPort : public SerialPort {
 public:
  // The kind decides whether modem lines are real, whether a full buffer pauses reading or drops
  // characters, and which errors mean that the port is lost.
  enum class Kind { kDevice, kPty, kSocket };

  FdPort(int fd, Kind kind, std::string description, std::string link = {})
      : fd_(fd), kind_(kind), description_(std::move(description)), link_(std::move(link)) {
    if (::pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    reader_ = std::thread([this] { ReadLoop(); });
  }
  ~FdPort() override {
    stop_ = true;
    {
      std::lock_guard lock(mu_);
      room_.notify_all();
    }
    if (wake_[1] >= 0) {
      const char c = 0;
      [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    }
    reader_.join();
    ::close(fd_);
    if (wake_[0] >= 0) ::close(wake_[0]), ::close(wake_[1]);
    if (!link_.empty()) {
      std::error_code ec;
      std::filesystem::remove(link_, ec);
    }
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
    std::lock_guard lock(write_mu_);
    size_t done = 0;
    int stalls = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
        stalls = 0;
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        // A peer that does not read for a tenth of a second loses the rest rather than hanging us.
        if (++stalls > 10) return;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 10);
      } else {
        // The far end is gone; the text is dropped like a cable pulled out. A pseudo-terminal
        // nobody has opened yet is not gone.
        if (kind_ != Kind::kPty) lost_ = true;
        return;
      }
    }
  }
  void SetDtr(bool on) override { SetModemLine(TIOCM_DTR, on, &dtr_); }
  void SetRts(bool on) override { SetModemLine(TIOCM_RTS, on, &rts_); }
  bool Dtr() const override { return dtr_; }
  bool Rts() const override { return rts_; }
  bool Dsr() override {
    if (kind_ == Kind::kDevice) {
      int bits = 0;
      if (::ioctl(fd_, TIOCMGET, &bits) == 0) return (bits & TIOCM_DSR) != 0;
    }
    return true;  // devices without modem lines keep DSR high
  }
  bool TakeOverflow() override { return overflow_.exchange(false); }
  std::string Description() const override { return description_; }
  bool Lost() override { return lost_; }
  // A pseudo-terminal of ours stays open; its peer may leave and come back. One nobody has
  // opened yet is not down: the TNC may still be on its way.
  bool LinkUp() override { return kind_ != Kind::kPty || !peer_seen_ || peer_here_; }

 private:
  void SetModemLine(int bit, bool on, bool* state) {
    *state = on;
    // The wanted state is remembered for each kind, but only a real device has a line to switch.
    // The two requests change just the given bit and leave the other modem lines alone.
    if (kind_ == Kind::kDevice) ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
  }

  // The station has taken bytes: a reader waiting for room may go on.
  void Taken() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (room_wanted_.load(std::memory_order_relaxed)) {
      std::lock_guard lock(mu_);
      room_.notify_all();
    }
  }

  // Waits until the ring has room (or the port closes, or a tenth of a second has passed).
  void WaitForRoom() {
    std::unique_lock lock(mu_);
    room_wanted_ = true;
    std::atomic_thread_fence(std::memory_order_seq_cst);
    room_.wait_for(lock, std::chrono::milliseconds(100),
                   [this] { return stop_ || ring_.Free() > 0; });
    room_wanted_ = false;
  }

  void ReadLoop() {
    char scrap[4096];
    while (!stop_) {
      // A pseudo-terminal or a connection is not read while the ring is full: the peer waits
      // and nothing is lost. (A real device at its baud rate cannot outrun the station.)
      if (kind_ != Kind::kDevice && ring_.Free() == 0) {
        WaitForRoom();
        continue;
      }
      pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      const int r = ::poll(p, wake_[0] >= 0 ? 2 : 1, 200);
      if (stop_) break;
      // The master side of a pseudo-terminal reports a hang-up while no peer holds it open.
      if (kind_ == Kind::kPty && r >= 0) {
        peer_here_ = r == 0 || (p[0].revents & POLLHUP) == 0;
        if (peer_here_) peer_seen_ = true;
      }
      if (r <= 0) continue;
      if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        iovec room[2];
        const int pieces = ring_.Room(room);
        // A device whose ring is full loses what comes: read it away and say so.
        const ssize_t n =
            pieces > 0 ? ::readv(fd_, room, pieces) : ::read(fd_, scrap, sizeof scrap);
        if (n > 0) {
          if (pieces > 0) {
            ring_.Commit(static_cast<size_t>(n));
            SignalHostInput();
          } else {
            overflow_ = true;
          }
        } else if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)) {
          if (kind_ == Kind::kSocket) {
            lost_ = true;  // the connection closed
            break;
          }
        }
        if (kind_ == Kind::kDevice &&
            (n == 0 || (n < 0 && errno == EIO) || (p[0].revents & (POLLHUP | POLLERR)) != 0)) {
          lost_ = true;  // the device went away (a USB adapter pulled out)
          break;
        }
        if (n <= 0) {
          // A pty with no one attached reports hang-ups; wait a little instead of spinning,
          // but not past a close of the port.
          pollfd w{wake_[0], POLLIN, 0};
          ::poll(&w, wake_[0] >= 0 ? 1 : 0, 50);
        }
      }
    }
  }

  int fd_;
  Kind kind_;
  std::string description_;
  std::string link_;
  int wake_[2] = {-1, -1};
  ByteRing ring_{kHostReceiveBuffer};
  std::mutex mu_;  // for the reader's wait for room
  std::mutex write_mu_;
  std::condition_variable room_;
  std::atomic<bool> room_wanted_{false};
  std::atomic<bool> overflow_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> lost_{false};
  std::atomic<bool> peer_seen_{false};
  std::atomic<bool> peer_here_{false};
  bool dtr_ = true;
  bool rts_ = true;
  std::thread reader_;
};

// Remembers DTR and RTS, so a program that sets the lines reads back what it set.
class NullPort : public SerialPort {
 public:
  int Waiting() override { return 0; }
  std::string Read(int) override { return {}; }
  void Write(std::string_view) override {}
  void SetDtr(bool on) override { dtr_ = on; }
  void SetRts(bool on) override { rts_ = on; }
  bool Dtr() const override { return dtr_; }
  bool Rts() const override { return rts_; }
  bool Dsr() override { return true; }
  bool TakeOverflow() override { return false; }
  std::string Description() const override { return "null"; }

 private:
  bool dtr_ = true, rts_ = true;
};

// "PASSCODE=12345" (any case, blanks around "="): 0 to 32767, or -1 for none.
bool SetPasscode(std::string_view line, std::string* passcode) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  std::string name = Trim(line.substr(0, eq));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string value = Trim(line.substr(eq + 1));
  if (name != "PASSCODE") return false;
  if (value == "-1") {
    *passcode = value;
    return true;
  }
  if (value.empty() || value.size() > 5 ||
      value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) > 32767)
    return false;
  *passcode = std::to_string(std::stoi(value));
  return true;
}

// Whether a pseudo-terminal's link may be put at `path`: nothing stands there, or a link of
// ours to a pseudo-terminal (left by an earlier run) does.
bool LinkPlaceFree(const std::string& path, std::string* why) {
  struct stat info {};
  // lstat looks at the link itself, so a leftover link whose pseudo-terminal is gone is still
  // found.
  if (::lstat(path.c_str(), &info) != 0)
    return errno == ENOENT || (*why = std::strerror(errno), false);
  if (S_ISLNK(info.st_mode)) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(path, ec).string();
    if (!ec && target.rfind("/dev/pts/", 0) == 0) return true;
    *why = path + " is a link to " + target;
    return false;
  }
  *why = path + " already exists";
  return false;
}

}  // namespace

bool PortMap::HoldsPasscode(std::string_view line) {
  // "PASSCODE=..." and its misspellings.
  std::string head(Trim(line).substr(0, 4));
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == "PASS";
}

bool PortMap::Set(std::string_view assignment) {
  const std::string a = Trim(assignment);
  const size_t eq = a.find('=');
  // The text is trimmed, so the shortest name, "COM1", puts the sign at index 4 or later.
  if (eq == std::string::npos || eq < 4) return false;
  std::string name = Trim(std::string_view(a).substr(0, eq));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Allows the DOS spelling: "com2:=null" becomes "COM2".
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (name.size() != 4 || name.compare(0, 3, "COM") != 0 || name[3] < '1' || name[3] > '4')
    return false;
  const std::string spec = Trim(std::string_view(a).substr(eq + 1));
  if (spec.empty()) return false;
  // The digit becomes the key, '2' - '0' = 2, and a later assignment to the same port replaces the
  // earlier one. The spec keeps its case, since host paths depend on it.
  specs_[name[3] - '0'] = spec;
  return true;
}

bool PortMap::Load(const std::string& text, std::string* message) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string t = Trim(line.substr(0, line.find('#')));
    if (t.empty()) continue;
    if (HoldsPasscode(t)) {
      // Whatever is wrong with it, the line is not shown: it may hold the passcode.
      if (!SetPasscode(t, &passcode_)) {
        if (message)
          *message = "line " + std::to_string(number) +
                     ": expected PASSCODE= and the call's passcode (0 to 32767)";
        return false;
      }
      continue;
    }
    if (!Set(t)) {
      if (message) *message = "line " + std::to_string(number) + ": expected COMn=SPEC: " + t;
      return false;
    }
  }
  return true;
}

std::string PortMap::Spec(int com) const {
  auto it = specs_.find(com);
  return it == specs_.end() ? "pty" : it->second;
}

std::unique_ptr<SerialPort> OpenSerialSpec(const std::string& spec, int baud, int* error,
                                           std::string* description, Framing framing,
                                           const LinkOptions& link_options) {
  *error = 0;
  if (IsLinkSpec(spec)) return OpenLinkSpec(spec, baud, error, description, link_options);
  if (spec == "null" || spec == "none") {
    *description = "null";
    return std::make_unique<NullPort>();
  }
  if (spec == "pty" || spec.rfind("pty:", 0) == 0) {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
      if (fd >= 0) ::close(fd);
      *error = dos_error::kDeviceIo;
      return nullptr;
    }
    const char* slave = ::ptsname(fd);
    std::string path = slave ? slave : "";
    // Keep the slave side raw too, so that a peer opening it gets bytes unchanged.
    if (const int s = ::open(path.c_str(), O_RDWR | O_NOCTTY); s >= 0) {
      MakeRawTerminal(s, baud);
      ::close(s);
    }
    MakeRawTerminal(fd, baud);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::string link;
    if (spec.size() > 4) {
      link = spec.substr(4);
      std::string why;
      if (!LinkPlaceFree(link, &why)) {
        ::close(fd);
        *error = dos_error::kBadFileName;
        *description = spec + ": refused, " + why;
        return nullptr;
      }
      std::error_code ec;
      std::filesystem::remove(link, ec);  // only an earlier link of ours stands here
      std::filesystem::create_symlink(path, link, ec);
      if (ec) link.clear();
    }
    *description = "pseudo-terminal " + path + (link.empty() ? "" : " (" + link + ")");
    return std::make_unique<FdPort>(fd, FdPort::Kind::kPty, path, link);
  }
  if (IsGpsdSpec(spec)) return OpenGpsdSpec(spec, error, description);
  if (spec.rfind("tcp:", 0) == 0) {
    const std::string rest = spec.substr(4);
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos) {
      *error = dos_error::kBadFileName;
      return nullptr;
    }
    // Bounded: a TNC host that does not answer must not hold the station (the port is tried
    // again while the station runs).
    const int fd = ConnectTcp(rest.substr(0, colon), rest.substr(colon + 1), kTcpConnectMs);
    if (fd < 0) {
      *error = dos_error::kDeviceTimeout;
      *description = spec + ": " + std::strerror(errno);
      return nullptr;
    }
    *description = spec;
    return std::make_unique<FdPort>(fd, FdPort::Kind::kSocket, spec);
  }
  // A device path must lead to a terminal device: a plain file or a folder is never opened for
  // writing (TNC commands would be written into it).
  struct stat info {};
  if (::stat(spec.c_str(), &info) != 0) {
    // A device that is not there is not retried like a glitch on a line.
    *error = errno == ENOENT ? dos_error::kFileNotFound : dos_error::kDeviceIo;
    *description = spec + ": " + std::strerror(errno);
    return nullptr;
  }
  if (!S_ISCHR(info.st_mode)) {
    *error = dos_error::kBadFileName;
    *description = spec + ": refused, not a serial device";
    return nullptr;
  }
  const int fd = ::open(spec.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = dos_error::kDeviceIo;
    *description = spec + ": " + std::strerror(errno) +
                   (errno == EACCES ? " (is the user in the dialout group?)" : "");
    return nullptr;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    *error = dos_error::kBadFileName;
    *description = spec + ": refused, not a serial device";
    return nullptr;
  }
  MakeRawTerminal(fd, baud, framing);
  *description = spec;
  return std::make_unique<FdPort>(fd, FdPort::Kind::kDevice, spec);
}

std::unique_ptr<SerialPort> HostSerialPorts::Open(int com, int baud, int* error) {
  return OpenFramed(com, baud, Framing{}, error);
}

std::unique_ptr<SerialPort> HostSerialPorts::OpenFramed(int com, int baud, Framing framing,
                                                        int* error) {
  if (com < 1 || com > 4) {
    *error = dos_error::kBadFileName;
    return nullptr;
  }
  std::string description;
  LinkOptions link = link_;
  link.passcode = map_.passcode();
  auto port = OpenSerialSpec(map_.Spec(com), baud, error, &description, framing, link);
  const std::string name = "COM" + std::to_string(com) + ": ";
  std::string& announced = failure_announced_[static_cast<size_t>(com)];
  if (port) {
    last_failure_.clear();
    announced.clear();
    if (announce_)
      announce_(name + description + (map_.Mapped(com) ? "" : " (no spec for the port)"));
  } else {
    last_failure_ = description.empty() ? map_.Spec(com) + ": cannot be opened" : description;
    // A port that is tried again every few seconds says why once, not at every try.
    if (announce_ && announced != last_failure_) announce_(name + last_failure_);
    announced = last_failure_;
  }
  return port;
}

void HostSerialPorts::Identify(std::string_view name, std::string_view version) {
  link_.client = std::string(name) + " " + std::string(version);
}

bool HostSerialPorts::Assign(int com, const std::string& spec) {
  PortMap changed = map_;
  if (!changed.Set("COM" + std::to_string(com) + "=" + spec)) return false;
  if (keep_ && !keep_(com, spec)) return false;
  map_ = changed;
  return true;
}

std::string PortTableWith(std::string_view text, int com, std::string_view spec) {
  const std::string eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::string line = "COM" + std::to_string(com) + "=" + std::string(spec);
  std::string out;
  bool placed = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view row = text.substr(at, next - at);
    at = next;
    // The port this row assigns, if any ("COMn=" or "COMn:=", any case, blanks before).
    PortMap probe;
    std::string_view body = row;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
    const size_t hash = body.find('#');
    if (probe.Set(body.substr(0, hash)) && probe.Mapped(com)) {
      if (placed) continue;
      placed = true;
      out += line;
      if (hash != std::string_view::npos) out += "  " + std::string(body.substr(hash));
      out += eol;
      continue;
    }
    out += row;
    if (end == std::string_view::npos && !row.empty()) out += eol;
  }
  if (!placed) out += line + eol;
  return out;
}

std::string HostSerialPorts::Spec(int com) const {
  return map_.Mapped(com) ? map_.Spec(com) : "pty, no spec for the port";
}

}  // namespace platform

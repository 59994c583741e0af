// The serial side (pseudo-terminal, device, TCP) and the simulated channel (UDP on loopback).
#include "Net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tncsim {
namespace {

// Links the program to a computer through a pseudo-terminal, device or TCP connection, and to
// other instances through UDP on loopback. A Channel does nothing on Send or Receive until Open
// succeeds. SerialSide keeps one data descriptor whatever its kind, and kind_ decides how a
// hang-up is noticed and how bytes are written. The descriptors are non-blocking, so reads drain
// what is waiting and return. When a device or TCP peer is lost the data descriptor goes back to
// -1, ready for RetryDevice or Accept, while a pseudo-terminal stays open for the next program.
void MakeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  tcsetattr(fd, TCSANOW, &t);
}

void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// A pseudo-terminal master whose terminal side nobody holds open reports a hang-up.
bool PeerHungUp(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  // Waiting input wins over the hang-up, so the last bytes a program wrote before closing are
  // still read.
  return (p.revents & POLLHUP) != 0 && (p.revents & POLLIN) == 0;
}

}  // namespace

// ---- Channel ----------------------------------------------------------------------------

Channel::~Channel() {
  if (fd_ >= 0) ::close(fd_);
}

int Channel::BasePortFor(const std::string& name) {
  // FNV-1a of the name picks one of 512 blocks of 16 ports below the ephemeral range.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // The highest block starts at 24000 + 511 * 16 = 32176 and ends at 32191. Different names can
  // fall on the same block, and then they share one channel; an explicit base port avoids that.
  return 24000 + static_cast<int>(h % 512) * kSlots;
}

bool Channel::Open(const std::string& name, int base_port, std::string* error) {
  base_ = base_port > 0 ? base_port : BasePortFor(name);
  fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) {
    *error = std::string("no UDP socket: ") + std::strerror(errno);
    return false;
  }
  for (int k = 0; k < kSlots; ++k) {
    const sockaddr_in a = Loopback(base_ + k);
    // A port held by another instance makes bind fail, so each instance ends up with the lowest
    // free slot. The same socket is tried again on the next port.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) {
      slot_ = k;
      return true;
    }
  }
  *error = "channel '" + name + "': all " + std::to_string(kSlots) + " ports from " +
           std::to_string(base_) + " are taken";
  ::close(fd_);
  fd_ = -1;
  return false;
}

void Channel::Send(const Frame& frame) {
  if (fd_ < 0) return;
  const std::string d = EncodeDatagram(frame);
  for (int k = 0; k < kSlots; ++k) {
    // Skipping the own slot keeps an instance from hearing its own frames.
    if (k == slot_) continue;
    const sockaddr_in a = Loopback(base_ + k);
    // Slots without a listener simply drop the datagram.
    ::sendto(fd_, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  }
}

std::vector<Frame> Channel::Receive() {
  std::vector<Frame> frames;
  if (fd_ < 0) return frames;
  char buf[2048];
  for (;;) {
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    // An empty queue shows as an error from the non-blocking socket, which is the normal way out.
    // An empty datagram gives 0 and merely fails to decode.
    if (n < 0) break;
    if (auto f = DecodeDatagram(std::string_view(buf, static_cast<size_t>(n))))
      frames.push_back(std::move(*f));
  }
  return frames;
}

// ---- Serial side -------------------------------------------------------------------------

SerialSide::~SerialSide() {
  if (data_fd_ >= 0) ::close(data_fd_);
  if (listen_fd_ >= 0) ::close(listen_fd_);
  if (!link_.empty()) {
    std::error_code ec;
    std::filesystem::remove(link_, ec);
  }
}

bool SerialSide::OpenPty(const std::string& link, std::string* path, std::string* error) {
  const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
    *error = std::string("no pseudo-terminal: ") + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  *path = ::ptsname(fd);
  // The terminal side is made raw once, so that a program opening it gets bytes unchanged.
  if (const int s = ::open(path->c_str(), O_RDWR | O_NOCTTY); s >= 0) {
    MakeRaw(s);
    ::close(s);
  }
  MakeRaw(fd);
  SetNonBlocking(fd);
  if (!link.empty()) {
    std::error_code ec;
    // create_symlink fails if the name exists, so a link left from an earlier run has to go first.
    // The second call sets `ec` anew, so only its own result is tested.
    std::filesystem::remove(link, ec);
    std::filesystem::create_symlink(*path, link, ec);
    if (ec) {
      *error = "cannot make the link " + link + ": " + ec.message();
      ::close(fd);
      return false;
    }
    // Remembered only once the link is made, because the destructor removes whatever link_ names.
    link_ = link;
  }
  kind_ = Kind::kPty;
  data_fd_ = fd;
  return true;
}

bool SerialSide::ListenTcp(const std::string& host, int port, int* bound, std::string* error) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  // Lets a restarted program bind the port while old connections on it are still in their closing
  // wait.
  int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) {
    *error = "not an IPv4 address: " + host;
    return false;
  }
  if (::bind(listen_fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(listen_fd_, 4) != 0) {
    *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + std::strerror(errno);
    return false;
  }
  // With port 0 the system picks the port, so the real number has to be read back from the socket.
  socklen_t len = sizeof a;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
  *bound = ntohs(a.sin_port);
  kind_ = Kind::kTcp;
  return true;
}

bool SerialSide::Accept() {
  if (listen_fd_ < 0) return false;
  const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return false;
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // The old connection is closed only after a new one has been accepted, so a failed accept leaves
  // the current peer attached.
  if (data_fd_ >= 0) ::close(data_fd_);
  data_fd_ = fd;
  return true;
}

bool SerialSide::RetryDevice() {
  // Returns at once when no device is set or a descriptor is already open, so it can be called
  // repeatedly.
  if (device_.empty() || data_fd_ >= 0) return false;
  const int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  MakeRaw(fd);
  kind_ = Kind::kDevice;
  data_fd_ = fd;
  return true;
}

std::string SerialSide::Read(bool* gone) {
  *gone = false;
  std::string out;
  if (data_fd_ < 0) return out;
  if (kind_ == Kind::kPty && PeerHungUp(data_fd_)) {
    *gone = true;
    return out;
  }
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(data_fd_, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
      continue;
    }
    // EAGAIN means that all waiting input has been read. After EINTR the rest is left for the next
    // call.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
    // End of file or an error: the peer went away.
    *gone = true;
    // Closing the master would destroy the pseudo-terminal and its path, so it is kept and only
    // `*gone` reports the loss.
    if (kind_ != Kind::kPty) {
      ::close(data_fd_);
      data_fd_ = -1;
    }
    break;
  }
  return out;
}

void SerialSide::Write(const std::string& bytes) {
  if (data_fd_ < 0 || bytes.empty()) return;
  if (kind_ == Kind::kPty && PeerHungUp(data_fd_)) return;  // nobody there: the text is lost
  size_t done = 0;
  int stalls = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would by default end the process.
    const ssize_t n = kind_ == Kind::kTcp
                          ? ::send(data_fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                          : ::write(data_fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR) && ++stalls < 20) {
      pollfd p{data_fd_, POLLOUT, 0};
      ::poll(&p, 1, 5);
    } else {
      return;
    }
  }
}

}  // namespace tncsim

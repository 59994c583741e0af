// The two sides of the stand-in: the serial side towards the computer (a pseudo-terminal, an
// existing terminal device, or a listening TCP port) and the simulated channel shared by all
// tncsim instances of one name (UDP datagrams on the loopback interface).
#pragma once

#include <string>
#include <vector>

#include "Frame.h"

namespace tncsim {

// The channel: each instance binds one of 16 UDP ports on 127.0.0.1 starting at a base port
// derived from the channel name, and sends every frame to the other 15. No hub is needed and
// any instance may come and go.
class Channel {
 public:
  static constexpr int kSlots = 16;

  ~Channel();
  // `base_port` 0 derives the base from the name.
  bool Open(const std::string& name, int base_port, std::string* error);
  int fd() const { return fd_; }
  int base_port() const { return base_; }
  int slot() const { return slot_; }
  void Send(const Frame& frame);
  // Every frame waiting on the socket.
  std::vector<Frame> Receive();

  static int BasePortFor(const std::string& name);

 private:
  int fd_ = -1;
  int base_ = 0;
  int slot_ = -1;
};

// The serial side. At most one computer is attached at a time.
class SerialSide {
 public:
  ~SerialSide();
  // A new pseudo-terminal; `link` (may be empty) becomes a symbolic link to its terminal side.
  bool OpenPty(const std::string& link, std::string* path, std::string* error);
  // An existing terminal device (such as the pseudo-terminal a program made for its port).
  // Until it exists, and again after it goes away, it is retried.
  void UseDevice(const std::string& path) { device_ = path; }
  // Listens on HOST:PORT (port 0: any free port, reported in `bound`).
  bool ListenTcp(const std::string& host, int port, int* bound, std::string* error);

  // Descriptors to poll for input: the data descriptor (or -1) and the listening one (or -1).
  int data_fd() const { return data_fd_; }
  int listen_fd() const { return listen_fd_; }
  // Accepts a waiting TCP connection (a new one replaces the old). True when one was taken.
  bool Accept();
  // Retries a device that is not open; true when it has just been opened.
  bool RetryDevice();
  // Reads what has arrived. A pseudo-terminal or device whose other side is closed, or a TCP
  // connection that ended, gives `*gone` (the side then waits for a new peer).
  std::string Read(bool* gone);
  // Writes; bytes the peer does not take at once are dropped, as on a cable nobody listens to.
  void Write(const std::string& bytes);
  bool attached() const { return data_fd_ >= 0; }

 private:
  enum class Kind { kNone, kPty, kDevice, kTcp };
  Kind kind_ = Kind::kNone;
  int data_fd_ = -1;
  int listen_fd_ = -1;
  std::string device_;
  std::string link_;
};

}  // namespace tncsim

// Serial ports on the host: a real device (termios), a pseudo-terminal made for the port, a TCP
// connection, or nothing at all; chosen per port by a small mapping file or the command line.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Serial.h"

namespace platform {

// Which host device each of COM1 to COM4 leads to. Specs:
//   /dev/ttyUSB0        a real serial device (modem lines by ioctl)
//   pty                 a new pseudo-terminal (its path is announced)
//   pty:PATH            the same, with a symbolic link at PATH to its slave side
//   tcp:HOST:PORT       a TCP connection
//   gpsd:HOST:PORT      the NMEA sentences of a GPS that a gpsd daemon serves (port 2947
//                       when left out)
//   null                a port where nothing arrives and writes are dropped
//   kiss-tcp:HOST:PORT, kiss:DEVICE[:BAUD], feed-tcp:HOST:PORT
//                       a KISS TNC or a feed of monitor lines behind a TNC-2-style text
//                       interface (see LinkPort.h)
class PortMap {
 public:
  // Reads "COMn=SPEC" lines ("#" starts a comment). Returns false and a message on a bad line.
  bool Load(const std::string& text, std::string* message);
  // One "COMn=SPEC" assignment (the command line's --port). Returns false when malformed.
  bool Set(std::string_view assignment);
  // The spec of a port; "pty" when none was given.
  std::string Spec(int com) const;
  // Whether the port has a spec of its own.
  bool Mapped(int com) const { return specs_.count(com) != 0; }

 private:
  std::map<int, std::string> specs_;
};

// Size of the host-side receive buffer: far beyond the 2048 bytes a program asks for, so that a
// prompt holding the main loop loses nothing.
inline constexpr size_t kHostReceiveBuffer = 1 << 20;

class HostSerialPorts : public SerialPorts {
 public:
  explicit HostSerialPorts(PortMap map) : map_(std::move(map)) {}
  std::unique_ptr<SerialPort> Open(int com, int baud, int* error) override;
  std::string Spec(int com) const override;
  std::string LastFailure() const override { return last_failure_; }
  // Called with a notice such as "COM1: pseudo-terminal /dev/pts/4" when a port opens.
  void SetAnnounce(std::function<void(const std::string&)> announce) {
    announce_ = std::move(announce);
  }

 private:
  PortMap map_;
  std::function<void(const std::string&)> announce_;
  std::string last_failure_;
  std::array<std::string, 5> failure_announced_;  // by COM number, the failure last announced
};

// Opens one port from its spec. Used by the port table above and by tools that offer a port.
// On failure `description` says why. A spec never touches a file it did not make: "pty:PATH"
// puts its link only where nothing stands or where an earlier link to a pseudo-terminal
// stands, and a device path must be a terminal device.
std::unique_ptr<SerialPort> OpenSerialSpec(const std::string& spec, int baud, int* error,
                                           std::string* description);

// Puts a terminal device into raw 8N1 mode at `baud` (unknown rates leave the speed as it is).
void MakeRawTerminal(int fd, int baud);

}  // namespace platform

// Serial ports on the host: a real device (termios), a pseudo-terminal made for the port, a TCP
// connection, or nothing at all; chosen per port by a small mapping file or the command line.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Serial.h"
#include "platform/posix/HostTerminal.h"
#include "platform/posix/LinkPort.h"

namespace platform {

// Which host device each of COM1 to COM4 leads to. Specs:
//   /dev/ttyUSB0        a real serial device (modem lines by ioctl)
//   pty                 a new pseudo-terminal (its path is announced)
//   pty:PATH            the same, with a symbolic link at PATH to its slave side
//   tcp:HOST:PORT       a TCP connection
//   gpsd:HOST:PORT      the NMEA sentences of a GPS that a gpsd daemon serves (port 2947
//                       when left out)
//   null                a port where nothing arrives and writes are dropped
//   kiss-tcp:HOST:PORT, kiss:DEVICE[:BAUD], feed-tcp:HOST:PORT, net:HOST:PORT[:FILTER]
//                       a KISS TNC, a feed of monitor lines or an internet relay server behind
//                       a TNC-2-style text interface (see LinkPort.h)
// The table may also hold "PASSCODE=NNNNN", the passcode of the call for the login to an
// internet relay server. It is a secret: no message ever shows it.
class PortMap {
 public:
  // Reads "COMn=SPEC" and "PASSCODE=NNNNN" lines ("#" starts a comment). Returns false and a
  // message on a bad line.
  bool Load(const std::string& text, std::string* message);
  // One "COMn=SPEC" assignment (the command line's --port). Returns false when malformed.
  bool Set(std::string_view assignment);
  // The spec of a port; "pty" when none was given.
  std::string Spec(int com) const;
  // Whether the port has a spec of its own.
  bool Mapped(int com) const { return specs_.count(com) != 0; }
  // Whether a line is (or is meant to be) the passcode line, which no message may show.
  static bool HoldsPasscode(std::string_view line);
  // The passcode of the table, "-1" (receive only) when it has none.
  const std::string& passcode() const { return passcode_; }

 private:
  std::map<int, std::string> specs_;
  std::string passcode_ = "-1";
};

class HostSerialPorts : public SerialPorts {
 public:
  explicit HostSerialPorts(PortMap map) : map_(std::move(map)) {}
  std::unique_ptr<SerialPort> Open(int com, int baud, int* error) override;
  std::unique_ptr<SerialPort> OpenFramed(int com, int baud, Framing framing, int* error) override;
  std::string Spec(int com) const override;
  std::string LastFailure() const override { return last_failure_; }
  bool Assign(int com, const std::string& spec) override;
  void Identify(std::string_view name, std::string_view version) override;
  // The waits of the link ports (the tests make them short).
  void SetLinkTimes(double retry_s, double silence_s) {
    link_.retry_s = retry_s;
    link_.silence_s = silence_s;
  }
  // Keeps an assignment for later runs (the front end writes the port table); false when it
  // could not.
  void SetKeeper(std::function<bool(int com, const std::string& spec)> keep) {
    keep_ = std::move(keep);
  }
  // Called with a notice such as "COM1: pseudo-terminal /dev/pts/4" when a port opens.
  void SetAnnounce(std::function<void(const std::string&)> announce) {
    announce_ = std::move(announce);
  }

 private:
  PortMap map_;
  LinkOptions link_;
  std::function<void(const std::string&)> announce_;
  std::function<bool(int, const std::string&)> keep_;
  std::string last_failure_;
  std::array<std::string, 5> failure_announced_;  // by COM number, the failure last announced
};

// A port table's text with port `com` led to `spec`: its "COMn=" line replaced (the first of
// them; later ones for the same port are dropped), or a line added at the end. Every other line
// and comment stays as it was, with the text's own line ends.
std::string PortTableWith(std::string_view text, int com, std::string_view spec);

// Opens one port from its spec. Used by the port table above and by tools that offer a port.
// On failure `description` says why. A spec never touches a file it did not make: "pty:PATH"
// puts its link only where nothing stands or where an earlier link to a pseudo-terminal
// stands, and a device path must be a terminal device. The framing applies to a device only,
// the link options to the link ports.
std::unique_ptr<SerialPort> OpenSerialSpec(const std::string& spec, int baud, int* error,
                                           std::string* description, Framing framing = {},
                                           const LinkOptions& link_options = {});
}  // namespace platform

// Serial ports COM1 to COM4 as the programs use them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Parity and data bits of the characters on a port; there is always one stop bit.
enum class Parity { kNone, kEven, kOdd };
struct Framing {
  int data_bits = 8;  // 7 or 8
  Parity parity = Parity::kNone;
  bool operator==(const Framing&) const = default;
};

// One open port: 8 data bits, no parity, 1 stop bit, unless opened with another framing.
// A port keeps receiving into its buffer while the program is busy; only a real overflow of
// that buffer is reported.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Characters waiting in the receive buffer.
  virtual int Waiting() = 0;
  // Takes up to `count` waiting characters (fewer when fewer wait; never blocks).
  virtual std::string Read(int count) = 0;
  // The same into `out` (room for `count`); returns how many were taken. Ports that can
  // avoid making a string for every read do.
  virtual int ReadInto(char* out, int count) {
    const std::string s = Read(count);
    if (!s.empty()) std::copy(s.begin(), s.end(), out);
    return static_cast<int>(s.size());
  }
  virtual void Write(std::string_view bytes) = 0;
  virtual void SetDtr(bool on) = 0;
  virtual void SetRts(bool on) = 0;
  virtual bool Dtr() const = 0;
  virtual bool Rts() const = 0;
  // Data Set Ready from the device.
  virtual bool Dsr() = 0;
  // True once after characters were lost to a full receive buffer.
  virtual bool TakeOverflow() = 0;
  // Where the port leads ("/dev/pts/3", "tcp:127.0.0.1:8001", ...), for notices.
  virtual std::string Description() const = 0;
  // True once the link is gone for good: the TCP peer closed, the device disappeared, writes
  // fail. The port then has to be opened again.
  virtual bool Lost() { return false; }
  // False while the link is down for now but the port brings it back by itself: a KISS TNC, a
  // feed or gpsd whose connection is being made again, a pseudo-terminal whose peer has left.
  // What is written meanwhile reaches nobody.
  virtual bool LinkUp() { return true; }
  // What the link has to tell the operator, once (a server's answer to the login); empty when
  // there is nothing new. Never holds a secret.
  virtual std::string TakeNotice() { return {}; }
};

// Opens ports by DOS name. Failures give a numbered error (57 device I/O error, 24 time-out,
// 64 bad name) and no port.
class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // `com` is 1 to 4.
  virtual std::unique_ptr<SerialPort> Open(int com, int baud, int* error) = 0;
  // The same with another framing than 8N1 (a tablet of 7 bits and even parity). Port tables
  // that cannot set a framing open as Open does; connections and pseudo-terminals have none.
  virtual std::unique_ptr<SerialPort> OpenFramed(int com, int baud, Framing /*framing*/,
                                                 int* error) {
    return Open(com, baud, error);
  }
  // What a port leads to, for notices: its spec, or what it was left to ("pty, not mapped").
  virtual std::string Spec(int /*com*/) const { return {}; }
  // Why the last Open failed, in words; empty after an Open that succeeded.
  virtual std::string LastFailure() const { return {}; }
  // Leads port `com` to `spec` (such as "gpsd:127.0.0.1") from the next Open on, and keeps
  // that for later runs where the host has a port table. False when the host cannot, or could
  // not keep it (the port then leads where it did).
  virtual bool Assign(int /*com*/, const std::string& /*spec*/) { return false; }
  // The program and its version, for links that log in with them (an internet relay server);
  // from the next Open on.
  virtual void Identify(std::string_view /*name*/, std::string_view /*version*/) {}
};

}  // namespace platform

// Serial ports for tests: bytes fed by the test arrive at given program times; bytes written
// are kept for comparison.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Serial.h"

namespace testing_support {

class FakeSerialPort : public platform::SerialPort {
 public:
  explicit FakeSerialPort(platform::Clock* clock = nullptr) : clock_(clock) {}
  // Bytes that arrive now, or `delay_s` of program time from now.
  void Feed(std::string_view bytes, double delay_s = 0);
  int Waiting() override;
  std::string Read(int count) override;
  void Write(std::string_view bytes) override { written += bytes; }
  void SetDtr(bool on) override { dtr = on; }
  void SetRts(bool on) override { rts = on; }
  bool Dtr() const override { return dtr; }
  bool Rts() const override { return rts; }
  bool Dsr() override { return dsr; }
  bool TakeOverflow() override {
    const bool o = overflow;
    overflow = false;
    return o;
  }
  std::string Description() const override { return "fake"; }
  bool Lost() override { return lost; }
  bool LinkUp() override { return link_up; }

  std::string written;
  bool dtr = true, rts = true, dsr = true, overflow = false;
  // The link gone for good (the port must be opened again), or down for now.
  bool lost = false, link_up = true;

 private:
  void Arrive();
  platform::Clock* clock_;
  std::deque<std::pair<int64_t, std::string>> pending_;
  std::string buffer_;
};

// Hands out fake ports; tests reach them afterwards by COM number. A port listed as failing
// gives its error instead.
class FakeSerialPorts : public platform::SerialPorts {
 public:
  explicit FakeSerialPorts(platform::Clock* clock = nullptr) : clock_(clock) {}
  std::unique_ptr<platform::SerialPort> Open(int com, int baud, int* error) override;
  std::unique_ptr<platform::SerialPort> OpenFramed(int com, int baud, platform::Framing framing,
                                                   int* error) override;
  // The port last opened as COMn (nullptr when none). It stays owned by the program.
  FakeSerialPort* Port(int com) const;
  void FailOpen(int com, int error) { failures_[com] = error; }
  void AllowOpen(int com) { failures_.erase(com); }
  // How many times a port was opened as COMn.
  int opens(int com) const;
  int baud(int com) const;
  // The framing COMn was last opened with (8N1 unless given).
  platform::Framing framing(int com) const;
  // Assignments the program made, by port; `keeps` false makes them fail.
  bool Assign(int com, const std::string& spec) override {
    if (!keeps) return false;
    assigned[com] = spec;
    return true;
  }
  std::map<int, std::string> assigned;
  bool keeps = true;

 private:
  platform::Clock* clock_;
  std::map<int, FakeSerialPort*> ports_;
  std::map<int, int> bauds_;
  std::map<int, platform::Framing> framings_;
  std::map<int, int> failures_;
  std::map<int, int> opens_;
};

}  // namespace testing_support

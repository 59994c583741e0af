// A station on a headless test platform with the shipped installation and a TNC on a fake
// serial port, for the radio tests.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/radio/Tnc.h"

namespace vexa::radio_test {

// The script keyboard, with a look at the station just before a chosen key is taken (the
// terminal modes clear the screen when they end, so their screen is checked from here).
class SnoopKeyboard : public platform::Keyboard {
 public:
  explicit SnoopKeyboard(platform::Keyboard& inner) : inner_(inner) {}
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  std::string ReadKey() override {
    std::string key = inner_.ReadKey();
    if (before_key && !key.empty()) before_key(key);
    return key;
  }
  void Flush() override { inner_.Flush(); }
  std::function<void(const std::string& key)> before_key;

 private:
  platform::Keyboard& inner_;
};

struct RadioRig {
  explicit RadioRig(platform::DateTime start = {2026, 6, 15, 12, 0, 0})
      : tp(true, start),
        keyboard(tp.keyboard),
        platform{tp.screen, keyboard, tp.mouse,   tp.speaker, tp.clock,
                 tp.serial, tp.fs,    tp.printer, tp.shell},
        st(platform) {
    tp.screen.SetMode(9);
    InstallErrorHandler(st);
    Settings& s = st.settings;
    s.tnc_port = "COM1:";
    s.tnc_port_in_use = kOn;
    st.tables.lines[0] = StationLine("N3XQA-9   @151200z3858.50N/07629.40W-Annapolis");
  }
  // Opens the ports (and so initialises the TNC), then forgets what was written so far.
  testing_support::FakeSerialPort& Open(bool keep_written = false) {
    OpenPorts(st);
    testing_support::FakeSerialPort& port = *tp.serial.Port(PortNumber(st.settings.tnc_port));
    if (!keep_written) port.written.clear();
    return port;
  }
  testing_support::FakeSerialPort& Tnc() {
    return *tp.serial.Port(PortNumber(st.settings.tnc_port));
  }
  double Seconds() { return static_cast<double>(tp.clock.Micros()) / 1e6; }
  std::string Row(int row) const { return tp.screen.RowText(row); }
  // The screen's rows as one text, for "somewhere on the screen" checks.
  std::string ScreenText() const {
    std::string out;
    for (int r = 1; r <= tp.screen.rows(); ++r) out += tp.screen.RowText(r) + "\n";
    return out;
  }

  testing_support::TestPlatform tp;
  SnoopKeyboard keyboard;
  platform::Platform platform;
  Station st;
};

// The commands in a written text: split at each CR.
inline std::vector<std::string> Commands(const std::string& written) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : written) {
    if (c == '\r') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The lines of a shipped TNC file that are sent (not beginning "*"), each with its CR: read
// here independently of the station's file routines.
inline std::string FileCommands(const std::string& system_file) {
  std::ifstream f(testing_support::ShippedInstallation() / "SYSTEM" / system_file,
                  std::ios::binary);
  std::string out, line;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '*') continue;
    out += line + "\r";
  }
  return out;
}

}  // namespace vexa::radio_test

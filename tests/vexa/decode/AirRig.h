// The decode rig with a TNC on a fake serial port: monitor lines arrive on the port and go the
// whole way (ReceiveFrames, the intake, UpdateStation); what the station sends is read back
// from the port as frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DecodeRig.h"
#include "support/FakeSerial.h"
#include "vexa/radio/Tnc.h"

namespace vexa::decode_test {

struct AirRig : DecodeRig {
  AirRig() {
    auto port = std::make_unique<testing_support::FakeSerialPort>(&tp.clock);
    tnc = port.get();
    st.radio.tnc_port = std::move(port);
    st.settings.tnc_port_in_use = kOn;
  }

  // One monitor line heard, as the TNC prints it.
  void Hear(const std::string& line) {
    tnc->Feed(line + "\r");
    ReceiveFrames(st);
  }

  // The frames written to the TNC since the last call, one per CR.
  std::vector<std::string> Frames() {
    std::vector<std::string> out;
    std::string cur;
    for (char c : tnc->written) {
      if (c == '\r') {
        out.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) out.push_back(cur);
    tnc->written.clear();
    return out;
  }

  // The stored line of a call or object name, trailing blanks removed ("" when absent).
  std::string Stored(std::string_view call) const {
    const int i = IndexOf(call);
    return i < 0 ? std::string() : std::string(st.tables.lines[static_cast<size_t>(i)].Trimmed());
  }

  float Now() { return st.platform.clock.Timer(); }

  // The result tag of the last line, as the bottom row shows it in columns 2-5 (the line
  // itself follows from column 6).
  std::string Tag() const {
    std::string tag = Row(st.core.rows).substr(1, 4);
    while (!tag.empty() && tag.back() == ' ') tag.pop_back();
    return tag;
  }

  testing_support::FakeSerialPort* tnc = nullptr;
};

// A stored object line: name (9), flag column, the text from column 11, and the owner mark at
// columns 75-80.
inline std::string ObjectEntry(std::string_view name, std::string_view from11,
                               std::string_view owner_mark) {
  std::string s(name);
  s.resize(10, ' ');
  s += from11;
  s.resize(74, ' ');
  s += owner_mark;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace vexa::decode_test

// A station on a headless platform for the GPS tests: own call N0CALL with the primary table
// and a car symbol, fixed time stamps, a TNC and a GPS port fed by hand, and helpers that run
// sentences through the read cycle, the TNC intake and the parser.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/OwnStation.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/MainLoop.h"

namespace vexa::gps_test {

struct GpsRig {
  explicit GpsRig(platform::DateTime start = {2026, 6, 15, 12, 0, 0})
      : tp(true, start), st(tp.platform) {
    tp.screen.SetMode(9);
    InstallErrorHandler(st);
    st.tables.lines[0] = "N0CALL    @151200z0000.00N/00000.00W>Own car";
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
    st.settings.other_bcns = kOff;  // every destination is decoded
    st.settings.xmt = kOff;         // nothing is sent: the clock moves only as the test says
    auto tnc_port = std::make_unique<testing_support::FakeSerialPort>(&tp.clock);
    auto gps_port = std::make_unique<testing_support::FakeSerialPort>(&tp.clock);
    tnc = tnc_port.get();
    gps = gps_port.get();
    st.radio.tnc_port = std::move(tnc_port);
    st.radio.second_port = std::move(gps_port);
  }

  // The GPS on the second port: the sentences (each ended with CR LF) go through one read cycle.
  void GpsOnSecondPort() {
    st.settings.gps_other_port = kOn;
    st.settings.second_port = "COM2:";
  }
  void ReadCycle(std::string_view sentences) {
    gps->Feed(sentences);
    GpsReadCycle(st, *gps);
  }
  // Main-loop passes for `seconds` of program time, with both ports.
  void Passes(double seconds) {
    const int64_t end = tp.clock.Micros() + static_cast<int64_t>(seconds * 1e6);
    st.settings.tnc_port_in_use = kOn;
    while (tp.clock.Micros() < end)
      MainLoopPass(st, LoopPorts{st.radio.tnc_port.get(), st.radio.second_port.get()});
  }
  // One sentence through the parser alone; the work line it filled (all it found in `parsed`).
  StationLine Parse(std::string_view sentence, int offset = 0, std::string_view call = "N0CALL") {
    parsed.Clear();
    ParseNmea(st, sentence, offset, CallKey(call), parsed);
    return parsed.station;
  }
  Decoded parsed;

  const StationLine& Own() const { return st.tables.lines[0]; }
  std::string Row(int row) const { return tp.screen.RowText(row); }
  std::string ScreenText() const {
    std::string out;
    for (int r = 1; r <= tp.screen.rows(); ++r) out += tp.screen.RowText(r) + "\n";
    return out;
  }

  testing_support::TestPlatform tp;
  Station st;
  testing_support::FakeSerialPort* tnc = nullptr;
  testing_support::FakeSerialPort* gps = nullptr;
};

// Columns `from` to `to` of a record.
inline std::string Cols(const StationLine& line, int from, int to) {
  return std::string(line.Mid(from, to - from + 1));
}

}  // namespace vexa::gps_test

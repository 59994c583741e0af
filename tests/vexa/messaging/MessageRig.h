// A station for the messaging tests: own call N0CALL, fixed time stamps, a TNC on a fake port
// whose written frames the tests read back, and helpers to run monitor lines through the
// intake.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/decode/Intake.h"
#include "vexa/messaging/Messages.h"

namespace vexa::messaging_test {

struct MessageRig {
  explicit MessageRig(std::string_view own = "N0CALL") : st(tp.platform) {
    tp.screen.SetMode(9);
    InstallErrorHandler(st);
    StationLine line(own);
    line.Set(11, "@151200z4000.00N/07500.00W-Own station");
    st.tables.lines[0] = line;
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
    st.settings.other_bcns = kOff;  // every destination is decoded
    auto port = std::make_unique<testing_support::FakeSerialPort>(&tp.clock);
    tnc = port.get();
    st.radio.tnc_port = std::move(port);
    st.settings.tnc_port = "COM1:";
    st.settings.tnc_port_in_use = kOn;
    // The TNC already holds the normal path, so no path change goes out between frames.
    st.radio.tnc_path = st.settings.unproto_path;
    st.radio.next_path = st.settings.unproto_path;
  }

  // One monitor line through the intake; returns the result tag.
  std::string Hear(std::string_view monitor_line) {
    Decoded found;
    DoRcvPkt(st, monitor_line, found);
    ApplyDecoded(st, found);
    return found.tag;
  }

  // The frames written to the TNC since the last call (each line that went out with a CR).
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t cr = tnc->written.find('\r'); cr != std::string::npos;
         start = cr + 1, cr = tnc->written.find('\r', start))
      if (cr > start) out.push_back(tnc->written.substr(start, cr - start));
    tnc->written.clear();
    return out;
  }

  float Now() { return st.platform.clock.Timer(); }
  std::string Row(int row) const { return tp.screen.RowText(row); }
  const std::string& Out(int i) const { return st.messaging.outgoing[static_cast<size_t>(i)]; }
  const std::string& In(int i) const { return st.messaging.received[static_cast<size_t>(i)]; }

  testing_support::TestPlatform tp;
  Station st;
  testing_support::FakeSerialPort* tnc = nullptr;
};

}  // namespace vexa::messaging_test

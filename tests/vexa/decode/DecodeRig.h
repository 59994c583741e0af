// A station on a headless platform for the intake and decoder tests: own call N0CALL, fixed
// time stamps, and a helper that runs one monitor line through the intake.
#pragma once

#include <string>
#include <string_view>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"

namespace vexa::decode_test {

// What the intake made of one line.
struct Outcome {
  std::string tag;
  int accept = 0;
  std::string line;  // the work line after the intake
  std::string out;   // the new StationLine, trailing blanks removed ("" when none)
  bool position = false;
};

struct DecodeRig {
  DecodeRig() : st(tp.platform) {
    tp.screen.SetMode(9);
    st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
    st.settings.other_bcns = kOff;  // OTHR: every destination is decoded
  }

  Outcome Run(std::string_view monitor_line) {
    Decoded found;
    DoRcvPkt(st, monitor_line, found);
    ApplyDecoded(st, found);
    Outcome o;
    o.tag = found.tag;
    o.accept = st.decode.accept_flag;
    o.line = std::string(st.decode.line.view());
    o.position = found.position;
    if (o.position) o.out = std::string(found.station.Trimmed());
    return o;
  }

  // The entry of a call in the station table, -1 when absent (without changing the current
  // station).
  int IndexOf(std::string_view call) const {
    const CallKey key(call);
    for (int i = 0; i <= st.tables.count; ++i)
      if (st.tables.lines[static_cast<size_t>(i)].Mid(1, 9) == key.view()) return i;
    return -1;
  }

  std::string Row(int row) const { return tp.screen.RowText(row); }

  testing_support::TestPlatform tp;
  Station st;
};

}  // namespace vexa::decode_test

// The frame intake: every line the TNC prints is cleaned, its monitor header parsed, and its
// information field handed to the decoder for its kind.
#pragma once

#include <string_view>

#include "vexa/tables/Records.h"
#include "vexa/tables/WorkLine.h"

namespace vexa {

struct Station;

// The main loop's step for received lines: every line waiting is read, stored in the VIEW
// ring, handed to the intake and, when it gave a position, to the station table.
void ReceiveFrames(Station& st);

// Decodes one received line. A decoded position is left in `out`, with the current station
// set and st.tables.position_received raised, for the caller's UpdateStation. The result tag
// (st.decode.result_tag, "Hrd:" from the caller) tells what became of the line. The line is
// copied into st.decode.line and changed there; nothing in it can stop the program.
void DoRcvPkt(Station& st, std::string_view line, StationLine& out);

// The header parser, on `line` (changed in place when a relayed frame is unwrapped): sets the
// source CallKey, source length, colon position, destination and result tag in st.decode and
// returns the AcceptFlag (kAcceptNone, kAcceptDecode or kAcceptMicE).
int Parsepak(Station& st, WorkLine& line);

// Relayed frames inside relayed frames are unwrapped this many times at most.
inline constexpr int kMaxRelayDepth = 8;

}  // namespace vexa

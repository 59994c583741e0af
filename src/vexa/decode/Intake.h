// The frame intake: every line the TNC prints is cleaned, its monitor header parsed, and its
// information field handed to the decoder for its kind.
#pragma once

#include <string_view>

#include "vexa/tables/Decoded.h"
#include "vexa/tables/Records.h"
#include "vexa/tables/WorkLine.h"

namespace vexa {

struct Station;

// The main loop's step for received lines: every line waiting is read, stored in the VIEW
// ring, decoded by DoRcvPkt and its result applied by ApplyDecoded.
void ReceiveFrames(Station& st);

// Decodes one received line into `out` (cleared by the caller): the station it is about (found
// or added), the record a report made, the result tag and what the frame asks for. The line is
// copied into st.decode.line and changed there; nothing in it can stop the program.
void DoRcvPkt(Station& st, std::string_view line, Decoded& out);

// Carries out what DoRcvPkt found, in the order the line's effects come: the frame's answer or
// store, the header kept, the tag and weather shown, the held NMEA positions, then the report's
// own record into the station table.
void ApplyDecoded(Station& st, Decoded& found);

// The header parser, on `line` (changed in place when a relayed frame is unwrapped): sets the
// source CallKey, source length, colon position and destination in st.decode and the result
// tag in `out`, and returns the AcceptFlag (kAcceptNone, kAcceptDecode or kAcceptMicE).
int Parsepak(Station& st, WorkLine& line, Decoded& out);

// Relayed frames inside relayed frames are unwrapped this many times at most.
inline constexpr int kMaxRelayDepth = 8;

}  // namespace vexa

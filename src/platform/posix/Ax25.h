// Unconnected (UI) AX.25 frames and the monitor line a TNC-2-style TNC prints for each:
// "SRC>DST,DIGI1,DIGI2*,DIGI3:info", the "*" after the last hop that has repeated the frame.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Up to this many digipeaters travel with a frame.
inline constexpr int kAx25MaxDigis = 8;

// The monitor line of a frame's bytes (addresses, control, PID, information; no flags or
// check sequence, as KISS carries them). False, and `line` unchanged, for anything that is not
// a well-formed UI frame: other frame kinds, bad address characters, too many digipeaters, too
// short. Carriage returns and line feeds inside the information field become blanks and those at
// its end are dropped, so that one frame is always one line.
bool Ax25ToMonitorLine(std::string_view frame, std::string* line);

// The UI frame (control 03h, PID F0h) for a monitor line; every hop up to the one marked "*"
// has its repeated bit set. False for a line without a valid header ("CALL" or "CALL-N" with a
// call of 1 to 6 letters and digits and an SSID 0 to 15, at most 8 digipeaters).
bool MonitorLineToAx25(std::string_view line, std::string* frame);

}  // namespace platform

// The main loop: one pass polls the timers, the TNC port, the mouse, the keyboard and the second
// port in a fixed order and hands each piece of work to the part that owns it; the housekeeping
// does the timed work every 4.5 to 5.5 seconds.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "platform/Serial.h"
#include "vexa/core/Timer.h"

namespace vexa {

struct Station;

// The ports a pass polls. They are opened and owned by the radio part (OpenPorts); a port that
// is not open is nullptr. A pass looks a station's port up again after each step that may close
// or reopen it (the housekeeping's link check, a command).
struct LoopPorts {
  platform::SerialPort* tnc = nullptr;
  platform::SerialPort* second = nullptr;
};

// Seconds between housekeeping passes: this much, plus the random part of up to one second.
inline constexpr float kHousekeepingGapS = 4.5f;
// How long transmissions stay off after a net-minimize command.
inline constexpr float kNetMinimizeS = 400;
// The longest GPS read cycle.
inline constexpr float kGpsCycleS = 3;

// Runs passes for ever; a resumed error box starts again at the top of a pass.
[[noreturn]] void MainLoop(Station& st);

// One pass of the loop, steps 1 to 10.
void MainLoopPass(Station& st, const LoopPorts& ports);

// The timed work, steps 1 to 18.
void Housekeeping(Station& st);

// The hour change run by the housekeeping: the hourly counts aged, a stale manual bearing
// cancelled and the hour stamped in the message ring.
void HourlyTick(Station& st);

// The GPS read cycle on the second port (at most 3 seconds), ending with the housekeeping.
void GpsReadCycle(Station& st, platform::SerialPort& port);

}  // namespace vexa

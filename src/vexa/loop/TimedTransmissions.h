// The housekeeping's timed transmissions: the own reports, then the messages and bulletins, the
// midnight reset of every schedule and the timed map redraw; and the XMT menu that sends them
// at once.
#pragma once

namespace vexa {

struct Station;

// The housekeeping's timed transmissions, with the midnight reset and the map redraw.
void TransmitCheck(Station& st);
// Status, position, objects, then messages and bulletins (step 3 of the check; XMT-All).
void RunTimedTransmissions(Station& st);
// TIMER went backwards: the due times become the intervals (that many seconds after midnight).
void RestartAtMidnight(Station& st);
// The "X" key: the XMT menu with its too-rapid guard.
void XmtMenu(Station& st);

}  // namespace vexa

// The digitizer tablet: its set-up and calibration, and the records it sends per click.
#pragma once

namespace korvel {

struct Editor;

void SetUpDigitizer(Editor& ed);
// True when a whole record may wait on the tablet's port (more than 9 characters).
bool DigitizerWaiting(Editor& ed);
// Reads one record, moves the cursor to the tablet position and gives the button.
int PollDigitizer(Editor& ed);

}  // namespace korvel

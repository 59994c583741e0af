// The digitizer tablet: its set-up and calibration, and the records it sends per click.
#pragma once

#include <string_view>

namespace korvel {

struct Editor;

void SetUpDigitizer(Editor& ed);
// True when a whole record may wait on the tablet's port (more than 9 characters).
bool DigitizerWaiting(Editor& ed);
// Reads one record, moves the cursor to the tablet position and gives the button.
int PollDigitizer(Editor& ed);
// Waits for one record and decodes it; false when there is no tablet or a key ended the wait.
bool ReadDigitizerRecord(Editor& ed);

struct DigitizerState;
// One record "X,Y[,...n]": tablet X mirrored (5000 - X), Y, and the button when a second comma
// is there. False (nothing changed) without a comma or with a number no tablet sends.
bool DecodeDigitizerRecord(std::string_view line, DigitizerState* t);
// The degrees per tablet unit from the two reference points.
void Calibrate(DigitizerState* t);

}  // namespace korvel

// Call sites of the digitizer; each body is filled in with its part.
#include "korvel/Digitizer.h"

#include "korvel/Editor.h"

namespace korvel {

// Call site: SetUpDigitizer (digitizer).
void SetUpDigitizer(Editor&) {}
// Call site: PollDigitizer (digitizer).
bool DigitizerWaiting(Editor&) {
  return false;
}
int PollDigitizer(Editor&) {
  return 3;
}

}  // namespace korvel

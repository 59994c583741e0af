// The station's one handler of numbered run-time errors: it names the failure at the top of the
// screen and retries the failing step, continues after it, or opens the red "OOOPS!" box from
// which the operator resumes the main loop or quits.
#pragma once

#include <string_view>

#include "common/ErrorModel.h"
#include "common/Text.h"

namespace vexa {

struct Station;

// Thrown by the error box when the operator resumes: MainLoop catches it and starts again at
// the top of a pass, with all state as it was.
struct ResumeMainLoop {};

// Installs HandleError as the station's handler (st.errors.Install).
void InstallErrorHandler(Station& st);

// The reaction to error `number` (already recorded as the last error and counted). Throws
// ResumeMainLoop or platform::ProgramExit from the error box.
common::ErrorAction HandleError(Station& st, int number);

// Sets the progress marker the error box shows ("In DoRcvPkt", "TNCcomms", ...).
inline void SetMarker(common::ErrorModel& errors, std::string_view marker) {
  common::AssignText(errors.marker, marker);
}

// Where the messages are printed.
inline constexpr int kErrorRow = 1;
inline constexpr int kErrorCol = 56;

}  // namespace vexa

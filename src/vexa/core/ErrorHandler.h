// The station's one handler of numbered run-time errors: it names the failure at the top of the
// screen and retries the failing step, continues after it, or opens the red "OOOPS!" box from
// which the operator resumes the main loop or quits.
#pragma once

#include <exception>
#include <new>
#include <string_view>

#include "common/ErrorModel.h"
#include "common/Text.h"
#include "platform/DosFileSystem.h"
#include "vexa/Station.h"

namespace vexa {

// Thrown by the error box when the operator resumes: MainLoop catches it and starts again at
// the top of a pass, with all state as it was.
struct ResumeMainLoop {};

// Thrown by the error box while a received line is handled: the station runs unattended, so
// the box is shown without waiting for a key and the line is given up.
struct LineGivenUp {};

// An internal failure of the program reaches the error box as this number.
inline constexpr int kInternalError = 51;

// Installs HandleError as the station's handler (st.errors.Install).
void InstallErrorHandler(Station& st);

// The reaction to error `number` (already recorded as the last error and counted). Throws
// ResumeMainLoop or platform::ProgramExit from the error box.
common::ErrorAction HandleError(Station& st, int number);

// Raises error `number` for a failure that came out of the work on a received line: its box is
// shown without waiting for a key.
void GiveUpReceivedLine(Station& st, int number);

// Runs `handle` for one received line. An error that would wait at the error box shows the box
// instead, the rest of the line's work is given up, and the caller goes on with its next line.
template <typename Handle>
void HandleReceivedLine(Station& st, Handle&& handle) {
  struct Scope {
    bool& flag;
    const bool outer = flag;
    ~Scope() { flag = outer; }
  } scope{st.core.receiving};
  st.core.receiving = true;
  try {
    handle();
  } catch (const LineGivenUp&) {
  } catch (const std::bad_alloc&) {
    GiveUpReceivedLine(st, platform::dos_error::kOutOfMemory);
  } catch (const std::exception&) {
    GiveUpReceivedLine(st, kInternalError);
  }
}

// Sets the progress marker the error box shows ("In DoRcvPkt", "TNCcomms", ...).
inline void SetMarker(common::ErrorModel& errors, std::string_view marker) {
  common::AssignText(errors.marker, marker);
}

// Where the messages are printed.
inline constexpr int kErrorRow = 1;
inline constexpr int kErrorCol = 56;

}  // namespace vexa

// The editor's one handler of numbered run-time errors: the error count and a message on
// row 40, then a retry, a continue, or "Hit ENTER to resume" and a fresh start of the command
// loop.
#pragma once

#include <string>

#include "common/ErrorModel.h"

namespace korvel {

struct Editor;

void InstallEditorErrorHandler(Editor& ed);
// Throws ResumeCommandLoop for the errors it cannot resume in place.
common::ErrorAction EditorErrorHandler(Editor& ed, int number);
// The message for an error code ("" for the codes that only ask to resume).
std::string EditorErrorMessage(const Editor& ed, int number);

}  // namespace korvel

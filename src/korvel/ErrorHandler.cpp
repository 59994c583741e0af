// The editor's handler of numbered run-time errors.
#include "korvel/ErrorHandler.h"

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Editor.h"
#include "korvel/Prompts.h"

namespace korvel {
namespace {

enum class Then { kRetry, kContinue, kCloseAndContinue, kResume };

struct ErrorRow {
  int number;
  const char* message;
  Then then;
};

// Device errors of the tablet's port are tried again; file errors go on after the statement.
constexpr ErrorRow kErrors[] = {
    {57, " I/O-error-User-logoff", Then::kRetry},
    {69, " Comm-buffer-overflow", Then::kRetry},
    {53, "", Then::kCloseAndContinue},  // names the file
    {62, " Inpt past end", Then::kContinue},
    {64, " BadFile name", Then::kContinue},
    {52, " BadFIle name/#", Then::kContinue},
    {55, " File already Open", Then::kContinue},
    {70, " WRITE PROTECTED!...", Then::kContinue},
    {76, " Wrong Path!", Then::kContinue},
    {71, " no disk!", Then::kContinue},
    {2, " SYNTAX-error", Then::kResume},
};

const ErrorRow* Find(int number) {
  for (const ErrorRow& r : kErrors)
    if (r.number == number) return &r;
  return nullptr;
}

}  // namespace

std::string EditorErrorMessage(const Editor& ed, int number) {
  if (number == 53) return " file-" + ed.io.last_file_name + "-not-found";
  const ErrorRow* r = Find(number);
  return r ? r->message : "";
}

void InstallEditorErrorHandler(Editor& ed) {
  ed.errors.Install([&ed](int number) { return EditorErrorHandler(ed, number); });
}

common::ErrorAction EditorErrorHandler(Editor& ed, int number) {
  // The error model has already counted the error and recorded its number.
  const ErrorRow* r = Find(number);
  const std::string message = EditorErrorMessage(ed, number);
  PutAt(ed, kRowError, 1, common::PadTo(common::PrintedNum(ed.errors.count) + message, 80));
  const Then then = r ? r->then : Then::kResume;
  switch (then) {
    case Then::kRetry:
      return common::ErrorAction::kRetry;
    case Then::kCloseAndContinue:
      ed.files.CloseAll();
      return common::ErrorAction::kContinue;
    case Then::kContinue:
      return common::ErrorAction::kContinue;
    case Then::kResume:
      break;
  }
  // The open files are closed (the tablet's port stays open); the operator resumes.
  ed.files.CloseAll();
  if (!ed.errors.marker.empty())
    PutAt(ed, kRowError - 1, 1, common::PadTo(ed.errors.marker, 80), 12);
  platform::Screen& s = ed.platform.screen;
  const std::string ask = common::PrintedNum(ed.errors.count) + message + "  Hit ENTER to resume";
  PutAt(ed, kRowError, 1, common::PadTo(ask, 80));
  s.Locate(kRowError, std::min(static_cast<int>(ask.size()) + 2, 80));
  s.SetColor(15, 0);
  common::ReadTypedLine(ed.platform);
  throw ResumeCommandLoop{};
}

}  // namespace korvel

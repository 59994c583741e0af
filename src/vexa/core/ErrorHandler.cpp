// The station's handler of numbered run-time errors.
#include "vexa/core/ErrorHandler.h"

#include <algorithm>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "platform/DosFileSystem.h"
#include "platform/RunControl.h"
#include "vexa/Station.h"
#include "vexa/core/Signals.h"

namespace vexa {
namespace {
namespace err = platform::dos_error;
using common::ErrorAction;

constexpr int kBoxTop = 11, kBoxBottom = 18;
constexpr int kBoxColor = 4;  // red

// What the file-error rows print after the current file name, and which files they close.
struct FileErrorRow {
  int number = 0;
  const char* suffix = "";
  // 0 stands for no file to close; HandleError tests for it before each Close.
  int close_a = 0, close_b = 0;
};
constexpr FileErrorRow kFileErrors[] = {
    {err::kFileNotFound, "-NotFound", 3, 0},
    {err::kBadFileNumber, "-Bad#", 3, 5},
    {err::kBadFileName, "-BadName", 3, 0},
};

void PrintMessage(Station& st, std::string_view text) {
  platform::Screen& screen = st.platform.screen;
  // The message stays on its row: one longer than the room from column 56 ends at column 55
  // instead, so that it neither runs on into the next row over the cursor readout nor is cut
  // into by the clock and the countdowns, which the housekeeping writes from column 56 on.
  text = text.substr(0, kErrorCol - 1);
  const int room = 81 - kErrorCol;
  const int col =
      static_cast<int>(text.size()) <= room ? kErrorCol : kErrorCol - static_cast<int>(text.size());
  screen.Locate(kErrorRow, col);
  screen.SetColor(st.settings.text_fg);
  screen.Print(text);
}

// The last text of the box: the operator's choice, or, while a received line is handled, what
// became of the line.
constexpr std::string_view kResumePrompt = "  Hit ENTER to resume or Q to Quit";
constexpr std::string_view kLineGivenUp = "  The received line was given up";

// The red box: the diagnostic line and the number, with the host's reason beside it.
void DrawErrorBox(Station& st, int number) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  screen.FillBox(0, screen.RowTop(kBoxTop), screen.width() - 1, screen.RowTop(kBoxBottom + 1) - 1,
                 kBoxColor);
  if (number == err::kOutOfMemory) {
    screen.PutText(13, 3, "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...", fg, kBoxColor);
  } else {
    const std::string line = "LM,PM:" + common::NumText(st.core.current_station) + "," +
                             common::NumText(st.tables.current_status) +
                             "  A$:" + st.core.last_key + "  C$:" + st.core.prompt_text + "  ES$ " +
                             st.errors.marker;
    screen.PutText(13, 3, line, fg, kBoxColor);
  }
  if (number == err::kSyntax) screen.PutText(14, 3, "SYNTAX-error", fg, kBoxColor);
  const std::string& reason = st.errors.reason;
  screen.PutText(15, 3,
                 "OOOPS! ERR number " + common::NumText(number) +
                     (reason.empty() ? "" : " (" + reason + ")") +
                     std::string(st.core.receiving ? kLineGivenUp : kResumePrompt),
                 fg, kBoxColor);
}

[[noreturn]] void ErrorBox(Station& st, int number) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  DrawErrorBox(st, number);
  if (st.core.receiving) {
    // Nobody may be at the station: decoding must not stop until a key is pressed.
    st.errors.last_error = 0;
    st.errors.current_file = "COMM";
    throw LineGivenUp{};
  }
  screen.Locate(16, 3);
  screen.SetColor(fg, kBoxColor);
  const std::string answer = common::ReadTypedLine(st.platform).text;
  screen.SetColor(fg, 0);
  if (!answer.empty()) throw platform::ProgramExit{0};
  st.errors.last_error = 0;
  st.errors.current_file = "COMM";
  throw ResumeMainLoop{};
}

}  // namespace

void InstallErrorHandler(Station& st) {
  // The lambda holds a reference, so the station must stay alive and in place while the handler is
  // installed.
  st.errors.Install([&st](int number) { return HandleError(st, number); });
}

void GiveUpReceivedLine(Station& st, int number) {
  try {
    st.errors.Raise(number);
  } catch (const LineGivenUp&) {
  }
}

ErrorAction HandleError(Station& st, int number) {
  // During the display probes a failure is only recorded: the next mode is tried.
  if (st.core.probing) return ErrorAction::kContinue;
  if (number == err::kDeviceIo) {
    PrintMessage(st, "I/O-glitch-");
    return ErrorAction::kRetry;
  }
  if (number == err::kCommBufferOverflow) {
    if (st.settings.gps_other_port == kOff) PrintMessage(st, "Comm-buffer-overflow");
    if (st.errors.marker == "TNCcomms") st.errors.marker.clear();
    return ErrorAction::kContinue;
  }
  SendCw(st, "EH");
  if (number >= err::kDeviceTimeout && number <= err::kOutOfPaper) {
    PrintMessage(st, "*DEVICE FAULT* ");
    return ErrorAction::kContinue;
  }
  for (const FileErrorRow& row : kFileErrors) {
    if (row.number != number) continue;
    PrintMessage(st, st.errors.current_file + row.suffix);
    if (row.close_a) st.files.Close(row.close_a);
    if (row.close_b) st.files.Close(row.close_b);
    return ErrorAction::kContinue;
  }
  if (number == err::kInputPastEnd) return ErrorAction::kContinue;
  if (number == err::kPathNotFound) {
    PrintMessage(st, "ERROR! Check your VEXA SUBDIRECTORIES");
    return ErrorAction::kContinue;
  }
  st.files.Close(3);
  st.files.Close(4);
  PrintMessage(st, "***");
  if (st.core.ending_on_request) {
    DrawErrorBox(st, number);
    return ErrorAction::kContinue;
  }
  ErrorBox(st, number);
}

}  // namespace vexa

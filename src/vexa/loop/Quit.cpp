// Quitting the station and the DOS shell.
#include <string>

#include "platform/Keys.h"
#include "platform/RunControl.h"
#include "vexa/Station.h"
#include "vexa/core/Files.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/decode/Intake.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/StartUp.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/state/Backup.h"

namespace vexa {

namespace {

// The frames heard and not yet taken in go into the tables before the backup is saved.
void TakeInHeardFrames(Station& st) {
  if (On(st.settings.tnc_port_in_use) && st.settings.first_port_device == "TNC") ReceiveFrames(st);
}

// Saves the backup for the quit with `key` and then gives the TNC its own settings back, in this
// order: a save that fails opens the error box with the TNC still in converse mode, so that the
// operator who resumes has a working station. The frames heard while the quit menu waited are
// taken in first (an acknowledgement still goes out); those heard during the restore, when
// nothing is sent any more, are taken in after it and written into the saved backup too. The
// program then ends, with code 1 when the backup could not be saved.
[[noreturn]] void SaveAndRestore(Station& st, const std::string& key) {
  TakeInHeardFrames(st);
  // "X" saves without a question, "Q" asks for the name with BACKUP.BK offered.
  st.errors.current_file = key == "X" ? "BAKS\\BACKUP.BK" : "BACKUP.BK";
  const int errors_before = st.errors.count;
  bool saved = true;
  std::string name;
  try {
    name =
        SaveBackup(st, key == "X" ? SaveQuestion::kNoQuestion : SaveQuestion::kAskWithPresentName);
  } catch (const platform::ProgramExit&) {
    // "Q" in the error box of the failed save: the quit goes on without the backup.
    saved = false;
  }
  saved = saved && st.errors.count == errors_before;
  RestoreTnc(st, key);
  TakeInHeardFrames(st);
  if (saved && !name.empty()) {
    st.errors.current_file = name;
    WriteWholeFile(st, name, WriteBackupText(st));
  }
  throw platform::ProgramExit{saved ? 0 : 1};
}

}  // namespace

void QuitCommand(Station& st) {
  const std::string key = MenuKey(st, kQuitMenu);
  if (key == std::string(1, platform::kEsc)) throw platform::ProgramExit{0};
  if (key != "Q" && key != "X") return;
  SaveAndRestore(st, key);
}

bool QuitAsked(const Station& st) {
  return st.platform.control != nullptr && st.platform.control->quit_requested();
}

void QuitOnRequest(Station& st, bool started) {
  // A failure on the way out (the main loop catches it and comes here again) ends at once.
  if (st.core.ending_on_request) throw platform::ProgramExit{1};
  if (st.platform.control != nullptr) st.platform.control->TakeQuit();
  st.core.ending_on_request = true;
  // Before the station runs its picture is not yet whole (a backup asked for may not be
  // loaded): the last backup is left as it is.
  if (!started) {
    RestoreTnc(st, "X");
    throw platform::ProgramExit{0};
  }
  SaveAndRestore(st, "X");
}

void DosShell(Station& st) {
  platform::Screen& screen = st.platform.screen;
  screen.SetMode(0);
  screen.PutText(25, 1, kDosShellNotice, 7);
  screen.Locate(1, 1);
  const bool ran = st.platform.shell.RunInteractive();
  SetScreenMode(st, st.core.display_mode);
  ShowCountdowns(st);
  ShowModeBox(st);
  if (!ran) ShowPromptNoticeAndWait(st, "No DOS shell can be started here.");
}

}  // namespace vexa

// Quitting the station and the DOS shell.
#include <string>

#include "platform/Keys.h"
#include "platform/RunControl.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/StartUp.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/state/Backup.h"

namespace vexa {

namespace {

// The frames heard and not yet taken in (while the quit menu waited, during the restore) go
// into the tables before the backup is saved.
void TakeInHeardFrames(Station& st) {
  if (On(st.settings.tnc_port_in_use) && st.settings.first_port_device == "TNC") ReceiveFrames(st);
}

}  // namespace

void QuitCommand(Station& st) {
  const std::string key = MenuKey(st, kQuitMenu);
  if (key == std::string(1, platform::kEsc)) throw platform::ProgramExit{0};
  if (key != "Q" && key != "X") return;
  // First while the TNC still sends (an acknowledgement goes out), then what came during the
  // restore, when nothing is sent any more.
  TakeInHeardFrames(st);
  RestoreTnc(st, key);
  TakeInHeardFrames(st);
  // "X" saves without a question, "Q" asks for the name with BACKUP.BK offered.
  st.errors.current_file = key == "X" ? "BAKS\\BACKUP.BK" : "BACKUP.BK";
  SaveBackup(st, key == "X" ? SaveQuestion::kNoQuestion : SaveQuestion::kAskWithPresentName);
  throw platform::ProgramExit{0};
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
  if (!ran) ShowPromptNotice(st, "No DOS shell can be started here.");
}

}  // namespace vexa

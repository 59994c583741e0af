// The backup name prompts.
#include "vexa/state/BackupNames.h"

#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Files.h"
#include "vexa/core/Prompts.h"

namespace vexa {

// Both prompts leave their result in st.errors.current_file, the name LoadBackup and SaveBackup
// work from.
void AskReloadName(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (st.core.second_page && screen.page_count() > 1) screen.SetPages(0, 0);
  screen.Cls();
  ListFileNames(st, "BAKS\\*.*", 1);
  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused, kReloadPrompt);
  // The name stays as typed, since LoadBackup runs FixFileName itself.
  st.errors.current_file = answer == "B" ? "BACKUP.BK" : answer;
}

void AskSaveName(Station& st) {
  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused,
             "Enter (N)ONE or filename if other than [" + st.errors.current_file + "]");
  if (answer == "N") answer = "NONE";
  // An empty answer keeps the offered name; "N" has become "NONE" before FixFileName, so
  // SaveBackup can match it to kNoSaveName.
  if (!answer.empty()) st.errors.current_file = answer;
  FixFileName(st, "BAKS", "BK");
}

}  // namespace vexa

// The file-name rules and the backup name prompts.
#include "vexa/state/FileNames.h"

#include <vector>

#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"

namespace vexa {

std::string FixFileName(std::string_view name, std::string_view dir, std::string_view ext) {
  std::string out(name);
  // The search starts at the third character so that the dots of a leading ".." do not pass for an
  // extension: "..\LOG" with "BK" still becomes "..\LOG.BK".
  if (!out.empty() && out.find('.', 2) == std::string::npos) out += "." + std::string(ext);
  const bool drive = out.size() > 1 && out[1] == ':';
  // A relative path gets dir as well, so a name must be completed only once: "BAKS\X.BK" would
  // come out as "BAKS\BAKS\X.BK".
  if (!drive && !common::StartsWith(out, "\\") && !common::StartsWith(out, ".."))
    out = std::string(dir) + "\\" + out;
  return out;
}

void FixFileName(Station& st, std::string_view dir, std::string_view ext) {
  st.errors.current_file = FixFileName(st.errors.current_file, dir, ext);
}

std::string NameStamp(const Station& st) {
  return st.core.local_stamp.substr(0, 6);
}

int ListFileNames(Station& st, std::string_view pattern, int row) {
  platform::Screen& screen = st.platform.screen;
  int error = 0;
  const std::vector<std::string> names = st.platform.fs.List(pattern, &error);
  if (error != 0 || names.empty()) {
    screen.PutText(row, 1, "File not found", st.settings.text_fg);
    return row + 1;
  }
  constexpr int kPerRow = 5, kColumnWidth = 16;
  // The seventh name (i = 6) goes to column 6 % 5 * 16 + 1 = 17 of the second row. On a 25-row
  // screen the last row used is 22; names beyond it are left out without notice.
  for (size_t i = 0; i < names.size() && row < st.core.rows - 2; ++i) {
    const int col = static_cast<int>(i % kPerRow) * kColumnWidth + 1;
    screen.PutText(row, col, names[i], st.settings.text_fg);
    if (i % kPerRow == kPerRow - 1 || i + 1 == names.size()) ++row;
  }
  return row;
}

void AskReloadName(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (st.core.second_page && screen.page_count() > 1) screen.SetPages(0, 0);
  screen.Cls();
  ListFileNames(st, "BAKS\\*.*", 1);
  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused, kReloadPrompt);
  // Unlike AskSaveName, this adds no directory or extension to the name.
  st.errors.current_file = answer == "B" ? "BACKUP.BK" : answer;
}

void AskSaveName(Station& st) {
  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused,
             "Enter (N)ONE or filename if other than [" + st.errors.current_file + "]");
  // Completed below, this becomes BAKS\NONE.BK, the value of kNoSaveName.
  if (answer == "N") answer = "NONE";
  if (!answer.empty()) st.errors.current_file = answer;
  FixFileName(st, "BAKS", "BK");
}

}  // namespace vexa

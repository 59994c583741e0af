// Saving and loading the backup file, and the companion files a save writes.
#include "vexa/state/Backup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/core/Files.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/gps/Gps.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/state/BackupNames.h"
#include "vexa/stations/CompanionFiles.h"
#include "vexa/stations/ListScreens.h"

namespace vexa {
namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void ClearSecondPage(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (!st.core.second_page || screen.page_count() < 2) return;
  const int active = screen.active_page(), visible = screen.visible_page();
  screen.SetPages(1, visible);
  screen.Cls();
  screen.SetPages(active, visible);
  st.view.map_on_second_page = false;
  st.core.map_needs_redraw = true;
}

// The older hourly counts were read: the operator is told to save the file again.
void ShowOldCountsNotice(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const int rows = st.core.rows;
  ShowHeardPerHour(st);
  screen.ClearRows(rows - 2, rows);
  screen.PutText(rows - 1, 1,
                 "BK File HEARD DATA is in old format.  Soon it will no longer be supported.",
                 st.settings.text_fg);
  screen.PutText(rows - 2, 1,
                 "EVERYTHING but the HEARD data will continue to load OK.   If the HEARD data is",
                 14);
  screen.PutText(rows, 1,
                 "important to you, use FILE-SAVE to save the file in NEW format.  (Hit any key.)",
                 st.settings.text_fg);
  common::WaitKey(st.platform);
  screen.ClearRows(rows - 2, rows);
}

}  // namespace

std::string SaveBackup(Station& st, SaveQuestion question) {
  platform::Screen& screen = st.platform.screen;
  const int row = SaveNoticeRow(st);
  if (question == SaveQuestion::kAskWithTimestamp) {
    st.errors.current_file = "BK" + NameStamp(st) + ".BK";
    screen.ClearRows(row, row);
  }
  if (question != SaveQuestion::kNoQuestion) AskSaveName(st);
  const std::string name = st.errors.current_file;
  std::string written;
  if (common::Upper(name) != kNoSaveName) {
    ShowSaveNotice(st, 2, " SAVING " + name);
    if (!WriteWholeFile(st, name, WriteBackupText(st))) return {};
    written = name;
    Beep(st, 2);
    common::FrameText(screen, row, 1, platform::Screen::kColumns, 10);
    // Any name but the standing backup (and the state file) keeps the run's files with it.
    const std::string upper = common::Upper(name);
    const bool forced = !EndsWith(upper, "BACKUP.BK") && !EndsWith(upper, "DAT");
    SaveTrackHistory(st, forced);
    SaveTrafficLog(st, forced);
  }
  CloseNmeaLog(st);
  return written;
}

void LoadBackup(Station& st, std::string_view mode) {
  platform::Screen& screen = st.platform.screen;
  FixFileName(st, "BAKS", "BK");
  const std::string name = st.errors.current_file;
  const bool path_set = !st.settings.backup_path.empty();
  if (path_set) ShowMessageBox(st, "Getting " + name, 10);
  const platform::ResolvedPath where = st.platform.fs.Resolve(name);
  if (where.error != 0 || !where.exists || where.is_directory) {
    // Nothing to load: the map takes the place of the listing (and, at start-up, of the map
    // the load would have shown), and the reason is printed over it.
    if (!ShowMapAgain(st)) RedrawView(st);
  }
  const std::optional<std::string> text = st.files.ReadWhole(name);
  if (!text) return;
  if (common::Upper(name) == "BAKS\\BACKUP.BK") {
    // The stations of the standing backup are old: no fading until two hours have passed.
    st.settings.fade_minutes = 0;
    st.core.fade_changed_time = st.platform.clock.Timer();
  }
  const std::unique_ptr<BackupImage> image = ReadBackupText(st, *text, mode);
  ApplyBackupImage(st, *image, mode);
  st.saved.last_load_dropped = image->dropped;
  st.saved.last_load_damaged = image->cut_short || image->dropped > 0;
  if (image->old_counts > 0) ShowOldCountsNotice(st);
  ClearSecondPage(st);
  if (path_set) {
    RedrawView(st);
  } else {
    ShowLatestStatus(st);
  }
  if (st.saved.last_load_damaged) {
    const int row = st.core.rows - 1;
    screen.ClearRows(row, row);
    screen.PutText(row, 2, name + " is damaged: only its whole records were loaded",
                   st.settings.text_fg);
    common::FrameText(screen, row, 1, platform::Screen::kColumns, 12);
  }
}

}  // namespace vexa

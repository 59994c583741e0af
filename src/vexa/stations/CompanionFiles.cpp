// The two companion files of a run: the track history and the traffic log.
#include "vexa/stations/CompanionFiles.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Files.h"
#include "vexa/core/Signals.h"

namespace vexa {
namespace {

// Every line of a text table with its trailing blanks removed, CR LF after each.
template <typename Records>
std::string TableText(const Records& records, int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) {
    text += common::SingleLine(common::TrimRight(records[i].view()));
    text += common::kCrLf;
  }
  return text;
}

}  // namespace

int SaveNoticeRow(const Station& st) {
  return st.core.rows - 2;
}

void ShowSaveNotice(Station& st, int col, std::string_view text) {
  st.platform.screen.PutText(SaveNoticeRow(st), col, text, st.settings.text_fg);
}

void SaveTrackHistory(Station& st, bool forced) {
  StationTables& t = st.tables;
  if (t.track_count < 1) return;
  st.errors.current_file = "TK" + NameStamp(st);
  if (On(st.settings.log) || forced) {
    ShowSaveNotice(st, 25, " Saving " + st.errors.current_file);
    FixFileName(st, "HSTS", "HST");
    std::string text;
    // A second history of the same minute goes behind the first instead of replacing it.
    const platform::ResolvedPath earlier = st.platform.fs.Resolve(st.errors.current_file);
    if (earlier.error == 0 && earlier.exists && !earlier.is_directory) {
      const std::optional<std::string> before = st.files.ReadWhole(st.errors.current_file);
      if (!before) return;
      text = *before;
      if (!text.empty() && text.back() != '\n') text += common::kCrLf;
    }
    text += TableText(t.tracks, 1, std::min(t.track_count, kTrackSlots - 1));
    // A history that could not be written stays in memory.
    if (!WriteWholeFile(st, st.errors.current_file, text)) return;
  }
  t.track_count = 0;
  Beep(st, 2);
}

void SaveTrafficLog(Station& st, bool forced) {
  StationTables& t = st.tables;
  if (t.chrono_count < 1) return;
  st.errors.current_file = "BL" + NameStamp(st);
  if (On(st.settings.log) || forced) {
    ShowSaveNotice(st, 50, " Saving " + st.errors.current_file);
    FixFileName(st, "LOGS", "LOG");
    const std::string text = TableText(t.chrono, 1, std::min(t.chrono_count, kChronoSlots - 1));
    // A log that could not be written is not marked as saved; the signal sounds all the same.
    if (WriteWholeFile(st, st.errors.current_file, text))
      t.chrono_save_mark = t.chrono[t.chrono_count - 1];
  }
  Beep(st, 2);
}

}  // namespace vexa

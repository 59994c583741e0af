// The two companion files of a run: the track memory written to its history file, and the
// chronological list to the traffic log; and the row their save notices are shown on.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

// The track memory to HSTS\TKddhhmm.HST (when logging is on or `forced`); the memory is
// emptied in any case once the write did not fail.
void SaveTrackHistory(Station& st, bool forced);
// The traffic log to LOGS\BLddhhmm.LOG (when logging is on or `forced`); the log is kept and
// the mark of the last save set.
void SaveTrafficLog(Station& st, bool forced);

// The row of the save notices (the third line from the bottom), and a notice shown there from
// column `col`.
int SaveNoticeRow(const Station& st);
void ShowSaveNotice(Station& st, int col, std::string_view text);

}  // namespace vexa

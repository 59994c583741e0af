// The companion tables of the station table: the status table and the chronological list
// (the traffic log), with their printing and Morse announcements; and the printer helper.
#include <string>

#include "common/Text.h"
#include "vexa/core/Signals.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/stations/Printing.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

using common::TrimRight;

}  // namespace

bool PrintModeHas(const Station& st, int bit) {
  return (static_cast<int>(st.settings.print_mode) & bit) != 0;
}

void PrintOut(Station& st, std::string_view text) {
  const std::string out = std::string(TrimRight(text)) + "\r\n";
  int error = st.platform.printer.Write(out);
  for (int tries = 0; error != 0 && tries < common::ErrorModel::kMaxRetries; ++tries) {
    if (!st.errors.Raise(error)) break;
    error = st.platform.printer.Write(out);
  }
}

int FindStatus(Station& st, const CallKey& key) {
  StationTables& t = st.tables;
  const int found = t.status_count < 0
                        ? -1
                        : t.status.FirstStartingWith(key, static_cast<size_t>(t.status_count));
  t.current_status = found;
  return found;
}

int AddStatus(Station& st, const CallKey& key) {
  StationTables& t = st.tables;
  ++t.status_count;
  if (t.status_count > kMaxStatus) {
    // Full: the oldest entry goes.
    t.status.RotateDown(1, kMaxStatus);  // the oldest line's slot is blanked below
    t.status_count = kMaxStatus;
  }
  StatusLine& line = t.status[t.status_count];
  line.Blank(1);
  line.Set(1, key.view());
  line.Set(11, std::string_view(st.core.local_stamp).substr(0, 7));
  t.current_status = t.status_count;
  return t.status_count;
}

void AppendChrono(Station& st, std::string_view text) {
  StationTables& t = st.tables;
  ++t.chrono_count;
  if (t.chrono_count > kMaxChrono) {
    // Lines that were never saved are about to be dropped: let the housekeeping save the list.
    if (t.chrono_save_mark.IsBlank() || t.chrono_save_mark == t.chrono[1] ||
        t.chrono_save_mark == t.chrono[2]) {
      t.chrono_full = true;
    }
    t.chrono.RotateDown(1, kMaxChrono);  // the oldest line's slot takes the new text below
    t.chrono_count = kMaxChrono;
  }
  ChronoLine& line = t.chrono[t.chrono_count];
  line = text;

  const char kind = line.At(18);
  if (kind == '>' || kind == '@' || kind == '/') {
    if (PrintModeHas(st, kPrintStatus)) PrintOut(st, line.view());
  } else if (kind == ':') {
    if (PrintModeHas(st, kPrintMessages) && line.Mid(5).find("BLN") == std::string_view::npos)
      PrintOut(st, line.view());
  }

  // A " %" in the text announces the word after it in Morse. The "%" is looked for, not the
  // blank: the line is padded with blanks, and each would be a candidate.
  const std::string_view whole = line.view();
  size_t percent = whole.find('%', 19);
  while (percent != std::string_view::npos && whole[percent - 1] != ' ')
    percent = whole.find('%', percent + 1);
  if (percent != std::string_view::npos) {
    std::string_view word = whole.substr(percent + 1);
    word = word.substr(0, word.find(' '));
    if (!word.empty()) SendCw(st, word);
  }
}

void AnnounceChrono(Station& st) {
  StationTables& t = st.tables;
  if (st.settings.cw_enabled == kOff || t.chrono_count < 1) return;
  ChronoLine& line = t.chrono[t.chrono_count];
  // The list keeps what the screen shows: a line the "Junk" filter hides is hidden here too.
  if (ShownAsJunk(st, line.view())) line = kJunkNotice;
  ShowReceivedLine(st, line.Trimmed());
  SendCw(st, "de " + std::string(line.Mid(1, 9)) + std::string(TrimRight(line.Mid(25))));
}

}  // namespace vexa

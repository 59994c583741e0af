// The backup file: the whole working picture (map view, status lines, paths, stations, traffic
// log, hourly counts) as tagged text lines, saved and loaded again or appended.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vexa/Station.h"

namespace vexa {

// The question SaveBackup asks.
enum class SaveQuestion {
  kAskWithTimestamp,    // FILE Save: the default name BKddhhmm.BK is offered
  kAskWithPresentName,  // quit with "Q": the present name is offered
  kNoQuestion,          // quit with "X": saved under the present name
};

// Saves the backup under the name in the file name variable (st.errors.current_file), then
// the companion files; "N" (BAKS\NONE.BK) saves nothing at all. Gives the name the backup was
// written under, empty when none was.
std::string SaveBackup(Station& st, SaveQuestion question);
// Loads the backup named in the file name variable: "L" replaces the picture, "A" adds the
// stations of the file behind the present ones. A damaged file is reported and what was read
// whole is kept.
void LoadBackup(Station& st, std::string_view mode);

// --- The file text itself, for the loaders, tests and the fuzzer -------------------------

// The whole backup text of the present picture, lines ending in CR LF.
std::string WriteBackupText(const Station& st);

// What reading a backup text gives: the picture as it will be after the load, staged apart
// from the station so that a damaged file never leaves half its records in the tables.
struct BackupImage {
  StationTables tables;
  MessageState messages;
  float map_lat = 0, map_lon = 0, map_range = 0;
  bool view_read = false;
  bool own_file = false;   // the file's first status line is this station's own
  int old_counts = 0;      // older-form "h" lines read
  int dropped = 0;         // records left out: a cut-off last line, unreadable numbers
  bool cut_short = false;  // the file ends before its last record kind was complete
  int stations_read = 0;   // "p" records of the file
  int ring_read = 0;       // "r" records taken
  int bulletins_read = 0;  // "b" records taken
};

// Reads `text` in mode "L" or "A" against the present picture of `st` (which is not changed).
std::unique_ptr<BackupImage> ReadBackupText(Station& st, std::string_view text,
                                            std::string_view mode);
// Puts a staged picture into the station.
void ApplyBackupImage(Station& st, const BackupImage& image, std::string_view mode);

// The hour's stamp in the message ring: "TIME * TICK:" + date + " " + time in the slot after
// the head, or in the head itself when the two newest slots are stamps already.
void StampMessageRing(Station& st);

// The old station-record layout had seven more characters: a record whose 30th character is
// "." loses its characters 11 to 17.
std::string FromOldLayout(std::string_view record);
}  // namespace vexa

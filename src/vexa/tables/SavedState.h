// State of the saved-state files: what the replay keeps between records and between replays.
#pragma once

#include <string>

namespace vexa {

// How each line of a replayed file becomes a station record.
enum class ReplayKind { kHistory, kBackup, kNmea };

struct ReplayState {
  bool from_memory = false;  // OPERATIONS ReplayTrks: the track memory; FILE Replay: a file
  ReplayKind kind = ReplayKind::kHistory;
  std::string last_name;  // the default of the name prompt, kept between replays
  std::string filter;     // upper-cased; only records beginning with it are shown
  float delay_s = 0.4f;   // wait after each record shown: 0.1, 0.4 or 1.6
  bool pause = false;
  bool running = false;
  int memory_index = 0;      // the last track memory line read
  bool map_missing = false;  // a map file failed to open during a redraw of the replay
};

struct SavedState {
  ReplayState replay;
  // What the last load reported: records of a damaged file that were left out, and whether
  // the file ended before its last record kind.
  int last_load_dropped = 0;
  bool last_load_damaged = false;
};

}  // namespace vexa

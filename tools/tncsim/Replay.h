// Replay of recorded traffic: a file of monitor lines, each with its time in seconds from the
// start of the loop, played onto the channel at real or faster speed, once or looped.
//
// File format (one entry a line; blank lines and lines beginning "#" are ignored):
//   12.5 N3XQA>VEXA,RELAY*,WIDE:!3858.50N/07629.40W-Home station
//   +4 N3XQB>VEXA:>Status text          ("+S": S seconds after the line before)
//   LOOP 1200                           (length of one loop; default: last time + 30)
// When a line is played, "{{DHM}}" becomes the UTC day, hour and minute (DDHHMM), "{{HMS}}"
// the UTC hour, minute and second, and "{{DMY}}" the UTC date (DDMMYY), so that time-stamped
// reports stay current in a loop; then "{{CS}}" becomes the NMEA checksum (two hex digits) of
// the text between the "$" and the "*" before it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Frame.h"

namespace tncsim {

struct ReplayEntry {
  double at_s = 0;
  std::string line;  // the monitor line as written (tokens not yet replaced)
};

struct ReplayScript {
  std::vector<ReplayEntry> entries;
  double loop_s = 0;
};

// Reads a replay file. Nothing, and a message naming the line, when the file cannot be read or
// a line is malformed.
std::optional<ReplayScript> LoadReplay(const std::string& path, std::string* error);

// Replaces the tokens, with the given UTC time (seconds since 1970).
std::string ExpandTokens(const std::string& line, long long utc_s);

class ReplayPlayer {
 public:
  ReplayPlayer(ReplayScript script, double start_s, double speed, bool loop)
      : script_(std::move(script)), start_s_(start_s), speed_(speed), loop_(loop) {}
  // The lines due at `now_s` (program seconds), in order.
  std::vector<std::string> Due(double now_s);
  // Program time of the next line, or a large value when the replay has ended.
  double NextDue() const;

 private:
  double TimeOf(size_t index, long loop) const;

  ReplayScript script_;
  double start_s_;
  double speed_;
  bool loop_;
  size_t next_ = 0;
  long loop_count_ = 0;
};

}  // namespace tncsim

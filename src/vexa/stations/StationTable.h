// The station table routines: find, add, update, delete, the status table, the chronological
// list, the track memory, the per-station counts and headers, sorting, Zero and the hour tick.
#pragma once

#include <string>
#include <string_view>

#include "vexa/Station.h"

namespace vexa {

// --- Station table -----------------------------------------------------------------------

// First index 0..count whose columns 1-9 equal `key`; sets `core.current_station` to it
// (-1 when absent) and returns it.
int FindStation(Station& st, const CallKey& key);

// Adds `key` at the newest end (pushing out index 1 when the table is full) with the
// no-position line; sounds "N" when the table was not full. Sets `core.current_station` to
// the new index and returns it. The intake then marks its result tag (MarkAdded).
int AddStation(Station& st, const CallKey& key);

// The result tag after an add: "Add:" unless its fourth character is "-".
void MarkAdded(std::string& result_tag);

// Merges `line` into the entry `index` (nothing when it is out of the table): rejection,
// movement test, alarms and proximity, drawing, merge, track memory, line refresh, outputs.
void UpdateStation(Station& st, int index, const StationLine& line);

// The code for DeleteStation that removes the oldest entry (index 1) without a question.
inline constexpr int kDeleteOldest = 999;
// Deletes entry `index` (1..count) or, with kDeleteOldest, index 1. An own object (type "+")
// asks "KILL from everyone elses screen too (Y/N) [N]"; "Y" marks it killed instead.
void DeleteStation(Station& st, int index);

// The position a new entry carries until its first report.
inline constexpr std::string_view kNoPosition = "0000.00N/00000.00W/000/000";

// --- Per-station records -----------------------------------------------------------------

// One more frame in the current hour for `row` (a station index, or kQueryRow); 95 at most.
void CountHeard(Station& st, int row);
// Stores the raw monitor header (source call up to and including the colon) from column 2;
// a frame heard direct sets column 1 to "*", a digipeated one leaves it as it was.
void StoreHeader(Station& st, int index, std::string_view header, bool heard_direct);

// --- Status table ------------------------------------------------------------------------

// First status index 0..status_count whose columns 1-9 equal `key`; sets and returns
// `tables.current_status` (-1 when absent).
int FindStatus(Station& st, const CallKey& key);
// Adds `key` + " " + LocalStamp as a new status line (dropping index 1 when 79 would be
// reached); sets and returns `tables.current_status`.
int AddStatus(Station& st, const CallKey& key);

// --- Chronological list ------------------------------------------------------------------

// Appends `text` (CallKey, a blank, LocalStamp, text from column 18) as the newest line,
// dropping the oldest when full; prints it by the print mode and sounds a " %" Morse text.
void AppendChrono(Station& st, std::string_view text);
// The CW announcement of the newest list line (CW mode on): shows it on the bottom row and
// sends "de " + its call + its text from column 25 in Morse.
void AnnounceChrono(Station& st);

// --- Track memory ------------------------------------------------------------------------

// Appends a copy of `line`; a full memory is saved to a history file and emptied first.
void AppendTrack(Station& st, const StationLine& line);

// --- Whole tables ------------------------------------------------------------------------

// Orders the status entries 1..status_count by their stamp (columns 11-16), oldest first.
void SortStatusByTime(Station& st);
// Orders stations 1..count by their time stamp (columns 12-17), oldest first, moving all
// five parallel records together.
void SortStationsByTime(Station& st);

// True when the hour held in the hourly counts differs from the hour of LocalStamp.
bool HourChanged(const Station& st);
// Ages the hourly counts by one hour: row 0 gets the present hour in front, every other row a
// zero count; the oldest hour drops out. Also clears the ID beacons of the hour.
void AgeHourlyCounts(Station& st);

// --- Helpers shared with the map code ----------------------------------------------------

// Auto-track: the new map centre when a tracked station at (lat, lon) lies outside the
// limits of the view (centre, range in miles); false when it is inside.
bool AutoTrackCentre(double centre_lat, double centre_lon, double range, double lat, double lon,
                     double& new_lat, double& new_lon);

}  // namespace vexa

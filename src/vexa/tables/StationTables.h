// State of the station table and its companion tables: every array sized once, kept all run.
#pragma once

#include <array>

#include "vexa/tables/EntrySlots.h"
#include "vexa/tables/Records.h"

namespace vexa {

// Station table: indices 0..144; 0 is the own station, 1..count the stations and objects
// heard, 143 the scratch line a new symbol is drawn from.
inline constexpr int kStationSlots = 145;
inline constexpr int kMaxStations = 142;
inline constexpr int kScratchIndex = 143;
// Hourly counts: row 0 the clock hours, 1..144 the stations, 145 the queries received.
inline constexpr int kHourlyRows = 146;
inline constexpr int kQueryRow = 145;
// Status table and chronological list: indices 0..80, at most 78 in use (index 0 of the
// status table is the own status).
inline constexpr int kStatusSlots = 81;
inline constexpr int kMaxStatus = 78;
inline constexpr int kChronoSlots = 81;
inline constexpr int kMaxChrono = 78;
// Track memory: indices 0..199, at most 198 lines (1..198) before it is saved and emptied.
inline constexpr int kTrackSlots = 200;
inline constexpr int kMaxTracks = 198;
// An hourly count is stored as the character 32 + frames; 127 is the ceiling (95 frames).
inline constexpr char kCountBase = 32;
inline constexpr char kCountCeiling = 127;
// The frames of one column of a station's hourly counts (1 the current hour, 2 the one before).
inline int FramesInColumn(const HourlyCounts& counts, int column) {
  const char c = counts.At(column);
  return c > kCountBase ? c - kCountBase : 0;
}

using ChronoLine = common::FixedText<80>;

struct StationTables {
  // The station table and its parallel records (all five move together on a delete or sort).
  // Each is reached through its order of slots, so that the push-out of the oldest station
  // and the sorts rearrange a byte per entry instead of the records (EntrySlots.h).
  EntrySlots<StationLine, kStationSlots> lines;
  EntrySlots<HeaderLine, kStationSlots> headers;
  EntrySlots<HourlyCounts, kHourlyRows> hourly;
  EntrySlots<float, kStationSlots> object_xmt_time;  // TIMER of an own object's next send
  EntrySlots<int, kStationSlots> object_interval;    // an own object's decay state
  int count = 0;                                     // highest index in use

  // The status table and the chronological list drop their oldest line by rotating the order
  // of their slots, as the station table does.
  EntrySlots<StatusLine, kStatusSlots> status;
  int status_count = 0;

  EntrySlots<ChronoLine, kChronoSlots> chrono;
  int chrono_count = 0;
  bool chrono_full = false;     // the housekeeping saves the list before lines are lost
  ChronoLine chrono_save_mark;  // the next-to-last line at the last save of the list

  std::array<StationLine, kTrackSlots> tracks{};
  int track_count = 0;

  // Current indices (the current station itself is `core.current_station`).
  int current_status = -1;
  int hooked = -1;      // chosen on the map or from a list
  int alert = -1;       // the last station that raised an alarm
  int wx_display = -1;  // the station shown on the weather display
  int gps_second = -1;  // the station of the second GPS line

  // The own position in degrees (west positive), read from line 0 by UpdateStation.
  double own_lat = 0;
  double own_lon = 0;
  // Proximity radius in degrees ("SetRadar" miles / 70); 0: no proximity alarm.
  float proximity_radius = 0;
  // ID beacons heard this hour; the intake counts them, the hour tick clears them.
  int id_beacons_hour = 0;
};

}  // namespace vexa

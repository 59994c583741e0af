// State the command keys and menus keep between keys, and the few values they share with the
// parts that act on them.
#pragma once

namespace vexa {

struct CommandState {
  // OTHER-Game: while on, every key and every position edit makes the game's move.
  bool game_on = false;
  // The vehicle heading in degrees: set by INPUT MY Heading and by a course typed for the own
  // station; relative bearings and the course of the own symbol count from it.
  float vehicle_heading = 0;
  // A new bulletin waits to be read (raised by the bulletin store, lowered by its page).
  bool new_bulletin = false;
  // The NMEA log is being written (the GPS part opens and closes it).
  bool nmea_log_open = false;
  // TIMER of the last new-bulletin or net-minimize notice (they repeat every 10 seconds).
  float last_notice_time = 0;
};

}  // namespace vexa

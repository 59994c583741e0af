// State of the GPS part: the NMEA sentence state of the read cycle, the held position that
// waits for its VTG sentence (and the second slot a newer one pushes it into), the time sync
// request, the NMEA log's name and the satellite view. The vehicle heading and the NMEA log's
// open mark are shared with the commands (CommandState).
#pragma once

#include <string>

#include "vexa/tables/Records.h"

namespace vexa {

struct GpsState {
  // 0 while no GGA or GLL was taken in this read cycle, -1 after one was.
  int sentence_state = 0;

  // The held position: a GGA or GLL result waiting up to 2.2 seconds for the VTG of the same
  // station. Its TIMER is core.held_position_time (0 when nothing is held).
  StationLine held_line;
  int held_index = -1;
  // The held line was completed by its VTG (or a newer fix pushed the older one into the
  // second slot) during the last sentence: the caller runs UpdateStation for it.
  bool held_released = false;
  // The second slot: the station index is tables.gps_second (-1 when empty), kept in step by
  // the station table when entries move.
  StationLine second_line;

  // GPS-Timesync waits for the next own sentence with a time.
  bool timesync_requested = false;

  // The name the NMEA log (file 4, open while commands.nmea_log_open) was opened under.
  std::string log_name;

  // The satellite view alternates the GSV sentences between two rows.
  bool gsv_second_row = false;
};

}  // namespace vexa

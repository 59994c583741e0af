// The GPS part: NMEA sentences from the own receiver and from frames heard on the air turned
// into station lines, the held position, time sync, the GPS menus and modes, the NMEA log and
// the satellite view.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vexa/tables/Decoded.h"
#include "vexa/tables/Records.h"

namespace vexa {

struct Station;

// ---- The parser (ParseNmea.cpp) -----------------------------------------------------------

// Parses one NMEA sentence of `line`, starting right after position `offset` (0 for the own
// GPS, the information field's colon for a received frame), for the station `key`, which is
// found or added and becomes `out.index`; the result tag goes to `out.tag`. A fix is written
// into `out.station`: an RMC fix raises `out.position` (and the result is true) for the
// caller's UpdateStation; a GGA or GLL fix is held for its VTG instead. Nothing in the
// sentence can stop the program.
bool ParseNmea(Station& st, std::string_view line, int offset, const CallKey& key, Decoded& out);

// The read cycle's start and the housekeeping's time-out: no sentence taken yet.
void ClearNmeaState(Station& st);
// Before each received line: the released-position flags are cleared.
void ClearNmeaFrameFlags(Station& st);
// After each sentence: the line pushed into the second slot and the held line completed by
// its VTG go through UpdateStation (the caller's own work line is left alone).
void ApplyReleasedPositions(Station& st);
// The main loop's step: a held position older than 2.3 seconds is applied without its VTG.
void ApplyHeldPosition(Station& st);
// The housekeeping's notice while a time sync waits.
void ShowTimesyncNotice(Station& st);

// One line of a raw NMEA text file for the track replay: a usable GGA, VTG or RMC line becomes
// 10 blanks + time stamp + position + "/" + course/speed; any other line stays as it was. The
// reader keeps the last time, position and course/speed from one line to the next.
class NmeaReplayReader {
 public:
  std::string Convert(Station& st, std::string_view line);

 private:
  std::string stamp_;
  std::string position_;
  std::string course_speed_ = "000/000";
};

// ---- Menus and modes (GpsMenus.cpp) ---------------------------------------------------------

// One answer of SETUP-GPS-Modes ("GPS MODES:   BothGGA/RMC, GGA, HSP, Klynas, My$, NMEAlog,
// RMC, SPM"), the key upper-cased.
void GpsModesKey(Station& st, std::string_view key);
// GPS-Timesync: the next own sentence with a time sets the program's clock.
void RequestTimesync(Station& st);
// GPS MODES-NMEAlog: opens "logs\NMEA" + hhmm + "." + dd, or closes the open log.
void ToggleNmeaLog(Station& st);
// Closes the NMEA log when it is open (FILE-Save).
void CloseNmeaLog(Station& st);

// ---- The satellite view (SatelliteView.cpp) -------------------------------------------------

// The AZ-EL display: `source` 0 sets it up, 1 takes `line` (just read from the TNC port), 2
// reads a line from the second port. Any key ends the view.
void SatelliteView(Station& st, int source, std::string_view line = {});
// The view ends: the key dispatcher calls this for a key taken while the screen is "SATS".
void EndSatelliteView(Station& st);

}  // namespace vexa

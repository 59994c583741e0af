// Replaying tracks on the map: a history file, the station records of a backup file, a raw
// NMEA text file or the track memory, drawn record by record at a chosen speed.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

// FILE Replay: explains the files, lists HSTS, asks for the name and replays that file. True
// when it was replayed: the caller then catches up on the housekeeping the replay held up.
bool ReplayFile(Station& st);
// OPERATIONS ReplayTrks: replays the track memory (the caller then runs the housekeeping).
void ReplayTracks(Station& st);
// One replay key (C calls, F fast, M medium, S slow, P pause, G grid; "" none) applied to the
// replay state, then the replay banner and its command line shown.
void ReplayKeys(Station& st, const std::string& key);

inline constexpr std::string_view kReplayBanner = " **** REPLAYING TRACKS *** ";
inline constexpr std::string_view kReplayCommands =
    " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Grid, Fast, Med, Slow, Pause, Quit ";
inline constexpr std::string_view kReplayPaused = " PAUSE!  Hit (P) to continue ";
inline constexpr std::string_view kAutotrackPrompt =
    "Enter one callsign to AUTOTRACK, or hit ENTER to see all";

}  // namespace vexa

// Acting on the station under the row cursor or the map cursor: hooking, the hooked-station
// display, the row commands of the lists, find and the channel load.
#pragma once

#include <string>
#include <string_view>

#include "vexa/Station.h"

namespace vexa {

inline constexpr std::string_view kPositionCommands =
    "CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink";
inline constexpr std::string_view kStatusCommands =
    "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send";
inline constexpr std::string_view kHookedMenu =
    " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ";

// The station nearest (lat, lon): least |dlat| + |dlon|, the higher index on a tie; -1 when the
// table is empty.
int NearestStation(const Station& st, double lat, double lon);

// Enter: the row action of the screen shown (map, positions list or status list).
void ListEnter(Station& st);

// On the map: hooks the station nearest the cursor, or releases the hook when it is that one.
void HookNearest(Station& st);

// The hooked-station display for station `index`: `hooked` for the hooked station, else the
// cursor only rests on it.
void ShowHookedStation(Station& st, int index, bool hooked);

// The map cursor came to rest: when no station is hooked and a station lies within half a
// cursor step of it, that station gets the hooked-station display as " Cursr@ ".
void CursorRested(Station& st);

// "+" / "-": hooks the next (step 1) or previous (-1) station that is on the screen.
void HookStep(Station& st, int step);

// The row commands of the positions lists for station `index` (the answer given).
void PositionCommand(Station& st, int index, const std::string& key);
// The row commands of the status lists for status entry `index`.
void StatusCommand(Station& st, int index, const std::string& key);

// Centres on the selected station and shows it hooked; after the key "G" on the map only the
// cursor goes to it and the centre stays.
void CentreOnSelected(Station& st);

// OPS Find: "Enter CALLSIGN or [GridSquare".
void FindCommand(Station& st);

// Channel load: one received line counted (ReceiveFrames), and the evaluation every 15 seconds
// (Housekeeping).
void CountChannelFrame(Station& st);
void TakeChannelSample(Station& st);

}  // namespace vexa

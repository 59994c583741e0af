// The row commands of the list screens, and find.
#pragma once

#include <string>
#include <string_view>

#include "vexa/Station.h"

namespace vexa {

inline constexpr std::string_view kPositionCommands =
    "CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink";
inline constexpr std::string_view kStatusCommands =
    "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send";

// Enter: the row action of the screen shown (map, positions list or status list).
void ListEnter(Station& st);

// The row commands of the positions lists for station `index` (the answer given).
void PositionCommand(Station& st, int index, const std::string& key);
// The row commands of the status lists for status entry `index`.
void StatusCommand(Station& st, int index, const std::string& key);

// OPS Find: "Enter CALLSIGN or [GridSquare".
void FindCommand(Station& st);

}  // namespace vexa

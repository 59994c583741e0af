// Hooking stations on the map: the station nearest the cursor, the hooked-station display, the
// stepping through the stations on the screen and the centring on the selected station.
#pragma once

#include <string_view>

#include "vexa/Station.h"

namespace vexa {

inline constexpr std::string_view kHookedMenu =
    " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ";

// The station nearest (lat, lon): least |dlat| + |dlon|, the higher index on a tie; -1 when the
// table is empty.
int NearestStation(const Station& st, double lat, double lon);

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

// Centres on the selected station and shows it hooked; after the key "G" on the map only the
// cursor goes to it and the centre stays.
void CentreOnSelected(Station& st);

}  // namespace vexa

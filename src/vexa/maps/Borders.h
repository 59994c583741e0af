// The map-border display: the extent of every map of the map list drawn over the current map,
// the centre crosses of the maps near the present range, and the border message.
#pragma once

#include "vexa/Station.h"

namespace vexa {

// The frame colour of a map of range m: 9 + floor(LOG2(m)), 9 for m <= 0, kept in 9..15 by
// lowering it by 7 (1..64 give 9..15, 128 gives 9 again).
int BorderColor(double map_range);

// One pass over the active map list entries: the centre crosses, and with the borders display
// on the frames (filled or outline) and the map names.
void BorderPass(Station& st, bool filled);

// The status line and bottom line that explain the borders display.
void ShowBorderMessage(Station& st);

}  // namespace vexa

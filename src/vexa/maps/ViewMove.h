// Moving the view: cursor steps, zoom steps, the label threshold keys, fitting all stations,
// centring on a station, the second display page, and the map keys of the main loop.
#pragma once

#include <string>

#include "vexa/Station.h"

namespace vexa {

// Select and show map for the current view (the map selection chooses, loads and clamps, then
// the whole map screen is drawn).
void RedrawView(Station& st);

// Moves the cursor by whole steps of 20 vertical pixels (the same degrees on both axes): north
// and east positive.
void StepCursor(Station& st, int north_steps, int east_steps);

// Multiplies the range and the label threshold by `factor`, centres the view on the cursor and
// selects and shows the map (PgUp 2, PgDn 0.5, Ctrl-PgUp 8, Ctrl-PgDn 0.125, Home 1).
void ZoomView(Station& st, double factor);

// "]": halves the label threshold and runs the borders-and-labels step again over the screen.
void SmallerMaps(Station& st);
// "[": doubles the label threshold; redraws the borders when they are shown, else the map.
void LargerMaps(Station& st);

// F9: a view that holds every station with a position. False (nothing changed) when the table
// holds fewer than three records or no station has a position.
bool FitAllStations(Station& st);

// The range limits for centring on a station with symbol character `symbol`: "d" 512 to 1024,
// "q" 128 to 512, any other 8 to 64.
double RangeForSymbol(char symbol, double range);
// Centres the view on station `index` with the range kept within its symbol's limits, and
// selects and shows the map.
void CentreOnStation(Station& st, int index);

// Esc: the cursor goes back to the map centre.
void CursorToCentre(Station& st);

// Shows the finished map of display page 1 again without drawing it; false when there is none.
bool ShowMapAgain(Station& st);

// Space: back to the plain map (borders display off, label threshold back to the range, a
// blanked screen restored), shown again from page 1 when it holds the map, else redrawn.
void BackToPlainMap(Station& st);

// The map's keys for the main loop until the key dispatcher takes them over: PgUp, PgDn,
// Ctrl-PgUp, Ctrl-PgDn, Home (not on list screens), the arrows, F9, Esc, Space, "]", "[", "8",
// "2", "4", "6" and "M" (the MAPS menu). True when the key was taken.
bool MapKey(Station& st, const std::string& key);

// The zoom factor of an extended key (PgUp 2, PgDn 0.5, Ctrl-PgUp 8, Ctrl-PgDn 0.125, Home 1),
// or 0 when the key does not zoom.
double ZoomFactor(int scan);

}  // namespace vexa

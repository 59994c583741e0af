// Choosing the map for the view: the entry that fits, the three map slots and their loading,
// the range clamps, "Alternate", the map lock, and the saved views.
#pragma once

#include <string_view>

#include "vexa/Station.h"

namespace vexa {

// The selection run: the last active entry in list order that holds the view with room to
// spare becomes the choice and the fitting entry before it the alternate; entry 1 when none
// fits. Sets st.maps.chosen and st.maps.alternate.
void ChooseMapEntry(Station& st);

// The slot (0..2) whose remembered name is `name` without trailing blanks, the last in slot
// order; -1 when none holds it.
int FindMapSlot(const Station& st, std::string_view name);

// Loads the map of list entry `entry` into the next slot to fill (past slot 2: the slot with
// the lowest use count, after which every count is 1). A missing file leaves slot 0 in use after
// a second; false when the file could not be opened for another reason (nothing loaded).
bool LoadMapIntoSlot(Station& st, int entry);

// The range clamps: at most 8192; at least 0.125, or 0.03125 when the map in use has a ppd of
// 2400 or more.
void ClampViewRange(Station& st);

// Select and show map: chooses the entry for the view (unless the map is locked, or `choose` is
// false), makes sure its map is in a slot, clamps the range and draws the whole map screen.
void SelectAndShowMap(Station& st, bool choose = true);

// SHOW Alternate: the map under this one, drawn over the screen without a new choice; a second
// Alternate brings the first back.
void ShowAlternateMap(Station& st);

// MAPS Lock: locks the map on the slot in use (white frame) or unlocks it (the frame erased).
void ToggleMapLock(Station& st);

// Saved view n (0..10): view 1 is the list's default, 3, 5, 7 and 9 the operator's (kept in the
// configuration file); the others are empty (latitude 0).
SavedView SavedViewOf(const Station& st, int n);
// MAP-CONFIG Save: asks for 3, 5, 7 or 9 and keeps the current view there.
void SaveCurrentView(Station& st);
// Digit key n: when view n is set, it becomes the view (the label threshold its range) and the
// map is selected and shown. False when the view is empty.
bool RecallSavedView(Station& st, int n);

// The prompt box that closes every map screen while the own position is unknown.
void ShowHomePositionPrompt(Station& st);

}  // namespace vexa

// The operator's own objects: added at a typed position, the own position saved as one, and an
// entry toggled between an own object and a kept one.
#pragma once

namespace vexa {

struct Station;

// INPUT-AddOBJ (map screen only): the position (the map cursor by default), then "Enter
// callsign or object name to add"; the object (name as typed, 9 characters) is added or taken
// over with type "+", interval 8 and due at once. An empty name cancels.
void InputAddObject(Station& st);

// INPUT-Save-pos (`uplink` false) and INPUT-Up-pos (true): a new entry at the own position,
// named by the last three characters of the own call (without SSID) and a running number,
// type "*" (kept, not sent) or "+" (an own object, due at once).
void SaveOwnPosition(Station& st, bool uplink);

// "U" on the positions list: entry `index` toggles between "+" (sent by this station; with
// "Uplnks" on it starts at once with interval 8) and "*".
void UplinkObject(Station& st, int index);

}  // namespace vexa

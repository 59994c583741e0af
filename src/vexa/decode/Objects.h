// Objects: the handler the intake calls for object and item frames, the own objects (added,
// saved, edited, uplinked) and their place in the state dump.
#pragma once

#include <string>

#include "vexa/core/Positions.h"
#include "vexa/tables/Records.h"

namespace vexa {

struct Station;

// The two layouts of an object frame the intake hands over.
enum class ObjectForm {
  kSemicolon,  // ";" + name (9) + "*" or kill mark + time stamp + position ...
  kOlder,      // name (9) + "*" or kill mark + time stamp + position ...
};

// The object handler, on the line being decoded (st.decode.line, colon and source key). An
// older-form frame is an object only when its latitude hemisphere (information character 25)
// is "N" or "S"; an object named like the own station is never taken (it would overwrite the
// own position). For an object: the ";" is dropped, the object becomes the current station
// (added when missing), the line is rewritten as a frame from the object whose information
// field begins with the live or killed mark, 80 blanks follow and information characters
// 65-70 carry "<" + the last four characters of the sender's call + ">". The source key,
// colon and header positions of st.decode then describe the rewritten line, and
// st.decode.object_frame is set. Returns false, leaving the line as it was, when the frame is
// not an object (it then goes on to the status text).
bool HandleObject(Station& st, ObjectForm form);

// The own object types of column 11: "+" sent by this station, "_" killed by it (still sent).
inline bool IsOwnObject(char type) {
  return type == '+' || type == '_';
}

// INPUT-AddOBJ (map screen only): the position (the map cursor by default), then "Enter
// callsign or object name to add"; the object (name as typed, 9 characters) is added or taken
// over with type "+", interval 8 and due at once. An empty name cancels.
void InputAddObject(Station& st);

// INPUT-Save-pos (`uplink` false) and INPUT-Up-pos (true): a new entry at the own position,
// named by the last three characters of the own call (without SSID) and a running number,
// type "*" (kept, not sent) or "+" (an own object, due at once).
void SaveOwnPosition(Station& st, bool uplink);

// The station edit: stores an edited line for entry `index` through UpdateStation; the entry is
// due at once with interval 5 and, for the own station, the position report too (PosInterval
// 5 seconds).
void StoreStationEdit(Station& st, int index, const StationLine& edited);
// Moves entry `index` to `position` (its own symbol table character is kept) and runs the
// position editor on it; a confirmed edit is stored with StoreStationEdit.
void EditStation(Station& st, int index, const PositionText& position);

// "U" on the positions list: entry `index` toggles between "+" (sent by this station; with
// "Uplnks" on it starts at once with interval 8) and "*".
void UplinkObject(Station& st, int index);

// The state dump section "OBJECTS n": the own objects, one line each with the index, the name
// and type (columns 1-11), the interval and the next due time.
std::string DumpObjectSection(const Station& st);

}  // namespace vexa

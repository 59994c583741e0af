// The operator's position entry and the position editor: a latitude and longitude typed over
// a position text, then the rest of one station line (symbol, course and speed or area shape,
// comment, time) and the final question. Used by INPUT-MY-Posit, the adding of own objects, the
// edit command of the lists and the Ins key.
#pragma once

#include <string>

#include "vexa/core/Positions.h"
#include "vexa/tables/Records.h"

namespace vexa {

struct Station;

inline constexpr const char* kBadPositionFormat = "BAD FORMAT! Pse include leading zeros...";
inline constexpr const char* kConfirmPosition = "New position report correct and accurate (y/n)";
// The most times the final question is asked before the edit is dropped.
inline constexpr int kConfirmTries = 99;

// The map cursor's position as a position text (the default of the position entry).
PositionText CursorPositionText(const Station& st);

// Asks "Latitude [...]" and "Longitude [...]" over `position`; a short answer keeps the zeros
// and the hemisphere behind it. Asks again, after the BAD FORMAT notice and 4 seconds, until the
// first longitude digit is 0 or 1.
void EnterPosition(Station& st, PositionText& position);

// Edits a copy of `line` and, when the operator confirms it with "Y", puts it back; `answer` is
// then "Y" ("N" or empty when nothing changed).
void EditPositionLine(Station& st, StationLine& line, std::string& answer);

// The station edit: stores an edited line for entry `index` through UpdateStation; the entry is
// due at once with interval 5 and, for the own station, the position report too (PosInterval
// 5 seconds).
void StoreStationEdit(Station& st, int index, const StationLine& edited);
// Moves entry `index` to `position` (its own symbol table character kept) and runs the position
// editor on it; a confirmed edit (its line replacing the whole stored tail) is stored with
// StoreStationEdit. True when the edit was confirmed.
bool EditStation(Station& st, int index, const PositionText& position);

// INPUT-MY-Posit: the own position typed from the cursor position, then the station edit of
// the own station.
void InputMyPosition(Station& st);

}  // namespace vexa

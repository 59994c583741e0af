// Status and beacon texts: the frames that carried neither a position nor an object.
#pragma once

#include <string>

namespace vexa {

struct Station;

// Stores the information field of the line being decoded as the source's status text (the
// status table entry is added when missing), puts a new text in the chronological list, and
// counts the beacons to the destination "ID". The result tag `tag` tells which it was.
void StoreStatusText(Station& st, std::string& tag);

}  // namespace vexa

// The station's map list: reading it at start-up and after a change of list, and the prompt
// that changes it.
#pragma once

#include <string>
#include <string_view>

#include "vexa/Station.h"

namespace vexa {

inline constexpr std::string_view kDefaultMapList = "MAPLIST.USA";

// The DOS path of a map list name ("MAPLIST.SE " is read as MAPLISTS\MAPLIST.SE).
std::string MapListPath(std::string_view list_name);

// Reads the list named in st.settings.map_list_name into st.maps: the default view (saved view
// 1), the default mark and the active entries. A missing list falls back to "MAPLIST.USA"
// with the old list kept, or ends the program when there is no view to fall back on. On the
// first run the list's default becomes the view; later the view stays and the operator is told
// that HOME redraws at the new default. The range is rounded down to a power of two.
void ReadMapList(Station& st);

// MAP-CONFIG ChangeMplist: asks for a list extension of one to three characters and reads that
// list; any other answer changes nothing.
void ChangeMapList(Station& st);

}  // namespace vexa

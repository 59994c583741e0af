// Map lists: the default view on the first lines, the "* BEGIN *" line and one map per line; and
// the rule that turns a listed name into a file path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/MapFile.h"
#include "mapfile/MapTypes.h"

namespace mapfile {

// The warnings of too many active maps: the station's from 168 on, the editor's from 169 on.
inline constexpr int kStationWarnAt = 168;
inline constexpr int kEditorWarnAt = 169;
inline constexpr std::string_view kStationTooMany1 = "Too many MAPS in MAPLIST.map file";
inline constexpr std::string_view kStationTooMany2 =
    "Remove mapnames for maps you dont need from the file.";
inline constexpr std::string_view kEditorTooMany1 = "WARNING: Too many ACTIVE MAPS (more than";
inline constexpr std::string_view kEditorTooMany2 = ") in MAPLIST.map file for VEXA";
inline constexpr std::string_view kEditorTooMany3 =
    "Use EDITOR to suppress mapnames with an (*) that you don't need.";

struct MapList {
  float default_lat = 0;
  float default_lon = 0;
  float default_range = 0;  // rounded down to a power of two
  bool is_default = false;  // line 1 marked "DEFAULT" from its 15th character on
  std::vector<MapListEntry> entries;
  std::vector<bool> active;  // per entry
  int active_count = 0;
  bool truncated = false;  // active entries past the limit were not read
};

struct MapListLimits {
  int max_active = kMaxListEntries;  // the station stops after the 170th active entry
  int max_entries = kMaxListEntries;
  bool keep_inactive = false;  // the editor lists them too
};

struct MapListReadResult {
  MapList list;
  ReadProblem problem;  // the first one found; a bad entry line is passed over
};

MapListReadResult ParseMapList(std::string_view text, const MapListLimits& limits = {});

// An entry whose name begins with "*", a blank or a character before the blank is not used.
bool IsActiveEntryName(std::string_view name);

// 2 ^ floor(LOG2(range) + 0.000001); 0 for a range that is not positive.
float RoundDownToPowerOfTwo(float range);

// A name from a map list (or an overlay name) as a DOS path: the extension is added when the
// name holds no "." from its third character on; a name that begins with a drive, "\" or ".."
// is used as it stands, any other is looked up in `dir`. Trailing blanks are not part of it.
std::string ResolveMapName(std::string_view name, std::string_view dir = "MAPS",
                           std::string_view ext = "MAP");

}  // namespace mapfile

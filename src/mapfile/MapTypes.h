// The map records shared by the station and the editor: points, labels, map list entries, the
// three file variants and the limits of the station's tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mapfile {

// The station's tables: points count separators and the end marker.
inline constexpr int kVexaMaxPoints = 3000;
inline constexpr int kVexaMaxLabels = 199;
inline constexpr int kMaxListEntries = 170;  // active entries of a map list the station keeps
inline constexpr int kLabelNameLength = 12;  // label names the station keeps
inline constexpr int kListNameLength = 21;   // map names in a map list

// A point in map units (X to the east, Y to the south of the origin). X = 0 is a separator: the
// feature that follows has the colour code Y.
struct MapPoint {
  int16_t x = 0;
  int16_t y = 0;
  bool is_separator() const { return x == 0; }
  bool operator==(const MapPoint&) const = default;
};

struct MapLabel {
  std::string name;
  float lat = 0;    // degrees, north positive
  float lon = 0;    // degrees, west positive
  float range = 0;  // miles: drawn while the view is at or inside it
};

struct MapListEntry {
  std::string name;  // file name as listed, at most 21 characters
  float lat = 0;
  float lon = 0;
  float range = 0;  // miles
  std::string comment;
};

enum class Variant { kNormal, kCompressed, kLineFormat };

// Line 8 selects the variant by exact, case-sensitive comparison of the whole line.
Variant VariantOf(std::string_view line8);

}  // namespace mapfile

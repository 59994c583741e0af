// The map in memory as the editor holds it: fixed tables of points, feature names and labels,
// sized once, with the header values and the file's own form kept for writing it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mapfile/MapFile.h"
#include "mapfile/MapTypes.h"

namespace korvel {

// Table sizes: six times the station's points, twice its labels.
inline constexpr int kMaxEntries = 18000;  // point entries 1..18000 (index 0 unused)
inline constexpr int kMaxNames = 1900;     // feature names 1..1900
inline constexpr int kMaxLabels = 398;     // labels 1..398
inline constexpr int kMaxListEntries = 340;
inline constexpr int kMaxTrack = 1000;

// The variant as the editor numbers it (shown on the status row and in the dump).
int VariantCode(mapfile::Variant v);

struct EditorMap {
  EditorMap();

  std::array<mapfile::HeaderNumber, 7> header{};
  std::string variant_text;
  mapfile::Variant variant = mapfile::Variant::kNormal;

  // Entry 1 is a separator (X = 0, Y = colour), its points follow; the entry at `entry_count`
  // is the terminator (0, 0).
  std::vector<int16_t> x, y;
  int entry_count = 1;
  // Name k belongs to the k-th separator; the name at `feature_count` is the trailing text.
  std::vector<std::string> names;
  int feature_count = 1;
  std::vector<mapfile::FileLabel> labels;  // 1..label_count
  int label_count = 0;
  int modifications = 0;

  // The form of the file it was read from, so that it is written back as it was.
  std::string line_end = "\r\n";
  bool last_line_ended = true;
  bool eof_mark = false;
  std::string trailing_number_text = "0";
  std::string end_marker_line;

  float value(int h) const { return header[static_cast<size_t>(h)].value; }
  void set(int h, float v) { header[static_cast<size_t>(h)].value = v; }
  float origin_lat() const { return value(mapfile::kOriginLat); }
  float origin_lon() const { return value(mapfile::kOriginLon); }
  float ppd() const { return value(mapfile::kPpd); }
  float centre_lat() const { return value(mapfile::kCentreLat); }
  float centre_lon() const { return value(mapfile::kCentreLon); }
  float map_range() const { return value(mapfile::kMapRange); }

  bool IsSeparator(int i) const { return x[static_cast<size_t>(i)] == 0; }
  int X(int i) const { return x[static_cast<size_t>(i)]; }
  int Y(int i) const { return y[static_cast<size_t>(i)]; }
  void Set(int i, int px, int py) {
    x[static_cast<size_t>(i)] = static_cast<int16_t>(px);
    y[static_cast<size_t>(i)] = static_cast<int16_t>(py);
  }
  std::string& Name(int k) { return names[static_cast<size_t>(k)]; }
  const std::string& Name(int k) const { return names[static_cast<size_t>(k)]; }
  mapfile::FileLabel& Label(int k) { return labels[static_cast<size_t>(k)]; }
  const mapfile::FileLabel& Label(int k) const { return labels[static_cast<size_t>(k)]; }

  // Empty tables: only the terminator, no labels, the trailing name of a new map.
  void ClearTables();
};

// The tables from a map read from a file (labels at latitude or longitude 0 are dropped;
// LineFormat features are named by their running number). Records past the tables are not
// taken; true when everything fitted.
bool FromMapFile(const mapfile::MapFile& file, EditorMap* map);
// The map as the writer takes it.
mapfile::MapFile ToMapFile(const EditorMap& map);

}  // namespace korvel

// The shipped map set: which maps are made from which layers of the outline data, where each
// lies and at which range the map lists use it, and the writing of maps, lists and credits.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Cities.h"
#include "Topology.h"
#include "mapfile/MapFile.h"

namespace mapgen {

// One class of lines taken from an object of a topology file (relative to the data folder).
struct LayerRecipe {
  std::string file;
  std::string object;
  ArcChoice choice = ArcChoice::kAll;
  int colour = 15;
  std::string name;
  double tolerance_factor = 1;
  double min_size_factor = 2;
  std::vector<std::string> id_prefixes;  // only geometries whose id begins so (empty: all)
  std::string exclude_object;            // leave out every arc this object uses
};

struct MapRecipe {
  std::string file;  // "WORLD.MAP"
  std::string title;
  double centre_lat = 0, centre_lon = 0;  // the map list's centre (west positive)
  double range = 0;                       // the map list's range, a power of two
  double lat_min = 0, lat_max = 0, lon_min = 0, lon_max = 0;  // the box (west positive)
  double ppd = 0;  // 0: the largest whole ppd that fits the box into 3598 x 1798
  std::vector<LayerRecipe> layers;
  LabelChoice labels;  // its label ranges largest first
  bool in_usa_list = false;
  bool in_world_list = false;
};

const std::vector<MapRecipe>& ShippedMaps();

// Topology files read once each.
class DataFolder {
 public:
  explicit DataFolder(std::string root) : root_(std::move(root)) {}
  const Topology& Get(const std::string& file);
  const std::vector<City>& Cities();
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  std::map<std::string, Topology> topologies_;
  std::vector<City> cities_;
  bool cities_loaded_ = false;
};

struct BuiltMap {
  mapfile::MapFile map;
  double tolerance = 0;
};

// Builds one map within the station's limits (3000 points with separators and the end marker,
// 199 labels).
BuiltMap BuildMap(const MapRecipe& recipe, DataFolder& data);

// The frame of a map recipe: its origin (the north-west corner of the box) and ppd.
Frame FrameOf(const MapRecipe& recipe);

// The map list texts and the credits text.
std::string MapListText(const std::vector<MapRecipe>& maps, bool usa);
std::string CreditsText(const std::vector<MapRecipe>& maps);

}  // namespace mapgen

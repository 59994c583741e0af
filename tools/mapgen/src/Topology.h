// TopoJSON topologies: the shared arcs (delta-decoded and transformed to degrees) and the
// objects whose geometries are lists of arc references; plus the choice of arcs by how many
// geometries share them, so that a border between two areas is drawn once.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Geo.h"

namespace mapgen {

struct Geometry {
  std::string id;
  std::string name;
  bool area = false;  // Polygon / MultiPolygon: rings; else lines
  // Each ring or line as arc references: i, or ~i for arc i walked backwards.
  std::vector<std::vector<int>> parts;
};

class Topology {
 public:
  // Parses a TopoJSON text; throws std::runtime_error when it is not one.
  static Topology Parse(const std::string& text);
  static Topology Load(const std::string& path);

  const std::vector<GeoLine>& arcs() const { return arcs_; }
  const std::vector<Geometry>& Object(const std::string& name) const;
  bool HasObject(const std::string& name) const { return objects_.count(name) > 0; }

 private:
  std::vector<GeoLine> arcs_;
  std::map<std::string, std::vector<Geometry>> objects_;
};

using GeometryFilter = std::function<bool(const Geometry&)>;

enum class ArcChoice {
  kShared,  // arcs between two geometries of the object: inner borders
  kOuter,   // arcs of one geometry only: the outline (coasts)
  kAll,     // every arc the geometries use
};

// Arc indexes of an object's geometries chosen by `choice`, each once, in ascending order. With a
// filter, an arc counts when at least one geometry that uses it passes.
std::vector<int> ChooseArcs(const Topology& topo, const std::string& object, ArcChoice choice,
                            const GeometryFilter& filter = {});

// Joins arcs that meet end to end (where exactly two of them meet) into longer lines, so that a
// ring split into several arcs comes back as one closed line.
std::vector<GeoLine> JoinArcs(const Topology& topo, const std::vector<int>& arcs);

// Cuts lines where the data closes a shape around the globe rather than along a real coast or
// border: a step across the 180th meridian, and steps along that meridian or along a pole.
std::vector<GeoLine> CutAtAntimeridian(const std::vector<GeoLine>& lines);

}  // namespace mapgen

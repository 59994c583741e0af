// From lines in degrees to map features: map units of a map's origin and ppd, clipping to the
// map's box, simplification to a tolerance, whole units, and the search for the tolerance that
// keeps a map within its point budget.
#pragma once

#include <string>
#include <vector>

#include "Geo.h"
#include "mapfile/MapTypes.h"

namespace mapgen {

struct UnitPoint {
  double x = 0;
  double y = 0;
};
struct UnitLine {
  std::vector<UnitPoint> points;
  bool closed = false;
};

struct Frame {
  double origin_lat = 0;
  double origin_lon = 0;  // west positive
  double ppd = 1;
  // The box that points may take: X = 0 is the separator's, and the packed variants hold
  // 0..3598 x 0..1798 as the editor checks them.
  double min_x = 1, max_x = 3598, min_y = 0, max_y = 1798;
  UnitPoint ToUnits(const Geo& g) const {
    return {(origin_lon - g.lon) * ppd, (origin_lat - g.lat) * ppd};
  }
};

// Lines in map units, cut at the box; a closed line that crosses it comes back as open pieces.
std::vector<UnitLine> ClipToFrame(const Frame& frame, const std::vector<GeoLine>& lines);

// Douglas-Peucker to `tolerance` units (closed lines keep their closing point).
std::vector<UnitPoint> Simplify(const std::vector<UnitPoint>& points, bool closed,
                                double tolerance);

// One class of lines on a map: its colour, the name its features get, and how much coarser
// (tolerance factor) and how much larger (least size) than the map's tolerance it may be.
struct LineClass {
  int colour = 15;
  std::string name;
  std::vector<UnitLine> lines;
  double tolerance_factor = 1;
  double min_size_factor = 2;  // a closed line smaller than this many tolerances is left out
};

struct Feature {
  int colour = 0;
  std::string name;
  std::vector<mapfile::MapPoint> points;  // whole units, at least two
};

// The features of the classes at one tolerance, in class order.
std::vector<Feature> MakeFeatures(const std::vector<LineClass>& classes, double tolerance);

// Entries a map of these features takes: one separator per feature, its points, the end marker.
int EntryCount(const std::vector<Feature>& features);

// The smallest tolerance (searched between 0.25 and 1000 units) whose features fit `budget`
// entries, with the features made at it.
struct Fitted {
  double tolerance = 0;
  std::vector<Feature> features;
};
Fitted FitToBudget(const std::vector<LineClass>& classes, int budget);

}  // namespace mapgen

// Geographic points and lines as the converter handles them: degrees, longitude WEST positive
// as the maps count it.
#pragma once

#include <vector>

namespace mapgen {

struct Geo {
  double lon = 0;  // west positive
  double lat = 0;
  bool operator==(const Geo&) const = default;
};

struct GeoLine {
  std::vector<Geo> points;
  bool closed = false;  // the last point repeats the first
};

}  // namespace mapgen

// The GeoNames cities of the city data package (a stream of length-prefixed protocol-buffer
// records with delta-coded positions), and the choice of the labels a map shows at each range.
#pragma once

#include <string>
#include <vector>

#include "Geo.h"
#include "Lines.h"
#include "mapfile/MapTypes.h"

namespace mapgen {

struct City {
  std::string name;
  std::string country;  // ISO code, "US"
  std::string admin;    // state or province code, "MD"
  long population = 0;
  Geo where;
};

// Decodes the records; throws std::runtime_error on a record that runs past the data.
std::vector<City> ParseCities(const std::string& bytes);
std::vector<City> LoadCities(const std::string& path);

// A city name as a label may hold it: ASCII (accents dropped), up to a comma, at most 12
// characters, a longer name in a common short form ("New York", "S.Bernardino", "Virginia Bch")
// and cut only when none fits; empty when it cannot be written so.
std::string LabelName(const std::string& utf8);

// Up to `max_labels` labels from the cities inside the frame, largest first. Each gets the
// largest of the label ranges `tiers` (miles, largest first) at which its text stands clear of
// the text of every larger city (labelled or not) on the screen of that range; a city that
// clears none is left out. So no two texts shown at one range overlap, and a smaller place never
// shows where a larger one it would cover does not. With `countries`
// (ISO codes) or `admins` (state codes) given, only cities of those.
struct LabelChoice {
  std::vector<double> tiers;
  int max_labels = mapfile::kVexaMaxLabels;
  long min_population = 0;
  std::vector<std::string> countries;
  std::vector<std::string> admins;
};
std::vector<mapfile::MapLabel> ChooseLabels(const std::vector<City>& cities, const Frame& frame,
                                            const LabelChoice& choice);

}  // namespace mapgen

// The map converter on small hand-made data: shared borders once, rings joined from their
// arcs, clipping, the point budget, the city records and the choice of labels; and the labels of
// every shipped map on the station's own screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Cities.h"
#include "Lines.h"
#include "Topology.h"
#include "mapfile/MapFile.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Labels.h"

namespace mapgen {
namespace {

// Two squares side by side sharing arc 0; B's outline is split over arcs 2 and 3; a river of
// two arcs (4, 5) that meet end to end. Positions are plain degrees, east negative.
const char kTiny[] = R"({
  "type": "Topology",
  "arcs": [
    [[-77, 39], [-77, 38]],
    [[-77, 38], [-78, 38], [-78, 39], [-77, 39]],
    [[-77, 39], [-76, 39]],
    [[-76, 39], [-76, 38], [-77, 38]],
    [[-78, 38.5], [-77.5, 38.4]],
    [[-77.5, 38.4], [-76.5, 38.6]]
  ],
  "objects": {
    "areas": {"type": "GeometryCollection", "geometries": [
      {"type": "Polygon", "id": "24", "arcs": [[0, 1]]},
      {"type": "Polygon", "id": "51", "arcs": [[2, 3, -1]]}
    ]},
    "rivers": {"type": "GeometryCollection", "geometries": [
      {"type": "MultiLineString", "arcs": [[4], [5]]}
    ]}
  }
})";

TEST(MapgenTopology, SharedBorderIsChosenOnceAndOutlinesAreJoined) {
  const Topology t = Topology::Parse(kTiny);
  EXPECT_EQ(t.arcs()[1].points[1], (Geo{78, 38}));  // longitudes count west positive
  EXPECT_EQ(ChooseArcs(t, "areas", ArcChoice::kShared), (std::vector<int>{0}));
  EXPECT_EQ(ChooseArcs(t, "areas", ArcChoice::kOuter), (std::vector<int>{1, 2, 3}));
  // With a filter an arc counts for the geometries that pass, but is shared all the same.
  EXPECT_EQ(
      ChooseArcs(t, "areas", ArcChoice::kOuter, [](const Geometry& g) { return g.id == "24"; }),
      (std::vector<int>{1}));

  const auto border = JoinArcs(t, ChooseArcs(t, "areas", ArcChoice::kShared));
  ASSERT_EQ(border.size(), 1u);
  EXPECT_EQ(border[0].points.size(), 2u);
  EXPECT_FALSE(border[0].closed);

  // The outline of both: one ring from three arcs, each corner once.
  const auto outline = JoinArcs(t, ChooseArcs(t, "areas", ArcChoice::kOuter));
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_TRUE(outline[0].closed);
  EXPECT_EQ(outline[0].points.size(), 7u);
  EXPECT_EQ(outline[0].points.front(), outline[0].points.back());

  const auto river = JoinArcs(t, ChooseArcs(t, "rivers", ArcChoice::kAll));
  ASSERT_EQ(river.size(), 1u);
  EXPECT_EQ(river[0].points.size(), 3u);
  EXPECT_FALSE(river[0].closed);

  EXPECT_THROW(Topology::Parse(R"({"type": "FeatureCollection"})"), std::runtime_error);
}

TEST(MapgenTopology, QuantizedArcsAreDeltaDecoded) {
  const Topology t = Topology::Parse(R"({"type": "Topology",
    "transform": {"scale": [0.5, 0.25], "translate": [-80, 30]},
    "arcs": [[[4, 8], [2, 4], [-1, 0]]], "objects": {}})");
  const auto& p = t.arcs()[0].points;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], (Geo{78, 32}));
  EXPECT_EQ(p[1], (Geo{77, 33}));
  EXPECT_EQ(p[2], (Geo{77.5, 33}));
}

TEST(MapgenTopology, CutsStepsAroundTheGlobe) {
  const std::vector<GeoLine> lines{{{{-179.5, 60}, {-179.99, 61}, {179.99, 61}, {179, 62}}, false},
                                   {{{10, -90}, {20, -90}, {20, -80}}, false}};
  const auto cut = CutAtAntimeridian(lines);
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0].points.size(), 2u);
  EXPECT_EQ(cut[1].points.size(), 2u);
  EXPECT_EQ(cut[2].points, (std::vector<Geo>{{20, -90}, {20, -80}}));  // the pole step is out
}

TEST(MapgenLines, ClipsToTheFrameAndKeepsRingsWhole) {
  Frame f;
  f.origin_lat = 40;
  f.origin_lon = 80;
  f.ppd = 100;
  f.max_x = 200;  // two degrees of longitude, from 80 W to 78 W
  f.max_y = 200;
  // A square that sticks out to the east, starting inside.
  const GeoLine ring{{{79, 39}, {77, 39}, {77, 38.5}, {79, 38.5}, {79, 39}}, true};
  const auto pieces = ClipToFrame(f, {ring});
  ASSERT_EQ(pieces.size(), 1u);  // cut open at the edge, joined at its start
  EXPECT_FALSE(pieces[0].closed);
  for (const UnitPoint& p : pieces[0].points) {
    EXPECT_GE(p.x, f.min_x);
    EXPECT_LE(p.x, f.max_x);
  }
  EXPECT_NEAR(pieces[0].points.front().x, 200, 1e-9);
  EXPECT_NEAR(pieces[0].points.back().x, 200, 1e-9);
  const GeoLine inside{{{79.5, 39.5}, {79, 39.5}, {79, 39}, {79.5, 39.5}}, true};
  const auto whole = ClipToFrame(f, {inside});
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_TRUE(whole[0].closed);
}

TEST(MapgenLines, MeetsThePointBudget) {
  LineClass wiggle;
  wiggle.colour = 10;
  UnitLine line;
  for (int i = 0; i < 5000; ++i)
    line.points.push_back({1 + i * 0.7, 900 + 300 * std::sin(i / 40.0) + (i % 2) * 0.4});
  wiggle.lines = {line};
  LineClass squares;
  squares.colour = 3;
  for (int k = 0; k < 50; ++k) {
    const double x = 20 + k * 60;
    squares.lines.push_back({{{x, 100}, {x + 3, 100}, {x + 3, 103}, {x, 103}, {x, 100}}, true});
  }
  const int all = EntryCount(MakeFeatures({wiggle, squares}, 0.01));
  ASSERT_GT(all, 3000);
  const Fitted fit = FitToBudget({wiggle, squares}, 300);
  EXPECT_LE(EntryCount(fit.features), 300);
  EXPECT_GT(EntryCount(fit.features), 150);  // the budget is used, not thrown away
  EXPECT_GT(fit.tolerance, 0.25);
  for (const Feature& f : fit.features) {
    EXPECT_GE(f.points.size(), 2u);
    for (size_t i = 1; i < f.points.size(); ++i) EXPECT_FALSE(f.points[i] == f.points[i - 1]);
  }
}

std::string Varint(uint64_t v) {
  std::string s;
  do {
    s += static_cast<char>((v & 0x7f) | (v > 0x7f ? 0x80 : 0));
    v >>= 7;
  } while (v);
  return s;
}
std::string ZigZag(int64_t v) {
  return Varint(static_cast<uint64_t>((v << 1) ^ (v >> 63)));
}
std::string Record(const std::string& name, long population, int64_t dlon, int64_t dlat) {
  const std::string body = Varint(2 << 3 | 2) + Varint(name.size()) + name + Varint(3 << 3 | 2) +
                           Varint(2) + "US" + Varint(8 << 3 | 2) + Varint(2) + "MD" +
                           Varint(9 << 3) + Varint(static_cast<uint64_t>(population)) +
                           Varint(10 << 3) + ZigZag(dlon) + Varint(11 << 3) + ZigZag(dlat);
  return Varint(body.size()) + body;
}

TEST(MapgenCities, ReadsRecordsWithStepPositions) {
  const std::string data =
      Record("Annapolis", 39000, -7649000, 3897000) + Record("Baltimore", 600000, -12000, 32000);
  const auto cities = ParseCities(data);
  ASSERT_EQ(cities.size(), 2u);
  EXPECT_EQ(cities[0].name, "Annapolis");
  EXPECT_EQ(cities[0].admin, "MD");
  EXPECT_NEAR(cities[0].where.lon, 76.49, 1e-9);
  EXPECT_NEAR(cities[0].where.lat, 38.97, 1e-9);
  EXPECT_NEAR(cities[1].where.lon, 76.61, 1e-9);  // the second position steps from the first
  EXPECT_EQ(cities[1].population, 600000);
  EXPECT_THROW(ParseCities(data.substr(0, data.size() - 3)), std::runtime_error);
}

TEST(MapgenCities, LabelNamesAndTheirRanges) {
  const struct {
    const char* utf8;
    const char* label;
  } names[] = {
      {"Montr\xc3\xa9"
       "al",
       "Montreal"},
      {"Washington, D.C.", "Washington"},
      {"$ville", ""},
      {"\xe6\x9d\xb1\xe4\xba\xac", ""},
      // Too long: a common short form, a cut only where none fits.
      {"New York City", "New York"},
      {"San Francisco", "S.Francisco"},
      {"San Bernardino", "S.Bernardino"},
      {"Virginia Beach", "Virginia Bch"},
      {"Ho Chi Minh City", "Ho Chi Minh"},
      {"Fredericksburg", "Fredericksbg"},
      {"Frankfurt am Main", "Frankfurt"},
      {"Lexington-Fayette", "Lexington"},
      {"Ciudad del Este", "Cd del Este"},
      {"Chesapeake Beach", "Chesapeake B"},
      {"Quezon City", "Quezon City"},
  };
  for (const auto& n : names) EXPECT_EQ(LabelName(n.utf8), n.label) << n.utf8;

  Frame f;
  f.origin_lat = 40;
  f.origin_lon = 78;
  f.ppd = 900;
  std::vector<City> cities{{"Baltimore", "US", "MD", 600000, {76.61, 39.29}},
                           {"Towson", "US", "MD", 55000, {76.60, 39.33}},
                           {"Annapolis", "US", "MD", 39000, {76.49, 38.97}},
                           {"Far", "US", "MD", 10000, {10, 10}}};
  LabelChoice choice;
  choice.tiers = {32, 16, 8, 4};
  auto labels = ChooseLabels(cities, f, choice);
  ASSERT_EQ(labels.size(), 3u);  // "Far" lies outside the map
  EXPECT_EQ(labels[0].name, "Baltimore");
  EXPECT_FLOAT_EQ(labels[0].range, 32);
  EXPECT_EQ(labels[1].name, "Towson");  // too close to Baltimore at 32 miles
  EXPECT_LT(labels[1].range, 32);
  EXPECT_FLOAT_EQ(labels[2].range, 32);
  choice.max_labels = 1;
  EXPECT_EQ(ChooseLabels(cities, f, choice).size(), 1u);
  choice.max_labels = 199;
  choice.admins = {"VA"};
  EXPECT_TRUE(ChooseLabels(cities, f, choice).empty());
}

// A town beside a city that a larger one keeps from the largest range must not be labelled
// there either: it would show where its city is not.
TEST(MapgenCities, ASmallerPlaceNeverOutranksALargerNeighbour) {
  Frame f;
  f.origin_lat = 40;
  f.origin_lon = 78;
  f.ppd = 900;
  const std::vector<City> cities{{"Bigtown", "US", "MD", 900000, {77.00, 39.00}},
                                 {"Midtown", "US", "MD", 400000, {77.10, 39.03}},
                                 {"Smallville", "US", "MD", 9000, {77.10, 39.06}}};
  LabelChoice choice;
  choice.tiers = {32, 16, 8, 4};
  const auto labels = ChooseLabels(cities, f, choice);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_FLOAT_EQ(labels[0].range, 32);
  EXPECT_FLOAT_EQ(labels[1].range, 16);  // its text runs into Bigtown's at 32 miles
  EXPECT_LE(labels[2].range, labels[1].range);
}

// Over every shipped map, at every range where two labels both show, their texts never share a
// text cell: rows and columns as the station's label drawing computes them, on views that show
// the two anywhere in the middle half of the screen's height (the centre latitude sets the width
// of a degree of longitude), in steps of a quarter text cell (the rounding to whole rows and
// columns depends on where the view's centre falls).
TEST(MapgenShippedMaps, NoTwoLabelTextsOverlapAtAnyRange) {
  testing_support::TestPlatform tp;
  vexa::Station st(tp.platform);
  const double vf = 1, cy = 175;
  const std::filesystem::path dir = testing_support::ShippedInstallation() / "MAPS";
  int maps = 0, faults = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".MAP") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const mapfile::MapReadResult read = mapfile::ParseMap(text.str(), mapfile::kVexaLimits);
    ASSERT_FALSE(read.map.labels.empty()) << entry.path();
    ++maps;
    const std::string file = entry.path().filename().string();
    const auto& labels = read.map.labels;
    for (double range = 1.0 / 32; range <= 8192; range *= 2) {
      const double s = 10000 / range;
      for (size_t i = 0; i < labels.size(); ++i) {
        const mapfile::MapLabel& a = labels[i].label;
        if (!vexa::LabelShown(a.range, range, range)) continue;
        const std::string ta = vexa::SplitLabelName(a.name).text;
        for (size_t j = i + 1; j < labels.size(); ++j) {
          const mapfile::MapLabel& b = labels[j].label;
          if (!vexa::LabelShown(b.range, range, range)) continue;
          if (std::fabs(a.lat - b.lat) * s > 40 || std::fabs(a.lon - b.lon) * s > 800) continue;
          const std::string tb = vexa::SplitLabelName(b.name).text;
          const double mid_lat = (a.lat + b.lat) / 2.0, mid_lon = (a.lon + b.lon) / 2.0;
          const double k = vexa::kPixelRatio * std::cos(mid_lat / 57.296);
          bool overlap = false;
          for (int oy = -25; oy <= 25 && !overlap; ++oy)
            for (int ox = 0; ox < 4 && !overlap; ++ox) {
              const vexa::ViewScale view =
                  vexa::MakeViewScale(mid_lat + oy * 3.5 / (s * vf), mid_lon + ox * 2.0 / (s * k),
                                      range, vf, static_cast<int>(cy));
              const vexa::ScreenPoint pa = vexa::Project(view, a.lat, a.lon);
              const vexa::ScreenPoint pb = vexa::Project(view, b.lat, b.lon);
              int ra = 0, ca = 0, rb = 0, cb = 0;
              if (!vexa::PlaceLabelText(st, pa.x, pa.y, ta.size(), 0, ra, ca) ||
                  !vexa::PlaceLabelText(st, pb.x, pb.y, tb.size(), 0, rb, cb))
                continue;
              overlap = ra == rb && ca < cb + static_cast<int>(tb.size()) &&
                        cb < ca + static_cast<int>(ta.size());
            }
          if (overlap && ++faults <= 20)
            ADD_FAILURE() << file << ": \"" << ta << "\" and \"" << tb << "\" overlap at " << range
                          << " miles";
        }
      }
    }
  }
  EXPECT_GT(maps, 10);
  EXPECT_EQ(faults, 0);
}

}  // namespace
}  // namespace mapgen

// TopoJSON topologies and the choice and joining of their arcs.
#include "Topology.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace mapgen {
namespace {

using nlohmann::json;

// Reads TopoJSON into arcs in degrees, with longitude turned west positive, and into named objects
// whose geometries refer to those arcs by index. Lines are then made in three steps: ChooseArcs
// picks indexes by how many geometries use them, JoinArcs chains the arcs into longer lines, and
// CutAtAntimeridian removes steps that only close a shape on the flat map. Indexes have meaning
// only within the Topology they came from. Joining compares end points exactly, so it depends on
// Parse giving equal positions equal values.
std::string IdText(const json& g) {
  if (!g.contains("id")) return "";
  const json& id = g["id"];
  if (id.is_string()) return id.get<std::string>();
  if (id.is_number_integer()) return std::to_string(id.get<long long>());
  return id.dump();
}

// Flattens nested collections by recursion, so an object becomes one plain list of geometries.
// Entries without a type and types without lines are skipped.
void AddGeometry(const json& g, std::vector<Geometry>& out) {
  if (!g.is_object() || !g.contains("type")) return;
  const std::string type = g["type"].get<std::string>();
  if (type == "GeometryCollection") {
    for (const json& child : g.value("geometries", json::array())) AddGeometry(child, out);
    return;
  }
  Geometry geo;
  geo.id = IdText(g);
  if (g.contains("properties") && g["properties"].is_object())
    geo.name = g["properties"].value("name", "");
  // Missing arcs read as an empty array, which leaves the geometry with no parts.
  const json& arcs = g.value("arcs", json::array());
  if (type == "Polygon" || type == "MultiLineString") {
    for (const json& part : arcs) geo.parts.push_back(part.get<std::vector<int>>());
  } else if (type == "MultiPolygon") {
    // One level deeper than a Polygon: the rings of all its polygons go into a single list, so the
    // geometry counts as one user of its arcs.
    for (const json& polygon : arcs)
      for (const json& ring : polygon) geo.parts.push_back(ring.get<std::vector<int>>());
  } else if (type == "LineString") {
    geo.parts.push_back(arcs.get<std::vector<int>>());
  } else {
    return;  // points and empty geometries carry no lines
  }
  geo.area = type == "Polygon" || type == "MultiPolygon";
  out.push_back(std::move(geo));
}

// A reversed reference is the bitwise complement: -1 is arc 0 and -3 is arc 2. Direction is
// dropped, since only the use of an arc matters here.
int ArcIndex(int ref) {
  return ref >= 0 ? ref : ~ref;
}

}  // namespace

Topology Topology::Parse(const std::string& text) {
  const json doc = json::parse(text);
  if (doc.value("type", "") != "Topology") throw std::runtime_error("not a TopoJSON topology");
  Topology t;
  double sx = 1, sy = 1, tx = 0, ty = 0;
  const bool quantized = doc.contains("transform");
  if (quantized) {
    sx = doc["transform"]["scale"][0].get<double>();
    sy = doc["transform"]["scale"][1].get<double>();
    tx = doc["transform"]["translate"][0].get<double>();
    ty = doc["transform"]["translate"][1].get<double>();
  }
  for (const json& arc : doc.at("arcs")) {
    GeoLine line;
    // Quantized arcs hold their first position and then the steps from one to the next.
    double x = 0, y = 0;
    for (const json& p : arc) {
      if (quantized) {
        // Steps are summed before scaling. With scale 0.01 and translation -180, the values 100
        // and 5 give x = 100 and 105, thus -179 and -178.95 east, stored as 179 and 178.95.
        // Whole-number sums are exact, so arcs that meet get identical end points.
        x += p[0].get<double>();
        y += p[1].get<double>();
      } else {
        x = p[0].get<double>();
        y = p[1].get<double>();
      }
      const double lon_east = quantized ? x * sx + tx : x;
      const double lat = quantized ? y * sy + ty : y;
      // The sign turns east positive longitudes into the west positive ones used by the frames.
      line.points.push_back({-lon_east, lat});
    }
    t.arcs_.push_back(std::move(line));
  }
  for (const auto& [name, object] : doc.at("objects").items()) {
    std::vector<Geometry> geometries;
    AddGeometry(object, geometries);
    t.objects_[name] = std::move(geometries);
  }
  return t;
}

Topology Topology::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return Parse(s.str());
}

// Throws for an unknown name; a caller that can do without the object asks HasObject first.
const std::vector<Geometry>& Topology::Object(const std::string& name) const {
  const auto it = objects_.find(name);
  if (it == objects_.end()) throw std::runtime_error("no object " + name);
  return it->second;
}

std::vector<int> ChooseArcs(const Topology& topo, const std::string& object, ArcChoice choice,
                            const GeometryFilter& filter) {
  std::map<int, int> users;  // arc -> geometries that use it
  std::set<int> wanted;      // arcs used by a geometry that passes the filter
  for (const Geometry& g : topo.Object(object)) {
    // A set, so an arc that one geometry uses twice, such as in two of its rings, still counts as
    // one user and is not taken for a shared border.
    std::set<int> mine;
    for (const auto& part : g.parts)
      for (int ref : part) mine.insert(ArcIndex(ref));
    const bool pass = !filter || filter(g);
    for (int a : mine) {
      // Counted for geometries that fail the filter as well. A border between an accepted and a
      // rejected area therefore has two users and remains a shared arc.
      ++users[a];
      if (pass) wanted.insert(a);
    }
  }
  std::vector<int> out;
  for (int a : wanted) {
    const int n = users[a];
    if (choice == ArcChoice::kAll || (choice == ArcChoice::kShared && n >= 2) ||
        (choice == ArcChoice::kOuter && n == 1))
      out.push_back(a);
  }
  return out;
}

std::vector<GeoLine> JoinArcs(const Topology& topo, const std::vector<int>& arcs) {
  using Node = std::pair<double, double>;
  struct End {
    int arc;
    bool at_start;
  };
  // Keyed by exact coordinates. Each arc enters both its ends, so a closed arc appears twice at
  // the same node.
  std::map<Node, std::vector<End>> nodes;
  auto node_of = [](const Geo& g) { return Node{g.lon, g.lat}; };
  for (int a : arcs) {
    const auto& pts = topo.arcs().at(static_cast<size_t>(a)).points;
    if (pts.size() < 2) continue;
    nodes[node_of(pts.front())].push_back({a, true});
    nodes[node_of(pts.back())].push_back({a, false});
  }
  std::set<int> used;
  // The arc that continues a chain at `node`: only where exactly two arc ends meet.
  auto next_at = [&](const Node& node, int from) -> std::optional<End> {
    const auto& ends = nodes[node];
    // One end means a loose tail and three or more a junction; the chain stops at either, because
    // no single continuation exists.
    if (ends.size() != 2) return std::nullopt;
    const End& other = ends[0].arc == from && ends[1].arc != from   ? ends[1]
                       : ends[1].arc == from && ends[0].arc != from ? ends[0]
                                                                    : End{-1, true};
    // Arc -1 means both ends belong to the same arc. The used test ends a ring: having gone round,
    // the chain meets its first arc again and stops.
    if (other.arc < 0 || used.count(other.arc)) return std::nullopt;
    return other;
  };
  std::vector<GeoLine> out;
  for (int a : arcs) {
    if (used.count(a)) continue;
    const auto& first = topo.arcs().at(static_cast<size_t>(a)).points;
    if (first.size() < 2) continue;
    used.insert(a);
    std::vector<Geo> chain(first.begin(), first.end());
    // Forward from the tail, then backward from the head.
    for (int pass = 0; pass < 2; ++pass) {
      // The backward pass starts again from arc a, which still holds the head of the chain
      // whatever the forward pass appended.
      int last_arc = a;
      for (;;) {
        const Node node = node_of(pass == 0 ? chain.back() : chain.front());
        const auto next = next_at(node, last_arc);
        if (!next) break;
        used.insert(next->arc);
        // A copy, because it may be reversed while the topology's arc must stay as it is.
        std::vector<Geo> pts = topo.arcs().at(static_cast<size_t>(next->arc)).points;
        // Walk the next arc away from the node.
        if (pass == 0 ? !next->at_start : next->at_start) std::reverse(pts.begin(), pts.end());
        if (pass == 0) {
          // The node is already the chain's last point, so the arc's first point is left out.
          chain.insert(chain.end(), pts.begin() + 1, pts.end());
        } else {
          // Here the arc ends at the chain's first point, so its last point is the duplicate.
          chain.insert(chain.begin(), pts.begin(), pts.end() - 1);
        }
        last_arc = next->arc;
      }
    }
    GeoLine line;
    // A ring needs at least four points, as in A B C A. A line out and back, A B A, stays open.
    line.closed = chain.size() > 3 && chain.front() == chain.back();
    line.points = std::move(chain);
    out.push_back(std::move(line));
  }
  return out;
}

std::vector<GeoLine> CutAtAntimeridian(const std::vector<GeoLine>& lines) {
  auto artificial = [](const Geo& a, const Geo& b) {
    constexpr double kEdge = 179.99, kPole = 89.99;
    // A step from 179.9 to -179.9 differs by 359.8 degrees, so it crosses the meridian instead of
    // going round the globe. The other two tests catch steps whose both ends lie on the meridian
    // or at a pole.
    return std::fabs(a.lon - b.lon) > 180 ||
           (std::fabs(a.lon) >= kEdge && std::fabs(b.lon) >= kEdge) ||
           (std::fabs(a.lat) >= kPole && std::fabs(b.lat) >= kPole);
  };
  std::vector<GeoLine> out;
  for (const GeoLine& line : lines) {
    std::vector<std::vector<Geo>> pieces(1);
    for (size_t i = 0; i < line.points.size(); ++i) {
      // The new piece starts at the step's far point, so the step itself belongs to no piece.
      if (i > 0 && artificial(line.points[i - 1], line.points[i])) pieces.emplace_back();
      pieces.back().push_back(line.points[i]);
    }
    if (pieces.size() == 1) {
      out.push_back(line);
      continue;
    }
    // A cut ring whose first and last pieces meet at its start is one piece there.
    if (line.closed && pieces.size() >= 2 && !pieces.back().empty()) {
      auto& last = pieces.back();
      last.insert(last.end(), pieces.front().begin() + 1, pieces.front().end());
      pieces.front() = std::move(last);
      pieces.pop_back();
    }
    // A run along the meridian or a pole leaves pieces of one point, which are dropped. The others
    // are open, even when they came from a ring.
    for (auto& p : pieces)
      if (p.size() >= 2) out.push_back({std::move(p), false});
  }
  return out;
}

}  // namespace mapgen

// Map units, clipping, simplification and the point budget.
#include "Lines.h"

#include <algorithm>
#include <cmath>

namespace mapgen {
namespace {

// Points on the border count as inside.
bool Inside(const Frame& f, const UnitPoint& p) {
  return p.x >= f.min_x && p.x <= f.max_x && p.y >= f.min_y && p.y <= f.max_y;
}

// Compares exactly, with no tolerance.
bool Same(const UnitPoint& a, const UnitPoint& b) {
  return a.x == b.x && a.y == b.y;
}

// Liang-Barsky: the part t0..t1 of the segment a-b inside the box; false when none is.
bool ClipSegment(const Frame& f, const UnitPoint& a, const UnitPoint& b, double& t0, double& t1) {
  // Edges the segment enters through raise t0, those it leaves through lower t1. For x from -50 to
  // 150 in a box 0..100, the left edge gives -50 / -200 = 0.25 and the right edge 150 / 200 =
  // 0.75.
  t0 = 0;
  t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - f.min_x, f.max_x - a.x, a.y - f.min_y, f.max_y - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, so it lies wholly on one side, and dividing by p
    // would fail.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    // Equal values pass, so a segment that only touches a corner yields a part of zero length.
    if (t0 > t1) return false;
  }
  return true;
}

UnitPoint At(const UnitPoint& a, const UnitPoint& b, double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

double SegmentDistance(const UnitPoint& p, const UnitPoint& a, const UnitPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of no length is measured from its single point. The clamp below measures to the
  // nearer end when the foot falls outside: from (13, 4) to (0, 0)-(10, 0), t is cut from 1.3 to 1
  // and the distance is 5.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Marks the points to keep between first and last; the caller marks those two itself. The explicit
// stack keeps a long line from exhausting the call stack, and the order of the ranges does not
// matter since only flags are set.
void DouglasPeucker(const std::vector<UnitPoint>& pts, size_t first, size_t last, double tol,
                    std::vector<bool>& keep) {
  std::vector<std::pair<size_t, size_t>> stack{{first, last}};
  while (!stack.empty()) {
    const auto [i, j] = stack.back();
    stack.pop_back();
    double worst = -1;
    size_t at = i;
    for (size_t k = i + 1; k < j; ++k) {
      const double d = SegmentDistance(pts[k], pts[i], pts[j]);
      if (d > worst) {
        worst = d;
        at = k;
      }
    }
    // With no points between i and j, worst is still -1 and the range ends here. A point exactly
    // at the tolerance is dropped.
    if (worst > tol) {
      keep[at] = true;
      stack.push_back({i, at});
      stack.push_back({at, j});
    }
  }
}

}  // namespace

std::vector<UnitLine> ClipToFrame(const Frame& frame, const std::vector<GeoLine>& lines) {
  std::vector<UnitLine> out;
  for (const GeoLine& line : lines) {
    std::vector<UnitPoint> pts;
    pts.reserve(line.points.size());
    for (const Geo& g : line.points) pts.push_back(frame.ToUnits(g));
    if (pts.size() < 2) continue;
    // A line wholly inside skips the clipping and keeps its closed flag.
    if (std::all_of(pts.begin(), pts.end(), [&](const UnitPoint& p) { return Inside(frame, p); })) {
      out.push_back({std::move(pts), line.closed});
      continue;
    }
    std::vector<UnitLine> pieces;
    UnitLine current;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      double t0 = 0, t1 = 0;
      if (!ClipSegment(frame, pts[i], pts[i + 1], t0, t1)) {
        if (current.points.size() >= 2) pieces.push_back(current);
        current.points.clear();
        continue;
      }
      const UnitPoint a = At(pts[i], pts[i + 1], t0), b = At(pts[i], pts[i + 1], t1);
      // A piece goes on only if this segment starts exactly where the last one ended; otherwise a
      // new piece begins at a.
      if (!current.points.empty() && !Same(current.points.back(), a)) {
        if (current.points.size() >= 2) pieces.push_back(current);
        current.points.clear();
      }
      if (current.points.empty()) current.points.push_back(a);
      current.points.push_back(b);
      // The segment leaves the frame before its end, so the piece stops at the border.
      if (t1 < 1) {
        if (current.points.size() >= 2) pieces.push_back(current);
        current.points.clear();
      }
    }
    if (current.points.size() >= 2) pieces.push_back(current);
    // A ring whose start lies inside was cut open there: its last and first pieces are one.
    if (line.closed && pieces.size() >= 2 && Inside(frame, pts.front()) &&
        Same(pieces.back().points.back(), pieces.front().points.front())) {
      UnitLine& last = pieces.back();
      // Starts at the second point, because the first repeats the end of the last piece. The
      // joined piece then takes the front place.
      last.points.insert(last.points.end(), pieces.front().points.begin() + 1,
                         pieces.front().points.end());
      pieces.front() = std::move(last);
      pieces.pop_back();
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
  }
  return out;
}

// Returns a subset of the points in their order, with both ends always kept.
std::vector<UnitPoint> Simplify(const std::vector<UnitPoint>& pts, bool closed, double tol) {
  if (pts.size() <= 2) return pts;
  std::vector<bool> keep(pts.size(), false);
  keep.front() = keep.back() = true;
  if (closed) {
    // A ring is simplified as two halves from its start to the point farthest from it.
    size_t far = 1;
    double best = -1;
    // Start and end of a ring coincide and give no useful base line, hence the split. There are at
    // least three points here, so far is neither of the ends.
    for (size_t k = 1; k + 1 < pts.size(); ++k) {
      const double d = std::hypot(pts[k].x - pts[0].x, pts[k].y - pts[0].y);
      if (d > best) {
        best = d;
        far = k;
      }
    }
    keep[far] = true;
    DouglasPeucker(pts, 0, far, tol, keep);
    DouglasPeucker(pts, far, pts.size() - 1, tol, keep);
  } else {
    DouglasPeucker(pts, 0, pts.size() - 1, tol, keep);
  }
  std::vector<UnitPoint> out;
  for (size_t k = 0; k < pts.size(); ++k)
    if (keep[k]) out.push_back(pts[k]);
  return out;
}

std::vector<Feature> MakeFeatures(const std::vector<LineClass>& classes, double tolerance) {
  std::vector<Feature> out;
  for (const LineClass& c : classes) {
    const double tol = tolerance * c.tolerance_factor;
    for (const UnitLine& line : c.lines) {
      double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9, length = 0;
      for (size_t k = 0; k < line.points.size(); ++k) {
        const UnitPoint& p = line.points[k];
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
        if (k > 0) length += std::hypot(p.x - line.points[k - 1].x, p.y - line.points[k - 1].y);
      }
      const double size = std::max(max_x - min_x, max_y - min_y);
      // A ring is judged by the longer side of its bounding box, an open line by its length. With
      // tol 4 and a factor of 2, a ring 6 by 7 is dropped since 7 < 8, while an open line of
      // length 5 stays.
      if (line.closed ? size < c.min_size_factor * tol : length < tol) continue;
      Feature f;
      f.colour = c.colour;
      f.name = c.name;
      for (const UnitPoint& p : Simplify(line.points, line.closed, tol)) {
        // The casts do not check the range, so rounded coordinates must fit in 16 bits.
        const mapfile::MapPoint q{static_cast<int16_t>(std::lround(p.x)),
                                  static_cast<int16_t>(std::lround(p.y))};
        // Neighbours may round to the same point, as 9.8 and 10.2 both do to 10; one is enough.
        if (f.points.empty() || !(f.points.back() == q)) f.points.push_back(q);
      }
      if (f.points.size() >= 2) out.push_back(std::move(f));
    }
  }
  return out;
}

// Counts one entry for the whole set, plus one per feature and one per point: features of 5 and 3
// points take 1 + 6 + 4 = 11.
int EntryCount(const std::vector<Feature>& features) {
  int n = 1;
  for (const Feature& f : features) n += 1 + static_cast<int>(f.points.size());
  return n;
}

// Looks for the smallest tolerance whose features fit the budget, by halving the range of its
// logarithm; the first try is sqrt(0.25 * 1000), about 15.8. This relies on the count falling as
// the tolerance grows.
Fitted FitToBudget(const std::vector<LineClass>& classes, int budget) {
  double lo = std::log(0.25), hi = std::log(1000.0);
  Fitted best{1000, MakeFeatures(classes, 1000)};
  // If even the coarsest set is too large, the result starts out with no features.
  if (EntryCount(best.features) > budget) best.features.clear();
  for (int i = 0; i < 30; ++i) {
    const double mid = (lo + hi) / 2;
    auto features = MakeFeatures(classes, std::exp(mid));
    if (EntryCount(features) <= budget) {
      // Only sets that fit are stored, so best stays usable whichever way the last step goes.
      best = {std::exp(mid), std::move(features)};
      hi = mid;
    } else {
      lo = mid;
    }
  }
  // The midpoints approach 0.25 but do not reach it, so the finest tolerance gets its own try and
  // wins if it fits.
  auto finest = MakeFeatures(classes, 0.25);
  if (EntryCount(finest) <= budget) best = {0.25, std::move(finest)};
  return best;
}

}  // namespace mapgen

// The bulk tasks: map-list borders, clean-up, joining, the slope filter and the trim.
#include "korvel/Tasks.h"

#include <cmath>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Drawing.h"
#include "korvel/Editing.h"
#include "korvel/Editor.h"
#include "korvel/Files.h"
#include "korvel/Prompts.h"
#include "korvel/View.h"

namespace korvel {
namespace {

// Limits a coordinate before the conversion to int, which would be undefined for values that don't
// fit: 1e9 becomes 30000. Infinities of either sign and NaN all become -30000, far off the screen.
int Px(double v) {
  if (!std::isfinite(v)) return -30000;
  return static_cast<int>(std::lround(std::fmax(-30000.0, std::fmin(30000.0, v))));
}

void CircleAt(Editor& ed, double x, double y, double r, int colour) {
  platform::Screen& s = ed.platform.screen;
  s.Circle(x, y, r, colour, s.DefaultAspect());
}

// Removes `n` entries at `at`; the entries after them move down.
void RemoveEntries(EditorMap& m, int at, int n) {
  // `entry_count` is the index of the last entry, so the closing entry moves along. With a count
  // of 10, removing 2 at 4 copies entries 6 to 10 to 4 to 8 and leaves a count of 8. Names and the
  // modification count are left to the caller.
  for (int i = at; i + n <= m.entry_count; ++i) m.Set(i, m.X(i + n), m.Y(i + n));
  m.entry_count -= n;
}

// Names are numbered from 1 in the order of the separators, so removing a feature must close the
// gap here too. A number outside the table is ignored.
void RemoveName(EditorMap& m, int k) {
  if (k < 1 || k > m.feature_count) return;
  for (int j = k; j < m.feature_count; ++j) m.Name(j) = m.Name(j + 1);
  --m.feature_count;
}

}  // namespace

// The range is a half height in miles, 60 to the degree. At 100 units per degree and a range of
// 30, the box reaches 50 units up and down and 90 to each side; a point on the edge is inside. The
// centre comes from the view, which must be set first.
bool InsideRangeBox(const Editor& ed, int X, int Y) {
  const double hh = ed.map.ppd() * ed.map.map_range() / 60;
  const double hw = 1.8 * hh;
  return std::fabs(X - ed.view.xc) <= hw && std::fabs(Y - ed.view.yc) <= hh;
}

// Works in degrees, widening the longitude limit as meridians converge: at latitude 60 a range of
// 30 allows 0.5 degrees of latitude and 1 of longitude. A label exactly on the edge is outside.
bool InsideLabelBox(const Editor& ed, double lat, double lon) {
  const double hh = ed.map.map_range() / 60;
  const double hw =
      ed.map.map_range() / (60 * std::cos(ed.state.centre_lat / common::kMapDegPerRad));
  return std::fabs(lat - ed.state.centre_lat) < hh && std::fabs(lon - ed.state.centre_lon) < hw;
}

void DrawBorderBoxes(Editor& ed) {
  platform::Screen& s = ed.platform.screen;
  for (const mapfile::MapListEntry& e : ed.io.map_list) {
    const ScreenPos c = DegreesToScreen(ed, e.lat, e.lon);
    const double h = e.range * ed.view.pixels_per_deg / 60;
    const double w = 1.8 * h;
    int colour = 15;
    // Later tests override earlier ones, so a range of 100 ends as 12 and one of exactly 32 stays
    // 15.
    if (e.range > 32) colour = 14;
    if (e.range > 64) colour = 12;
    if (e.range > 128) colour = 11;
    if (e.range > 256) colour = 13;
    if (!(e.range > ed.state.borders_threshold)) continue;
    s.Box(Px(c.x - w), Px(c.y - h), Px(c.x + w), Px(c.y + h), colour);
    // Small boxes get no name, to keep the screen readable at the present zoom.
    if (!(e.range > ed.state.display_range / 4)) continue;
    const double len = static_cast<double>(e.name.size());
    const double bottom = c.y + h, right = c.x + w;
    // The name ends at the lower right corner. For bottom 100, right 320 and eight letters it goes
    // to row 13, columns 32 to 39; the tests keep it wholly on the screen.
    if (bottom > 8 && bottom < 344 && right > 8 * (len + 1) && right < 632) {
      const int row = static_cast<int>(std::lround(bottom / 8));
      const int col = static_cast<int>(std::lround(right / 8 - len));
      if (row >= 1 && row <= 43 && col >= 1) s.PutText(row, col, e.name, colour, 0);
    }
  }
}

void RedrawBorders(Editor& ed) {
  ed.state.display_mode = DisplayMode::kBorders;
  ShowBar(ed, kRowKey,
          " Displaying map borders >" + common::NumText(ed.state.borders_threshold) +
              "mi.  ZOOM and re-do to see smaller.",
          10);
  DrawBorderBoxes(ed);
}

// The threshold is only ever lowered here: at a display range of 64, a threshold of 100 drops to
// 32. Zooming in and repeating the command thus brings in smaller maps.
void ShowBorders(Editor& ed) {
  if (!ed.state.map_list_loaded) ReadMapList(ed);
  if (!ed.state.map_list_loaded) return;
  if (ed.state.borders_threshold > ed.state.display_range / 2)
    ed.state.borders_threshold = ed.state.display_range / 2;
  RedrawBorders(ed);
}

// Repeats its sweep until one changes nothing, at most 50 times, then thins repeated points. A
// feature whose two points are equal shrinks to one point in that last step and goes only when the
// command is run again.
void ClearSinglePoints(Editor& ed) {
  EditorMap& m = ed.map;
  for (int pass = 1; pass <= 50; ++pass) {
    bool changed = false, removed = false;
    int k = 0;
    for (int i = 1; i < m.entry_count;) {
      if (!m.IsSeparator(i)) {
        ++i;
        continue;
      }
      ++k;
      const int next = i + 1;
      if (m.IsSeparator(next)) {
        // An empty feature.
        RemoveEntries(m, i, 1);
        // `k` steps back because the next separator has moved to `i` and takes over this feature's
        // number; `i` stays put for the same reason.
        RemoveName(m, k--);
        ++m.modifications;
        changed = removed = true;
        continue;
      }
      if (next + 1 <= m.entry_count && m.IsSeparator(next + 1)) {
        // A feature of one point.
        RemoveEntries(m, i, 2);
        RemoveName(m, k--);
        m.modifications += 2;
        changed = removed = true;
        continue;
      }
      // Colour 0 would make this separator identical to the 0,0 entry that closes the map, so it
      // becomes 15.
      if (m.Y(i) == 0) {
        m.Set(i, 0, 15);
        ++m.modifications;
        changed = true;
      }
      ++i;
    }
    if (removed) PutAt(ed, 10, 10, "Cleared " + common::PrintedNum(pass) + "Points");
    if (!changed) break;
  }
  // Repeated points: of three equal ones in a row, two remain.
  for (int i = 1; i + 1 < m.entry_count; ++i) {
    if (m.IsSeparator(i) || m.X(i) != m.X(i + 1) || m.Y(i) != m.Y(i + 1)) continue;
    RemoveEntries(m, i, 1);
    ++m.modifications;
  }
  m.Set(m.entry_count, 0, 0);
  RedrawMap(ed);
}

// Joins only neighbours in file order, last point to first point. The colours must match because
// the second separator, which holds its feature's colour, is removed.
void JoinFeatures(Editor& ed) {
  EditorMap& m = ed.map;
  ShowBar(ed, kRowInput, "Lines joined: ", 0);
  int joined = 0, colour = 0, k = 0;
  for (int i = 1; i < m.entry_count; ++i) {
    if (m.IsSeparator(i)) {
      colour = m.Y(i);
      ++k;
      continue;
    }
    // The next feature, of the same colour, starts where this one ends.
    while (i + 2 < m.entry_count && m.IsSeparator(i + 1) && m.Y(i + 1) == colour &&
           !m.IsSeparator(i + 2) && m.X(i + 2) == m.X(i) && m.Y(i + 2) == m.Y(i)) {
      // Drops the separator and the duplicate point. The loop tests again because a following
      // feature of one point leaves another separator directly after `i`.
      RemoveEntries(m, i + 1, 2);
      RemoveName(m, k);
      ++m.modifications;
      ++joined;
      PutAt(ed, kRowInput, 15, common::NumText(joined));
    }
  }
  RedrawMap(ed);
  EditorBeep(ed, 3);
}

// Drops a point when the slopes before and after it differ by less than the ratio. Slopes are
// taken from rounded screen positions, so the result depends on the zoom. The first and last
// points of a feature are never judged.
void SlopeFilter(Editor& ed) {
  EditorMap& m = ed.map;
  const std::string a = AskLine(ed, "Enter slope filter ratio 1.1 to 1.5 (typically 1.2)");
  double r = a.empty() ? 1.2 : common::Val(a);
  if (!(r > 0)) r = 1.2;
  ComputeScales(ed);
  platform::Screen& s = ed.platform.screen;
  int processed = 0, saved = 0, in_feature = 0, run = 0;
  double prev_slope = 0;
  auto pos = [&](int i) {
    const ScreenPos p = MapToScreen(ed, m.X(i), m.Y(i));
    return std::pair<int, int>{Px(p.x), Px(p.y)};
  };
  for (int i = 1; i <= m.entry_count - 1;) {
    if (m.IsSeparator(i)) {
      in_feature = 0;
      ++processed;
      ++saved;
      PutAt(ed, 1, 71, common::PadTo("PTS " + common::NumText(processed), 10));
      PutAt(ed, 2, 71, common::PadTo("SAVD" + common::NumText(saved), 10));
      ++i;
      continue;
    }
    const auto [x, y] = pos(i);
    if (++in_feature <= 2) {
      prev_slope = 0;
      ++processed;
      ++saved;
      CircleAt(ed, x, y, 4, 9);
      ++i;
      continue;
    }
    // The previous point, judged between its predecessor and this one.
    const auto [px, py] = pos(i - 1);
    double dx = px - x, dy = py - y;
    double q = 0, slope = prev_slope;
    if (dx == 0 && dy == 0) {
      q = r;
      CircleAt(ed, px, py, 9, 13);
    } else {
      // Avoids a division by zero on vertical steps; the slope is then limited to 0.2 to 5 in
      // size.
      if (dx == 0) dx = 0.01;
      slope = dy / dx;
      if (slope == 0) slope = 0.05;
      const double sign = slope < 0 ? -1 : 1;
      slope = sign * std::fmin(5.0, std::fmax(0.2, std::fabs(slope)));
      const double as = std::fabs(slope), ap = std::fabs(prev_slope);
      // Two nearly flat or two nearly vertical steps count as equal even when their signs differ,
      // where the plain quotient would be -1 and keep the point.
      q = (as <= 0.2 && ap <= 0.2) || (as >= 5 && ap >= 5) ? 1 : prev_slope / slope;
      // Zero lies below 1/r, so a point next to a long step is kept.
      if (std::fabs(dx) > 50 * ed.view.v_scale || std::fabs(dy) > 30 * ed.view.v_scale) q = 0;
    }
    const bool last = i + 1 >= m.entry_count || m.IsSeparator(i + 1);
    // At ratio 1.2 a quotient from about 0.83 to 1.2 drops the point: slopes 0.45 and 0.4 give
    // 1.125. After five drops in a row the next point is kept, or a gentle curve could lose all
    // its inner points.
    if (q > r || q < 1 / r || last || run > 4) {
      ++saved;
      CircleAt(ed, px, py, 1, 15);
      run = 0;
      ++i;
    } else {
      s.PSet(px, py, 4);
      ++run;
      ++m.modifications;
      // The current point moves to i - 1 and its successor to `i`, so the index must not advance.
      RemoveEntries(m, i - 1, 1);
    }
    prev_slope = slope;
    ++processed;
  }
  EditorBeep(ed, 3);
}

void TrimToRange(Editor& ed) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  platform::Screen& s = ed.platform.screen;
  s.Cls();
  ed.cursor.drawn = false;
  ed.cursor.point_drawn = false;
  constexpr const char* kPage[] = {
      "TRIM ALL POINTS AND LABELS OUTSIDE OF MAPRANGE",
      "",
      "This command removes all points and labels outside of the white map border",
      "defined with the CHANGE-CENTER and CHANGE-RANGE commands.",
      "",
      "",
      "To avoid errors near the edge, make the CENTER/RANGE box about 10% larger",
      "",
      "You might consider stopping now and doing a FILES-SAVE before proceeding.",
      "",
      "",
      "",
  };
  int row = 1;
  for (const char* line : kPage) PutAt(ed, row++, 1, line);
  const std::string question = "Are you ready to proceed? (Y/N) (N)";
  PutAt(ed, row, 1, question);
  s.Locate(row, static_cast<int>(question.size()) + 2);
  s.SetColor(15, 0);
  const std::string answer = common::ReadTypedLine(ed.platform).text;
  // Both box tests depend on this centre, so the view moves to the map's own centre before
  // anything is trimmed, even if the answer is no.
  st.centre_lat = m.centre_lat();
  st.centre_lon = m.centre_lon();
  CentreAndRedraw(ed);
  if (answer != "Y" && answer != "y") return;
  PutAt(ed, kRowInput, 1, common::PadTo("Processing...", 80));
  int run_start = 0, run_end = 0;
  bool run_ended = false;
  for (int i = 0;;) {
    // Steps over the separator and the first point after it. A feature wholly outside therefore
    // shrinks to one point, which the clean-up named in the closing message removes.
    ++i;
    while (i < m.entry_count && m.IsSeparator(i)) i += 2;
    if (i >= m.entry_count - 4) break;
    PutAt(ed, 15, 40, common::PrintedNum(i));
    if (!InsideRangeBox(ed, m.X(i), m.Y(i))) {
      if (run_start == 0) run_start = i;
      if (!run_ended) run_end = i;
    } else if (run_start != 0) {
      run_ended = true;
    }
    const bool next_is_separator = m.IsSeparator(i + 1);
    // A run of outside points is deleted at the first inside point or at the feature's end, so it
    // never crosses a separator. With 12 to 15 outside and 16 inside, four points go from 12 on,
    // and the scan resumes at 12, the former 16.
    if ((!next_is_separator && run_ended) || (next_is_separator && run_start != 0)) {
      st.current_point = run_start;
      DeletePoints(ed, run_end - run_start + 1);
      i = std::max(0, std::min(run_start - 1, m.entry_count - 1));
      run_start = run_end = 0;
      run_ended = false;
    }
  }
  PutAt(ed, kRowInput, 1, common::PadTo("Now removing labels...", 80));
  s.Locate(kRowCursor, 1);
  for (int k = 1; k <= m.label_count;) {
    const mapfile::MapLabel& l = m.Label(k).label;
    if (InsideLabelBox(ed, l.lat, l.lon)) {
      ++k;
      continue;
    }
    for (int j = k; j < m.label_count; ++j) m.Label(j) = m.Label(j + 1);
    --m.label_count;
    ++m.modifications;
    s.Print(".");
  }
  // Label numbers have shifted, so the old selection could point at another label.
  st.current_label = 0;
  RedrawMap(ed);
  PutAt(ed, 10, 10, "Use TASK-CLEAR a few times");
  PutAt(ed, 12, 10, "to clear remaining single pts.");
}

}  // namespace korvel

// The editing operations: the point search, stepping through points and features, adding,
// moving and deleting points, features, the marker and the edit lock. Every edit keeps the map
// within its tables: one that would not fit is refused with a message and changes nothing.
#include "korvel/Editing.h"

#include <cmath>
#include <cstdlib>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Digitizer.h"
#include "korvel/Drawing.h"
#include "korvel/Editor.h"
#include "korvel/Prompts.h"
#include "korvel/Tasks.h"
#include "korvel/View.h"

namespace korvel {
namespace {

// Moves entries [from, entry_count] by `by` places (up when positive); the count follows.
void ShiftEntries(EditorMap& m, int from, int by) {
  // Copies from the top down, so no entry is overwritten before it has been moved. With
  // entry_count 9, from 5 and by 1, entry 9 goes to 10 first and 5 to 6 last; entry 5 keeps its
  // old value until the caller sets it.
  if (by > 0) {
    for (int i = m.entry_count; i >= from; --i) m.Set(i + by, m.X(i), m.Y(i));
  } else {
    // Downward the order is reversed: the lowest entry moves first, over the |by| entries just
    // below `from`, which are the ones being removed.
    for (int i = from; i <= m.entry_count; ++i) m.Set(i + by, m.X(i), m.Y(i));
  }
  // The terminator moved with the rest, so the count still points at it. There is no bounds check
  // here; callers that insert ask RoomFor first.
  m.entry_count += by;
}

// Removes feature name k; the names after it move down.
void RemoveName(EditorMap& m, int k) {
  if (k < 1 || k > m.feature_count) return;
  // The loop takes the trailing text along, so it remains the name at feature_count.
  for (int j = k; j < m.feature_count; ++j) m.Name(j) = m.Name(j + 1);
  --m.feature_count;
}

}  // namespace

// Walks back to the nearest entry with X = 0. The terminator has X = 0 too, so i at or past
// entry_count returns the terminator itself; callers that want the last feature pass at most
// entry_count - 1.
int SeparatorOf(const EditorMap& m, int i) {
  if (i > m.entry_count) i = m.entry_count;
  while (i > 1 && !m.IsSeparator(i)) --i;
  return i;
}

// Works for a point as well as for a separator, since it counts the separators up to that entry.
// With separators at 1, 5 and 9, entry 7 gives 2.
int FeatureOrdinal(const EditorMap& m, int separator) {
  int k = 0;
  for (int i = 1; i <= separator && i <= m.entry_count; ++i)
    if (m.IsSeparator(i)) ++k;
  return k;
}

bool RoomFor(Editor& ed, int entries, int names, int labels) {
  const EditorMap& m = ed.map;
  // The sums may reach the table sizes but not pass them: with 17999 entries one more fits, two
  // are refused.
  if (m.entry_count + entries <= kMaxEntries && m.feature_count + names <= kMaxNames &&
      m.label_count + labels <= kMaxLabels)
    return true;
  EditorBeep(ed, 1);
  std::string what = "POINT";
  // When several tables are full the later test wins, so LABEL hides FEATURE and FEATURE hides
  // POINT.
  if (m.feature_count + names > kMaxNames) what = "FEATURE";
  if (m.label_count + labels > kMaxLabels) what = "LABEL";
  ShowBar(ed, kRowError, " " + what + " TABLE IS FULL!  Nothing was added.", 12);
  return false;
}

bool CursorMapPoint(Editor& ed, int* X, int* Y) {
  const ScreenPos p = CursorScreen(ed);
  ScreenToMap(ed, p.x, p.y, X, Y);
  // X = 0 marks a separator in the tables, so a point stored with it would cut its feature in two.
  if (*X != 0) return true;
  EditorBeep(ed, 1);
  PutAt(ed, kRowCursor, 40, "X=0!!!");
  return false;
}

void FindNearestPoint(Editor& ed, int start_entry, int start_feature) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  ComputeScales(ed);
  const ScreenPos c = CursorScreen(ed);
  // The cursor's pixel offset from the screen centre (320, 175) becomes map units and is rounded
  // to the nearest whole unit. With xc 500, h_scale 2 and the cursor at x 420 this gives 500 + 100
  // / 2 = 550.
  const double cx = std::floor(0.5 + ed.view.xc + (c.x - 320) / ed.view.h_scale);
  const double cy = std::floor(0.5 + ed.view.yc + (c.y - 175) / ed.view.v_scale);
  // Also the reach of the search: a point whose distance is 32000 or more is not taken.
  double best = 32000;
  int counter = start_feature;
  bool found = false;
  for (int i = std::max(1, start_entry); i <= m.entry_count; ++i) {
    if (m.IsSeparator(i)) {
      // feature_count includes the slot of the trailing text. With two features it is 3, and a
      // search from entry 1 with start_feature 0 brings the counter to 3 at the terminator, which
      // ends the loop.
      if (++counter >= m.feature_count) break;
      continue;
    }
    // The distance is the sum of the horizontal and vertical differences, not the straight line.
    // The strict comparison below keeps the first of several equally near points.
    const double d = std::fabs(m.X(i) - cx) + std::fabs(m.Y(i) - cy);
    if (d < best) {
      best = d;
      st.current_point = i;
      st.current_feature = counter;
      found = true;
    }
  }
  // Without a hit the selection, the cursor and the screen stay as they were.
  if (!found) {
    EditorBeep(ed, 1);
    return;
  }
  CursorToPoint(ed, m.X(st.current_point), m.Y(st.current_point));
  ShowPointInfo(ed);
  if (st.display_mode != DisplayMode::kMap) return;
  // Starts at the first point after the separator, so the whole feature that holds the found point
  // is redrawn in colour 15, which is then remembered for AddPoint.
  RedrawFrom(ed, SeparatorOf(m, st.current_point) + 1, 15);
  st.current_colour = 15;
}

bool PointNearScreen(const Editor& ed, double x, double y, double reach_px) {
  const EditorMap& m = ed.map;
  for (int i = 1; i < m.entry_count; ++i) {
    if (m.IsSeparator(i)) continue;
    const ScreenPos p = MapToScreen(ed, m.X(i), m.Y(i));
    // Measured in pixels, so the same reach covers more map units when the map is shown at a
    // smaller scale.
    if (std::hypot(p.x - x, p.y - y) <= reach_px) return true;
  }
  return false;
}

void NextFeature(Editor& ed) {
  EditorState& st = ed.state;
  const EditorMap& m = ed.map;
  // From a point before the last entry, the scan runs to the next separator or the terminator.
  // With separators at 1 and 5 and the terminator at 9, point 3 leads to 6 and the feature number
  // rises by one.
  if (st.current_point < m.entry_count - 1) {
    int i = st.current_point + 1;
    while (i < m.entry_count && !m.IsSeparator(i)) ++i;
    // When the scan ends at the terminator the selection rests there with the feature number
    // unchanged, and ShowPointInfo clamps it back.
    st.current_point = i;
    if (i < m.entry_count - 1) {
      st.current_point = i + 1;
      ++st.current_feature;
    }
    st.current_colour = 0;
    ShowPointInfo(ed);
  } else {
    st.current_point = m.entry_count - 1;
    EditorBeep(ed, 1);
  }
}

void PreviousFeature(Editor& ed) {
  EditorState& st = ed.state;
  const EditorMap& m = ed.map;
  if (st.current_point > m.entry_count) st.current_point = m.entry_count;
  while (st.current_point > 1 && !m.IsSeparator(st.current_point)) --st.current_point;
  // Stepping back from the separator lands on the last point of the feature before, not its first:
  // with separators at 1 and 5, point 7 goes to 5 and then to 4. In the first feature the
  // selection stops at entry 1 and ShowPointInfo steps over the separator.
  if (st.current_point > 3) {
    --st.current_point;
    --st.current_feature;
  }
  st.current_colour = 0;
  ShowPointInfo(ed);
}

bool MovePoint(Editor& ed) {
  EditorState& st = ed.state;
  EditorMap& m = ed.map;
  // Entry 1 and the terminator are refused. An entry with X = 0 is not, because BeginFeature
  // leaves a placeholder (0, 0) as the current point and this function fills it.
  if (st.current_point < 2 || st.current_point >= m.entry_count) {
    EditorBeep(ed, 1);
    return false;
  }
  int X = 0, Y = 0;
  if (!CursorMapPoint(ed, &X, &Y)) return false;
  m.Set(st.current_point, X, Y);
  ++m.modifications;
  ShowPointInfo(ed);
  return true;
}

void AddPoint(Editor& ed) {
  EditorState& st = ed.state;
  EditorMap& m = ed.map;
  int X = 0, Y = 0;
  // The cursor, the selection and the room are all checked before the first change, so a refusal
  // leaves the tables as they were.
  if (!CursorMapPoint(ed, &X, &Y)) return;
  // A point belongs after a separator: without a feature there is nothing to add to.
  if (m.entry_count < 2 || st.current_point < 1 || st.current_point >= m.entry_count) {
    EditorBeep(ed, 1);
    ShowBar(ed, kRowError, " No feature to add to.  Use EDIT-NEW first.", 12);
    return;
  }
  if (!RoomFor(ed, 1, 0, 0)) return;
  // The new point goes right after the current one and becomes current itself, so repeated calls
  // extend the line in the order of the calls.
  ++st.current_point;
  ShiftEntries(m, st.current_point, 1);
  m.Set(st.current_point, X, Y);
  ++m.modifications;
  ShowPointInfo(ed);
  // Colour 0 means the feature has not been drawn in a known colour since the selection moved.
  // With redraw on, the whole map is then drawn; otherwise drawing starts at the point before the
  // new one, so that the new segment is included.
  if (st.current_colour == 0 && st.redraw) {
    RedrawMap(ed);
  } else {
    RedrawFrom(ed, st.current_point - 1, st.current_colour);
  }
}

void DeletePoints(Editor& ed, int count) {
  EditorState& st = ed.state;
  EditorMap& m = ed.map;
  int& cp = st.current_point;
  if (cp < 2 || cp >= m.entry_count || m.IsSeparator(cp)) {
    EditorBeep(ed, 1);
    return;
  }
  // Separators and the terminator are not taken along.
  int n = 0;
  while (n < count && cp + n < m.entry_count && !m.IsSeparator(cp + n)) ++n;
  // Closes the gap: with cp 4 and n 2, entry 6 moves to 4 and the count drops by two.
  ShiftEntries(m, cp + n, -n);
  ++m.modifications;
  // If the deleted points were the feature's last ones, cp now rests on the next separator or the
  // terminator and steps back into its own feature.
  if (m.IsSeparator(cp)) --cp;
  if (cp > 1 && cp < m.entry_count && m.IsSeparator(cp - 1) && m.IsSeparator(cp + 1) &&
      !m.IsSeparator(cp)) {
    // A feature left with one point goes with its separator and its name.
    --cp;
    // The number must be counted while the separator is still in the table, because names are
    // found by it.
    const int k = FeatureOrdinal(m, cp);
    RemoveName(m, k);
    st.current_feature = k - 1;
    // Drops the separator and its single point. With separators at 5 and 7 and cp back on 5, entry
    // 7 moves to 5 and cp becomes 3. For the first feature cp falls below 1, and ShowPointInfo
    // clamps it.
    ShiftEntries(m, cp + 2, -2);
    cp -= 2;
  }
  if (st.current_feature < 0) st.current_feature = 0;
  ShowPointInfo(ed);
}

bool BeginFeature(Editor& ed, const std::string& name, int colour) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  if (!RoomFor(ed, 2, 1, 0)) return false;
  // The old terminator becomes the new separator, followed by a placeholder point and a new
  // terminator. With entry_count 9, entry 9 holds the colour, 10 is the current point and 11 ends
  // the table. The caller must then call MovePoint to fill the placeholder, or AbandonFirstPoint
  // to drop it.
  m.Set(m.entry_count, 0, colour);
  // The trailing text moves up a slot before the new name takes its place; in the other order it
  // would be lost.
  m.Name(m.feature_count + 1) = m.Name(m.feature_count);
  m.Name(m.feature_count) = name;
  st.current_feature = m.feature_count;
  ++m.feature_count;
  st.current_point = ++m.entry_count;
  m.Set(st.current_point, 0, 0);
  m.Set(++m.entry_count, 0, 0);
  return true;
}

void AbandonFirstPoint(Editor& ed) {
  EditorMap& m = ed.map;
  // Acts when the placeholder is still unfilled and next to the terminator. It then becomes the
  // terminator, while the separator and the name stay.
  if (ed.state.current_point == m.entry_count - 1 && m.IsSeparator(ed.state.current_point)) {
    --m.entry_count;
    m.Set(m.entry_count, 0, 0);
  }
}

// The colour boxes on row 43 and the question; 0 for an answer outside 1 to 15.
int ChooseColour(Editor& ed) {
  std::string numbers;
  // Each number takes five columns, 40 pixels, and its colour box fills the gap after it: number 3
  // stands in columns 11 and 12, its box runs from x 96 to 120.
  for (int k = 1; k <= 15; ++k) numbers += (k < 10 ? " " : "") + std::to_string(k) + "   ";
  PutAt(ed, kRowKey, 1, common::PadTo(numbers, 80));
  for (int k = 1; k <= 15; ++k) ed.platform.screen.FillBox(40 * (k - 1) + 16, 335, 40 * k, 349, k);
  const double v =
      common::Val(AskLine(ed, "Select color (4,7,10-Hwys 11-Water 12-Hwy 13-Spcl 14-City)"));
  ed.platform.screen.FillBox(0, 335, 639, 349, 0);
  // Fractions such as 4.5 are refused rather than cut to 4.
  return v >= 1 && v <= 15 && v == std::floor(v) ? static_cast<int>(v) : 0;
}

void NewFeature(Editor& ed, bool for_digitizer) {
  PutAt(ed, kRowCursor, 1, std::string(27, ' '));
  const std::string name = AskLine(ed, "Enter reference name for new feature");
  // Name and colour are both asked before BeginFeature, so giving up at either question leaves the
  // tables untouched.
  if (name.empty()) return;
  const int colour = ChooseColour(ed);
  if (colour == 0) return;
  if (!BeginFeature(ed, name, colour)) return;
  if (for_digitizer) {
    ShowBar(ed, kRowKey, "NOW USE DIGITIZER TO ADD NEW POINTS TO THIS FEATURE...", 10);
    PollDigitizer(ed);
    ShowCursor(ed);
  } else {
    ShowBar(ed, kRowKey, "NOW MOVE CURSOR AND USE EDIT-ADD TO ADD POINTS TO THIS NEW FEATURE...",
            10);
  }
  // The cursor position becomes the feature's first point; in the digitizer case that is the
  // cursor as it stands after the poll.
  if (!MovePoint(ed)) AbandonFirstPoint(ed);
}

void SplitFeature(Editor& ed) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  const int c = st.current_point;
  if (c < 2 || c >= m.entry_count || m.IsSeparator(c)) {
    EditorBeep(ed, 1);
    return;
  }
  if (!RoomFor(ed, 2, 1, 0)) return;
  const int k = FeatureOrdinal(m, c);
  // Opens two places after point c for a separator and a second copy of c, so the two halves still
  // meet at that point. With c = 5, the separator is 6, the copy 7 and the old entry 6 becomes 8.
  ShiftEntries(m, c + 1, 2);
  m.Set(c + 1, 0, 14);
  m.Set(c + 2, m.X(c), m.Y(c));
  st.current_point = c + 1;
  ++m.modifications;
  // The new feature carries a copy of the old feature's name.
  ++m.feature_count;
  // Runs from the top down, carrying the trailing text along, and leaves slot k + 1 free for the
  // copied name.
  for (int j = m.feature_count; j > k + 1; --j) m.Name(j) = m.Name(j - 1);
  m.Name(k + 1) = m.Name(k);
  st.current_feature = k;
  ClearSinglePoints(ed);
  // Uses the entry count as it is after ClearSinglePoints, so the selection cannot rest on or past
  // the terminator unless the table is too short to hold a point.
  st.current_point = std::min(c + 1, std::max(2, m.entry_count - 1));
}

void RemoveFeature(Editor& ed) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  if (m.entry_count < 2) {
    EditorBeep(ed, 1);
    return;
  }
  // Capped below the terminator, which SeparatorOf would otherwise return as the separator.
  const int s = SeparatorOf(m, std::min(st.current_point, m.entry_count - 1));
  if (!m.IsSeparator(s) || s >= m.entry_count) {
    EditorBeep(ed, 1);
    return;
  }
  // Finds the first entry after the feature. With s = 5 and e = 9, the shift below removes entries
  // 5 to 8, the separator included.
  int e = s + 1;
  while (e < m.entry_count && !m.IsSeparator(e)) ++e;
  const int k = FeatureOrdinal(m, s);
  ShiftEntries(m, e, -(e - s));
  m.Set(m.entry_count, 0, 0);
  RemoveName(m, k);
  st.current_feature = std::max(0, k - 1);
  ++m.modifications;
  RedrawMap(ed);
}

void RecolorFeature(Editor& ed) {
  EditorMap& m = ed.map;
  const int colour = ChooseColour(ed);
  if (colour == 0) return;
  const int s = SeparatorOf(m, std::min(ed.state.current_point, m.entry_count - 1));
  if (!m.IsSeparator(s) || s >= m.entry_count) return;
  // The colour of a feature is the Y of its separator; X stays 0 so that it remains one.
  m.Set(s, 0, colour);
  ++m.modifications;
  RedrawFrom(ed, s + 1, colour);
}

void RecolorAll(Editor& ed) {
  const std::string from = AskLine(ed, "Enter color to change");
  if (from.empty()) return;
  const std::string to = AskLine(ed, "Enter new color");
  if (to.empty()) return;
  const int a = static_cast<int>(common::Val(from));
  const double b = common::Val(to);
  // Unlike ChooseColour, 0 is accepted here, and a fraction is cut to a whole number when it is
  // stored.
  if (b < 0 || b > 15) return;
  EditorMap& m = ed.map;
  // Stops short of the terminator, whose Y of 0 would otherwise match when colour 0 is being
  // replaced.
  for (int i = 1; i < m.entry_count; ++i)
    if (m.IsSeparator(i) && m.Y(i) == a) m.Set(i, 0, static_cast<int>(b));
  ++m.modifications;
  RedrawMap(ed);
}

void ToggleLock(Editor& ed) {
  EditorState& st = ed.state;
  st.edit_lock = !st.edit_lock;
  platform::Screen& s = ed.platform.screen;
  // Unlocking draws the same two frames in colour 0, which wipes them from the screen.
  const int colour = st.edit_lock ? 15 : 0;
  s.Box(0, 0, 639, 349, colour);
  s.Box(3, 2, 636, 347, colour);
  ShowBar(ed, kRowKey, "*** EDIT IS LOCKED ON ***|    COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE",
          14);
  if (!st.edit_lock) {
    ShowBar(ed, kRowKey, kMapViewLine, 0);
    ShowCountFields(ed);
  }
}

void PlaceMarker(Editor& ed) {
  EditorState& st = ed.state;
  if (!BeginFeature(ed, "Ref Point", 14)) return;
  if (!MovePoint(ed)) {
    AbandonFirstPoint(ed);
    return;
  }
  const double lat = st.cursor_lat, lon = st.cursor_lon;
  ScreenPos p = CursorScreen(ed);
  // Pixel steps from the cursor, each relative to the last: up 6, right 10, down 6, left 10, up 6.
  // They close a box of 10 by 6 pixels above the cursor, so its size in map units depends on the
  // scale at the time.
  constexpr int kSteps[5][2] = {{0, -6}, {10, 0}, {0, 6}, {-10, 0}, {0, -6}};
  for (const auto& step : kSteps) {
    p.x += step[0];
    p.y += step[1];
    // AddPoint takes its position from the cursor, so the cursor itself is moved for each corner
    // and put back afterwards.
    ScreenToDegrees(ed, p.x, p.y, &st.cursor_lat, &st.cursor_lon);
    AddPoint(ed);
  }
  st.cursor_lat = lat;
  st.cursor_lon = lon;
  ShowCursor(ed);
}

void SelectLabel(Editor& ed) {
  EditorState& st = ed.state;
  st.current_label = 0;
  // In degrees, growing with the view: at a range of 128 miles a label within 0.128 degrees both
  // ways is hit. The first match in table order wins, and without one no label stays selected.
  const double tolerance = st.display_range / 1000;
  for (int k = 1; k <= ed.map.label_count; ++k) {
    const mapfile::MapLabel& l = ed.map.Label(k).label;
    if (std::fabs(l.lat - st.cursor_lat) < tolerance &&
        std::fabs(l.lon - st.cursor_lon) < tolerance) {
      st.current_label = k;
      st.cursor_lat = l.lat;
      st.cursor_lon = l.lon;
      if (st.display_mode == DisplayMode::kMap) {
        ShowCursor(ed);
        const ScreenPos p = CursorScreen(ed);
        platform::Screen& s = ed.platform.screen;
        s.Circle(p.x, p.y, 10, 13, s.DefaultAspect());
        if (l.range < st.display_range) {
          st.last_key = "S";
          DrawLabels(ed);
        }
      }
      return;
    }
  }
}

void AddLabel(Editor& ed) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  if (!RoomFor(ed, 0, 0, 1)) return;
  ShowBar(ed, kRowInput, "Enter Label Name", 14);
  platform::Screen& s = ed.platform.screen;
  s.Locate(kRowInput, 18);
  s.SetColor(15, 0);
  std::string name = common::ReadTypedLine(ed.platform).text;
  ShowBar(ed, kRowInput, "", 0);
  // A label line is comma-separated: a comma in the name would split the record.
  for (char& c : name)
    if (c == ',') c = ' ';
  const std::string range = AskLine(ed, "Begin displaying label at what range?");
  mapfile::FileLabel l;
  l.label.name = name;
  l.label.lat = static_cast<float>(st.cursor_lat);
  l.label.lon = static_cast<float>(st.cursor_lon);
  // An empty answer takes the range now on display.
  l.label.range = range.empty() ? static_cast<float>(st.display_range) : common::ValSingle(range);
  m.Label(++m.label_count) = l;
  st.current_label = m.label_count;
  ++m.modifications;
}

void KillLabel(Editor& ed) {
  EditorMap& m = ed.map;
  EditorState& st = ed.state;
  if (st.current_label < 1 || st.current_label > m.label_count) {
    EditorBeep(ed, 1);
    return;
  }
  for (int k = st.current_label; k < m.label_count; ++k) m.Label(k) = m.Label(k + 1);
  --m.label_count;
  // The number would now belong to the label that moved down, so the selection is cleared.
  st.current_label = 0;
  ++m.modifications;
}

void MoveLabel(Editor& ed) {
  if (ed.state.current_label < 1 || ed.state.current_label > ed.map.label_count) return;
  // Nothing is moved yet; FinishLabelMove stores the position once the cursor has been placed.
  ed.state.label_move_pending = true;
  ShowBar(ed, kRowKey, "Move cursor and then press ENTER...", 13);
}

void FinishLabelMove(Editor& ed) {
  EditorState& st = ed.state;
  // Cleared before the check, so a selection lost in the meantime also ends the pending move.
  st.label_move_pending = false;
  if (st.current_label < 1 || st.current_label > ed.map.label_count) return;
  mapfile::MapLabel& l = ed.map.Label(st.current_label).label;
  l.lat = static_cast<float>(st.cursor_lat);
  l.lon = static_cast<float>(st.cursor_lon);
  ++ed.map.modifications;
  RedrawMap(ed);
}

void SetLabelRange(Editor& ed) {
  EditorState& st = ed.state;
  if (st.current_label < 1 || st.current_label > ed.map.label_count) return;
  const std::string a = AskLine(ed, "Enter new range scale for Label to begin showing");
  if (a.empty()) return;
  ed.map.Label(st.current_label).label.range = common::ValSingle(a);
  ++ed.map.modifications;
}

void UpperCaseLabel(Editor& ed) {
  EditorState& st = ed.state;
  if (st.current_label < 1 || st.current_label > ed.map.label_count) return;
  std::string& name = ed.map.Label(st.current_label).label.name;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  ++ed.map.modifications;
}

}  // namespace korvel

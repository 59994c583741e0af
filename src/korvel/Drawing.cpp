// Drawing the map.
#include "korvel/Drawing.h"

#include <cmath>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Editor.h"
#include "korvel/Prompts.h"
#include "korvel/Tasks.h"
#include "korvel/View.h"

namespace korvel {
namespace {
// Bit patterns along the line: 0xF0F0 is four pixels on and four off, 0xCCCC two on and two off.
constexpr uint16_t kDashed = 0xF0F0;
constexpr uint16_t kDotted = 0xCCCC;

// Makes a pixel number that fits the drawing calls even for points far outside the view. Values
// are limited to 30000 either way, and infinity or NaN becomes -30000, because lround has no
// defined result for them.
int Px(double v) {
  if (!std::isfinite(v)) return -30000;
  if (v > 30000) return 30000;
  if (v < -30000) return -30000;
  return static_cast<int>(std::lround(v));
}

struct Pen {
  int colour = 15;
  uint16_t style = platform::kSolid;
};

// How a feature colour is drawn.
Pen PenFor(const Editor& ed, int colour) {
  Pen pen{colour, platform::kSolid};
  // Colour 8 is dashed, and white if the setting asks for it. Colours 0 and 15 are both drawn as
  // dotted white, so a feature with colour 0 is still visible.
  if (colour == 8) {
    pen.style = kDashed;
    if (ed.state.white_railways) pen.colour = 15;
  } else if (colour == 0 || colour == 15) {
    pen = Pen{15, kDotted};
  }
  // The borders view dims the bright colours by 8, so 12 becomes 4 and the white 15 becomes 7. The
  // mask then keeps the number within 0 to 15.
  if (ed.state.display_mode == DisplayMode::kBorders && pen.colour > 8) pen.colour -= 8;
  pen.colour &= 15;
  return pen;
}

void CircleAt(Editor& ed, double x, double y, double r, int colour) {
  platform::Screen& s = ed.platform.screen;
  s.Circle(x, y, r, colour, s.DefaultAspect());
}

// The features from entry `start`; `start` counts as the first point of a feature drawn in
// `colour` when `forced` is set.
void DrawEntries(Editor& ed, int start, int colour, bool forced) {
  platform::Screen& s = ed.platform.screen;
  const EditorMap& m = ed.map;
  int feature_colour = colour;
  Pen pen = PenFor(ed, colour);
  bool first = true;
  // The nearest separator at or before `start` holds the colour in its Y. If `start` follows
  // directly on a separator it is a first point and gets no line.
  if (!forced && start > 1) {
    // Find the colour of the feature that holds `start`.
    for (int i = start; i >= 1; --i) {
      if (m.IsSeparator(i)) {
        feature_colour = m.Y(i);
        pen = PenFor(ed, feature_colour);
        break;
      }
    }
    first = m.IsSeparator(start - 1);
  }
  ScreenPos prev;
  // With separators at 1 and 5, entry 2 is set as a single pixel, lines run from 2 to 3 and from 3
  // to 4, and the end circle goes round 4. No line crosses a separator because `first` is set
  // again there.
  for (int i = start; i < m.entry_count; ++i) {
    if (m.IsSeparator(i) && !(forced && i == start)) {
      feature_colour = m.Y(i);
      pen = PenFor(ed, feature_colour);
      first = true;
      continue;
    }
    const ScreenPos p = MapToScreen(ed, m.X(i), m.Y(i));
    if (first) {
      s.PSet(Px(p.x), Px(p.y), pen.colour);
      if (ed.state.end_points) CircleAt(ed, p.x, p.y, 2, 9);
      first = false;
    } else {
      s.Line(Px(prev.x), Px(prev.y), Px(p.x), Px(p.y), pen.colour, pen.style);
      if (ed.state.points) CircleAt(ed, p.x, p.y, 1, 15);
    }
    if (ed.state.end_points && (i + 1 >= m.entry_count || m.IsSeparator(i + 1)))
      CircleAt(ed, p.x, p.y, 3, 10);
    // Drawing also finds out the current point's colour: the separator's colour is known here
    // without another search.
    if (i == ed.state.current_point) ed.state.current_colour = feature_colour;
    prev = p;
  }
}

void DrawLockFrame(Editor& ed, int colour) {
  platform::Screen& s = ed.platform.screen;
  s.Box(0, 0, 639, 349, colour);
  s.Box(3, 2, 636, 347, colour);
}

// Steps 8 and 9 of a redraw: cursor, status, track, purple box, borders or labels.
void FinishDrawing(Editor& ed) {
  // RedrawMap sets the map view before it gets here, so the borders branch serves RedrawFrom.
  // DrawLabels comes last, which puts the labels and the lock frame on top of the rest.
  ShowCursor(ed);
  ShowStatusFields(ed);
  PlotGpsTrack(ed);
  DrawPurpleBox(ed);
  if (ed.state.display_mode == DisplayMode::kBorders) {
    DrawBorderBoxes(ed);
  } else {
    ShowMapViewLine(ed);
    ShowCountFields(ed);
  }
  DrawLabels(ed);
}
}  // namespace

// The order matters: the screen is cleared before the drawn flags are reset, and the range is
// clamped and the scales computed before any map position is turned into pixels.
void RedrawMap(Editor& ed) {
  platform::Screen& s = ed.platform.screen;
  s.SetPages(1, 1);
  s.Cls();
  ed.cursor.drawn = false;
  ed.cursor.point_drawn = false;
  // A full redraw ends the borders view: the boxes and the dimmed colours last until then.
  ed.state.display_mode = DisplayMode::kMap;
  ed.state.map_drawn = true;
  ed.state.display_range = ClampDisplayRange(ed.state.display_range, ed.map.ppd());
  ComputeScales(ed);
  PutAt(ed, 1, 1, "Redrawing Map");
  // The area the packed variants can hold.
  const ScreenPos o = MapToScreen(ed, 0, 0);
  const ScreenPos far = MapToScreen(ed, 3600, 1800);
  s.Box(Px(o.x), Px(o.y), Px(far.x), Px(far.y), 14);
  const ScreenPos c = DegreesToScreen(ed, ed.map.centre_lat(), ed.map.centre_lon());
  s.Line(Px(c.x - 27), Px(c.y), Px(c.x + 27), Px(c.y), 15);
  s.Line(Px(c.x), Px(c.y - 20), Px(c.x), Px(c.y + 20), 15);
  CircleAt(ed, c.x, c.y, 10, 15);
  CircleAt(ed, o.x, o.y, 12, 14);
  // With auto_centre on, this may run a complete nested redraw round the current point. The steps
  // after it then work with the centre and scales that one left.
  ShowPointInfo(ed);
  ed.platform.mouse.SetPosition(320, 175);
  // The stored position must match the pointer, which now stands in the middle of the screen;
  // otherwise PollMouse would see a move and take the cursor there.
  ed.mouse.x = 320;
  ed.mouse.y = 175;
  DrawEntries(ed, 1, 0, false);
  FinishDrawing(ed);
  if (ed.state.edit_lock) {
    DrawLockFrame(ed, 15);
    ShowBar(ed, kRowKey,
            "*** EDIT IS LOCKED ON ***|    COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE", 14);
  }
}

// Draws over the present picture without clearing it, so entries before `start` stay as they are.
// The caller gives the colour, and no separator is searched for.
void RedrawFrom(Editor& ed, int start, int colour) {
  if (start < 1) start = 1;
  ComputeScales(ed);
  DrawEntries(ed, start, colour, true);
  FinishDrawing(ed);
}

void DrawLabels(Editor& ed) {
  platform::Screen& s = ed.platform.screen;
  if (ed.state.labels_on) {
    const bool all = ed.state.last_key == "S";
    for (int k = 1; k <= ed.map.label_count; ++k) {
      const mapfile::MapLabel& l = ed.map.Label(k).label;
      // A label shows while its range is at least the display range: one with range 20 is seen at
      // 20 and hidden at 40.
      if (!all && !(l.range >= ed.state.display_range)) continue;
      const ScreenPos p = DegreesToScreen(ed, l.lat, l.lon);
      CircleAt(ed, p.x, p.y, 1, 14);
      const double len = static_cast<double>(l.name.size());
      // The name stands to the left of its dot, so the room needed grows with its length. With 5
      // letters, a dot at x = 200 and y = 100 gives column 25 - 5 = 20 and row 13, and the text
      // ends just before the dot.
      if (p.y > 8 && p.y < 344 && p.x < 632 && p.x > 8 * (len + 1)) {
        const int row = static_cast<int>(std::lround(p.y / 8));
        const int col = static_cast<int>(std::lround(p.x / 8 - len));
        if (row >= 1 && row <= 43 && col >= 1) s.PutText(row, col, l.name, 15, 0);
      }
    }
  }
  // The map range box, as the map list should give it.
  const ScreenPos c = DegreesToScreen(ed, ed.map.centre_lat(), ed.map.centre_lon());
  // The range counts in sixtieths of a degree, so 60 at 100 pixels a degree gives 100 pixels up
  // and down from the centre and 180 to each side.
  const double h = ed.map.map_range() * ed.view.pixels_per_deg / 60;
  const double w = 1.8 * h;
  s.Box(Px(c.x - w), Px(c.y - h), Px(c.x + w), Px(c.y + h), 15);
  if (ed.state.edit_lock) {
    DrawLockFrame(ed, 15);
    ShowBar(ed, kRowKey,
            "*** EDIT IS LOCKED ON ***|    COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE", 14);
  }
  s.Box(0, 0, 138, 24, 12);
  s.Box(0, 0, 76, 24, 12);
  PutAt(ed, kRowCursor, 1, "Cursor coordnts:");
}

// Brings current_point back to a valid entry before showing it, so commands may change the number
// first and call this afterwards. The correction happens in all views, the drawing just in the map
// view.
void ShowPointInfo(Editor& ed) {
  EditorState& st = ed.state;
  const EditorMap& m = ed.map;
  if (st.current_point < 2) {
    st.current_point = 2;
    st.current_feature = 1;
    EditorBeep(ed, 1);
    st.current_colour = 0;
  }
  if (st.current_point > m.entry_count - 1) {
    // The last point is entry_count - 1. On a map without points the result is still 2, which is
    // why the separator test below checks the count again.
    st.current_point = std::max(2, m.entry_count - 1);
    EditorBeep(ed, 1);
    st.current_colour = 0;
  }
  if (st.current_point < m.entry_count && m.IsSeparator(st.current_point)) {
    const int step = st.last_key == "-" ? -1 : 1;
    st.current_point += step;
    st.current_feature += step;
    if (st.current_feature < 0) st.current_feature = 0;
    st.current_colour = 0;
  }
  if (st.display_mode != DisplayMode::kMap) return;
  const std::string name =
      st.current_feature >= 0 && st.current_feature <= kMaxNames ? m.Name(st.current_feature) : "";
  PutAt(ed, kRowError, 1, common::PadTo("Fture#" + common::PrintedNum(st.current_feature), 11));
  PutAt(ed, kRowError, 12, common::PadTo(name, 12));
  platform::Screen& s = ed.platform.screen;
  if (ed.cursor.point_drawn) CircleAt(ed, ed.cursor.point_x, ed.cursor.point_y, 10, 0);
  ScreenPos p = MapToScreen(ed, m.X(st.current_point), m.Y(st.current_point));
  // A point within 40 pixels of the sides or top, or below row 300, moves the view. The recentring
  // flag stops the ShowPointInfo call inside that redraw from starting another one without end.
  if (st.auto_centre && !ed.cursor.recentring && (p.x < 40 || p.x > 600 || p.y < 40 || p.y > 300)) {
    CursorToPoint(ed, m.X(st.current_point), m.Y(st.current_point));
    st.centre_lat = st.cursor_lat;
    st.centre_lon = st.cursor_lon;
    ed.cursor.recentring = true;
    RedrawMap(ed);
    ed.cursor.recentring = false;
    // The nested redraw has already drawn the ring and the values for this point.
    return;
  }
  // Remembered so that the next call can paint this ring over in colour 0.
  ed.cursor.point_x = Px(p.x);
  ed.cursor.point_y = Px(p.y);
  ed.cursor.point_drawn = true;
  CircleAt(ed, p.x, p.y, 10, st.digitizer_cursor_mode ? 12 : 15);
  (void)s;
  const int i = st.current_point;
  ClearRow(ed, kRowInput);
  PutAt(ed, kRowInput, 1, "MapPt#" + common::PrintedNum(i));
  // For a number above 999 the caption loses a letter and starts one column later. Either way it
  // ends at column 16, just before the X value.
  if (i > 999) {
    PutAt(ed, kRowInput, 13, "val:");
  } else {
    PutAt(ed, kRowInput, 12, "vals:");
  }
  PutAt(ed, kRowInput, 17, common::NumText(m.X(i)));
  PutAt(ed, kRowInput, 23, common::NumText(m.Y(i)));
}

void ShowCursor(Editor& ed) {
  EditorState& st = ed.state;
  if (st.digitizer_cursor_mode) {
    st.digitizer_cursor_mode = false;
    if (ed.cursor.point_drawn && st.display_mode == DisplayMode::kMap)
      CircleAt(ed, ed.cursor.point_x, ed.cursor.point_y, 10, 15);
  }
  // The cursor is drawn with XOR, so the old picture has to be removed before the position
  // changes.
  EraseCursor(ed);
  const ScreenPos p = CursorScreen(ed);
  const int x = Px(p.x), y = Px(p.y);
  // Near the edge the image would not fit, so it is left out and `drawn` is not set; the
  // coordinates below are shown all the same.
  if (x > 4 && x < 635 && y > 3 && y < 343) {
    ed.platform.screen.PutXor(x - 4, y - 3, ed.cursor_image);
    ed.cursor.x = x;
    ed.cursor.y = y;
    ed.cursor.drawn = true;
  }
  ShowCursorRows(ed);
  // Turns the screen position back into map units and rounds to the nearest: with xc = 1000 and
  // h_scale = 2, a cursor at x = 420 gives 1050.
  const double cx = std::floor(0.5 + ed.view.xc + (p.x - 320) / ed.view.h_scale);
  const double cy = std::floor(0.5 + ed.view.yc + (p.y - 175) / ed.view.v_scale);
  PutAt(ed, kRowCursor, 17, common::PadTo(common::NumText(cx), 6));
  PutAt(ed, kRowCursor, 23, common::PadTo(common::NumText(cy), 8));
}

void DrawPurpleBox(Editor& ed) {
  if (!(ed.state.box_ppd > 1)) return;
  // Half the height in pixels: a box_ppd of 100 gives 30000 / 6000 = 5 degrees, or 100 pixels at
  // 20 pixels a degree. The half width shrinks with the cosine of the centre latitude, 205 at the
  // equator and 102.5 at 60 degrees.
  const double h = 30000 / (ed.state.box_ppd * 60) * ed.view.pixels_per_deg;
  const double w = h * 820 * std::cos(ed.state.centre_lat / common::kMapDegPerRad) / 400;
  const ScreenPos c = CursorScreen(ed);
  ed.platform.screen.Box(Px(c.x - w), Px(c.y - h), Px(c.x + w), Px(c.y + h), 13);
  ShowBar(ed, kRowInput, "Purple box shows the largest VEXA map that can be made with that scale.",
          10);
}

// The cursor goes to the centre, the reverse of ToCursor, so a cursor position still needed must
// be used before this call.
void CentreAndRedraw(Editor& ed) {
  ed.state.cursor_lat = ed.state.centre_lat;
  ed.state.cursor_lon = ed.state.centre_lon;
  RedrawMap(ed);
}

}  // namespace korvel

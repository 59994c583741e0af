// The mouse handler of the map and of the list screens.
#include "vexa/maps/MapMouse.h"

#include <cmath>

#include "common/ScreenText.h"
#include "platform/Keys.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/Hooking.h"

namespace vexa {

namespace {
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int64_t kKeyDropUs = 200'000;
constexpr int kFirstListRow = 6;  // the first entry row of a list

std::string HomeKey() {
  return platform::ExtKey(platform::scan::kHome);
}

// The bar's text row follows the screen's row count, while the frame is set in pixels and scaled
// by vf, so both must move together if the bar moves.
void ShowZoomBar(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const double vf = st.core.vf;
  screen.PutText(st.core.rows / 2 + 1, 26, kZoomBar, st.settings.text_fg);
  screen.Box(186, static_cast<int>(std::lround(168 * vf)), 440,
             static_cast<int>(std::lround(182 * vf)), 14);
}

// Right keys alternate between HOME and the bar: either other mode leads to kPick, and kPick leads
// to kZoomBar.
std::string RightKey(Station& st) {
  MapViewState& v = st.view;
  switch (v.mouse_mode) {
    case MouseMode::kMap:
    case MouseMode::kZoomBar:
      v.mouse_mode = MouseMode::kPick;
      v.mouse_row = v.mouse_y / st.core.row_height + 1;
      return HomeKey();
    case MouseMode::kPick:
      // The cursor follows the pointer onto the bar, so its place is kept here for LeftKey to put
      // back.
      v.zoom_cursor_lat = v.cursor_lat;
      v.zoom_cursor_lon = v.cursor_lon;
      ShowZoomBar(st);
      v.mouse_mode = MouseMode::kZoomBar;
      return "";
  }
  return "";
}

std::string LeftKey(Station& st, const platform::MouseState& m) {
  MapViewState& v = st.view;
  const MouseMode mode = v.mouse_mode;
  v.mouse_mode = MouseMode::kMap;
  if (mode == MouseMode::kZoomBar) {
    // The labels follow the range as with the zoom keys: a threshold left at the old range
    // would crowd a closer view with the labels of a wider one.
    const double factor = ZoomBarFactor(m.x);
    st.settings.map_range = static_cast<float>(st.settings.map_range * factor);
    st.maps.label_threshold = static_cast<float>(st.maps.label_threshold * factor);
    v.cursor_lat = v.zoom_cursor_lat;
    v.cursor_lon = v.zoom_cursor_lon;
    return HomeKey();
  }
  if (mode == MouseMode::kPick && m.x < 104 && m.y < 42 * st.core.vf) return "P";
  return std::string(1, platform::kEnter);
}

// The row cursor goes to the entry row under the pointer; the title and the foot are no rows.
void PointAtRow(Station& st, int y) {
  const int row = y / st.core.row_height + 1;
  if (row < kFirstListRow || row > st.core.rows - 3) return;
  st.lists.cursor_row = row;
  st.platform.screen.Locate(row, 1);
}
}  // namespace

double ZoomBarFactor(int x) {
  // Floor, not truncation, keeps the steps even below 312: x = 300 gives floor(-0.5) = -1 and
  // factor 0.5, x = 320 gives 1, x = 340 gives 2.
  return std::exp2(std::floor((x - 312) / 24.0));
}

std::string MapMouse(Station& st, const platform::MouseState& m) {
  MapViewState& v = st.view;
  const bool on_map = OnMap(st);
  const bool on_list = OnListScreen(st);
  if (m.x != v.mouse_x || m.y != v.mouse_y) {
    v.mouse_x = m.x;
    v.mouse_y = m.y;
    if (on_map) {
      double lat = 0, lon = 0;
      Unproject(v.scale, m.x, m.y, lat, lon);
      MoveCursorTo(st, lat, lon);
      v.mouse_moving = true;
    } else if (on_list) {
      PointAtRow(st, m.y);
    }
  } else if (v.mouse_moving) {
    // The pointer stopped: the cursor came to rest where it is.
    v.mouse_moving = false;
    if (on_map) CursorRested(st);
  }
  const int pressed = m.buttons & ~v.mouse_buttons;
  v.mouse_buttons = m.buttons;
  const int keys = on_list ? pressed & kLeft : pressed & (kLeft | kRight);
  if (!(on_map || on_list) || keys == 0) return "";
  const int64_t now_us = st.platform.clock.Micros();
  if (v.mouse_key_given && now_us - v.mouse_key_us < kKeyDropUs) return "";
  v.mouse_key_given = true;
  v.mouse_key_us = now_us;
  // On a list the left key is Enter on the row pointed at.
  if (on_list) return std::string(1, platform::kEnter);
  return (keys & kRight) ? RightKey(st) : LeftKey(st, m);
}

}  // namespace vexa

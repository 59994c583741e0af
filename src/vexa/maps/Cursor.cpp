// The map cursor.
#include "vexa/maps/Cursor.h"

#include <cmath>

#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/Overlays.h"

namespace vexa {

namespace {
constexpr int kCursorColor = 14;
constexpr int kCursorRadius = 4;
constexpr int kImageWidth = 9;
constexpr int kImageHeight = 7;

bool OnMapScreen(const Station& st) {
  return OnMap(st) && st.platform.screen.graphics() && !st.view.text_only;
}

// A coordinate further out than this is put off the screen.
int CursorCoord(double v) {
  if (std::fabs(v) > 10000) return -50;
  return static_cast<int>(std::lround(v));
}
}  // namespace

void MakeCursorImage(Station& st) {
  const platform::Screen& screen = st.platform.screen;
  // The circle is drawn on a scratch screen of the same mode, so the display is not touched.
  platform::Screen scratch;
  if (!scratch.SetMode(screen.mode()) || !scratch.graphics()) scratch.SetMode(9);
  scratch.Circle(kCursorRadius, 3, kCursorRadius, kCursorColor, scratch.DefaultAspect());
  st.view.cursor_image = scratch.GetImage(0, 0, kImageWidth - 1, kImageHeight - 1);
  st.view.cursor_image_mode = screen.mode();
}

void EraseCursor(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (!st.view.cursor_drawn) return;
  if (screen.active_page() == st.view.cursor_page)
    screen.PutXor(st.view.cursor_x, st.view.cursor_y, st.view.cursor_image);
  st.view.cursor_drawn = false;
}

void RedrawCursor(Station& st) {
  if (!OnMapScreen(st)) return;
  platform::Screen& screen = st.platform.screen;
  if (st.view.cursor_image_mode != screen.mode()) {
    // A change of mode cleared the screen: the old image is gone with it.
    st.view.cursor_drawn = false;
    MakeCursorImage(st);
  }
  EraseCursor(st);
  ScreenPoint p = Project(st, st.view.cursor_lat, st.view.cursor_lon);
  if (st.view.perspective) PerspectivePoint(st, p.x, p.y);
  const int x = CursorCoord(p.x), y = CursorCoord(p.y);
  if (4 < x && x < 635 && 3 < y && y < 343 * st.core.vf) {
    st.view.cursor_x = x - 4;
    st.view.cursor_y = y - 3;
    st.view.cursor_page = screen.active_page();
    screen.PutXor(st.view.cursor_x, st.view.cursor_y, st.view.cursor_image);
    st.view.cursor_drawn = true;
  }
  PrintCursorPosition(st);
}

void MoveCursorTo(Station& st, double lat, double lon) {
  st.view.cursor_lat = lat;
  st.view.cursor_lon = lon;
  RedrawCursor(st);
}

void PrintCursorPosition(Station& st) {
  if (!OnMapScreen(st)) return;
  const PositionText text = WritePosition(st.view.cursor_lat, st.view.cursor_lon);
  platform::Screen& screen = st.platform.screen;
  screen.PutText(2, 3, text.Mid(1, 8), st.settings.text_fg);
  screen.PutText(3, 2, text.Mid(10, 9), st.settings.text_fg);
}

}  // namespace vexa

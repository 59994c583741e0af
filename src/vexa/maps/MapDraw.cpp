// The order of drawing a map screen, and the map lines.
#include "vexa/maps/MapDraw.h"

#include <algorithm>
#include <cmath>

#include "vexa/core/Projection.h"
#include "vexa/core/StatusLines.h"
#include "vexa/maps/Borders.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/DfPlots.h"
#include "vexa/maps/Hooking.h"
#include "vexa/maps/Labels.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/StatusAreas.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/symbols/SymbolScreens.h"

namespace vexa {

namespace {
// Rounds half away from zero, like lround, without the library call in the inner loop.
int Pixel(double v) {
  v = v > -1e6 ? std::min(v, 1e6) : -1e6;  // NaN too
  return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
}
}  // namespace

FeatureStyle StyleOfFeature(const MapViewState& view, int code) {
  const FeatureSwitches& f = view.features;
  FeatureStyle style;
  style.color = code;
  switch (code) {
    case 4:
    case 7:
    case 12:
      style.visible = f.roads;
      break;
    case 3:
      style.visible = f.water;
      break;
    case 6:
      style.visible = f.borders;
      break;
    default:
      break;
  }
  if (code >= 9 && code <= 15 && (f.dim || view.borders_display)) style.color = code - 8;
  if (code == 8) {
    style.pattern = platform::kDashFF;
    if (f.railways) style.color = 7;
  }
  return style;
}

int DrawnSlot(const Station& st) {
  const int slot = st.maps.locked_slot >= 0 ? st.maps.locked_slot : st.maps.slot_in_use;
  return std::clamp(slot, 0, kMapSlots - 1);
}

bool LinesDrawnAtRange(double range, double ppd) {
  return ppd > 0 && range >= 500 / ppd;
}

void DrawMapLines(Station& st) {
  platform::Screen& screen = st.platform.screen;
  MapSlot& slot = st.maps.slots[DrawnSlot(st)];
  ShowArea(st, MapArea::kMapName, slot.name, 15);
  const bool draw = st.view.features.lines && LinesDrawnAtRange(st.view.scale.range, slot.ppd) &&
                    st.view.request != DrawRequest::kKeepScreen;
  if (draw) {
    const MapTransform t = MakeMapTransform(st.view.scale, slot.origin_lat, slot.origin_lon,
                                            slot.ppd, st.settings.offset_ns, st.settings.offset_ew);
    const bool tilted = st.view.perspective;
    FeatureStyle style;
    bool first_point = true;
    int last_x = 0, last_y = 0;
    const int count = std::min(slot.point_count, static_cast<int>(slot.points.size()) - 1);
    for (int i = 1; i <= count; ++i) {
      const mapfile::MapPoint& p = slot.points[i];
      if (p.is_separator()) {
        if (st.platform.keyboard.KeyWaiting()) {
          st.view.interrupted = true;
          break;
        }
        style = StyleOfFeature(st.view, p.y);
        first_point = true;
        continue;
      }
      double px = p.x * t.sx + t.x0, py = p.y * t.sy + t.y0;
      if (tilted) PerspectivePoint(st, px, py);
      const int x = Pixel(px), y = Pixel(py);
      if (first_point) {
        // The first point is set even for a hidden feature, as it always was.
        screen.PSet(x, y, style.color);
        first_point = false;
      } else if (style.visible) {
        screen.Line(last_x, last_y, x, y, style.color, style.pattern);
      }
      last_x = x;
      last_y = y;
    }
  }
  ++slot.use_count;
  DrawMapStatusLine(st);
  if (st.maps.locked_slot >= 0) screen.Box(1, 1, 639, screen.RowTop(st.core.rows), 15);
}

void DrawBordersAndLabels(Station& st) {
  if (st.view.perspective) return;
  if (st.view.overlaps_filled) BorderPass(st, true);
  BorderPass(st, false);
  if (st.view.borders_display) {
    ShowBorderMessage(st);
    return;
  }
  DrawLabels(st, DrawnSlot(st));
  ShowMenuLine(st);
}

void DrawMapScreen(Station& st) {
  platform::Screen& screen = st.platform.screen;
  ComputeViewScale(st);
  st.view.interrupted = false;

  // 1. The lines, after what the one-time request asks for.
  if (st.view.request == DrawRequest::kNone) {
    if (st.core.second_page && screen.page_count() > 1) screen.SetPages(1, 1);
    screen.Cls();
    st.view.cursor_drawn = false;
  }
  DrawMapLines(st);
  st.view.request = DrawRequest::kNone;

  // 2. Borders, labels and the menu line.
  DrawBordersAndLabels(st);

  // 3. The DF plot, when it is active.
  DrawDfPlot(st);

  // 4. The stations, unless a key came while the lines were drawn.
  if (!st.view.interrupted) DrawAllStations(st);

  // 5. The selected station's mark.
  if (st.tables.hooked >= 0) ShowHookedStation(st, st.tables.hooked, true);

  // 6. The own position is still unknown.
  if (st.core.no_own_position) ShowHomePositionPrompt(st);

  // 7. A station selection is active.
  if (st.symbols.show_all == kOff) ShowSymbolFilterNotice(st);

  // 8. The scale box; in the perspective view also the altitude panel.
  DrawScaleBox(st);
  if (st.view.perspective) DrawAltitudePanel(st);

  // 9. The cursor at the centre, and the mouse pointer there too.
  st.view.cursor_lat = st.view.scale.centre_lat;
  st.view.cursor_lon = st.view.scale.centre_lon;
  RedrawCursor(st);
  if (st.core.mouse_present) st.platform.mouse.SetPosition(kCentreX, st.core.cy);
  st.view.mouse_x = kCentreX;
  st.view.mouse_y = st.core.cy;
  st.view.map_on_second_page = screen.active_page() == 1;
}

}  // namespace vexa

// Moving the view and the map keys.
#include "vexa/maps/ViewMove.h"

#include <algorithm>
#include <cmath>

#include "platform/Keys.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/maps/MapsMenu.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/StatusAreas.h"

namespace vexa {

namespace {
// Turns map keys into changes of the view state and then redraws as little as the change allows.
// MapKey is the entry point: it picks a handler, which updates the map centre, range, label
// threshold or cursor held in the Station. Cursor steps redraw just the cursor, threshold keys may
// redraw only borders and labels, and zooming or centring goes through RedrawView. The state has
// to be set before the redraw, because the drawing works from it. FitAllStations only sets the
// view and leaves the drawing to its caller.
constexpr int kArrowSteps = 5;

}  // namespace

double ZoomFactor(int scan) {
  switch (scan) {
    case platform::scan::kPgUp:
      return 2;
    case platform::scan::kPgDn:
      return 0.5;
    case platform::scan::kCtrlPgUp:
      return 8;
    case platform::scan::kCtrlPgDn:
      return 0.125;
    case platform::scan::kHome:
      // Home's factor of 1 keeps the range but still centres the map on the cursor, so it must
      // differ from the 0 that means no zoom key.
      return 1;
    default:
      return 0;
  }
}

void RedrawView(Station& st) {
  SelectAndShowMap(st);
}

void StepCursor(Station& st, int north_steps, int east_steps) {
  const double step = CursorStepDegrees(st.view.scale);
  st.view.cursor_lat += north_steps * step;
  st.view.cursor_lon -= east_steps * step;  // longitudes grow to the west
  // The map centre stays where it is; the cursor's place becomes the centre only when ZoomView
  // runs.
  RedrawCursor(st);
}

void ZoomView(Station& st, double factor) {
  st.settings.map_range = static_cast<float>(st.settings.map_range * factor);
  // Scaling both by the same factor keeps their ratio: range 64 with threshold 32 becomes 128 with
  // 64 on PgUp.
  st.maps.label_threshold = static_cast<float>(st.maps.label_threshold * factor);
  st.settings.map_lat = static_cast<float>(st.view.cursor_lat);
  st.settings.map_lon = static_cast<float>(st.view.cursor_lon);
  RedrawView(st);
}

void SmallerMaps(Station& st) {
  st.maps.label_threshold /= 2;
  // Away from the map the halved threshold is kept and only the drawing is skipped.
  if (!OnMap(st)) return;
  if (st.view.perspective) {
    // The perspective view: the scale box with the altitude panel, and the cursor.
    DrawScaleBox(st);
    // The panel's marks are computed from the threshold, so they change with it: the top mark goes
    // from 64000 to 32000 feet when 64 is halved to 32.
    DrawAltitudePanel(st);
    RedrawCursor(st);
    return;
  }
  DrawBordersAndLabels(st);
}

void LargerMaps(Station& st) {
  st.maps.label_threshold *= 2;
  if (st.view.borders_display) {
    // With borders on but another screen showing, the new threshold waits for the next map
    // drawing.
    if (OnMap(st)) DrawBordersAndLabels(st);
    return;
  }
  RedrawView(st);
}

bool FitAllStations(Station& st) {
  // Slot 0 counts as a record too, so a count of 2 means three records and is the least accepted.
  if (st.tables.count + 1 < 3) return false;
  bool any = false;
  double lat_min = 0, lat_max = 0, lon_min = 0, lon_max = 0;
  for (int i = 0; i <= st.tables.count && i < kStationSlots; ++i) {
    const PositionReading p = ReadPosition(st.tables.lines[i]);
    // A zero in either coordinate is taken as no position; an empty record would otherwise stretch
    // the area to 0, 0.
    if (p.lat == 0 || p.lon == 0) continue;
    // The first position found seeds all four limits, so their starting zeros never enter the
    // result.
    if (!any) {
      lat_min = lat_max = p.lat;
      lon_min = lon_max = p.lon;
      any = true;
    }
    lat_min = std::min(lat_min, p.lat);
    lat_max = std::max(lat_max, p.lat);
    lon_min = std::min(lon_min, p.lon);
    lon_max = std::max(lon_max, p.lon);
  }
  if (!any) return false;
  const double f = (lat_max - lat_min) / 2, g = (lon_max - lon_min) / 2;
  // f and g are half spans in degrees, and the dominant one sets the range: f = 1, g = 1 gives 61,
  // while f = 1, g = 3 gives 109.
  const double v = 1.3 * f >= g ? 1 + 60 * f : 1 + 36 * g;
  st.settings.map_lat = static_cast<float>((lat_max + lat_min) / 2);
  st.settings.map_lon = static_cast<float>((lon_max + lon_min) / 2);
  // Takes the next power of two strictly above v: 61 gives 64, 109 gives 128 and exactly 64 gives
  // 128. As v is at least 1, the range is at least 2.
  st.settings.map_range = static_cast<float>(std::exp2(std::floor(std::log2(v)) + 1));
  return true;
}

double RangeForSymbol(char symbol, double range) {
  switch (symbol) {
    case 'd':
      // A range already inside the limits is kept; 100 would become 512 here but 64 under the
      // default case.
      return std::clamp(range, 512.0, 1024.0);
    case 'q':
      return std::clamp(range, 128.0, 512.0);
    default:
      return std::clamp(range, 8.0, 64.0);
  }
}

void CentreOnStation(Station& st, int index) {
  // Rejects the -1 of a failed search as well as indexes past the table; slot 0 is accepted.
  if (index < 0 || index >= kStationSlots) return;
  const PositionReading p = ReadPosition(st.tables.lines[index]);
  st.settings.map_lat = static_cast<float>(p.lat);
  st.settings.map_lon = static_cast<float>(p.lon);
  st.settings.map_range = static_cast<float>(RangeForSymbol(p.symbol, st.settings.map_range));
  // The cursor moves along with the centre, so a following zoom stays on the station.
  st.view.cursor_lat = p.lat;
  st.view.cursor_lon = p.lon;
  RedrawView(st);
}

void CursorToCentre(Station& st) {
  MoveCursorTo(st, st.settings.map_lat, st.settings.map_lon);
}

bool ShowMapAgain(Station& st) {
  platform::Screen& screen = st.platform.screen;
  // Page 1 still holds the map only while the other screens were shown on page 0.
  if (!st.view.map_on_second_page || !st.core.second_page || screen.page_count() < 2 ||
      screen.visible_page() == 1)
    return false;
  screen.SetPages(1, 1);
  // No drawing runs on this path, so the record of the screen being shown is set here.
  st.core.current_screen = ScreenShown::kMap;
  return true;
}

void BackToPlainMap(Station& st) {
  st.view.borders_display = false;
  st.view.overlaps_filled = false;
  // Undoes earlier "]" and "[" presses. The resets come before the choice below, so they hold
  // whether page 1 is shown or the map is redrawn.
  st.maps.label_threshold = st.settings.map_range;
  // Also switched off here by their owners: the station filter (show all stations again), the
  // overlay and plot modes of the MAPS menu, the DF plot; and a blanked screen is restored.
  if (ShowMapAgain(st)) return;
  RedrawView(st);
}

bool MapKey(Station& st, const std::string& key) {
  if (platform::IsExtKey(key)) {
    const int scan = platform::ScanCode(key);
    if (const double factor = ZoomFactor(scan); factor != 0) {
      // Refused before anything changes, so paging a list leaves the map view alone.
      if (OnListScreen(st)) return false;  // the lists page with these keys
      ZoomView(st, factor);
      return true;
    }
    switch (scan) {
      case platform::scan::kUp:
        StepCursor(st, kArrowSteps, 0);
        return true;
      case platform::scan::kDown:
        StepCursor(st, -kArrowSteps, 0);
        return true;
      case platform::scan::kRight:
        StepCursor(st, 0, kArrowSteps);
        return true;
      case platform::scan::kLeft:
        StepCursor(st, 0, -kArrowSteps);
        return true;
      case platform::scan::kF9:
        // The key counts as taken even when no view could be fitted; with doz set the new view is
        // stored but not drawn.
        if (FitAllStations(st) && !st.core.doz) RedrawView(st);
        return true;
      default:
        return false;
    }
  }
  // Also turns away an empty key, which makes key[0] valid below.
  if (key.size() != 1) return false;
  switch (key[0]) {
    case ']':
      SmallerMaps(st);
      return true;
    case '[':
      LargerMaps(st);
      return true;
    case '8':
      StepCursor(st, 1, 0);
      return true;
    case '2':
      StepCursor(st, -1, 0);
      return true;
    case '4':
      StepCursor(st, 0, -1);
      return true;
    case '6':
      StepCursor(st, 0, 1);
      return true;
    case platform::kEsc:
      CursorToCentre(st);
      return true;
    case ' ':
      BackToPlainMap(st);
      return true;
    case 'M':
    case 'm':
      MapsMenu(st);
      return true;
    default:
      return false;
  }
}

}  // namespace vexa

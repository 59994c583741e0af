// Hooking stations on the map: the station nearest the cursor, the hooked-station display with
// its circle on the map, the stepping through the stations on the screen, and the centring on
// the selected station.
#include "vexa/maps/Hooking.h"

#include <algorithm>
#include <cmath>

#include "common/ScreenText.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/ViewMove.h"

namespace vexa {

namespace {
// In screen pixels. The same radius has to draw and erase the circle, or the old ring would stay
// on the map.
constexpr double kHookRadius = 20;
constexpr int kHookedColor = 14;
constexpr int kCursorColor = 10;
constexpr int kWeatherColor = 9;
constexpr std::string_view kOffScreenNote =
    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ";

// The count is the index of the last entry, not the number of entries, so index equal to count is
// still valid and entry 0 exists at count 0. With count -1 the table is empty and every index is
// refused.
bool ValidStation(const Station& st, int index) {
  return index >= 0 && index <= st.tables.count && index < kStationSlots;
}

const StationLine& LineOf(const Station& st, int index) {
  return st.tables.lines[static_cast<size_t>(index)];
}

// Whether station `index` lies on the map screen.
bool OnScreen(const Station& st, int index) {
  const PositionReading p = ReadPosition(LineOf(st, index));
  // A latitude and longitude that are both exactly 0 stand for "no position", so such a station
  // can't be reached by stepping.
  if (p.lat == 0 && p.lon == 0) return false;
  const ScreenPoint s = Project(st, p.lat, p.lon);
  return s.x >= 0 && s.x < 640 && s.y >= 0 && s.y < st.platform.screen.height();
}

// The counts of the newest `n` hours, two characters and a blank each (" ." for none).
std::string CountsText(const HourlyCounts& h, int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) {
    // Each hour takes three characters: 7 gives " 7 " and 0 gives " . ". Six hours make 18, which
    // with the eight of " Heard: " fill columns 54 to 79 of the display row.
    const int count = FramesInColumn(h, k);
    std::string cell = count == 0 ? " ." : std::to_string(count);
    if (cell.size() < 2) cell.insert(0, 1, ' ');
    text += cell.substr(0, 2) + " ";
  }
  return text;
}

int StatusOfCall(const Station& st, std::string_view call9) {
  for (int i = 0; i <= st.tables.status_count && i < kStatusSlots; ++i)
    if (st.tables.status[static_cast<size_t>(i)].Mid(1, 9) == call9) return i;
  return -1;
}
}  // namespace

int NearestStation(const Station& st, double lat, double lon) {
  int best = -1;
  double best_distance = 0;
  // Walking down with a strict comparison is what leaves a tie with the higher index. The clamp
  // keeps the walk inside the slot array.
  for (int i = std::min(st.tables.count, kStationSlots - 1); i >= 0; --i) {
    const PositionReading p = ReadPosition(LineOf(st, i));
    const double d = std::fabs(p.lat - lat) + std::fabs(p.lon - lon);
    if (best < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

// Only draws: it never changes which station is hooked, so callers set that themselves. Off the
// map just the text rows are written; on it the cursor and circle move as well.
void ShowHookedStation(Station& st, int index, bool hooked) {
  if (!ValidStation(st, index)) return;
  platform::Screen& screen = st.platform.screen;
  const StationLine& line = LineOf(st, index);
  const int last = st.core.rows, fg = st.settings.text_fg;
  const PositionReading p = ReadPosition(line);
  const bool no_position = p.lat == 0 && p.lon == 0;
  // A station without a position borrows the view centre, so the cursor, the circle and the
  // distance display still have a point to work with.
  const double lat = no_position ? st.view.scale.centre_lat : p.lat;
  const double lon = no_position ? st.view.scale.centre_lon : p.lon;
  if (OnMap(st)) {
    MoveCursorTo(st, lat, lon);
    // Erases the previous circle by redrawing it in colour 0 at its stored place. This must come
    // before the new coordinates overwrite the stored ones.
    if (st.lists.hook_circle_drawn)
      screen.Circle(st.lists.hook_circle_x, st.lists.hook_circle_y, kHookRadius, 0,
                    screen.DefaultAspect());
    int color = hooked ? kHookedColor : kCursorColor;
    if (line.At(37) == '_' || line.At(37) == 'W') color = kWeatherColor;
    const ScreenPoint s = Project(st, lat, lon);
    // The clamp comes before the conversion to int because a station far outside the view can
    // project to very large values; 1e5 is still well off the screen.
    st.lists.hook_circle_x = static_cast<int>(std::lround(std::clamp(s.x, -1e5, 1e5)));
    st.lists.hook_circle_y = static_cast<int>(std::lround(std::clamp(s.y, -1e5, 1e5)));
    screen.Circle(st.lists.hook_circle_x, st.lists.hook_circle_y, kHookRadius, color,
                  screen.DefaultAspect());
    st.lists.hook_circle_drawn = true;
  }
  // Eight characters of title, nine of call and 36 blanks cover columns 1 to 53. The blanks wipe
  // the last station's text, and the writes at columns 8 and 18 below go on top, so they must
  // follow this one.
  screen.PutText(last - 3, 1,
                 std::string(hooked ? " Hooked " : " Cursr@ ") + std::string(line.Mid(1, 9)) +
                     std::string(36, ' '),
                 fg);
  screen.PutText(last - 2, 1, " Pos:" + std::string(line.Mid(11, 75)), fg);
  const int status = StatusOfCall(st, line.Mid(1, 9));
  // Without a status line for the call the row is blanked, or the text of the station shown before
  // would remain.
  screen.PutText(
      last - 1, 1,
      status >= 0 ? " Bcn:" + std::string(st.tables.status[static_cast<size_t>(status)].Mid(18, 74))
                  : std::string(80, ' '),
      fg);
  if (index != 0) {
    const HeaderLine& header = st.tables.headers[static_cast<size_t>(index)];
    const size_t gt = header.view().find('>');
    // The text starts at the ">" itself: a header "AB>CD" shows ">CD" padded to 36 columns, which
    // end just before the hourly counts at column 54.
    screen.PutText(last - 3, 18,
                   gt == std::string_view::npos ? std::string(36, ' ')
                                                : common::PadTo(header.view().substr(gt, 36), 36),
                   fg);
    screen.PutText(last - 3, 8, std::string(1, header.At(1)), fg);
    screen.PutText(last - 3, 54,
                   " Heard: " + CountsText(st.tables.hourly[static_cast<size_t>(index)], 6), fg);
  }
  if (hooked) {
    common::ShowInFrame(screen, last, 1, 80, kHookedMenu, fg, kHookedColor);
  } else {
    screen.PutText(last, 1, std::string(80, ' '), fg);
    // Drawing the frame in colour 0 removes the one left around the menu by a hooked station.
    common::FrameText(screen, last, 1, 80, 0);
  }
  if (OnMap(st)) ShowDistanceBearing(st, lat, lon);
}

void HookNearest(Station& st) {
  const int nearest = NearestStation(st, st.view.cursor_lat, st.view.cursor_lon);
  if (nearest < 0) return;
  // Displaying a station on the map moves the cursor to it, so repeating the command there finds
  // the same station and releases it. The display is then redrawn in its cursor form, and the
  // current station stays selected.
  if (nearest == st.tables.hooked) {
    st.tables.hooked = -1;
    st.tables.alert = -1;
    ShowHookedStation(st, nearest, false);
    return;
  }
  st.tables.hooked = nearest;
  st.core.current_station = nearest;
  ShowHookedStation(st, nearest, true);
}

void CursorRested(Station& st) {
  if (!OnMap(st) || st.tables.hooked >= 0) return;
  // The cursor moves on a grid of one step in both directions: a station counts as under it
  // when it lies in the step around it, so that every station can be reached.
  const double half_step = CursorStepDegrees(st.view.scale) / 2;
  int found = -1;
  double best = 0;
  for (int i = std::min(st.tables.count, kStationSlots - 1); i >= 0; --i) {
    const PositionReading p = ReadPosition(LineOf(st, i));
    if (p.lat == 0 && p.lon == 0) continue;
    const double dlat = std::fabs(p.lat - st.view.cursor_lat);
    const double dlon = std::fabs(p.lon - st.view.cursor_lon);
    // The area is a square, edges included: with a step of 0.5 degrees, a station may be up to
    // 0.25 away in latitude and in longitude.
    if (dlat > half_step || dlon > half_step) continue;
    if (found < 0 || dlat + dlon < best) {
      found = i;
      best = dlat + dlon;
    }
  }
  if (found >= 0) ShowHookedStation(st, found, false);
}

void HookStep(Station& st, int step) {
  const int n = st.tables.count + 1;
  if (n <= 0) return;
  const int from = st.tables.hooked >= 0 ? st.tables.hooked : 0;
  for (int k = 1; k <= n; ++k) {
    // The double remainder keeps the index positive when stepping back: with n = 5, from = 0 and
    // step = -1, -1 % 5 is -1, and adding 5 gives 4. At k = n the walk is back at its start, so a
    // hooked station that is alone on the screen is hooked again.
    const int i = ((from + step * k) % n + n) % n;
    if (!OnScreen(st, i)) continue;
    st.tables.hooked = i;
    st.core.current_station = i;
    ShowHookedStation(st, i, true);
    return;
  }
  // Reached only when the walk found no station on the screen. The hook is left as it was.
  if (st.tables.hooked >= 0 && !OnScreen(st, st.tables.hooked))
    common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, 80, kOffScreenNote,
                        st.settings.text_fg, 14);
}

void CentreOnSelected(Station& st) {
  const int index = st.core.current_station;
  if (!ValidStation(st, index)) return;
  const PositionReading p = ReadPosition(LineOf(st, index));
  const bool keep_centre = st.core.last_key == "G" && OnMap(st);
  // Without a position the cursor and centre settings stay put, but the station is still hooked
  // and displayed below.
  if (!(p.lat == 0 && p.lon == 0)) {
    st.view.cursor_lat = p.lat;
    st.view.cursor_lon = p.lon;
    if (!keep_centre) {
      st.settings.map_lat = static_cast<float>(p.lat);
      st.settings.map_lon = static_cast<float>(p.lon);
    }
  }
  if (!keep_centre) {
    // Set before the display call at the end, which draws the cursor and circle only when the map
    // is the current screen.
    st.core.current_screen = ScreenShown::kMap;
    RedrawView(st);
  } else {
    RedrawCursor(st);
  }
  st.tables.hooked = index;
  ShowHookedStation(st, index, true);
}

}  // namespace vexa

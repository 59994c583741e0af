// The map-border passes over the map list.
#include "vexa/maps/Borders.h"
#include "common/Text.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Labels.h"
#include "vexa/maps/StatusAreas.h"

namespace vexa {

namespace {
constexpr int kCrossNear = 14;  // centre cross of a map of the present range or larger
constexpr int kCrossFar = 15;
constexpr double kLargeMap = 4096;  // never filled: it would cover the whole screen

// The clamp comes before lround, so a point projected far off the map still fits an int instead of
// overflowing.
int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}

}  // namespace

int BorderColor(double m) {
  int color = 9;
  // The small addend keeps an exact power of two from falling a step when log2 comes out just
  // under the whole number. A range of 256 gives 9 + 8 = 17, which the loop lowers to 10.
  if (m > 0) color = 9 + static_cast<int>(std::floor(std::log2(m) + 0.00001));
  if (color < 9) color = 9;
  while (color > 15) color -= 7;
  return color;
}

void BorderPass(Station& st, bool filled) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  const double range = v.range;
  // A reference, so the clamp below is stored in the station and ShowBorderMessage reports the
  // clamped value.
  float& b = st.maps.label_threshold;
  if (st.view.borders_display) b = std::clamp(b, 0.5f, static_cast<float>(range));
  for (int i = 1; i <= st.maps.list_count; ++i) {
    const mapfile::MapListEntry& entry = st.maps.list[i];
    const double m = entry.range;
    const ScreenPoint p = Project(v, entry.lat, entry.lon);
    const int x = Round(p.x), y = Round(p.y);
    // Both limits are strict: at a range of 100, a map of 50 or 200 gets no cross. Crosses do not
    // depend on the borders display.
    if (range / 2 < m && m < 2 * range) {
      const int color = m >= range ? kCrossNear : kCrossFar;
      screen.PSet(x, y, color);
      screen.SetDrawColor(color);
      // The string holds relative moves only, so the PSet before it supplies the centre.
      screen.Draw("l3r6l3u3d6");
    }
    if (!st.view.borders_display || !(m > b)) continue;
    const double half_h = m * v.s / 60 * v.vf;
    const double half_w = m * v.s / 60 * 1.8;
    const int color = BorderColor(m);
    const int x1 = Round(p.x - half_w), y1 = Round(p.y - half_h);
    const int x2 = Round(p.x + half_w), y2 = Round(p.y + half_h);
    if (filled && m < kLargeMap) {
      screen.FillBox(x1, y1, x2, y2, color);
    } else {
      // With b at 50, a map of 100 is outlined in its own colour and one of 120 in colour 0.
      screen.Box(x1, y1, x2, y2, m <= 2 * b ? color : 0);
    }
    if (m > range / 4)
      PrintLabelText(st, p.x + half_w, p.y + half_h, std::string(common::TrimRight(entry.name)), 1);
  }
}

void ShowBorderMessage(Station& st) {
  const std::string& list = st.settings.map_list_name;
  // "MAPLIST." is eight characters long, so MAPLIST.USA yields USA; a name of eight or fewer
  // yields an empty extension.
  const std::string ext = list.size() > 8 ? list.substr(8) : std::string();
  ShowArea(st, MapArea::kStatusLine,
           " Showing BORDERS of all MAPS in  MAPLIST." + ext + "  file with ranges of about" +
               common::NumText(std::floor(st.maps.label_threshold)) + "mi.",
           14);
  ShowArea(st, MapArea::kBottomLine,
           " Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps.", 14);
}

}  // namespace vexa

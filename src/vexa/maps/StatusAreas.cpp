// The scale box and the map's status line.
#include "vexa/maps/StatusAreas.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/ScreenText.h"

namespace vexa {

namespace {
// Right-aligns a number's digits in four characters; a longer text keeps its first four, as a
// right-set field does.
std::string RightIn4(double value) {
  std::string digits = common::NumDigits(value);
  // Only shorter texts are padded: "64" gets two blanks in front, while "1024" passes unchanged.
  if (digits.size() >= 4) return digits.substr(0, 4);
  return std::string(4 - digits.size(), ' ') + digits;
}
}  // namespace

std::string ScaleBoxText(const Station& st) {
  const double range = st.settings.map_range;
  // Above 4 the metric figure is scaled and floored, so 64 shows as 120; at 4 and below it is
  // doubled, so 4 shows as 8.
  if (st.settings.metric != kOff)
    return "KiloM" + RightIn4(range > 4 ? std::floor(range * 1.875048) : range * 2);
  return "Nmile" + RightIn4(range);
}

void DrawScaleBox(Station& st) {
  platform::Screen& screen = st.platform.screen;
  screen.PutText(1, 2, ScaleBoxText(st), st.settings.text_fg);
  // The nine characters from column 2 cover pixels 8 to 79, which fit inside the right edge at 82.
  screen.Box(0, 0, 82, 3 * st.core.row_height, 12);
}

std::string RangeText(const Station& st) {
  const double range = st.settings.map_range;
  // The factor differs from the one in ScaleBoxText: a range of 64 becomes 102.976 here, cut to
  // five characters.
  if (st.settings.metric != kOff)
    return " <---" + common::NumText(range * 1.609).substr(0, 5) + " Kilometers ---> ";
  return " <---" + common::NumText(range).substr(0, 5) + " Statute Mi ---> ";
}

std::string FeaturesOffText(const Station& st) {
  const FeatureSwitches& f = st.view.features;
  const std::pair<bool, char> switches[] = {{f.lines, 'A'},    {f.borders, 'B'}, {f.calls, 'C'},
                                            {f.headings, 'H'}, {f.labels, 'L'},  {f.roads, 'R'},
                                            {f.water, 'W'}};
  std::string off;
  // Letters follow the table's order; with lines and roads off the result is "Features OFF = A R
  // ".
  for (const auto& [on, letter] : switches)
    if (!on) off += std::string(1, letter) + " ";
  return off.empty() ? off : "Features OFF = " + off;
}

std::string TrackMemText(const Station& st) {
  // Two counts make one percent, rounded down: 37 gives 18 and 200 gives 100.
  return " Track Mem" + common::NumText(std::floor(st.tables.track_count / 2.0)) + "% ";
}

void DrawMapStatusLine(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (st.view.text_only || !screen.graphics()) return;
  const int row = st.core.rows - 1;
  const int fg = st.settings.text_fg;
  // The status row is the last but one, so row + 1 still exists and gives the lower edge of the
  // frames.
  const int y1 = screen.RowTop(row) - 1, y2 = screen.RowTop(row + 1) - 1;
  screen.PutText(row, 40, RangeText(st), fg);
  screen.Box(320, y1, 511, y2, 14);
  const std::string off = FeaturesOffText(st);
  // With every switch on, nothing is written and the title area stays as it was.
  if (!off.empty()) ShowArea(st, MapArea::kTitle, off, 14);
  screen.PutText(row, 65, TrackMemText(st), fg);
  screen.Box(516, y1, 639, y2, 11);
}

}  // namespace vexa

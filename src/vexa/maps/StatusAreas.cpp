// The framed text areas of the map screen and the scale box.
#include "vexa/maps/StatusAreas.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/ScreenText.h"

namespace vexa {

namespace {
struct AreaPlace {
  int col;
  int width;
};

// Right-aligns a number's digits in four characters; a longer text keeps its first four, as a
// right-set field does.
std::string RightIn4(double value) {
  // The early return also keeps the unsigned 4 - size from wrapping for long numbers. 64 becomes
  // two blanks and "64".
  std::string digits = common::NumDigits(value);
  if (digits.size() >= 4) return digits.substr(0, 4);
  return std::string(4 - digits.size(), ' ') + digits;
}
}  // namespace

void ShowArea(Station& st, MapArea area, std::string_view text, int frame_color) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  const int rows = st.core.rows;
  // A screen without graphics counts as text-only even when the view's own switch is off. The
  // message and bottom-line areas are still written then.
  const bool text_only = st.view.text_only || !screen.graphics();
  switch (area) {
    case MapArea::kMapName: {
      if (text_only) return;
      screen.PutText(1, 61, common::PadTo(text, 20), fg);
      // Columns are 8 pixels wide, so column 61 starts at pixel 480 and the frame begins one pixel
      // to its left. Its lower edge is the last pixel line of row 2.
      screen.Box(60 * 8 - 1, 0, screen.width() - 1, screen.RowTop(3) - 1, frame_color);
      return;
    }
    case MapArea::kTitle: {
      if (text_only) return;
      // Padding to the full width wipes what is left of a longer earlier title.
      screen.PutText(1, 12, common::PadTo(text, 43), fg);
      if (frame_color != 0) common::FrameText(screen, 1, 12, 43, frame_color);
      return;
    }
    case MapArea::kMessage:
      common::ShowInFrame(screen, 2, 54, 27, text, fg, frame_color);
      return;
    case MapArea::kStatusLine:
      if (text_only) return;
      common::ShowInFrame(screen, rows - 1, 1, platform::Screen::kColumns, text, fg, 0);
      common::FrameText(screen, rows - 1, 1, platform::Screen::kColumns, frame_color);
      return;
    case MapArea::kBottomLine:
      common::ShowInFrame(screen, rows, 1, platform::Screen::kColumns, text, fg, 0);
      common::FrameText(screen, rows, 1, platform::Screen::kColumns, frame_color);
      return;
  }
}

// In metric mode a range above 4 is scaled and rounded down, so 64 gives 120.003 and shows 120.
// Ranges up to 4 are just doubled, which keeps fractions: 4 shows 8.
std::string ScaleBoxText(const Station& st) {
  const double range = st.settings.map_range;
  if (st.settings.metric != kOff)
    return "KiloM" + RightIn4(range > 4 ? std::floor(range * 1.875048) : range * 2);
  return "Nmile" + RightIn4(range);
}

void DrawScaleBox(Station& st) {
  platform::Screen& screen = st.platform.screen;
  screen.PutText(1, 2, ScaleBoxText(st), st.settings.text_fg);
  screen.Box(0, 0, 82, 3 * st.core.row_height, 12);
}

// The cut to five characters includes the leading blank of the number text. It limits the whole
// text to 27 characters.
std::string RangeText(const Station& st) {
  const double range = st.settings.map_range;
  if (st.settings.metric != kOff)
    return " <---" + common::NumText(range * 1.609).substr(0, 5) + " Kilometers ---> ";
  return " <---" + common::NumText(range).substr(0, 5) + " Statute Mi ---> ";
}

std::string FeaturesOffText(const Station& st) {
  const FeatureSwitches& f = st.view.features;
  const std::pair<bool, char> switches[] = {{f.lines, 'A'},    {f.borders, 'B'}, {f.calls, 'C'},
                                            {f.headings, 'H'}, {f.labels, 'L'},  {f.roads, 'R'},
                                            {f.water, 'W'}};
  // The letters follow the order of the table, each with a blank after it: roads and water off
  // give "R W ". With all seven off the text has 29 characters and still fits the title area.
  std::string off;
  for (const auto& [on, letter] : switches)
    if (!on) off += std::string(1, letter) + " ";
  return off.empty() ? off : "Features OFF = " + off;
}

std::string TrackMemText(const Station& st) {
  // Two tracks count as one percent, rounded down: 75 tracks show 37 and 200 show 100.
  return " Track Mem" + common::NumText(std::floor(st.tables.track_count / 2.0)) + "% ";
}

void DrawMapStatusLine(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (st.view.text_only || !screen.graphics()) return;
  const int row = st.core.rows - 1;
  const int fg = st.settings.text_fg;
  const int y1 = screen.RowTop(row) - 1, y2 = screen.RowTop(row + 1) - 1;
  screen.PutText(row, 40, RangeText(st), fg);
  screen.Box(320, y1, 511, y2, 14);
  const std::string off = FeaturesOffText(st);
  // The switches that are off appear in the title area on row 1, not on this row. An empty text is
  // not written, because its padding would blank the title already there.
  if (!off.empty()) ShowArea(st, MapArea::kTitle, off, 14);
  // Written after the range text, whose longest form runs from column 40 to 66, so this text takes
  // over columns 65 and 66.
  screen.PutText(row, 65, TrackMemText(st), fg);
  screen.Box(516, y1, 639, y2, 11);
}

}  // namespace vexa

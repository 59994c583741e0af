// The intake's screen: the bottom row, the VIEW screen and its result boxes, the VIEW ring.
#include "vexa/radio/IntakeDisplay.h"

#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"

namespace vexa {

namespace {

// VIEW lines are printed from column 2, 78 characters at most.
constexpr size_t kViewLineWidth = 78;
// Received lines longer than this go to the bottom row.
constexpr size_t kShortestShownLine = 12;
// The short gateway box covers the tag columns 1 to 5.
constexpr int kShortBoxWidthPx = 5 * 8;

bool InViewMode(const Station& st) {
  return st.core.current_screen == ScreenShown::kView;
}

}  // namespace

bool BottomRowShowsLines(const Station& st) {
  return st.tables.hooked < 0 && !InViewMode(st) && !st.view.borders_display && !st.radio.connected;
}

bool ShownAsJunk(const Station& st, std::string_view line) {
  if (st.settings.junk == kOff) return false;
  for (char c : line)
    if (static_cast<unsigned char>(c) < ' ') return true;
  return false;
}

void ShowReceivedLine(Station& st, std::string_view line) {
  DecodeState& d = st.decode;
  d.line_shown = false;
  d.view_row = 0;
  platform::Screen& screen = st.platform.screen;
  const int rows = st.core.rows;
  const std::string_view shown = ShownAsJunk(st, line) ? kJunkNotice : line;
  if (InViewMode(st)) {
    screen.ScrollUp(1, rows - 1);
    screen.PutText(rows - 1, 2, shown.substr(0, kViewLineWidth), st.settings.text_fg,
                   st.settings.text_bg);
    d.view_row = rows - 1;
    return;
  }
  if (!BottomRowShowsLines(st)) return;
  d.line_shown = line.size() > kShortestShownLine;
  // While the shared port is switched to the GPS its sentences are not shown.
  if (!d.line_shown || (st.settings.hsp != kOff && !HspOnTnc(st))) {
    screen.ClearRows(rows, rows);
    return;
  }
  // Drawn once for a batch of lines, by the last, with the result tags written over it (the
  // screen draws it before anything reads or draws over it).
  screen.PutRowLater(rows, 6, shown, st.settings.text_fg, st.settings.text_bg);
}

void ShowResultTag(Station& st, std::string_view tag) {
  if (!st.decode.line_shown || !BottomRowShowsLines(st)) return;
  st.platform.screen.PutText(st.core.rows, 2, tag, st.settings.text_fg, st.settings.text_bg);
}

void ShowResultBox(Station& st, int color, bool short_box) {
  const int row = st.decode.view_row;
  if (row <= 0 || !InViewMode(st)) return;
  platform::Screen& screen = st.platform.screen;
  const int top = screen.RowTop(row);
  const int right = short_box ? kShortBoxWidthPx - 1 : screen.width() - 1;
  screen.Box(0, top, right, top + screen.cell_height() - 1, color);
}

void StoreViewLine(Station& st, std::string_view line) {
  if (line.size() > 2) st.decode.view.Store(line);
}

void ShowViewScreen(Station& st) {
  platform::Screen& screen = st.platform.screen;
  st.core.current_screen = ScreenShown::kView;
  ClearForTextPage(st);
  const int fg = st.settings.text_fg;
  const int bg = st.settings.text_bg;
  screen.PutText(1, 1, kViewBanner, fg, bg);
  screen.PutText(2, 1, kViewRingTitle, fg, bg);
  const ViewBuffer& ring = st.decode.view;
  for (int i = 0; i < ViewBuffer::kSlots; ++i) {
    const std::string_view line = ring.Line((ring.next + i) % ViewBuffer::kSlots);
    const std::string_view shown = ShownAsJunk(st, line) ? kJunkNotice : line;
    screen.PutText(3 + i, 2, shown.substr(0, kViewLineWidth), fg, bg);
  }
  screen.Locate(3 + ViewBuffer::kSlots, 1);
}

}  // namespace vexa

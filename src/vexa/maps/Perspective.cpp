// The perspective view's altitude panel and its key.
#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/ViewMove.h"

namespace vexa {

namespace {
constexpr int kPanelColor = 8;
constexpr int kAxisColor = 7;

// A row of the 350-line layout on the text grid in use.
int PanelRow(const Station& st, int row) {
  return static_cast<int>(std::lround(row * st.core.vf * 14 / st.core.row_height));
}
}  // namespace

void DrawAltitudePanel(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const double vf = st.core.vf;
  const int fg = st.settings.text_fg;
  screen.FillBox(584, static_cast<int>(std::lround(14 * vf)), 639,
                 static_cast<int>(std::lround(340 * vf)), kPanelColor);
  screen.PutText(PanelRow(st, 21), 74, "   000", fg);
  screen.PutText(PanelRow(st, 3), 74, "ALT(ft)", fg);
  screen.PutText(PanelRow(st, 23), 75, "[ =UP", fg);
  screen.PutText(PanelRow(st, 24), 75, "] =DN", fg);
  for (int b = 0; b <= 4; ++b) {
    const int y = static_cast<int>(std::lround((294 - 56 * b) * vf));
    screen.Line(0, y, screen.width() - 1, y, kAxisColor);
    // Every mark carries its altitude; the zero mark's " 0 " goes over the "000" above.
    const double feet = b * static_cast<double>(st.maps.label_threshold) * 250;
    if (feet < 999999) screen.PutText(PanelRow(st, 21 - 4 * b), 74, common::PrintedNum(feet), fg);
  }
}

void TogglePerspective(Station& st) {
  st.view.perspective = !st.view.perspective;
  RedrawView(st);
}

}  // namespace vexa

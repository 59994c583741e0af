// The framed text areas around the screen.
#include "vexa/core/ScreenAreas.h"

#include "common/ScreenText.h"
#include "vexa/Station.h"

namespace vexa {

// Writes a text into one of the areas around the screen and frames it. The status and bottom lines
// are placed from st.core.rows, the other areas on fixed rows. Without graphics, or in text-only
// view, the map name, title and status line are skipped, while the message and bottom line are
// still written.
void ShowArea(Station& st, MapArea area, std::string_view text, int frame_color) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  const int rows = st.core.rows;
  const bool text_only = st.view.text_only || !screen.graphics();
  switch (area) {
    case MapArea::kMapName: {
      if (text_only) return;
      screen.PutText(1, 61, common::PadTo(text, 20), fg);
      // 60 * 8 - 1 = 479 is the pixel just left of column 61; the lower edge is the last pixel
      // line of row 2.
      screen.Box(60 * 8 - 1, 0, screen.width() - 1, screen.RowTop(3) - 1, frame_color);
      return;
    }
    case MapArea::kTitle: {
      if (text_only) return;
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

}  // namespace vexa

// Framed text areas, file listings and the typed-line editor.
#include "common/ScreenText.h"

#include <algorithm>

#include "platform/Keys.h"

namespace common {
using platform::Screen;

std::string PadTo(std::string_view text, size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

int PutFileColumns(Screen& screen, const std::vector<std::string>& names, int row, int last_row,
                   int fg) {
  constexpr size_t kPerRow = 5;
  constexpr int kColumnWidth = 16;
  for (size_t i = 0; i < names.size() && row <= last_row; ++i) {
    screen.PutText(row, static_cast<int>(i % kPerRow) * kColumnWidth + 1, names[i], fg);
    if (i % kPerRow == kPerRow - 1 || i + 1 == names.size()) ++row;
  }
  return row;
}

namespace {
// The corners of the box FrameText draws around `rows` text rows from (row, col).
struct FrameCorners {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
FrameCorners CornersOf(const Screen& screen, int row, int col, int width, int rows) {
  return {std::max(0, (col - 1) * 8 - 1), std::max(0, screen.RowTop(row) - 1),
          std::min(screen.width() - 1, (col - 1 + width) * 8),
          std::min(screen.height() - 1, screen.RowTop(row + rows) - 1)};
}

// The frame of FrameText, without the text, for a row drawn later.
Screen::FramedRow FramedRowAt(const Screen& screen, int row, int col, int width, int color) {
  const FrameCorners box = CornersOf(screen, row, col, width, 1);
  Screen::FramedRow framed;
  framed.row = row;
  framed.col = col;
  framed.width = width;
  framed.x1 = box.x1;
  framed.x2 = box.x2;
  framed.y1 = box.y1;
  framed.y2 = box.y2;
  framed.frame_color = color;
  return framed;
}
}  // namespace

void FrameText(Screen& screen, int row, int col, int width, int color, int rows) {
  const FrameCorners box = CornersOf(screen, row, col, width, rows);
  screen.Box(box.x1, box.y1, box.x2, box.y2, color);
}

void FrameTextLater(Screen& screen, int row, int col, int width, int color) {
  Screen::FramedRow framed = FramedRowAt(screen, row, col, width, color);
  framed.text = false;
  screen.PutFramedRowLater(framed);
}

void ShowInFrameLater(Screen& screen, int row, int col, int width, std::string_view text,
                      int text_color, int frame_color) {
  Screen::FramedRow framed = FramedRowAt(screen, row, col, width, frame_color);
  framed.length =
      text.substr(0, std::min<size_t>(framed.chars.size(), static_cast<size_t>(std::max(width, 0))))
          .copy(framed.chars.data(), framed.chars.size());
  framed.fg = text_color;
  screen.PutFramedRowLater(framed);
}

void ShowInFrame(Screen& screen, int row, int col, int width, std::string_view text, int text_color,
                 int frame_color) {
  screen.PutTextPadded(row, col, text, width, text_color, 0);
  if (frame_color != 0) FrameText(screen, row, col, width, frame_color);
}

namespace {
// The typing cursor: an underline drawn with exclusive-or below the cell, outside the text grid.
void ToggleCursor(Screen& screen) {
  const int row = screen.cursor_row(), col = screen.cursor_col();
  const int y = screen.RowTop(row) + screen.cell_height() - 2;
  platform::Image bar;
  bar.width = 8;
  bar.height = 1;
  bar.pixels.assign(8, static_cast<uint8_t>(screen.fg()));
  // Drawing the same bar twice restores the pixels, so the cursor position and the foreground
  // colour must be the same at both calls of a pair.
  screen.PutXor((col - 1) * 8, y, bar);
}
}  // namespace

std::string WaitKey(platform::Platform& p, std::optional<double> timeout_s,
                    const std::function<void()>& on_idle) {
  const int64_t start = p.clock.Micros();
  for (;;) {
    // The key is looked for before the time is tested, so one already waiting is returned even
    // with a time-out of 0.
    if (p.keyboard.KeyWaiting()) return p.keyboard.ReadKey();
    if (timeout_s && p.clock.Micros() - start > static_cast<int64_t>(*timeout_s * 1e6)) return {};
    if (on_idle) on_idle();
    p.clock.Idle();
  }
}

LineInputResult ReadTypedLine(platform::Platform& p, const LineInputOptions& options) {
  Screen& screen = p.screen;
  LineInputResult result;
  const int start_row = screen.cursor_row(), start_col = screen.cursor_col();
  size_t shown = 0;  // characters of the answer on the row now
  // The answer from the start column to the end of the row; when it is longer than that, its
  // last characters, so that what is being typed stays in view with the cursor after it.
  auto show = [&] {
    const size_t room = static_cast<size_t>(std::max(0, Screen::kColumns - start_col));
    const std::string_view text = result.text;
    const std::string_view visible = text.size() > room ? text.substr(text.size() - room) : text;
    screen.PutText(start_row, start_col, PadTo(visible, std::max(shown, visible.size())),
                   screen.fg());
    shown = visible.size();
    screen.Locate(start_row,
                  std::min(start_col + static_cast<int>(visible.size()), Screen::kColumns));
  };
  ToggleCursor(screen);
  for (;;) {
    const std::string key = WaitKey(p, options.timeout_s, options.on_idle);
    ToggleCursor(screen);
    if (key.empty()) {
      result.timed_out = true;
      result.text.clear();
      return result;
    }
    if (key.size() == 1) {
      const auto c = static_cast<unsigned char>(key[0]);
      if (c == '\r') return result;
      if (c == platform::kBksp) {
        if (!result.text.empty()) {
          result.text.pop_back();
          show();
        }
      } else if (c == platform::kEsc) {
        // Esc leaves the prompt: the answer is empty, and the keys after it are commands again.
        result.text.clear();
        show();
        result.cancelled = true;
        return result;
      } else if (c >= 32 && result.text.size() < options.max_length) {
        result.text += static_cast<char>(c);
        show();
      }
    }
    ToggleCursor(screen);
  }
}

}  // namespace common

// Text areas framed in a colour that tells their kind (14 prompts, 12 warnings, ...), the
// listing of file names, and the typed-line editor that prompts read answers with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace common {

// A rectangle around text cells: `width` columns from `col`, `rows` rows from `row`.
void FrameText(platform::Screen& screen, int row, int col, int width, int color, int rows = 1);
// Writes `text` cut or padded to `width` at (row, col) and frames it; colour 0 leaves the
// frame out.
void ShowInFrame(platform::Screen& screen, int row, int col, int width, std::string_view text,
                 int text_color, int frame_color);
// FrameText and ShowInFrame of one text row, drawn when the screen next needs it: a row that
// every received line rewrites is drawn once for a batch of them (see Screen::FramedRow).
void FrameTextLater(platform::Screen& screen, int row, int col, int width, int color);
void ShowInFrameLater(platform::Screen& screen, int row, int col, int width, std::string_view text,
                      int text_color, int frame_color);
// Text padded with blanks or cut to exactly `width` characters.
std::string PadTo(std::string_view text, size_t width);
// File names five to a row, 16 columns apart, from `row` down to `last_row` at most (the
// names that find no room are left out); returns the row after the last one written, or `row`
// when there are no names.
int PutFileColumns(platform::Screen& screen, const std::vector<std::string>& names, int row,
                   int last_row, int fg);

struct LineInputOptions {
  size_t max_length = 255;
  // Give up after this long without a key (the answer is then empty and `timed_out` set).
  std::optional<double> timeout_s;
  // Run on every idle pass while waiting (for example to discard device input).
  std::function<void()> on_idle;
};

struct LineInputResult {
  std::string text;
  bool timed_out = false;
  bool cancelled = false;  // left with Esc (the text is then empty)
};

// Reads a line typed at the screen cursor: printable keys are echoed, Bksp takes the last one
// back, Enter ends it, Esc ends it with an empty answer and `cancelled` set. Extended keys are
// ignored. An answer longer than the rest of the row scrolls there, its last characters in view.
LineInputResult ReadTypedLine(platform::Platform& p, const LineInputOptions& options = {});
// Waits for one key; empty when the time-out passed first.
std::string WaitKey(platform::Platform& p, std::optional<double> timeout_s = {},
                    const std::function<void()>& on_idle = {});

}  // namespace common

// The two prompt forms, one key and one line of text, and the notices on the prompt line.
#include "vexa/core/Prompts.h"
#include "common/Text.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/ports/PortReads.h"

namespace vexa {
namespace {

constexpr int kPromptFrame = 14;  // yellow: a prompt waits
constexpr int kNormalFrame = 12;  // red: the prompt line at rest
// How long a notice stays on view without a key.
constexpr int64_t kNoticeHoldUs = 3'000'000;

using common::Upper;

void ClearRow(platform::Screen& screen, int row) {
  screen.ClearRows(row, row);
}

}  // namespace

std::string MenuKey(Station& st, std::string_view prompt) {
  platform::Screen& screen = st.platform.screen;
  const int row = st.core.rows;
  // The prompt "H" becomes " Hit any key to continue... ? _"; other prompts are shown as passed.
  const std::string text =
      " " + std::string(prompt == "H" ? "Hit any key to continue..." : prompt) + " ? _";
  ClearRow(screen, row);
  screen.PutText(row, 1, text, st.settings.text_fg);
  common::FrameText(screen, row, 1, platform::Screen::kColumns, kPromptFrame);
  // A weather station keeps sending while the operator thinks.
  std::string key =
      common::WaitKey(st.platform, kMenuKeyTimeoutS, [&st] { DiscardWeatherInput(st); });
  // Only one-character keys are changed; a longer key text is returned as WaitKey gave it.
  if (key.size() == 1) {
    if (key[0] == platform::kEnter)
      key.clear();
    else
      key = Upper(key);
  }
  // Stored even when empty, so a time-out or Enter also replaces the previous last key.
  st.core.last_key = key;
  ClearRow(screen, row);
  return key;
}

void PromptLine(Station& st, std::string& answer, float& value, std::string_view prompt) {
  platform::Screen& screen = st.platform.screen;
  const int row = st.core.rows - 1;
  const std::string text = " " + std::string(prompt);
  ClearRow(screen, row);
  screen.PutText(row, 1, text, st.settings.text_fg);
  common::FrameText(screen, row, 1, platform::Screen::kColumns, kPromptFrame);
  if (answer == "X") return;
  const int col = std::min(platform::Screen::kColumns, static_cast<int>(text.size()) + 1);
  screen.PutText(row, col, "? ", st.settings.text_fg);
  screen.Locate(row, std::min(platform::Screen::kColumns, col + 2));
  screen.SetColor(st.settings.text_fg);
  const common::LineInputResult typed = common::ReadTypedLine(st.platform);
  answer = typed.text;
  st.core.prompt_cancelled = typed.cancelled;
  st.core.prompt_text = answer;
  if (!answer.empty()) {
    answer = Upper(answer);
    value = common::ValSingle(answer);
  }
  ClearRow(screen, row);
  common::FrameText(screen, row, 1, platform::Screen::kColumns, kNormalFrame);
}

void ShowPromptNoticeAndWait(Station& st, std::string_view text) {
  std::string x = "X";
  float unused = 0;
  PromptLine(st, x, unused, text);
  // The notice stays on view a moment (the status lines drawn next would cover it at once); a
  // key ends the wait and is kept for the next pass.
  platform::Platform& p = st.platform;
  const int64_t start = p.clock.Micros();
  while (!p.keyboard.KeyWaiting() && p.clock.Micros() - start < kNoticeHoldUs) p.clock.Idle();
}

void ShowPromptNotice(Station& st, std::string_view text, int frame_color) {
  common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, platform::Screen::kColumns, text,
                      st.settings.text_fg, frame_color);
}

}  // namespace vexa

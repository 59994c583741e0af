// The own status text: the operator's entry and the rewrite of OwnStatus.
#include "vexa/stations/OwnStatus.h"

#include <string>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// Takes the operator's status text and builds from it the own status line, kept as entry 0 of the
// status table and in the settings, then passes it on to transmission, screen and traffic log.
constexpr int kResultFrame = 10;

void ShowStatusText(Station& st) {
  const std::string text =
      " Status Text is: " + std::string(common::TrimRight(st.tables.status[0].Mid(26)));
  common::ShowInFrame(st.platform.screen, st.core.rows - 2, 1, platform::Screen::kColumns, text,
                      st.settings.text_fg, kResultFrame);
}

}  // namespace

void InputMyStatus(Station& st) {
  ShowStatusText(st);
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value, "Enter your STATUS text (or NONE)");
  // An empty answer keeps the old text, and so does the lock setting, whatever was typed.
  if (answer.empty() || On(st.settings.lock)) return;
  SetOwnStatus(st, st.core.prompt_text);
  ShowStatusText(st);
}

void SetOwnStatus(Station& st, std::string_view text) {
  StatusLine status(OwnCall(st).view());
  status.Set(11, std::string_view(st.core.local_stamp).substr(0, 7));
  // AppendChrono reads this column as the line's kind; '>' has it printed when status printing is
  // on.
  status.SetChar(18, '>');
  status.Set(19, std::string_view(st.core.zulu_stamp).substr(0, 7));
  status.Set(26, text.substr(0, kStatusTextWidth));
  // Must be stored before RefreshLine, which draws entry 0 from the table.
  st.tables.status[0] = status;
  st.settings.own_status = status;
  RestartOnNewStatus(st);
  RefreshLine(st, 0, " Bcn");  // the own line, on the "LSL" screen when it is shown
  AppendChrono(st, status.view());
}

}  // namespace vexa

// The messages page "READ" with its help text, the traffic page "TRAF" and the "N" key's page.
#include <algorithm>
#include <array>
#include <string>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/messaging/Messages.h"

namespace vexa {
namespace {

constexpr int kMessageFrame = 13;

// Drawn from row 2 on, so the 17 entries fill rows 2 to 18; message lines are put on top of them
// afterwards.
constexpr std::array<std::string_view, 17> kHelp = {
    "You have one full page for FROM/TO messages.   If page fills, then msgs will be",
    "REJected.  Use S to send, E to erase your lines or  K to kill old msgs.  Use F2",
    "to reply to last msg.   Use /XX after TO call to indicate  which OPS-DIGI paths",
    "to use. To copy a msg, enter a single digit line#.  Send immediate Bulletins to",
    "BLN# and Announcements to BLNA, or  BLN#GRP to send to only one GROUP call. All",
    "msgs are saved on the ALL page and to the LOGS directory if LOG is on.  Msgs to",
    "LOG are saved too but not Xmitted.  If the 1st msg is to REPLY  then it will be",
    "sent in response to all incoming msgs (like when you are gone for a long time).",
    "",
    "There are 2 MSG delivery types:  SEQUENTIAL (Dos) and PARALLEL (Mac/Win)",
    "There are 2 retry systems:       PERSIST    (Dos) and RESEND-ON-HEARD (Mac/Win)",
    "",
    "PARALLEL msg delivery often jumbles sequence on receipt.  Read carefully...",
    "PERSISTENCE is for guaranteed delivery, such as HF or othr stn has wrong path.",
    "",
    "Hit N to see NTS traffic and ALT-N to send NTS traffic.",
    "",
};

void DrawFullPage(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg, bg = st.settings.text_bg;
  ClearForTextPage(st);
  // KillOldestMessage, ComposeMessage and AckReceived test this value to decide whether the
  // messages page is showing.
  st.core.current_screen = ScreenShown::kMessages;
  screen.PutText(1, 1, " MESSAGES TO/FROM YOU and MSGgroups " + st.settings.message_groups, fg, bg);
  for (size_t i = 0; i < kHelp.size(); ++i)
    screen.PutText(2 + static_cast<int>(i), 1, kHelp[i], fg, bg);
}

}  // namespace

void MessagesPage(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const MessageState& m = st.messaging;
  const int fg = st.settings.text_fg, bg = st.settings.text_bg;
  const int rows = st.core.rows;
  const bool two_colour = st.core.display_mode == 2;
  const bool view_mode = st.core.current_screen == ScreenShown::kView;
  // In display mode 2 nothing is cleared and current_screen keeps its value, which is why callers
  // test that mode separately.
  if (!two_colour) DrawFullPage(st);

  const int lines = view_mode && two_colour ? m.out_count : m.out_count + m.in_count;
  // The list is placed so that its last line falls on rows - 3. With 25 rows, 2 outgoing and 3
  // received lines, first is 18 and last is 22. From 6 lines on, the list starts at row 17 and
  // covers help text.
  const int first = std::max(1, rows - 2 - m.in_count - m.out_count);
  // The page holds what fits above the status lines; a 43-row screen holds every line.
  const int last = std::max(first, rows - 3);
  int row = first;
  // CutNumber has to run before the padding, because it looks for "{" in the last 6 characters and
  // added blanks would push it out of reach. Padding to 80 also blanks the help text beneath.
  for (int i = 1; i <= m.out_count && row <= last; ++i, ++row)
    screen.PutText(row, 1, common::PadTo(CutNumber(m.outgoing[i]), 80), fg, bg);
  // Here the outgoing lines alone are drawn, yet first still counts the received ones, so they
  // keep the rows they have on the full page.
  if (view_mode && two_colour) {
    if (lines > 0) common::FrameText(screen, first, 1, 80, kMessageFrame, row - first);
    return;
  }
  // Received lines get the rows the outgoing ones left. With 30 lines on 25 rows, drawing stops
  // after row 22 and the newest received lines are not shown.
  for (int i = 1; i <= m.in_count && row <= last; ++i, ++row)
    screen.PutText(
        row, 1, common::PadTo(common::PadTo("Fm " + std::string(CutNumber(m.received[i])), 77), 80),
        fg, bg);
  if (row > first) common::FrameText(screen, first, 1, 80, kMessageFrame, row - first);
}

void TrafficPage(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const MessageState& m = st.messaging;
  ClearForTextPage(st);
  st.core.current_screen = ScreenShown::kTraffic;
  // Oldest first, so that the newest lines are the ones a short screen keeps.
  const int shown = std::min(kTrafficLines, st.core.rows - 2);
  int row = 1;
  for (int k = kTrafficLines - shown + 1; k <= kTrafficLines; ++k, ++row) {
    // The slot after the head is the oldest. With 40 slots and the head at 5, k = 1 gives slot 6
    // and k = 40 gives slot 5, the newest. A head of 0 gives slots 1 to 40 in order.
    const int slot = (m.traffic_head + k - 1) % kTrafficLines + 1;
    const TrafficLine& line = m.traffic[static_cast<size_t>(slot)];
    // An unused slot shows its own number instead of text.
    const std::string text = line.IsBlank() ? std::to_string(slot) : std::string(line.Trimmed());
    screen.PutText(row, 1, text, st.settings.text_fg, st.settings.text_bg);
  }
}

// Outside display mode 2, pressing N twice from another page with no new bulletin waiting shows
// first the messages page, then the NTS view of the received messages.
void NewTrafficPage(Station& st) {
  const ScreenShown screen = st.core.current_screen;
  if (screen == ScreenShown::kBulletins)
    NtsView(st, NtsSource::kBulletins);
  else if (screen == ScreenShown::kMessages)
    NtsView(st, NtsSource::kReceived);
  else if (st.commands.new_bulletin)
    BulletinsPage(st);
  else
    MessagesPage(st);
}

void ZeroTraffic(Station& st) {
  for (TrafficLine& line : st.messaging.traffic) line.Blank(1);
  // With the head at 0, CaptureTraffic puts its next line into slot 1.
  st.messaging.traffic_head = 0;
}

}  // namespace vexa

// The XMT menu: immediate transmissions, with the guard against transmitting too rapidly.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/loop/TimedTransmissions.h"
#include "vexa/messaging/Messages.h"
#include "vexa/messaging/Queries.h"
#include "vexa/radio/Transmit.h"

namespace vexa {
namespace {

// The menu may be used again this many whole seconds after its last use.
constexpr int kXmtGuardS = 8;
// XMT-LastACK starts the re-send count here; the housekeeping sends when it passes 30.
constexpr int kResendStart = 26;

}  // namespace

void XmtMenu(Station& st) {
  RadioState& r = st.radio;
  platform::Clock& clock = st.platform.clock;
  const std::string answer =
      MenuKey(st, "XMT:  All, Bulletins, CQ, LastACK, Messages, Objects, Posit, Query, Status");
  const int d = static_cast<int>(std::floor(std::fabs(clock.Timer() - r.last_xmt_menu_time)));
  platform::Screen& screen = st.platform.screen;
  const int row = st.core.rows;
  if (d <= kXmtGuardS) {
    screen.ClearRows(row, row);
    common::ShowInFrame(screen, row, 1, platform::Screen::kColumns,
                        " XMT aborted.  You are transmitting too rapidly.  (Wait" +
                            common::NumText(kXmtGuardS - d) + " secs)...",
                        st.settings.text_fg, 14);
    return;
  }
  // A frame typed to a TNC that is not there would not go out, yet count as sent.
  if (On(st.settings.tnc_port_in_use) && !CanTransmit(st)) {
    screen.ClearRows(row, row);
    common::ShowInFrame(screen, row, 1, platform::Screen::kColumns,
                        " XMT aborted.  The TNC link is LOST...", st.settings.text_fg, 12);
    return;
  }
  r.immediate = true;
  if (answer == "A") {
    if (!On(st.settings.space)) RunTimedTransmissions(st);
  } else if (answer == "B" || answer == "M") {
    MessageSender(st, answer);
  } else if (answer == "C") {
    ChoosePath(st, false);
    SendPacket(st, PacketType::kPlain, "Ping! CQ");
  } else if (answer == "L") {
    r.resend_text = st.messaging.last_ack;
    r.resend_count = kResendStart;
  } else if (answer == "O") {
    SendObjects(st);
  } else if (answer == "P") {
    SendPosition(st);
  } else if (answer == "Q") {
    XmtQuery(st);
  } else if (answer == "S") {
    SendStatus(st);
  }
  r.last_xmt_menu_time = clock.Timer();
  // The mark ends with the menu: left standing, the next transmit check would send every
  // report again at once.
  r.immediate = false;
}

}  // namespace vexa

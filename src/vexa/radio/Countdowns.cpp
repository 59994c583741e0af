// The countdowns to the next transmissions ("ToGo:"), the local time beside them, the pending
// query, and the check that the last frame was heard digipeated.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Transmit.h"

namespace vexa {
namespace {

constexpr float kDigipeatCheckS = 13;
constexpr float kDigipeatHeardS = 23;
constexpr float kOneHourS = 3600;

std::string Seconds(float to, float now) {
  return common::NumText(std::floor(to - now));
}

void DigipeatCheck(Station& st) {
  const Settings& s = st.settings;
  RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  const std::string& path = r.tnc_path;
  // Signed on purpose: the time pushed an hour ahead keeps the check quiet until the next
  // frame sets it again.
  if (!(now - r.last_xmt_time > kDigipeatCheckS) || !On(s.xmt) || !On(s.tnc_port_in_use) ||
      path.size() < 8 || path.substr(5, 4) == "GATE")
    return;
  r.last_xmt_time += kOneHourS;
  if (std::fabs(now - st.decode.own_heard_time) > kDigipeatHeardS && !On(s.mscatter) &&
      !st.core.doz) {
    platform::Screen& screen = st.platform.screen;
    const int row = st.core.rows;
    screen.ClearRows(row, row);
    common::ShowInFrame(screen, row, 1, platform::Screen::kColumns,
                        " VEXA did not see a DIGIpeat of your last packet...  ", s.text_fg, 12);
  }
}

}  // namespace

std::string CountdownText(Station& st) {
  const RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  std::string text = On(st.settings.xmt) ? "ToGo:" : "OFF! ";
  text += "S" + Seconds(r.next_status_time, now);
  text += " P" + Seconds(r.next_pos_time, now);
  if (r.objects_sent) text += " O" + Seconds(r.earliest_object_time, now);
  if (st.messaging.out_count > 0) text += " M" + Seconds(st.messaging.next_msg_time, now);
  return text;
}

void ShowCountdowns(Station& st) {
  Settings& s = st.settings;
  if (!st.core.doz) {
    if (On(s.tnc_port_in_use)) ShowMessageBox(st, CountdownText(st), On(s.xmt) ? 12 : 13);
    const std::string time = st.platform.clock.TimeText();
    std::string local = time.substr(0, 2) + time.substr(3, 2);
    if (On(s.pc_clock_utc)) local += "z";
    st.platform.screen.PutText(1, 56, local, s.text_fg);
  }
  if (st.core.pending_query && CanTransmit(st)) {
    SendPacket(st, PacketType::kPlain, s.query_text);
    st.core.pending_query = false;
  }
  DigipeatCheck(st);
}

}  // namespace vexa

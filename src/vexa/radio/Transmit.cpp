// Own transmissions: the send routine and the decaying schedule.
#include "vexa/radio/Transmit.h"

#include <string>

#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Random.h"
#include "vexa/radio/Tnc.h"

namespace vexa {

void SendPacket(Station& st, PacketType /*type*/, std::string_view text) {
  SendTnc(st, common::TrimRight(text));
  TncPause(st, 0.05f);
  st.radio.last_xmt_time = st.platform.clock.Timer();
}

void ScheduleNext(Station& st, float& interval, float factor, float cap_multiple, bool cap,
                  float& next_due) {
  const std::string& path = st.settings.unproto_path;
  const size_t slash = path.find('/');
  const std::string_view counted = std::string_view(path).substr(0, slash);
  float digis = 1;
  for (char c : counted)
    if (c == ',') ++digis;
  if (st.settings.master_ziplan == -1) digis = 3;
  float ceiling = digis > 1 ? 450 * digis : 600;
  if (ceiling > st.settings.max_gap) ceiling = st.settings.max_gap;
  interval = 2 + (factor - 0.25f + Rnd(st) / 2) * interval;
  if (cap && interval > cap_multiple * ceiling) interval = cap_multiple * ceiling;
  next_due = st.platform.clock.Timer() + interval;
}

void ChoosePath(Station& /*st*/, bool /*draw*/) {}
void SendStatus(Station& /*st*/) {}
void SendPosition(Station& /*st*/) {}
void SendObjects(Station& /*st*/) {}
void SendObject(Station& /*st*/, int /*index*/) {}
void TransmitCheck(Station& /*st*/) {}

}  // namespace vexa

// The housekeeping's timed transmissions.
#include "vexa/loop/TimedTransmissions.h"

#include <cmath>

#include "vexa/Station.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Transmit.h"

namespace vexa {

void RestartAtMidnight(Station& st) {
  StationTables& t = st.tables;
  st.radio.next_status_time = st.settings.status_interval_s;
  st.radio.next_pos_time = st.settings.pos_interval_s;
  ResetMessageTimesAtMidnight(st);
  for (int i = 1; i <= t.count && i < kStationSlots; ++i)
    t.object_xmt_time[static_cast<size_t>(i)] =
        static_cast<float>(t.object_interval[static_cast<size_t>(i)]);
}

void RunTimedTransmissions(Station& st) {
  SendStatus(st);
  SendPosition(st);
  SendObjects(st);
  SendMessagesWhenDue(st);
}

void TransmitCheck(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  if (now < r.last_check_timer) RestartAtMidnight(st);
  r.last_check_timer = now;
  // Nothing is sent without a TNC port (the control line shows " xmt " then), nor while its
  // link is lost: the reports stay due and go out once it is back.
  if (CanTransmit(st) && (Immediate(st) || On(s.xmt))) RunTimedTransmissions(st);
  st.radio.immediate = false;
  if (On(s.redraw) && OnMap(st) &&
      std::fabs(st.platform.clock.Timer() - st.maps.drawn_time) > s.redraw_period)
    SelectAndShowMap(st);
}

}  // namespace vexa

// The main loop's step for received lines: each line the TNC printed is read, kept in the VIEW
// ring, handed to the frame intake and, when it gave a position, merged into the station table.
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/ListActions.h"
#include "vexa/stations/StationTable.h"

namespace vexa {

void ReceiveFrames(Station& st) {
  RadioState& r = st.radio;
  // Lines already in the receive buffer count as waiting too: a burst read at once is worked
  // off now rather than when the next frame happens to come in.
  while (TncWaiting(st) > 0 || r.rx_buffer.find('\r') != std::string::npos) {
    // 1
    DiscardWeatherInput(st);
    // 2: the held-position flags of the GPS part are cleared here — gps.
    st.tables.position_received = false;
    st.decode.result_tag = "Hrd:";
    // 3
    const std::string line = ReadTncLine(st);
    st.core.last_tnc_line = st.platform.clock.Timer();
    // 4: with the "SATS" screen on and the GPS sharing the TNC port the line goes to
    // SatelliteView(st, line, 1) and the next line follows — gps.
    // 5
    if (line.size() > 2) st.decode.view.Store(line);
    // 6
    CountChannelFrame(st);
    // 7
    st.tables.new_line = StationLine();
    DoRcvPkt(st, line, st.tables.new_line);
    // 8: the held NMEA positions (an older one pushed to the second slot, or one released)
    // are run through UpdateStation here — gps.
    if (st.tables.position_received && st.core.current_station != -1) UpdateStation(st);
  }
}

}  // namespace vexa

// The main loop's step for received lines: each line the TNC printed is read, kept in the VIEW
// ring, handed to the frame intake and, when it gave a position, merged into the station table.
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/decode/Intake.h"
#include "vexa/gps/Gps.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/ChannelLoad.h"
#include "vexa/stations/StationTable.h"

namespace vexa {

void ReceiveFrames(Station& st) {
  RadioState& r = st.radio;
  // Lines already in the receive buffer count as waiting too: a burst read at once is worked
  // off now rather than when the next frame happens to come in. The frames kept during a
  // command exchange came before anything still in the buffer, so they go first.
  std::string kept;
  bool read_any = false;
  while (TncWaiting(st) > 0 || TncLinesKept(st)) {
    // 1
    DiscardWeatherInput(st);
    // 2
    ClearNmeaFrameFlags(st);
    st.tables.position_received = false;
    st.decode.SetTag("Hrd:");
    // 3
    std::string_view line;
    if (!r.held.empty()) {
      kept = r.held.Pop();
      line = kept;
    } else {
      line = ReadTncLineView(st);
    }
    read_any = true;
    // 4
    if (st.core.current_screen == "SATS" && st.settings.gps_shares_tnc != 0) {
      HandleReceivedLine(st, [&st, line] { SatelliteView(st, 1, line); });
      continue;
    }
    // 5
    if (line.size() > 2) st.decode.view.Store(line);
    // 6: the channel carries frames; the TNC's own prompts and answers are not on it.
    if (IsMonitorLine(line)) CountChannelFrame(st);
    // 7, 8: an error while the line is worked on gives up that line only; the station runs
    // unattended and goes on with the next one.
    HandleReceivedLine(st, [&st, line] {
      st.tables.new_line = StationLine();
      DoRcvPkt(st, line, st.tables.new_line);
      // The held NMEA positions (an older one pushed to the second slot, or one released),
      // then the position the line gave, which they must not overwrite.
      const bool decoded = st.tables.position_received;
      const int index = st.core.current_station;
      const StationLine out = st.tables.new_line;
      ApplyReleasedPositions(st);
      if (decoded && index != -1) {
        st.core.current_station = index;
        st.tables.new_line = out;
        UpdateStation(st);
      }
    });
  }
  // When the TNC was last heard from: the clock is read once for the lines of a batch (they
  // came in together; nothing within the batch looks at it).
  if (read_any) st.core.last_tnc_line = st.platform.clock.Timer();
}

}  // namespace vexa

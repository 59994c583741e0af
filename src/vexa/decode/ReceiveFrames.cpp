// The path of a received line: each line the TNC printed is read and kept in the VIEW ring,
// DoRcvPkt (Intake.cpp) decodes it into what it found, and ApplyDecoded below carries that out.
#include <string>

#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/Random.h"
#include "vexa/core/Signals.h"
#include "vexa/decode/Intake.h"
#include "vexa/decode/StatusText.h"
#include "vexa/decode/Telemetry.h"
#include "vexa/gps/Gps.h"
#include "vexa/messaging/Messages.h"
#include "vexa/messaging/Queries.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/radio/Route.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/ChannelLoad.h"
#include "vexa/stations/StationTable.h"
#include "vexa/weather/Weather.h"

namespace vexa {

void ReceiveFrames(Station& st) {
  RadioState& r = st.radio;
  // Lines already in the receive buffer count as waiting too: a burst read at once is worked
  // off now rather than when the next frame happens to come in. The frames kept during a
  // command exchange came before anything still in the buffer, so they go first.
  std::string kept;
  Decoded found;
  bool read_any = false;
  while (TncWaiting(st) > 0 || TncLinesKept(st)) {
    // 1
    DiscardWeatherInput(st);
    // 2
    ClearNmeaFrameFlags(st);
    // 3
    std::string_view line;
    if (!r.held.empty()) {
      kept = r.held.Pop();
      line = kept;
    } else {
      line = ReadTncLine(st);
    }
    read_any = true;
    // 4
    if (st.core.current_screen == ScreenShown::kSatellites && st.settings.gps_shares_tnc != 0) {
      HandleReceivedLine(st, [&st, line] { SatelliteView(st, 1, line); });
      continue;
    }
    // 5
    StoreViewLine(st, line);
    // 6: the channel carries frames; the TNC's own prompts and answers are not on it.
    if (IsMonitorLine(line)) CountChannelFrame(st);
    // 7, 8: the line is decoded into what it found, then that is applied. An error while the
    // line is worked on gives up that line only; the station runs unattended and goes on with
    // the next one.
    HandleReceivedLine(st, [&st, &found, line] {
      found.Clear();
      DoRcvPkt(st, line, found);
      ApplyDecoded(st, found);
    });
  }
  // When the TNC was last heard from: the clock is read once for the lines of a batch (they
  // came in together; nothing within the batch looks at it).
  if (read_any) st.core.last_tnc_line = st.platform.clock.Timer();
}

namespace {

// The last header of the station, and whether it was heard direct. The digipeaters-used list
// and the hooked station show it: the hops that are no digipeaters are left out, and a frame
// from the internet says so (it was not heard direct either, whatever its path).
void KeepHeader(Station& st, int index) {
  if (index <= 0 || st.decode.killed) return;
  const WorkLine& line = st.decode.line;
  const int colon = line.Find(':', 7);
  if (colon <= 0) return;
  const FrameRoute route = ReadRoute(line.Left(colon));
  StoreHeader(st, index, route.kept.view(), route.heard_direct());
}

// What the frame asks of the station beyond its table entry.
void ApplyFrameAction(Station& st, Decoded& found) {
  DecodeState& d = st.decode;
  switch (found.action) {
    case FrameAction::kNone:
      break;
    case FrameAction::kTerminal:
      TerminalMode(st, 'T', std::string(found.terminal));
      break;
    case FrameAction::kQuery:
      RespondToQuery(st, d.line, d.colon, d.source_key, true);
      break;
    case FrameAction::kWeatherQuery:
      // Its position report (with the weather) goes out within 30 seconds.
      st.radio.next_pos_time = st.platform.clock.Timer() + 30 * Rnd(st);
      break;
    case FrameAction::kCqAlert: {
      const float now = st.platform.clock.Timer();
      SendCw(st, "CQ");
      d.ping_alerted = true;
      d.ping_alert_time = now;
      break;
    }
    case FrameAction::kMessage:
      MessageHandler(st, d.line, found.message_colon, d.source_key, found.tag);
      break;
    case FrameAction::kReport: {
      if (found.status_text) StoreStatusText(st, found.tag);
      const ChronoLine& newest = st.tables.chrono[static_cast<size_t>(st.tables.chrono_count)];
      if (newest.Mid(18, 2) == "T#" && st.core.current_screen == ScreenShown::kTelemetry)
        DrawTelemetryScreen(st);
      break;
    }
  }
}

}  // namespace

void ApplyDecoded(Station& st, Decoded& found) {
  // The alarm and the Mic-E telemetry came first in the decoding, before the frame's kind.
  if (found.alarm >= 0) {
    st.tables.lines[static_cast<size_t>(found.alarm)].SetChar(10, 'A');
    st.tables.alert = found.alarm;
  }
  if (found.telemetry_length > 0) {
    ChronoLine text(st.decode.source_key.view());
    text.Set(11, st.core.local_stamp);
    text.Set(18, found.Telemetry());
    AppendChrono(st, text.view());
  }
  ApplyFrameAction(st, found);
  if (found.reach == LineReach::kDispatched) {
    KeepHeader(st, found.index);
    SetMarker(st.errors, "Finished RcvPkt");
  }
  if (found.reach != LineReach::kStopped) ShowResultTag(st, found.tag);
  // A report just decoded is shown as it will be stored, not the one it replaces.
  const int index = found.index;
  if (found.reach == LineReach::kDispatched && index >= 0 && index == st.tables.wx_display)
    ShowStationWeather(
        st, index, found.position ? found.station : st.tables.lines[static_cast<size_t>(index)]);
  // The held NMEA positions (an older one pushed to the second slot, or one released), then
  // the position the line gave, which they must not overwrite.
  ApplyReleasedPositions(st);
  if (found.position && index != -1) {
    // The line's station stays the current one (the keys and the error report refer to it),
    // though the held positions looked up others.
    st.core.current_station = index;
    UpdateStation(st, index, found.station);
  }
}

}  // namespace vexa

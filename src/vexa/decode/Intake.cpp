// DoRcvPkt: the intake of one received line, from the clean-up of the raw line to the
// dispatch of its information field and the per-station records.
#include "vexa/decode/Intake.h"

#include <array>
#include <cmath>

#include "common/NumberText.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Random.h"
#include "vexa/core/Signals.h"
#include "vexa/decode/IntakeText.h"
#include "vexa/decode/Objects.h"
#include "vexa/decode/PositionDecoders.h"
#include "vexa/decode/StatusText.h"
#include "vexa/decode/Telemetry.h"
#include "vexa/df/Df.h"
#include "vexa/gps/Gps.h"
#include "vexa/messaging/Messages.h"
#include "vexa/messaging/Queries.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/radio/Route.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/StationTable.h"
#include "vexa/weather/Weather.h"

namespace vexa {

namespace {

// Lines longer than this are not decoded.
constexpr size_t kLongestLine = 150;
// The loop guard looks at the end of lines longer than this.
constexpr size_t kLoopGuardLength = 70;
// "Ping! " and "?CQ?" sound at most this often.
constexpr float kPingGapS = 10;

// A line starts at a blank, "$", "%", "*", an upper-case letter or "@", or a digit; the junk
// strip drops everything before that.
bool StartsLine(char c) {
  return c == ' ' || c == '$' || c == '%' || c == '*' || (c >= '@' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

std::string_view CleanLine(std::string_view line) {
  if (line.size() >= 3 && line[2] == ' ' && (line.starts_with("p1") || line.starts_with("p2")))
    line.remove_prefix(3);
  const size_t limit = line.empty() ? 0 : line.size() - 1;
  for (size_t removed = 0; removed < limit && !StartsLine(line.front()); ++removed)
    line.remove_prefix(1);
  return line;
}

// The longest relayed copy: a received line and the few characters added.
constexpr size_t kRelayMax = 512;

// "Master": a frame from a LAN station (">AIR:") is repeated on the radio as a relayed frame
// to "ZIP".
// Control characters of the received line are left out of the copy: the TNC reads what it
// is sent as typed, and a Ctrl-C in a frame would put it into command mode.
void RelayToRadio(Station& st, std::string_view line) {
  const size_t air = line.find(">AIR:", 3);
  if (air == std::string_view::npos) return;
  std::array<char, kRelayMax> copy{};
  size_t n = 0;
  auto put = [&](std::string_view text) {
    for (const char c : text)
      if (static_cast<unsigned char>(c) >= 32 && c != 127 && n < copy.size()) copy[n++] = c;
  };
  put("}");
  put(line.substr(0, air + 1));
  put("ZIP");
  put(line.substr(air + 4));
  SendTnc(st, std::string_view(copy.data(), n));
  SendTnc(st, "\r");
}

// The loop guard: true when the line is to be ignored.
bool LoopGuardStops(Station& st, std::string_view line) {
  DecodeState& d = st.decode;
  const bool long_line = line.size() > kLoopGuardLength;
  const std::string_view last6 = long_line ? line.substr(line.size() - 6) : std::string_view{};
  if (long_line && last6.find("- <") != std::string_view::npos) d.loop_guard = true;
  if (!d.loop_guard) return false;
  d.SetTag("HRD:");
  return (long_line && last6.find("-<") != std::string_view::npos) ||
         line.find(">VEXAW") != std::string_view::npos;
}

// The lines of other devices sharing the TNC port; true when the line was one of them.
bool SharedPortLine(Station& st, const WorkLine& line, StationLine& out) {
  const Settings& s = st.settings;
  if (s.gps_shares_tnc == -1 && s.gps_off == kOff && st.core.held_position_time == 0 &&
      line.At(1) == '$' && line.At(7) == ',') {
    st.core.current_station = 0;
    ParseNmea(st, line.view(), 0, OwnCall(st), out);
    return true;
  }
  if (s.df_on_tnc == 66 && TncDfJrLine(st, line.view())) return true;
  if (st.core.held_position_time != 0 && line.Mid(4, 4) == "VTG,") {
    st.decode.SetTag("LN2:");
    ParseNmea(st, line.view(), 0, CallKey(st.gps.held_line.Mid(1, 9)), out);
    return true;
  }
  return false;
}

// Remote transmit-off: true when the frame switched this station's transmissions off.
bool RemoteTransmitOff(Station& st, const WorkLine& line, int colon) {
  st.platform.screen.PutText(12, 20, line.Mid(colon + 1), st.settings.text_fg, st.settings.text_bg);
  const float guard = st.settings.xmt_off_guard;
  if (guard == 0) return false;  // not accepted at all without a guard number
  platform::Clock& clock = st.platform.clock;
  const std::string time = clock.TimeText();
  const std::string date = clock.DateText();
  const bool hour = line.Mid(colon + 19, 2) == std::string_view(time).substr(0, 2);
  const bool day = line.Mid(colon + 32, 2) == std::string_view(date).substr(3, 2);
  const double product =
      common::Val(line.Mid(colon + 12, 3)) * common::Val(line.Mid(colon + 25, 3));
  if (!hour || !day || product != static_cast<double>(guard)) return false;
  st.settings.xmt = kOff;
  st.core.net_minimize_time = clock.Timer();
  return true;
}

// Raw weather frames by their length: the data form code (kRawHash, kRawBangBang or
// kRawPacket), 0 when the frame is none.
int RawWeatherCode(const WorkLine& line, int colon) {
  int length = line.size() - colon;
  if (length == 46 || length == 50) length = 42;
  if (length == 53 || length == 57) length = 49;
  char first = line.At(colon + 1);
  if (first == '*') first = '#';
  if (first == '#' && length == 14) return kRawHash;
  if (line.Mid(colon + 1, 4) == "$ULT" && length == 49) return kRawPacket;
  if (line.Mid(colon + 1, 2) == "!!" && length == 42) return kRawBangBang;
  return 0;
}

// Autospace: the path's first digipeater (up to a "/") heard as the source.
void NoteSpaceDigipeater(Station& st) {
  const std::string_view path = st.settings.unproto_path;
  if (path.size() <= 5) return;
  const size_t slash = path.find('/', 6);
  const std::string_view digi =
      slash == std::string_view::npos ? path.substr(5) : path.substr(5, slash - 5);
  const std::string_view key = st.decode.source_key.view();
  if (!digi.empty() && digi.size() <= key.size() && key.substr(0, digi.size()) == digi)
    st.decode.space_digi_heard_time = st.platform.clock.Timer();
}

// The kill mark "_" of an object (information character 11) or of an older-form object (10)
// is remembered and written as "-".
void NoteKillMark(DecodeState& d, WorkLine& line, int colon) {
  int at = 0;
  if (line.At(colon + 1) == ';' && line.At(colon + 11) == '_')
    at = 11;
  else if (line.At(colon + 10) == '_')
    at = 10;
  if (at == 0) return;
  d.killed = true;
  d.kill_at = at;
  line.SetChar(colon + at, '-');
}

// A frame that was no object after all keeps its text as it came: the "_" goes back.
void RestoreKillMark(DecodeState& d, WorkLine& line, int colon) {
  if (!d.killed) return;
  line.SetChar(colon + d.kill_at, '_');
  d.killed = false;
  d.kill_at = 0;
}

bool IsMessage(const WorkLine& line, int& colon) {
  if (line.At(colon + 1) == ':' && line.At(colon + 11) == ':') {
    ++colon;  // ":" + addressee + ":" is read as the older form without the leading colon
    return true;
  }
  return line.At(colon + 10) == ':' &&
         (line.Mid(colon + 7, 3) == "   " ||
          line.Mid(colon + 4, 4).find('-') != std::string_view::npos ||
          line.Mid(colon + 1, 3) == "BLN");
}

// An item ")" + name + "!" + position becomes the object ";" + name (9) + "*" + ZuluStamp +
// position.
void ItemToObject(const Station& st, WorkLine& line, int colon) {
  const int bang = line.Find('!', colon + 2);
  if (bang == 0) return;
  std::array<char, 17> name_stamp{};
  name_stamp.fill(' ');
  const std::string_view name = line.Mid(colon + 2, bang - colon - 2).substr(0, 9);
  name.copy(name_stamp.data(), name.size());
  name_stamp[9] = '*';
  std::string_view(st.core.zulu_stamp).substr(0, 7).copy(name_stamp.data() + 10, 7);
  line.SetChar(colon + 1, ';');
  line.Replace(colon + 2, bang - colon - 1, std::string_view(name_stamp.data(), 17));
}

// The information field by its kind, from the Mic-E rewrite to the status text. Returns at
// whatever ends the frame.
void DispatchInformation(Station& st, StationLine& out) {
  DecodeState& d = st.decode;
  WorkLine& line = d.line;
  int& colon = d.colon;
  const int index = st.core.current_station;

  d.type_len = std::min(6, line.size() - colon);
  line.Mid(colon + 1, d.type_len).copy(d.type_text.data(), static_cast<size_t>(d.type_len));

  SetMarker(st.errors, "a1 k+1");
  if (d.accept_flag == kAcceptMicE) {
    const MicEStatus telemetry = DecodeMicE(st, line, line.Mid(d.destination_gt + 1, 6), colon);
    if (telemetry.length > 0 && st.tables.chrono[static_cast<size_t>(st.tables.chrono_count)].Mid(
                                    18, 25) != telemetry.view()) {
      ChronoLine text(d.source_key.view());
      text.Set(11, st.core.local_stamp);
      text.Set(18, telemetry.view());
      AppendChrono(st, text.view());
    }
  }

  if (common::EqualsUpper(d.Type(6), "?VEXA?")) {
    RespondToQuery(st, line, colon, d.source_key, true);
    return;
  }
  if (d.Type(4) == "?WX?" && st.tables.lines[0].At(37) == '_') {
    // A weather query to a weather station: its position report (with the weather) goes out
    // within 30 seconds.
    st.radio.next_pos_time = st.platform.clock.Timer() + 30 * Rnd(st);
    return;
  }
  if (line.Mid(colon + 2, 6) == "VEXAM>" && RemoteTransmitOff(st, line, colon)) return;
  if (d.Type(6) == "Ping! " || d.Type(4) == "?CQ?") {
    const float now = st.platform.clock.Timer();
    if (!d.ping_alerted || std::fabs(now - d.ping_alert_time) > kPingGapS) {
      SendCw(st, "CQ");
      d.ping_alerted = true;
      d.ping_alert_time = now;
      return;
    }
  }
  if (const int code = RawWeatherCode(line, colon); code != 0) {
    DecodeRawWeather(st, code, out);
    return;
  }
  if (st.settings.autospace != kOff) NoteSpaceDigipeater(st);
  NoteKillMark(d, line, colon);
  if (index > 0) CountHeard(st, index);

  SetMarker(st.errors, "doltst");
  int message_colon = colon;
  if (IsMessage(line, message_colon)) {
    MessageHandler(st, line, message_colon, d.source_key);
    return;
  }

  d.SetTag("report");
  if (line.At(colon + 1) == ')') ItemToObject(st, line, colon);
  const bool live_or_killed_11 = line.At(colon + 11) == '*' || (d.killed && d.kill_at == 11);
  const bool live_or_killed_10 = line.At(colon + 10) == '*' || (d.killed && d.kill_at == 10);
  // An object becomes a frame from the object and is decoded on below; a frame that is no
  // object after all (">Net 8pm *QST") goes on to the status text.
  const bool object_form = line.At(colon + 1) == ';' && live_or_killed_11;
  if ((object_form || live_or_killed_10) &&
      !HandleObject(st, object_form ? ObjectForm::kSemicolon : ObjectForm::kOlder)) {
    RestoreKillMark(d, line, colon);
  }
  if (!d.object_frame && line.At(colon + 1) == '$') {
    ParseNmea(st, line.view(), colon, d.source_key, out);
    return;
  }
  if (!d.object_frame && line.At(colon + 1) == '_' && index > 0) {
    DecodePositionlessWeather(st, out);
    return;
  }

  d.SetTag("VEX:");
  const bool position = DecodePlainPosition(st, line, colon, d.source_key, out) ||
                        DecodeGridSquare(st, line, colon, d.destination_gt, d.source_key, out);
  if (!position && !d.object_frame) StoreStatusText(st);

  const ChronoLine& newest = st.tables.chrono[static_cast<size_t>(st.tables.chrono_count)];
  if (newest.Mid(18, 2) == "T#" && st.core.current_screen == Screen::kTelemetry)
    DrawTelemetryScreen(st);
}

// The last header of the station, and whether it was heard direct. The digipeaters-used list
// and the hooked station show it: the hops that are no digipeaters are left out, and a frame
// from the internet says so (it was not heard direct either, whatever its path).
void KeepHeader(Station& st) {
  const int index = st.core.current_station;
  if (index <= 0 || st.decode.killed) return;
  const WorkLine& line = st.decode.line;
  const int colon = line.Find(':', 7);
  if (colon <= 0) return;
  const FrameRoute route = ReadRoute(line.Left(colon));
  StoreHeader(st, index, route.kept.view(), route.heard_direct());
}

}  // namespace

void DoRcvPkt(Station& st, std::string_view received, StationLine& out) {
  DecodeState& d = st.decode;
  SetMarker(st.errors, "In DoRcvPkt");
  st.tables.position_received = false;
  d.accept_flag = kAcceptNone;
  d.killed = false;
  d.kill_at = 0;
  d.object_frame = false;
  d.type_len = 0;

  const std::string_view line = CleanLine(received);
  if (st.settings.master_ziplan == 1) RelayToRadio(st, line);
  if (LoopGuardStops(st, line)) return;
  ShowReceivedLine(st, line);
  if (line.starts_with("*** CON") && !st.radio.connected) {
    // A station connected to this one: the operator talks to it in terminal mode.
    TerminalMode(st, 'T', std::string(line));
    return;
  }
  if (line.size() > kLongestLine) {
    d.SetTag("Long");
    ShowResultTag(st);
    return;
  }
  d.line = line;
  if (SharedPortLine(st, d.line, out)) {
    ShowResultTag(st);
    return;
  }

  d.accept_flag = Parsepak(st, d.line);
  if (d.accept_flag == kAcceptNone) {
    ShowResultTag(st);
    return;
  }

  int index = FindStation(st, d.source_key);
  if (index < 0) index = AddStation(st, d.source_key);  // which marks the result tag added
  if (d.destination.view().starts_with("SPCL"))
    st.tables.lines[static_cast<size_t>(index)].SetChar(10, 'S');

  DispatchInformation(st, out);
  KeepHeader(st);

  SetMarker(st.errors, "Finished RcvPkt");
  ShowResultTag(st);
  // A report just decoded is shown as it will be stored, not the one it replaces.
  const int shown = st.core.current_station;
  if (shown >= 0 && shown == st.tables.wx_display)
    ShowStationWeather(
        st, shown, st.tables.position_received ? out : st.tables.lines[static_cast<size_t>(shown)]);
}

}  // namespace vexa

// The monitor-header parser: source call, relayed frames, the own frame heard back, the
// header filters, the destination and the acceptance of a frame for decoding.
#include <array>

#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/decode/Intake.h"
#include "vexa/decode/IntakeText.h"
#include "vexa/decode/PositionDecoders.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/radio/Route.h"
#include "vexa/radio/Transmit.h"

namespace vexa {

namespace {

// Destinations decoded whatever the "Other/BCNS" filter says, by their first two letters. "AP"
// was added beside the original list: today's position-reporting programs all send to
// destinations beginning "AP" (APN391, APDW16, ...), and without it a new user on today's air
// would see almost nothing decoded.
constexpr std::array<std::string_view, 32> kDecodedDestinations = {
    "AC", "AI", "AN", "AP", "VE", "BE", "ID", "CQ", "DF", "DR", "DX", "GP", "JA", "MA", "MI", "NE",
    "NA", "PH", "RA", "QS", "QT", "SA", "SI", "SK", "SP", "SY", "TC", "TE", "TR", "WI", "WX", "ZI"};

constexpr std::string_view kCongrats =
    " CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ";
constexpr int kCongratsFrame = 13;
constexpr int kDgpsFrame = 11;

// The TNC type whose monitor headers chain the path with ">" (SRC>DIGI>DEST:).
constexpr float kChainedHeaderTnc = -1;

// The source call without the "*" some TNCs print after it. It outlives the line it came from
// when a relayed frame is unwrapped; held in a line-sized buffer so that it can be put back
// into one.
struct SourceCall {
  std::array<char, WorkLine::kCapacity> text{};
  int length = 0;
  std::string_view view() const { return {text.data(), static_cast<size_t>(length)}; }
};

bool DestinationListed(const CallKey& destination) {
  const std::string_view first2 = destination.view().substr(0, 2);
  for (std::string_view d : kDecodedDestinations)
    if (d == first2) return true;
  return false;
}

bool StartsWith(const CallKey& key, std::string_view prefix) {
  return key.view().substr(0, prefix.size()) == prefix;
}

// The own frame came back: record it, and in the Space format celebrate a digipeat. Back
// from the internet it only counts when a digipeater had repeated it on the way to the gate:
// the relay servers' marks are no digipeaters.
void OwnFrameHeard(Station& st, const WorkLine& line, int colon) {
  const FrameRoute route = ReadRoute(colon > 0 ? line.Left(colon) : line.view());
  if (route.from_net && !route.digipeated) return;
  const float now = st.platform.clock.Timer();
  st.decode.own_heard_time = now;
  if (st.settings.space == kOff || !route.digipeated) return;
  // The success mark, and both beacons start their decaying schedules again.
  RestartOnDigipeatSuccess(st);
  common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, platform::Screen::kColumns,
                      kCongrats, st.settings.text_fg, kCongratsFrame);
  SendCw(st, "HI HI HI");
}

// The destination: up to 6 characters after `gt`, ending at the colon or, from its third
// character on, at the first character below "0".
CallKey CutDestination(const WorkLine& line, int gt, int colon) {
  int length = 0;
  for (int i = 1; i <= 6; ++i) {
    const int pos = gt + i;
    if (pos >= colon || pos > line.size()) break;
    if (i >= 3 && static_cast<unsigned char>(line.At(pos)) < '0') break;
    ++length;
  }
  return CallKey(line.Mid(gt + 1, length));
}

}  // namespace

int Parsepak(Station& st, WorkLine& line, Decoded& out) {
  DecodeState& d = st.decode;
  const Settings& s = st.settings;
  SetMarker(st.errors, "x Parsepak");
  SourceCall source;
  int source_len = 0;
  int colon = 0;
  int gt = 0;
  for (int unwrapped = 0;; ++unwrapped) {
    out.SetTag("To?");
    gt = line.Find('>', 4);
    source_len = gt - 1;
    colon = line.Find(':', 7);
    d.source_len = source_len;
    d.colon = colon;
    d.destination_gt = gt;
    if (source_len < 3 || source_len > 10) {
      out.SetTag("No>:");
      return kAcceptNone;
    }
    // A "*" that ends the source call, and is the first of the line, is not part of the call.
    const bool starred = line.At(source_len) == '*' && line.Find('*') == source_len;
    source.length = starred ? source_len - 1 : source_len;
    line.Left(source.length).copy(source.text.data(), static_cast<size_t>(source.length));

    if ((s.direct != kOff || s.mscatter != kOff) && Digipeated(line, source_len, colon)) {
      out.SetTag("Via?");
      return kAcceptNone;
    }

    // A relayed frame: "}" and a complete inner frame. The inner frame is decoded with the
    // gateway appended to its path as the digipeater that repeated it.
    if (colon > 0 && line.At(colon + 1) == '}' && unwrapped < kMaxRelayDepth) {
      const int inner_colon = line.Find(':', colon + 9);
      if (inner_colon > 0) {
        WorkLine inner(line.Mid(colon + 2, inner_colon - colon - 2));
        inner.Append(",");
        inner.Append(source.view());
        inner.Append("*");
        inner.Append(line.Mid(inner_colon));
        line = inner.view();
        continue;
      }
    }
    break;
  }

  d.source_key = CallKey(source.view());
  if (d.source_key == OwnCall(st)) {
    out.SetTag("My:");
    OwnFrameHeard(st, line, colon);
    // With "My$" the GPS sentences the TNC beacons for this station come back as its position.
    if (s.gps_shares_tnc != 99 || line.At(colon + 1) != '$') return kAcceptNone;
    out.SetTag("MY$");
  }

  if (colon < 7 || source_len + 3 > colon) {
    out.SetTag("Hdr?");
    return kAcceptNone;
  }
  const bool space_format = s.space != kOff || s.mscatter != kOff;
  if (!space_format && line.size() - colon < 3) {
    out.SetTag("Hdr?");
    return kAcceptNone;
  }

  if (s.hfgate != kOff) {
    const int gate = line.Find("GATE", source_len);
    if (gate > 0 && gate < colon) {
      out.SetTag("GFL*");
      ShowResultBox(st, kBoxGateway, true);
      return kAcceptNone;
    }
  }

  if (s.tnc_type == kChainedHeaderTnc) {
    for (int pos = colon - 1; pos > gt; --pos) {
      if (line.At(pos) == '>') {
        gt = pos;
        break;
      }
    }
    d.destination_gt = gt;
  }
  d.destination = CutDestination(line, gt, colon);

  int accept = kAcceptNone;
  if (d.destination == "DGPS     ") {
    out.SetTag("DGPS");
    ShowMessageBox(st, "DGPS ACTIVE ON FREQ", kDgpsFrame);
    // Correction data for a GPS on the second port.
    if (s.dgps != kOff && s.gps_other_port != kOff && st.radio.second_port)
      st.radio.second_port->Write(line.Mid(colon + 1));
    if (line.At(colon + 20) == '.') accept = kAcceptDecode;
  }
  if (DestinationListed(d.destination)) accept = kAcceptDecode;
  if (s.special != kOff) {
    const CallKey own = OwnCall(st);
    accept = StartsWith(d.destination, "SPCL") || line.Find(own.view(), colon + 1) > 0 ||
                     line.Find(":ACK", colon + 10) > 0
                 ? kAcceptDecode
                 : kAcceptNone;
  }
  if (!s.altnet.empty()) {
    accept = StartsWith(d.destination, s.altnet) ? kAcceptDecode : kAcceptNone;
  }
  // The packet game has no switch in this program yet; while it is on, only destinations
  // beginning "GA" are to be accepted, and information characters 34-37 go to the game.
  if (s.other_bcns == kOff || space_format || line.At(colon + 1) == ']') accept = kAcceptDecode;
  if (accept != kAcceptNone) out.SetTag("VEX");

  if (line.size() - colon >= 8) {
    if (const MicEKind* kind = FindMicEKind(line.At(colon + 1))) {
      accept = kAcceptMicE;
      out.SetTag(kind->tag);
    }
  }
  return accept;
}

}  // namespace vexa

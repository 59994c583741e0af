// The way a frame came, read from its monitor header: the digipeaters that repeated it, and
// whether it came through the internet relay servers.
#pragma once

#include <string_view>

#include "common/FixedText.h"
#include "vexa/tables/Records.h"

namespace vexa {

struct FrameRoute {
  // A digipeater repeated the frame: a "*" on the destination or on a hop that is one.
  bool digipeated = false;
  // It came through the internet: "TCPIP", "TCPXX" or a q construct ("qAR", "qAC", ...) in
  // its path.
  bool from_net = false;
  // The call that follows those marks: the gate or server that passed the frame on (empty
  // when none follows). A view into the header read.
  std::string_view gate;
  // The header as the station keeps it: source, destination and the digipeaters, without the
  // hops that are no digipeaters (the internet marks and the calls after them, "NOGATE",
  // "RFONLY"), ending with the colon; for a frame from the internet " via net " and the gate
  // follow. Cut to what a HeaderLine holds after its heard-direct mark.
  common::FixedText<HeaderLine::kWidth - 1> kept;
  // Heard straight from the sender on the radio.
  bool heard_direct() const { return !digipeated && !from_net; }
};

// Reads `header`, the received line up to and including the colon of its header (a header
// without one is read whole).
FrameRoute ReadRoute(std::string_view header);

}  // namespace vexa

// State of the serial ports and the TNC.
#pragma once

namespace vexa {

struct RadioState {};

}  // namespace vexa

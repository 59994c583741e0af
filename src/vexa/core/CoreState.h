// State of the main loop and the station core: timers, the current screen and station, keys.
#pragma once

namespace vexa {

struct CoreState {};

}  // namespace vexa

// A clock that asks the run control at every wait and idle pass whether the run is over.
#include "platform/headless/FakeClock.h"

#include <algorithm>

#include "platform/RunControl.h"

namespace platform {

void ControlledClock::Wait(double seconds) {
  // Long waits go in short steps so that the end of a run is noticed promptly.
  control_.Check(*this);
  while (seconds > 0) {
    const double step = std::min(seconds, 0.05);
    inner_.Wait(step);
    seconds -= step;
    control_.Check(*this);
  }
}

void ControlledClock::Idle() {
  inner_.Idle();
  control_.Check(*this);
}

}  // namespace platform

// The host's clock, local time, with short sleeps for waits and idle passes.
#pragma once

#include "platform/Clock.h"

namespace platform {

class RealClock : public Clock {
 public:
  int64_t HostMicros() override;
  void Wait(double seconds) override;
  void Idle() override;
};

}  // namespace platform

// The host's clock, local time, with short sleeps for waits and idle passes.
#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class RealClock : public Clock {
 public:
  int64_t HostMicros() override;
  void Wait(double seconds) override;
  void Idle() override;

 private:
  int64_t offset_minute_ = -1;  // the minute the zone offset was looked up for
  int64_t offset_us_ = 0;
};

}  // namespace platform

// A clock for tests and scripted runs: it stands still until the program waits or idles, so
// a run gives the same result every time.
#pragma once

#include "platform/Clock.h"
#include "platform/RunControl.h"

namespace platform {

class FakeClock : public Clock {
 public:
  // One idle pass of the program takes this much program time.
  static constexpr int64_t kIdleStepUs = 10'000;

  explicit FakeClock(DateTime start = {2026, 1, 1, 12, 0, 0}) : now_us_(ToMicros(start)) {}
  int64_t HostMicros() override { return now_us_; }
  void Wait(double seconds) override {
    if (seconds > 0) now_us_ += static_cast<int64_t>(seconds * 1e6 + 0.5);
  }
  void Idle() override { now_us_ += kIdleStepUs; }
  void Set(const DateTime& t) { now_us_ = ToMicros(t); }
  void Advance(double seconds) { Wait(seconds); }

 private:
  int64_t now_us_;
};

// A clock that asks the run control at every wait and idle pass whether the run is over.
class ControlledClock : public Clock {
 public:
  ControlledClock(Clock& inner, RunControl& control) : inner_(inner), control_(control) {}
  int64_t HostMicros() override { return inner_.HostMicros(); }
  void Wait(double seconds) override;
  void Idle() override;

 private:
  Clock& inner_;
  RunControl& control_;
};

}  // namespace platform

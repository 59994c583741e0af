// How a run of the program is told to end from outside.
#include "platform/RunControl.h"

#include "platform/Clock.h"

namespace platform {

std::atomic<bool>& RunControl::SignalFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

void RunControl::Check(Clock& clock) {
  if (stop_) throw RunEnded{};
  if (limit_us_ && clock.Micros() >= *limit_us_) throw RunEnded{};
  if (!quit_taken_ && quit_requested()) throw QuitRequested{};
}

}  // namespace platform

// The host's clock, local time, with short sleeps for waits and idle passes.
#include "platform/posix/RealClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

int64_t RealClock::HostMicros() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const int64_t us = duration_cast<microseconds>(now.time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(us / 1'000'000);
  std::tm local{};
  localtime_r(&secs, &local);
  // A DOS clock runs on local time: shift UTC by the host's zone offset.
  return us + static_cast<int64_t>(local.tm_gmtoff) * 1'000'000;
}

void RealClock::Wait(double seconds) {
  if (seconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
}

void RealClock::Idle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace platform

// The host's clock, local time, with short sleeps for waits and idle passes that wake on input.
#include "platform/posix/RealClock.h"

#include "platform/posix/HostInput.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

int64_t RealClock::HostMicros() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const int64_t us = duration_cast<microseconds>(now.time_since_epoch()).count();
  // A DOS clock runs on local time: shift UTC by the host's zone offset. The offset changes
  // only on a minute boundary (summer time), so it is looked up once a minute.
  const int64_t minute = us / 60'000'000;
  if (minute != offset_minute_) {
    const std::time_t secs = static_cast<std::time_t>(us / 1'000'000);
    std::tm local{};
    localtime_r(&secs, &local);
    offset_us_ = static_cast<int64_t>(local.tm_gmtoff) * 1'000'000;
    offset_minute_ = minute;
  }
  return us + offset_us_;
}

void RealClock::Wait(double seconds) {
  if (seconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6)));
}

void RealClock::Idle() {
  // A pass with nothing to do waits a little, but wakes at once when serial data comes in.
  WaitHostInput(5);
}

}  // namespace platform

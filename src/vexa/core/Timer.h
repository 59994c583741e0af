// TIMER readings (seconds since midnight): the time between two of them.
#pragma once

#include <cmath>

namespace vexa {

// The time between two TIMER readings as every wait measures it: the absolute difference, so
// that the midnight wrap of TIMER ends a wait instead of stalling it for a day.
inline float TimerSince(float now, float then) {
  return std::fabs(now - then);
}

}  // namespace vexa

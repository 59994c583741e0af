// Rounding half away from zero, as lround rounds, without its library call for the values a
// screen meets: the fraction left by truncation is exact.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

inline int RoundHalfAway(double v) {
  if (v > -1e15 && v < 1e15) {
    const auto whole = static_cast<int64_t>(v);
    const double fraction = v - static_cast<double>(whole);
    return static_cast<int>(whole + (fraction >= 0.5) - (fraction <= -0.5));
  }
  return static_cast<int>(std::lround(v));  // far off, or not a number
}

}  // namespace platform

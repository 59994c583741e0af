// A copy of a run of a few characters without a library call, for the short texts the
// records and tags are written with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace common {

// Copies up to 16 characters, `from` and `to` perhaps overlapping: everything is loaded before
// anything is stored, two words that may overlap in the middle (no library call for a run
// this short).
inline void CopyShort(char* to, const char* from, size_t n) {
  if (n >= 8) {
    uint64_t head = 0, tail = 0;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head = 0, tail = 0;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n > 0) {
    const char first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = first;
    to[n / 2] = middle;
    to[n - 1] = last;
  }
}

}  // namespace common

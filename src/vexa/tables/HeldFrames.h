// Monitor lines that came in while the station was talking to its TNC in command mode: the
// reply reader and the flush keep them here, in the order they came, for the receive loop.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vexa {

class HeldFrames {
 public:
  // Far more than a TNC prints during the longest exchange (the initialisation, some seconds).
  static constexpr size_t kSlots = 256;

  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  bool full() const { return count_ == kSlots; }
  // Keeps a line at the end; false (and nothing kept) when every slot is taken.
  bool Push(std::string_view line) {
    if (full()) return false;
    slots_[(first_ + count_) % kSlots].assign(line);
    ++count_;
    return true;
  }
  // The oldest line, taken out.
  std::string Pop() {
    std::string line;
    if (empty()) return line;
    line.swap(slots_[first_]);
    first_ = (first_ + 1) % kSlots;
    --count_;
    return line;
  }
  void clear() { first_ = count_ = 0; }

 private:
  std::array<std::string, kSlots> slots_{};
  size_t first_ = 0;
  size_t count_ = 0;
};

}  // namespace vexa

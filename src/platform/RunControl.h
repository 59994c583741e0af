// How a run of the program is told to end from outside: a time limit or a stop request (SIGTERM,
// SIGINT, a closed window). Waits and keyboard polls check it and unwind with RunEnded.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace platform {

class Clock;

// Thrown out of a wait or a poll when the run is over; the front end catches it, writes its
// end-of-run files and exits. Program code lets it pass.
struct RunEnded {};

// Thrown by a program that ends itself (its quit command); the front end exits with the code.
struct ProgramExit {
  int code = 0;
};

class RunControl {
 public:
  // Ends the run once the clock reaches `end_us` (program microseconds).
  void SetLimit(int64_t end_us) { limit_us_ = end_us; }
  void ClearLimit() { limit_us_.reset(); }
  void RequestStop() { stop_ = true; }
  bool stop_requested() const { return stop_; }
  // Throws RunEnded when the run is over.
  void Check(Clock& clock);
  // The flag a signal handler sets; checked along with the stop request.
  static std::atomic<bool>& SignalFlag();

 private:
  std::optional<int64_t> limit_us_;
  std::atomic<bool> stop_{false};
};

}  // namespace platform

// How a run of the program is told to end from outside: a time limit or a stop request (the end
// of a key script), which end it at once, and a quit request (SIGTERM, SIGINT, SIGHUP, a closed
// window), which the program honours by ending as its own quit command does. Waits and keyboard
// polls check them and unwind with RunEnded or QuitRequested.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace platform {

class Clock;

// Thrown out of a wait or a poll when the run is over; the front end catches it, writes its
// end-of-run files and exits. Program code lets it pass.
struct RunEnded {};

// Thrown out of a wait or a poll once a quit was asked for from outside, until the program takes
// it up: the program unwinds to where it can end in order (the station's main loop). A program
// that lets it pass ends at once, as for RunEnded.
struct QuitRequested {};

// Thrown by a program that ends itself (its quit command); the front end exits with the code.
struct ProgramExit {
  int code = 0;
};

class RunControl {
 public:
  // Ends the run once the clock reaches `end_us` (program microseconds).
  void SetLimit(int64_t end_us) { limit_us_ = end_us; }
  void RequestStop() { stop_ = true; }
  bool stop_requested() const { return stop_; }
  // Asks for the orderly end (a closed window).
  void RequestQuit() { quit_ = true; }
  bool quit_requested() const { return quit_ || SignalFlag().load(); }
  // The program has taken the quit up and is ending: waits no longer unwind for it.
  void TakeQuit() { quit_taken_ = true; }
  // Throws RunEnded when the run is over, QuitRequested while a quit waits to be taken up.
  void Check(Clock& clock);
  // The flag the front end's signal handler sets: a quit request (an atomic store is all a
  // handler may do).
  static std::atomic<bool>& SignalFlag();

 private:
  std::optional<int64_t> limit_us_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> quit_{false};
  bool quit_taken_ = false;
};

}  // namespace platform

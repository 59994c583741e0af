// The recorded channels of the receive benchmarks, the station that hears them as start-up
// leaves it, and Dire Wolf's decoder run on the same lines for comparison.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/headless/FakeClock.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/headless/SilentSpeaker.h"
#include "platform/posix/HostDosFs.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"

namespace bench_support {

// Which stations a channel carries. Off the map: a busy channel of 20,000 distinct stations
// far from the view (every form the intake reads). Local: the same channel, but a third of the
// stations with a position are drawn on the Chesapeake Bay map, as on a local feed.
enum class Feed { kOffMap = 0, kLocal = 1 };

// The 200,000 lines of a channel, made once.
const std::vector<std::string>& Lines(Feed feed);
// A channel's lines as a benchmark argument names them.
inline Feed FeedOf(int64_t arg) {
  return arg == 1 ? Feed::kLocal : Feed::kOffMap;
}
const char* FeedName(Feed feed);

// What the screen shows when the lines come in. kNoMap: the map screen with no map drawn and
// the view left at 0, 0 and 8,192 miles (the receive benchmark's first state, kept to compare
// with). kChesapeake: the shipped installation's Chesapeake Bay map at 38.6 N, 76.4 W, range
// 32, chosen and drawn as start-up does, the own station in the view.
enum class View { kNoMap, kChesapeake };

// A clock that stands at 2026-06-15 12:00 local time plus the real time since it was made,
// and idles as the program's own clock does: a short wait that ends when a port's reader
// thread has put new characters in its buffer.
class BenchClock : public platform::Clock {
 public:
  BenchClock();
  int64_t HostMicros() override;
  void Wait(double seconds) override;
  void Idle() override;

 private:
  int64_t start_us_ = 0;
  int64_t host_start_us_ = 0;
};

class NoPorts : public platform::SerialPorts {
 public:
  std::unique_ptr<platform::SerialPort> Open(int, int, int* error) override {
    *error = 57;
    return nullptr;
  }
};

// The station: EGA, the second page in use, the map screen shown; the TNC port is the
// caller's to set.
struct RunningStation {
  RunningStation(platform::Clock& station_clock, View view);

  testing_support::TempDir dir;
  platform::Screen screen;
  platform::FakeClock key_clock{{2026, 6, 15, 12, 0, 0}};
  platform::ScriptKeyboard keyboard;
  platform::ScriptMouse mouse;
  platform::SilentSpeaker speaker;
  NoPorts ports;
  platform::HostDosFs fs;
  testing_support::PrinterStub printer;
  testing_support::ShellStub shell;
  platform::Platform platform;
  vexa::Station st;
};

// Every benchmark runs exactly this many iterations when the environment sets
// BENCH_ITERATIONS (for counting instructions under callgrind); otherwise as long as Google
// Benchmark chooses. For Apply().
void FixedIterations(benchmark::internal::Benchmark* b);

// Dire Wolf's frame decoder on the first 100,000 lines of the channel of state.range(0), one
// line a frame on its standard input, as one process; skipped when it is not installed
// (Debian package direwolf).
void DireWolfDecoderSameLines(benchmark::State& state);

// The counters every receive benchmark reports.
void ReportLines(benchmark::State& state, long long lines, long long allocations);

}  // namespace bench_support

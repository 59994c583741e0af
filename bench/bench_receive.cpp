// The receive path as the program runs it: monitor lines waiting on a serial port object,
// read by ReceiveFrames (ReadTncLine, the VIEW ring, DoRcvPkt, UpdateStation), with the map
// screen shown on its second page as start-up leaves it, and a full station table that a
// stream of new stations keeps pushing the oldest out of. Lines per second and heap
// allocations per line for each, beside Dire Wolf's decoder on the same lines:
//   BM_ReceiveBacklog       backlogs of 1, 1,000 and 100,000 waiting lines off the map, the
//                           view left at 0, 0 and 8,192 miles (no map drawn)
//   BM_ReceiveOnMap         the Chesapeake Bay map drawn as start-up draws it, with the lines
//                           of a channel off the map and of a local feed, where a third of the
//                           stations are drawn on the map
//   BM_ReceiveWindowFrames  the local feed on the map with the page read as the window reads
//                           it before every frame it shows: after every line (a quiet channel,
//                           each line in a frame of its own) or after every 100 (a burst)
// BENCH_ITERATIONS=N in the environment fixes the iterations (for callgrind).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/FakeClock.h"
#include "support/Allocations.h"
#include "support/Channel.h"
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"
#include "vexa/radio/Tnc.h"

namespace {

using bench_support::Feed;
using bench_support::RunningStation;
using bench_support::View;

// A port whose receive buffer holds a recorded channel: each call of Arrive makes the next
// lines of it wait, as if they had just come in (the text itself is never copied).
class RecordedPort : public platform::SerialPort {
 public:
  explicit RecordedPort(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
      text_ += l;
      text_ += '\r';
      ends_.push_back(text_.size());
    }
  }
  // The next `lines` lines arrive (from the start again after the last one).
  void Arrive(size_t lines) {
    if (read_ == text_.size() && next_line_ == ends_.size()) read_ = available_ = next_line_ = 0;
    next_line_ = std::min(ends_.size(), next_line_ + lines);
    available_ = ends_[next_line_ - 1];
  }
  int Waiting() override { return static_cast<int>(available_ - read_); }
  std::string Read(int count) override {
    const size_t n = std::min(available_ - read_, static_cast<size_t>(std::max(count, 0)));
    std::string out = text_.substr(read_, n);
    read_ += n;
    return out;
  }
  int ReadInto(char* out, int count) override {
    const size_t n = std::min(available_ - read_, static_cast<size_t>(std::max(count, 0)));
    std::memcpy(out, text_.data() + read_, n);
    read_ += n;
    return static_cast<int>(n);
  }
  void Write(std::string_view) override {}
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  bool Dtr() const override { return true; }
  bool Rts() const override { return true; }
  bool Dsr() override { return true; }
  bool TakeOverflow() override { return false; }
  std::string Description() const override { return "recorded"; }

 private:
  std::string text_;
  std::vector<size_t> ends_;
  size_t read_ = 0, available_ = 0, next_line_ = 0;
};

// A station on the fake clock hearing a recorded channel, its table filled first.
struct Rig {
  Rig(View view, Feed feed) : r(clock, view) {
    auto p = std::make_unique<RecordedPort>(bench_support::Lines(feed));
    port = p.get();
    r.st.radio.tnc_port = std::move(p);
    for (int i = 0; i < 20; ++i) {
      port->Arrive(1000);
      vexa::ReceiveFrames(r.st);
    }
  }
  platform::FakeClock clock{{2026, 6, 15, 12, 0, 0}};
  RunningStation r;
  RecordedPort* port = nullptr;
};

void Receive(benchmark::State& state, View view, Feed feed, size_t backlog) {
  Rig rig(view, feed);
  long long allocations = 0, processed = 0;
  for (auto _ : state) {
    rig.port->Arrive(backlog);
    const long long before = bench_support::Allocations();
    vexa::ReceiveFrames(rig.r.st);
    allocations += bench_support::Allocations() - before;
    processed += static_cast<long long>(backlog);
  }
  state.SetLabel(bench_support::FeedName(feed));
  bench_support::ReportLines(state, processed, allocations);
  state.counters["stations"] = rig.r.st.tables.count;
}

void BM_ReceiveBacklog(benchmark::State& state) {
  Receive(state, View::kNoMap, Feed::kOffMap, static_cast<size_t>(state.range(0)));
}
BENCHMARK(BM_ReceiveBacklog)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench_support::FixedIterations);

// Arguments: the channel (0 off the map, 1 the local feed) and the backlog.
void BM_ReceiveOnMap(benchmark::State& state) {
  Receive(state, View::kChesapeake, bench_support::FeedOf(state.range(0)),
          static_cast<size_t>(state.range(1)));
}
BENCHMARK(BM_ReceiveOnMap)
    ->ArgNames({"feed", "backlog"})
    ->ArgsProduct({{0, 1}, {1000, 100'000}})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench_support::FixedIterations);

// Argument: the lines shown in one frame. The window's own copy of the page into its texture
// is not counted: it is the same whatever the station drew.
void BM_ReceiveWindowFrames(benchmark::State& state) {
  Rig rig(View::kChesapeake, Feed::kLocal);
  const size_t per_frame = static_cast<size_t>(state.range(0));
  platform::Screen& screen = rig.r.screen;
  long long allocations = 0, processed = 0;
  for (auto _ : state) {
    rig.port->Arrive(per_frame);
    const long long before = bench_support::Allocations();
    vexa::ReceiveFrames(rig.r.st);
    const uint8_t* page = screen.PageData(screen.visible_page());
    benchmark::DoNotOptimize(page[screen.width() * screen.height() - 1]);
    allocations += bench_support::Allocations() - before;
    processed += static_cast<long long>(per_frame);
  }
  state.SetLabel(bench_support::FeedName(Feed::kLocal));
  bench_support::ReportLines(state, processed, allocations);
}
BENCHMARK(BM_ReceiveWindowFrames)
    ->ArgName("lines_per_frame")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench_support::FixedIterations);

// The same 100,000 lines of each channel through Dire Wolf's decoder, for comparison.
BENCHMARK(bench_support::DireWolfDecoderSameLines)
    ->Name("BM_DireWolfDecoderSameLines")
    ->ArgName("feed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench_support::FixedIterations);

}  // namespace

BENCHMARK_MAIN();

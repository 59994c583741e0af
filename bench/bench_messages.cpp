// Speed of the message road: a channel of messages to this station (most of them repeats),
// acknowledgements, bulletins and other stations' traffic through DoRcvPkt with the messages
// page on the screen; and sender passes over a full outgoing table. Heap allocations per line
// are counted by a global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "support/Allocations.h"
#include "support/FakeSerial.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"
#include "vexa/messaging/Messages.h"

namespace {

struct BenchStation {
  BenchStation() : st(tp.platform) {
    tp.screen.SetMode(9);
    st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
    st.settings.other_bcns = vexa::kOff;
    auto port = std::make_unique<testing_support::FakeSerialPort>(&tp.clock);
    tnc = port.get();
    st.radio.tnc_port = std::move(port);
    st.settings.tnc_port = "COM1:";
    st.settings.tnc_port_in_use = vexa::kOn;
    st.radio.tnc_path = st.radio.next_path = st.settings.unproto_path;
  }
  testing_support::TestPlatform tp;
  vexa::Station st;
  testing_support::FakeSerialPort* tnc = nullptr;
};

std::vector<std::string> MessageLines(int count) {
  std::mt19937 rng(5151);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<std::string> lines;
  char buf[200];
  for (int i = 0; i < count; ++i) {
    const int who = pick(30);
    switch (pick(5)) {
      case 0:  // to this station, mostly heard before
        std::snprintf(buf, sizeof buf, "K%dABC>VEXA,WIDE:N0CALL   :Message text number %d{%d",
                      who % 10, pick(8), pick(10));
        break;
      case 1:
        std::snprintf(buf, sizeof buf, "K%dABC>VEXA,WIDE:N0CALL   :ack%d", who % 10, pick(10));
        break;
      case 2:
        std::snprintf(buf, sizeof buf, "K%dXYZ>VEXA,WIDE:BLN%d     :Bulletin text %d", who % 10,
                      pick(4), pick(6));
        break;
      default:
        std::snprintf(buf, sizeof buf, "K%dXYZ>VEXA,WIDE:W%dDEF-7  :Traffic between others %d",
                      who % 10, pick(10), pick(50));
        break;
    }
    lines.emplace_back(buf);
  }
  return lines;
}

void BM_MessageIntakeOnTheMessagesPage(benchmark::State& state) {
  BenchStation b;
  vexa::Station& st = b.st;
  static const std::vector<std::string> lines = MessageLines(10'000);
  vexa::MessagesPage(st);
  vexa::Decoded found;
  auto receive = [&](const std::string& line) {
    found.Clear();
    vexa::DoRcvPkt(st, line, found);
    vexa::ApplyDecoded(st, found);
    b.tnc->written.clear();
  };
  for (const std::string& line : lines) receive(line);  // the tables fill first
  long long allocations = 0, processed = 0;
  for (auto _ : state) {
    const long long before = bench_support::Allocations();
    for (const std::string& line : lines) receive(line);
    allocations += bench_support::Allocations() - before;
    processed += static_cast<long long>(lines.size());
  }
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(processed), benchmark::Counter::kIsRate);
  state.counters["allocs_per_line"] =
      static_cast<double>(allocations) / static_cast<double>(processed);
}
BENCHMARK(BM_MessageIntakeOnTheMessagesPage)->Unit(benchmark::kMillisecond);

// A sender pass over 40 lines to 20 addressees, every first line due.
void BM_SenderPassOverAFullTable(benchmark::State& state) {
  BenchStation b;
  vexa::Station& st = b.st;
  for (int i = 0; i < 40; ++i)
    vexa::AddOutgoing(st, "To ", "W" + std::to_string(i % 20) + "ABC", "Outgoing text", "0");
  st.core.last_key = "X";  // sent at once, the schedules left as they are
  long long allocations = 0, passes = 0;
  for (auto _ : state) {
    const long long before = bench_support::Allocations();
    vexa::MessageSender(st, "");
    allocations += bench_support::Allocations() - before;
    b.tnc->written.clear();
    ++passes;
  }
  state.counters["allocs_per_pass"] =
      static_cast<double>(allocations) / static_cast<double>(passes);
}
BENCHMARK(BM_SenderPassOverAFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

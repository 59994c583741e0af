// Speed of the NMEA parser on the program's real paths: own RMC fixes through the GPS read
// cycle and UpdateStation, and raw NMEA frames of many stations through the frame intake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/Allocations.h"
#include "support/FakeSerial.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/stations/StationOutputs.h"
#include "vexa/stations/StationTable.h"

namespace {

struct BenchStation {
  BenchStation() : st(tp.platform) {
    tp.screen.SetMode(9);
    st.tables.lines[0] = "N0CALL    @151200z3000.00N/04500.00W>Own car";
    st.core.zulu_stamp = "151200z";
    st.settings.other_bcns = vexa::kOff;
    st.settings.xmt = vexa::kOff;
    st.settings.beeps = vexa::kOn;
    st.core.current_screen = vexa::ScreenShown::kMap;
  }
  testing_support::TestPlatform tp;
  vexa::Station st;
};

std::string Rmc(int i) {
  const int minutes = i % 60;
  char body[96];
  std::snprintf(body, sizeof body,
                "GPRMC,1518%02d,A,30%02d.%04d,N,045%02d.%04d,W,0%02d.5,%03d.7,150626,,", minutes,
                minutes, i % 10000, minutes, (i * 7) % 10000, i % 90, (i * 13) % 360);
  return vexa::NmeaSentence(body);
}

// One own fix per iteration: the read cycle takes the sentence and the own line follows it.
void BM_OwnRmcReadCycle(benchmark::State& state) {
  BenchStation b;
  b.st.settings.gps_other_port = vexa::kOn;
  testing_support::FakeSerialPort port(&b.tp.clock);
  int i = 0;
  for (auto _ : state) {
    port.Feed(Rmc(i++));
    vexa::GpsReadCycle(b.st, port);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OwnRmcReadCycle);

// Raw NMEA frames of 100 stations through DoRcvPkt and UpdateStation, the table full of them,
// and the heap allocations each costs.
void BM_HeardRmcFrames(benchmark::State& state) {
  BenchStation b;
  std::vector<std::string> lines;
  for (int i = 0; i < 1000; ++i) {
    std::string sentence = Rmc(i);
    sentence.resize(sentence.size() - 2);
    lines.push_back("K" + std::to_string(i % 100) + "AB>GPS:" + sentence);
  }
  size_t n = 0;
  vexa::Decoded found;
  const long long before = bench_support::Allocations();
  for (auto _ : state) {
    found.Clear();
    vexa::DoRcvPkt(b.st, lines[n++ % lines.size()], found);
    vexa::ApplyDecoded(b.st, found);
  }
  state.counters["allocs_per_line"] =
      benchmark::Counter(static_cast<double>(bench_support::Allocations() - before) /
                         static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeardRmcFrames);

}  // namespace

BENCHMARK_MAIN();

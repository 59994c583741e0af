// The backup file with full tables: writing the text, and reading it back into the staging
// copy and the station (the work of a FILE Save and of a load at start-up).
#include <benchmark/benchmark.h>

#include <string>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/state/Backup.h"

namespace {

void FillTables(vexa::Station& st) {
  vexa::StationTables& t = st.tables;
  t.status[0] = "N0CALL    150800 >Own status";
  for (int i = 1; i <= vexa::kMaxStatus; ++i)
    t.status[i] = "W" + std::to_string(i) + "ABC     150700 >Net tonight at 8 on 146.52";
  t.status_count = vexa::kMaxStatus;
  for (int i = 1; i <= vexa::kMaxStations; ++i) {
    t.lines[i] = "K" + std::to_string(i) + "XYZ   @151130z3858.00N/07630.00W>180/040/mobile";
    t.headers[i] = "*K" + std::to_string(i) + "XYZ>APVX,WIDE2-2:";
    t.hourly[i] = "#!$ %";
  }
  t.count = vexa::kMaxStations;
  for (int i = 1; i <= 48; ++i) t.chrono[i] = "W3ABC     150700 >line " + std::to_string(i);
  t.chrono_count = 48;
}

void BM_WriteBackup(benchmark::State& state) {
  testing_support::TestPlatform tp;
  vexa::Station st(tp.platform);
  FillTables(st);
  for (auto _ : state) benchmark::DoNotOptimize(vexa::WriteBackupText(st));
}
BENCHMARK(BM_WriteBackup);

void BM_ReadBackup(benchmark::State& state) {
  testing_support::TestPlatform tp;
  vexa::Station st(tp.platform);
  FillTables(st);
  const std::string text = vexa::WriteBackupText(st);
  for (auto _ : state) {
    const auto image = vexa::ReadBackupText(st, text, "L");
    vexa::ApplyBackupImage(st, *image, "L");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadBackup);

}  // namespace

BENCHMARK_MAIN();

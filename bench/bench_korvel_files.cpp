// Speed of the editor's load and save of a map that fills its point table: 18,000 entries in
// 600 features with 398 labels, read from a Compressed file and written back Compressed.
#include <benchmark/benchmark.h>

#include <string>

#include "korvel/Editor.h"
#include "korvel/ErrorHandler.h"
#include "korvel/Files.h"
#include "korvel/StartUp.h"
#include "korvel/View.h"
#include "mapfile/PointCode.h"
#include "support/TestPlatform.h"

namespace {

std::string BigMap() {
  std::string t =
      " 39 ,\r\n 77 ,\r\n 240 ,Pixels per degree\r\n 37 ,LAT of CENTER\r\n 74 ,LON of CENTER\r\n"
      " 125 ,Map range from center\r\n 1 ,Reserved\r\nCompressed\r\n";
  int entries = 1;  // the terminator
  for (int f = 0; entries < 18000; ++f) {
    t += " 0,0\r\n " + std::to_string(f % 15 + 1) + " ,Feature " + std::to_string(f) + "\r\n";
    ++entries;
    int x = 300 + (f * 37) % 3000, y = 300 + (f * 53) % 1200;
    for (int i = 0; i < 29 && entries < 18000; ++i, ++entries) {
      x += (f * 7 + i * 13) % 17 - 8;
      y += (f * 11 + i * 5) % 15 - 7;
      t += *mapfile::EncodePoint(x, y) + "\r\n";
    }
  }
  t += " 0,-1\r\n0,Labels follow\r\n";
  for (int i = 1; i <= 398; ++i) t += "TOWN" + std::to_string(i) + ",38.5,76.25,64\r\n";
  return t;
}

void BM_LoadAndSaveFullMap(benchmark::State& state) {
  testing_support::TestPlatform tp(false);
  tp.dir.Write("MAPS/BIG.MAP", BigMap());
  korvel::Editor ed(tp.platform);
  korvel::SetEditorScreen(ed);
  korvel::MakeCursorImage(ed);
  korvel::InstallEditorErrorHandler(ed);
  for (auto _ : state) {
    tp.Type("BIG{Enter}");
    korvel::LoadMap(ed);
    tp.Type("C{Enter}{Enter}");  // the variant, the name kept, the key after the caution
    korvel::SaveMap(ed);
    benchmark::DoNotOptimize(ed.map.entry_count);
  }
  if (ed.map.entry_count != 18000 || ed.errors.count != 0) state.SkipWithError("map not loaded");
}
BENCHMARK(BM_LoadAndSaveFullMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of the screen primitives: lines, circles, fills, drawing strings, text rows, clears.
#include <benchmark/benchmark.h>

#include "platform/raster/Screen.h"

namespace {
using platform::Screen;

// All benchmarks draw on this one screen, so what one leaves behind is still there for the next.
// The mode is set on the first call only, and callers fetch the screen before their timed loop,
// which keeps the setup out of the figures.
Screen& Ega() {
  static Screen s;
  static bool once = s.SetMode(9);
  (void)once;
  return s;
}

void BM_LineAcrossScreen(benchmark::State& state) {
  Screen& s = Ega();
  int i = 0;
  for (auto _ : state) {
    // The two ends move in opposite directions, so the slope changes each round: i = 0 runs from
    // (0, 0) to (639, 349), i = 349 from (0, 349) to (639, 0).
    s.Line(0, i % 350, 639, 349 - i % 350, 15);
    ++i;
  }
}
BENCHMARK(BM_LineAcrossScreen);

void BM_LineShort(benchmark::State& state) {
  Screen& s = Ega();
  int i = 0;
  for (auto _ : state) {
    // The largest start is (599, 329), so the far end reaches at most (611, 338) and the line
    // never needs clipping.
    const int x = i % 600, y = (i * 7) % 330;
    s.Line(x, y, x + 12, y + 9, 14);
    ++i;
  }
}
BENCHMARK(BM_LineShort);

void BM_LineFarOffScreen(benchmark::State& state) {
  Screen& s = Ega();
  // Both ends lie far outside, yet the line crosses the picture: y is 150 at x = 0 and about 152
  // at x = 639.
  for (auto _ : state) s.Line(-20000, 100, 20000, 200, 9);
}
BENCHMARK(BM_LineFarOffScreen);

void BM_Circle(benchmark::State& state) {
  Screen& s = Ega();
  for (auto _ : state) s.Circle(320, 175, static_cast<double>(state.range(0)), 12, 0.75);
}
BENCHMARK(BM_Circle)->Arg(5)->Arg(100);

void BM_PaintSymbol(benchmark::State& state) {
  Screen& s = Ega();
  for (auto _ : state) {
    // Blanks the last round's symbol, so that Paint meets an empty circle again and not one
    // already in colour 14.
    s.FillBox(280, 160, 360, 190, 0);
    s.Circle(320, 175, 6, 14, 0.75);
    s.Paint(320, 174, 14, 14);
  }
}
BENCHMARK(BM_PaintSymbol);

void BM_PaintLargeArea(benchmark::State& state) {
  Screen& s = Ega();
  for (auto _ : state) {
    s.Cls();
    s.Box(10, 10, 630, 340, 4);
    s.Paint(320, 175, 1, 4);
  }
}
BENCHMARK(BM_PaintLargeArea);

void BM_DrawStringCar(benchmark::State& state) {
  Screen& s = Ega();
  for (auto _ : state) {
    // The string moves relative to the current point; without this reset the drawing would start
    // elsewhere each round.
    s.SetCurrentPoint(320, 175);
    s.Draw("c15ta45bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4ta0");
  }
}
BENCHMARK(BM_DrawStringCar);

void BM_PrintTextRow(benchmark::State& state) {
  Screen& s = Ega();
  // Built outside the loop, so its allocation is not timed.
  const std::string row(80, 'W');
  for (auto _ : state) s.PutText(12, 1, row, 15, 0);
}
BENCHMARK(BM_PrintTextRow);

void BM_ClearPage(benchmark::State& state) {
  Screen& s = Ega();
  for (auto _ : state) s.Cls();
}
BENCHMARK(BM_ClearPage);

}  // namespace

BENCHMARK_MAIN();

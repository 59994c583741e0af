// Speed of a whole map screen: the largest shipped map (lines, labels, borders pass) with a
// full station table, drawn again and again as a zoom key or HOME would.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/symbols/StationDraw.h"

namespace {
using namespace vexa;

struct Rig {
  testing_support::TestPlatform tp{true};
  Station st{tp.platform};
  bool shipped = false;
};

// A map of 3000 points in 150 features and 199 labels, for a tree without shipped maps.
void SyntheticMap(Station& st) {
  MapSlot& slot = st.maps.slots[0];
  slot.name = "SYNTH.MAP";
  slot.origin_lat = 40.5f;
  slot.origin_lon = 79;
  slot.ppd = 240;
  // Poly-lines that wander in small steps, as digitised roads and rivers do.
  int n = 0;
  for (int f = 0; f < 150 && n < 2980; ++f) {
    slot.points[++n] = {0, static_cast<int16_t>(f % 15 + 1)};
    int x = 40 + (f * 37) % 700, y = 20 + (f * 53) % 700;
    for (int i = 0; i < 18; ++i) {
      x += (f * 7 + i * 13) % 17 - 8;
      y += (f * 11 + i * 5) % 15 - 7;
      slot.points[++n] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
  }
  slot.point_count = n;
  for (int i = 1; i <= 199; ++i)
    slot.labels[i] = {"TOWN" + std::to_string(i), 38.5f + (i % 20) * 0.1f, 76 + (i / 20) * 0.25f,
                      i % 3 == 0 ? 64.0f : 128.0f};
  slot.label_count = 199;
  st.maps.list[1] = {"SYNTH.MAP", 39, 77.5f, 256, ""};
  st.maps.list_count = 1;
  st.maps.map_ever_found = true;
  st.maps.next_slot = 1;
  st.settings.map_lat = 39;
  st.settings.map_lon = 77.5f;
  st.settings.map_range = 64;
}

// Loads every entry of the shipped map list in turn and keeps the one with the most points;
// false when there is no shipped map.
bool LargestShippedMap(Station& st) {
  if (!st.platform.fs.Resolve(MapListPath(st.settings.map_list_name)).exists) return false;
  ReadMapList(st);
  int best_entry = 0, best_points = 0;
  for (int e = 1; e <= st.maps.list_count; ++e) {
    if (!LoadMapIntoSlot(st, e)) continue;
    const MapSlot& slot = st.maps.slots[st.maps.slot_in_use];
    if (slot.point_count > best_points) {
      best_points = slot.point_count;
      best_entry = e;
    }
  }
  if (best_entry == 0) return false;
  const mapfile::MapListEntry& entry = st.maps.list[best_entry];
  st.settings.map_lat = entry.lat;
  st.settings.map_lon = entry.lon;
  st.settings.map_range = std::exp2(std::floor(std::log2(entry.range)) - 1);
  st.maps.label_threshold = st.settings.map_range;
  st.maps.locked_slot = -1;
  SelectAndShowMap(st);
  return true;
}

// 142 stations spread over the view.
void FillStations(Station& st) {
  const double r = st.settings.map_range / 60.0;
  for (int i = 0; i <= kMaxStations; ++i) {
    StationLine line("BENCH-" + std::to_string(i));
    line.Set(11, "@151200z");
    line.Set(19, WritePosition(st.settings.map_lat + r * std::sin(i * 0.7) * 0.8,
                               st.settings.map_lon + r * std::cos(i * 1.3) * 1.2)
                     .view());
    line.SetChar(27, '/');
    line.SetChar(37, i % 2 ? '>' : '-');
    line.Set(38, "090/020");
    st.tables.lines[i] = line;
  }
  st.tables.count = kMaxStations;
}

std::unique_ptr<Rig> MakeRig() {
  auto rig = std::make_unique<Rig>();
  rig->tp.screen.SetMode(9);
  rig->st.core.second_page = true;
  rig->shipped = LargestShippedMap(rig->st);
  if (!rig->shipped) SyntheticMap(rig->st);
  FillStations(rig->st);
  return rig;
}

void BM_MapScreen(benchmark::State& state) {
  auto rig = MakeRig();
  for (auto _ : state) DrawMapScreen(rig->st);
  const MapSlot& slot = rig->st.maps.slots[DrawnSlot(rig->st)];
  state.SetLabel((rig->shipped ? "shipped " : "synthetic ") + slot.name);
  state.counters["points"] = slot.point_count;
  state.counters["labels"] = slot.label_count;
  state.counters["stations"] = rig->st.tables.count + 1;
  int drawn = 0;
  for (int i = 0; i <= rig->st.tables.count; ++i) drawn += DrawStation(rig->st, i, false, 1);
  state.counters["drawn"] = drawn;
}
BENCHMARK(BM_MapScreen)->Unit(benchmark::kMillisecond);

void BM_MapLinesOnly(benchmark::State& state) {
  auto rig = MakeRig();
  ComputeViewScale(rig->st);
  for (auto _ : state) DrawMapLines(rig->st);
}
BENCHMARK(BM_MapLinesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// fuzz_capgrid: arbitrary bytes as SYSTEM\CAPGRID.dat, read into the chart grid table and drawn
// at a range chosen by the first byte, with the chart under the cursor numbered cell by cell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzStation.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Overlays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = new fuzzing::FuzzStation();
  if (size < 1) return 0;
  vexa::Station& st = fuzz->st;
  fuzz->keyboard.Clear();
  for (std::string& record : st.overlays.charts) record.clear();
  st.core.current_screen = vexa::ScreenShown::kMap;
  st.settings.map_lat = 38.9f;
  st.settings.map_lon = 76.5f;
  st.settings.map_range = static_cast<float>(1 << (data[0] % 12)) / 8;
  vexa::ComputeViewScale(st);
  st.view.cursor_lat = 38.9 + (data[0] % 7) * 0.1;
  st.view.cursor_lon = 76.5 - (data[0] % 5) * 0.1;
  fuzz->WriteFile("SYSTEM/CAPGRID.dat",
                  std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  vexa::ChartGrids(st);
  st.files.CloseAll();
  (void)vexa::DumpChartSection(st);
  (void)vexa::ChartHolding(st, 38.9, 76.5);
  return 0;
}

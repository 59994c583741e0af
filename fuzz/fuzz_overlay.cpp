// fuzz_overlay: arbitrary bytes as an overlay file in POS, drawn over the map at a range that
// shows or hides the calls, once shown only and once added to the station table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzStation.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Overlays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = new fuzzing::FuzzStation();
  if (size < 1) return 0;
  vexa::Station& st = fuzz->st;
  st.tables.count = 0;
  st.settings.map_lat = 38.9f;
  st.settings.map_lon = 76.5f;
  st.settings.map_range = static_cast<float>(1 << (data[0] % 14));
  vexa::ComputeViewScale(st);
  fuzz->WriteFile("POS/FUZZ.POS",
                  std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  fuzz->keyboard.Clear();
  fuzz->keyboard.Type((data[0] & 0x80) ? "A" : "O");
  try {
    (void)vexa::DrawOverlayFile(st, "FUZZ", 128);
  } catch (const fuzzing::NoMoreKeys&) {
  }
  st.files.CloseAll();
  if (st.tables.count < 0 || st.tables.count > vexa::kMaxStations) std::abort();
  return 0;
}

// fuzz_metar: arbitrary text as the METAR file of WX-GetMETAR, applied to a table that holds
// weather stations named by their airport codes: each report a station takes becomes its
// record (through UpdateStation) and its status text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzStation.h"
#include "vexa/core/Projection.h"
#include "vexa/weather/Weather.h"

namespace {

// Weather stations of the airports, named by the last three letters of their codes, with the
// weather symbol the import looks for.
constexpr const char* kAirports[] = {
    "BWI       @241651Z3911.00N/07640.00WW270/017t023d018b0132/METAR",
    "DCA       @241720Z3851.00N/07702.00WWno windt...d.../TAF K",
    "IAD       @241651Z3857.00N/07727.00WW310/011t071d064b9987/METAR",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = new fuzzing::FuzzStation();
  vexa::Station& st = fuzz->st;
  fuzz->keyboard.Clear();
  st.settings.map_lat = 38.9f;
  st.settings.map_lon = 76.5f;
  st.settings.map_range = 64;
  vexa::ComputeViewScale(st);
  vexa::StationTables& t = st.tables;
  t.count = 0;
  t.status_count = 0;
  t.chrono_count = 0;
  for (const char* line : kAirports) {
    ++t.count;
    t.lines[static_cast<size_t>(t.count)] = line;
  }
  (void)vexa::ApplyMetarText(st, std::string_view(reinterpret_cast<const char*>(data), size));
  if (t.count < 0 || t.count > vexa::kMaxStations || t.status_count < 0 ||
      t.status_count > vexa::kMaxStatus)
    std::abort();
  for (int i = 1; i <= t.count; ++i)
    (void)vexa::StationWeatherText(st, t.lines[static_cast<size_t>(i)]);
  return 0;
}

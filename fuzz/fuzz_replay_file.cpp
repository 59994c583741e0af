// fuzz_replay_file: arbitrary bytes as the file of FILE Replay, a track history in HSTS or a
// backup in BAKS (its station records), replayed on the map for every callsign or following
// one, with some of the replay keys pressed on the way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "vexa/core/Projection.h"
#include "vexa/state/Replay.h"

namespace {

// Replay keys that end by themselves (a pause would wait for the operator's next key).
constexpr const char* kKeys[] = {"C", "F", "M", "S", "G", "D", "{Space}", "{PgUp}"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = [] {
    auto* f = new fuzzing::FuzzStation();
    f->UseMaps();
    return f;
  }();
  if (size < 2) return 0;
  vexa::Station& st = fuzz->st;
  st.tables.count = 0;
  st.settings.map_lat = 38.9f;
  st.settings.map_lon = 76.5f;
  st.settings.map_range = 64;
  vexa::ComputeViewScale(st);
  const bool backup = data[0] & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  fuzz->WriteFile(backup ? "BAKS/FUZZ.BK" : "HSTS/FUZZ.HST", bytes);
  fuzz->keyboard.Clear();
  fuzz->keyboard.Type(backup ? "FUZZ.BK{Enter}" : "FUZZ{Enter}");
  fuzz->keyboard.Type((data[0] & 2) ? "N3{Enter}" : (data[0] & 4) ? "K{Enter}" : "{Enter}");
  for (int k = 0; k < 8; ++k)
    if (data[1] & (1 << k)) fuzz->keyboard.Type(kKeys[k]);
  try {
    vexa::ReplayFile(st);
  } catch (const fuzzing::NoMoreKeys&) {
  }
  st.files.CloseAll();
  return 0;
}

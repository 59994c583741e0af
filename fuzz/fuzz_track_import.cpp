// fuzz_track_import: arbitrary bytes as the track history of TASKS GPS-track, read into the
// track table and plotted over the map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzEditor.h"
#include "korvel/Tasks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzEditor* fuzz = new fuzzing::FuzzEditor();
  if (size < 1) return 0;
  fuzz->Reset();
  korvel::Editor& ed = fuzz->ed;
  ed.tasks.slow_track = data[0] & 1;
  fuzz->WriteFile("HSTS/FUZZ.HST",
                  std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  fuzz->keyboard.Type("\\VEXA\\HSTS\\FUZZ.HST{Enter}");
  try {
    korvel::LoadGpsTrack(ed);
  } catch (const korvel::ResumeCommandLoop&) {
  } catch (const fuzzing::NoMoreKeys&) {
  }
  if (ed.tasks.track_count < 0 || ed.tasks.track_count > korvel::kMaxTrack) std::abort();
  return 0;
}

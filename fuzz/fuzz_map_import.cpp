// fuzz_map_import: arbitrary bytes as the other map of TASKS Import, Overlay and Labels: its
// points converted to the loaded map's origin and scale, the features that enter the range box
// taken in, and its labels added; the loaded map's tables must hold whatever came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzEditor.h"
#include "korvel/Tasks.h"

namespace {

constexpr korvel::ImportMode kModes[] = {korvel::ImportMode::kImport, korvel::ImportMode::kOverlay,
                                         korvel::ImportMode::kLabels};
constexpr const char* kColours[] = {"ALL{Enter}", "{Enter}", "4{Enter}", "6{Enter}"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzEditor* fuzz = new fuzzing::FuzzEditor();
  if (size < 1) return 0;
  fuzz->Reset();
  korvel::Editor& ed = fuzz->ed;
  const korvel::ImportMode mode = kModes[data[0] % 3];
  fuzz->WriteFile("MAPS/OTHER.MAP",
                  std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  fuzz->keyboard.Type("OTHER{Enter}");
  if (mode != korvel::ImportMode::kLabels) fuzz->keyboard.Type(kColours[(data[0] >> 2) % 4]);
  try {
    korvel::ImportMap(ed, mode);
  } catch (const korvel::ResumeCommandLoop&) {
  } catch (const fuzzing::NoMoreKeys&) {
  }
  if (!fuzzing::MapHolds(ed.map)) std::abort();
  return 0;
}

// Fuzz target: arbitrary map file texts through the reader; every map read without a problem
// is written in each variant and read back, and what is read back must write the same text
// again (the writer and the reader agree on everything they carry).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mapfile/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const mapfile::MapReadResult r = mapfile::ParseMap(text);
  if (!r.problem.ok()) return 0;
  for (const mapfile::Variant v :
       {mapfile::Variant::kNormal, mapfile::Variant::kCompressed, mapfile::Variant::kLineFormat}) {
    const mapfile::MapWriteResult once = mapfile::FormatMap(r.map, v);
    if (!once.ok) continue;
    const mapfile::MapReadResult back = mapfile::ParseMap(once.text);
    if (!back.problem.ok()) std::abort();  // the writer wrote what the reader refuses
    const mapfile::MapWriteResult twice = mapfile::FormatMap(back.map, v);
    if (!twice.ok || twice.text != once.text) std::abort();  // something was lost or changed
  }
  return 0;
}

// Fuzz target: arbitrary map list texts through the map list reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mapfile/MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const mapfile::MapListReadResult r = mapfile::ParseMapList(text);
  // Keep-inactive listing as the editor reads it, with small tables.
  mapfile::MapListLimits small;
  small.keep_inactive = true;
  small.max_entries = 8;
  small.max_active = 4;
  const mapfile::MapListReadResult s = mapfile::ParseMapList(text, small);
  if (static_cast<int>(s.list.entries.size()) > small.max_entries) __builtin_trap();
  (void)r;
  return 0;
}

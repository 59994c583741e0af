// Fuzz target: arbitrary port map files (PORTS.CFG) and single --port assignments.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/posix/HostSerial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::PortMap map;
  std::string message;
  map.Load(text, &message);
  for (int com = 1; com <= 4; ++com) (void)map.Spec(com);
  platform::PortMap one;
  one.Set(text);
  return 0;
}

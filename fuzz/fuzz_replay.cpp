// Fuzz target: arbitrary replay files of the TNC stand-in.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps fuzzers running side by side from overwriting each other's file.
  static const std::string path =
      std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tncsim-fuzz-" +
      std::to_string(::getpid()) + ".rpl";
  {
    // The inner scope closes the stream, so the bytes are in the file before LoadReplay opens it
    // by name.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  const auto script = tncsim::LoadReplay(path, &error);
  if (!script && error.empty()) std::abort();  // a refusal always says why
  // The negated comparison also catches a NaN time, which "at_s < 0" would let through.
  if (script)
    for (const auto& e : script->entries)
      if (!(e.at_s >= 0) || e.at_s > script->loop_s) std::abort();
  return 0;
}

// Fuzz target: arbitrary key scripts through the script parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/ScriptKeyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto items = platform::ParseKeyScript(text, &error);
  if (!items && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}

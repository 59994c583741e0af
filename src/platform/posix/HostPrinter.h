// The printer "LPT1": appended to a file, or piped to a print command the operator configured.
#pragma once

#include <string>

#include "platform/Printer.h"

namespace platform {

class HostPrinter : public Printer {
 public:
  // `target` is "file:PATH" or "cmd:COMMAND" (for example "cmd:lpr"); a bare text is a file path.
  explicit HostPrinter(std::string target) : target_(std::move(target)) {}
  int Write(std::string_view text) override;

 private:
  std::string target_;
};

}  // namespace platform

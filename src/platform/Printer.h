// The printer device "LPT1".
#pragma once

#include <string_view>

namespace platform {

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints text (line ends included by the caller). Returns 0 or an error number (25, 27, 57).
  virtual int Write(std::string_view text) = 0;
};

}  // namespace platform

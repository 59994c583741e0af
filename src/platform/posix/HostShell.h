// The DOS shell on the host: the user's own shell on the terminal the program was started from.
#pragma once

#include "platform/Shell.h"

namespace platform {

class HostShell : public Shell {
 public:
  bool RunInteractive() override;
};

}  // namespace platform

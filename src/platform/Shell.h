// The DOS shell: the user's command interpreter, with the screen given back afterwards.
#pragma once

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Runs an interactive shell and returns when the user leaves it. Returns false when no
  // shell can be offered here (no terminal).
  virtual bool RunInteractive() = 0;
};

}  // namespace platform

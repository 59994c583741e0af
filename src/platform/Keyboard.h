// The keyboard as the programs see it: a queue of keys, single characters or NUL + scan code.
#pragma once

#include <string>

namespace platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key waits in the buffer.
  virtual bool KeyWaiting() = 0;
  // The next key, or an empty text when none waits (never blocks).
  virtual std::string ReadKey() = 0;
  // Throws away every waiting key.
  virtual void Flush() {
    while (!ReadKey().empty()) {
    }
  }
};

}  // namespace platform

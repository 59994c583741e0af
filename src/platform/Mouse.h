// The three mouse-driver functions the programs use.
#pragma once

namespace platform {

struct MouseState {
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int x = 0;        // pixel column on the screen
  int y = 0;        // pixel row on the screen
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  // Function 0: reset the driver; -1 when a mouse is present, 0 when not.
  virtual int Reset() = 0;
  // Function 3: buttons and position.
  virtual MouseState Query() = 0;
  // Function 4: move the pointer.
  virtual void SetPosition(int x, int y) = 0;
};

}  // namespace platform

// Window geometry of the windowed front end: the size a new window opens at, and the mouse
// buttons as the events report them.
#pragma once

namespace platform {

struct WindowSize {
  int w = 0;
  int h = 0;
};

// The smallest window the screen is shown in.
inline constexpr WindowSize kMinWindow{640, 480};

// The largest 4:3 window that fits the usable display area (the room left for the window's
// contents, title bar and borders already taken off), never smaller than 640 x 480.
WindowSize FitWindow(int usable_w, int usable_h);

// The buttons the program sees, kept from the press and release events rather than read after
// them: a click whose press and release both arrive between two queries still shows as pressed
// at the next query.
class ButtonLatch {
 public:
  // bit: 1 left, 2 right, 4 middle.
  void Press(int bit) {
    down_ |= bit;
    clicked_ |= bit;
  }
  void Release(int bit) { down_ &= ~bit; }
  // The buttons down now or pressed since the last query.
  int Take() {
    const int b = down_ | clicked_;
    clicked_ = 0;
    return b;
  }

 private:
  int down_ = 0;
  int clicked_ = 0;
};

}  // namespace platform

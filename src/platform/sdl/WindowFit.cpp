// The size a new window opens at.
#include "platform/sdl/WindowFit.h"

#include <algorithm>

namespace platform {

WindowSize FitWindow(int usable_w, int usable_h) {
  // Whole steps of 4 x 3 pixels keep the shape exact.
  const int steps = std::min(usable_w / 4, usable_h / 3);
  WindowSize s{steps * 4, steps * 3};
  if (s.w < kMinWindow.w) s = kMinWindow;
  return s;
}

}  // namespace platform

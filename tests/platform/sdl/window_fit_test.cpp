// The window's opening size on a few displays, and mouse clicks taken from their events.
#include <gtest/gtest.h>

#include "platform/sdl/WindowFit.h"

namespace platform {
namespace {

TEST(WindowFit, LargestFourThreeWindowThatFitsTheUsableArea) {
  struct Case {
    int usable_w, usable_h;
    int w, h;
  };
  const Case cases[] = {
      {1366 - 16, 768 - 32 - 48, 916, 687},  // a laptop with a panel: the whole screen shows
      {1280 - 16, 800 - 48, 1000, 750},
      {1920 - 16, 1080 - 48, 1376, 1032},
      {800, 600, 800, 600},
      {640, 400, 640, 480},  // never smaller than 640 x 480
      {0, 0, 640, 480},
  };
  for (const Case& c : cases) {
    const WindowSize s = FitWindow(c.usable_w, c.usable_h);
    EXPECT_EQ(s.w, c.w) << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(s.h, c.h) << c.usable_w << "x" << c.usable_h;
    EXPECT_EQ(s.w * 3, s.h * 4);
  }
}

TEST(ButtonLatch, AClickWhosePressAndReleaseCameInOnePollStillShows) {
  ButtonLatch b;
  b.Press(1);
  b.Release(1);
  EXPECT_EQ(b.Take(), 1) << "the click is seen once";
  EXPECT_EQ(b.Take(), 0);
  b.Press(2);
  EXPECT_EQ(b.Take(), 2);
  EXPECT_EQ(b.Take(), 2) << "held down";
  b.Release(2);
  EXPECT_EQ(b.Take(), 0);
}

}  // namespace
}  // namespace platform

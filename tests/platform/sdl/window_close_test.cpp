// Closing the window (the title bar's button, Alt+F4) asks the program for its orderly end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/RunControl.h"
#include "platform/raster/Screen.h"
#include "platform/sdl/SdlHost.h"

namespace platform {
namespace {

TEST(WindowClose, AsksForTheQuitAndWaitsOnceItIsTakenUp) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Screen screen;
  RunControl control;
  SdlHost host(screen, control, "test");
  ASSERT_TRUE(host.ok()) << host.error();
  EXPECT_NO_THROW(host.KeyWaiting());
  SDL_Event close{};
  close.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  EXPECT_THROW(host.KeyWaiting(), QuitRequested);
  EXPECT_TRUE(control.quit_requested());
  EXPECT_FALSE(control.stop_requested()) << "not the end at once";
  control.TakeQuit();
  EXPECT_NO_THROW(host.Wait(0.01));
  EXPECT_NO_THROW(host.KeyWaiting());
}

}  // namespace
}  // namespace platform

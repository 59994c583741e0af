// The window front end on SDL's memory-only video driver: wheel steps arrive as the page keys
// and the program's title reaches the window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Keys.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlKeys.h"

namespace platform {
namespace {

TEST(SdlHost, WheelStepsArriveAsThePageKeys) {
  struct Case {
    int y;
    bool flipped;
    std::string key;
  } cases[] = {{1, false, ExtKey(scan::kPgUp)},
               {-2, false, ExtKey(scan::kPgDn)},
               {1, true, ExtKey(scan::kPgDn)},
               {0, false, ""}};
  for (const Case& c : cases) EXPECT_EQ(KeyFromWheel(c.y, c.flipped), c.key) << c.y;

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Screen screen;
  RunControl control;
  SdlHost host(screen, control, "VEXA");
  ASSERT_TRUE(host.ok()) << host.error();
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
  EXPECT_EQ(host.ReadKey(), ExtKey(scan::kPgDn));

  // The program's own title replaces the name the window opened with.
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "VEXA");
  screen.SetTitle("VEXA N0CALL-9");
  host.Pump();
  EXPECT_STREQ(SDL_GetWindowTitle(window), "VEXA N0CALL-9");
}

}  // namespace
}  // namespace platform

// The program entry of the station: from the command line to the main loop.
#include "vexa/core/StartUp.h"

namespace vexa {

void StartUp(Station& station, const std::vector<std::string>& args) {
  (void)args;
  platform::Screen& screen = station.platform.screen;
  if (!screen.SetMode(9) && !screen.SetMode(8)) screen.SetMode(2);
  screen.Locate(1, 1);
  screen.Print(std::string("VEXA ") + kVersion);
  for (;;) {
    station.platform.keyboard.ReadKey();
    station.platform.clock.Idle();
  }
}

}  // namespace vexa

// The program entry of the station: from the command line to the main loop.
#pragma once

#include <string>
#include <vector>

#include "vexa/Station.h"

namespace vexa {

// Brings the station up and runs its main loop; returns only by an exception that ends the
// run (the quit command, or the end of a headless run).
void StartUp(Station& station, const std::vector<std::string>& args);

}  // namespace vexa

// The wind-flow display over the map (the WX menu's "Windflow").
#pragma once

#include "vexa/Station.h"

namespace vexa {

// Draws, at every point of a 30 x 24 pixel grid, the wind of the weather stations weighted by
// the inverse square of their distance, and marks the grid points.
void WindFlow(Station& st);

}  // namespace vexa

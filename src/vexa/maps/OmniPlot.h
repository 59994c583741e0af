// The omni DF plot, drawn with the map while it is selected.
#pragma once

#include "vexa/tables/DfState.h"

namespace vexa {

struct Station;

// The omni DF plot: the DFS stations by their signal digit.
void PlotOmniDF(Station& st, OmniChoice which);
// The map redraw's step: the omni plot while it is selected.
void DrawDfPlot(Station& st);

}  // namespace vexa

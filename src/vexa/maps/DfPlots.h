// The DF plots over the map: the omni plot drawn with the map while it is selected, the fade
// plot, the DF PLOTS menu and the power-height-gain plot.
#pragma once

#include "vexa/tables/DfState.h"

namespace vexa {

struct Station;

// The omni DF plot: the DFS stations by their signal digit.
void PlotOmniDF(Station& st, OmniChoice which);
// The map redraw's step: the omni plot while it is selected.
void DrawDfPlot(Station& st);
// A reset of the map view ends the DF plots.
void ClearDfPlot(Station& st);
// MAPS PLOTS DF Fadeplot: the perpendicular bisectors of fade points of one set-up.
void FadePlot(Station& st);
// MAPS PLOTS DF: "DF PLOTS:  Fadeplot, Omni, Heard, Notheard".
void DfPlotsMenu(Station& st);
// MAPS PLOTS PwrHtGn: every station gets its range circle (until the DF plot is cleared).
void PowerHeightGainPlot(Station& st);

}  // namespace vexa

// The omni DF plot, drawn with the map while it is selected: the DFS stations by their signal
// digit.
#include "vexa/maps/OmniPlot.h"

#include "vexa/Station.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {

void PlotOmniDF(Station& st, OmniChoice which) {
  static constexpr int kAll[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  const int* order = kAll;
  int count = 10;
  if (which == OmniChoice::kHeard) count = 9;
  static constexpr int kNone[] = {0};
  if (which == OmniChoice::kNotHeard) {
    order = kNone;
    count = 1;
  }
  DfState& df = st.df;
  df.drawing_omni = true;
  for (int k = 0; k < count; ++k) {
    const char s = static_cast<char>('0' + order[k]);
    for (int i = 0; i <= st.tables.count; ++i) {
      const StationLine& line = st.tables.lines[static_cast<size_t>(i)];
      if (line.Mid(38, 3) == "DFS" && line.At(41) == s) DrawStation(st, i, false, 1);
    }
  }
  df.drawing_omni = false;
}

void DrawDfPlot(Station& st) {
  if (st.df.omni_selected) PlotOmniDF(st, st.df.omni_choice);
}

}  // namespace vexa

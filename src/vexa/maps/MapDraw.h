// The map screen: the order in which a whole screen is drawn, the map lines with their feature
// classes and switches, and the borders-and-labels step that "]" and "[" run again.
#pragma once

#include <cstdint>

#include "vexa/Station.h"

namespace vexa {

// How one feature is drawn, from its colour code and the display switches.
struct FeatureStyle {
  bool visible = true;
  int color = 0;              // after dimming and the railway colour
  uint16_t pattern = 0xFFFF;  // solid, or dashed for railways
};
FeatureStyle StyleOfFeature(const MapViewState& view, int color_code);

// The slot whose map is drawn: the locked one when the map is locked, else the one in use.
int DrawnSlot(const Station& st);

// True when the lines of a map with `ppd` units per degree are drawn at `range`.
bool LinesDrawnAtRange(double range, double ppd);

// The whole map screen in its fixed order (run by Select and show map after the range clamps):
// lines, borders and labels, DF plot, stations, selection mark, own-position prompt, filter
// notice, scale box, cursor. The one-time drawing request in st.view.request is used up.
void DrawMapScreen(Station& st);

// The map lines of the drawn slot, its name, its use count, the status line and the lock
// frame. The keyboard is polled at every feature start: a waiting key stays in the keyboard
// for the next pass of the main loop, the rest of the map is skipped and st.view.interrupted
// is set (the stations of this screen are then skipped too).
void DrawMapLines(Station& st);

// Step 2 of the order: the border passes and, without the borders display, the labels and the
// menu line. Nothing in the perspective view.
void DrawBordersAndLabels(Station& st);

}  // namespace vexa

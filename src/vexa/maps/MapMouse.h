// The mouse on the map: the cursor follows the pointer, and the buttons give keys for the key
// dispatcher (HOME, Enter, "P") or pick a zoom factor from the zoom bar.
#pragma once

#include <string>

#include "platform/Mouse.h"
#include "vexa/Station.h"

namespace vexa {

// The zoom bar the right key brings up in the pick mode.
inline constexpr std::string_view kZoomBar = "ZOOM .1 .2 .5  1  2  4  8  16";

// The zoom factor of a click at pixel column x on the zoom bar: 2 ^ floor((x - 312) / 24).
double ZoomBarFactor(int x);

// Handles one poll of the mouse (buttons and position); returns the key it produced for the
// dispatcher, or "" (a key within 0.2 seconds of the previous one is dropped). A button counts
// when it goes down.
//  - right key on the map: HOME, and the pick mode begins; in the pick mode it shows the zoom
//    bar; while the zoom bar is shown it gives HOME again (the redraw takes the bar away);
//  - left key: Enter; in the pick mode inside the scale box area (x < 104, y < 42 * vf) "P";
//    on the zoom bar it multiplies the range, puts the cursor back and gives HOME;
//  - on a list screen the row cursor follows the pointer over the entry rows, and the left key
//    gives Enter for the row pointed at.
std::string MapMouse(Station& st, const platform::MouseState& mouse);

}  // namespace vexa

// State of the map view: projection constants of the current screen, display switches, the
// cursor, the border display and the drawing requests.
#pragma once

#include <cstdint>

#include "platform/raster/Screen.h"

namespace vexa {

// The view scale of the screen being drawn, computed once per screen (ComputeViewScale).
struct ViewScale {
  double centre_lat = 0;      // degrees, north positive
  double centre_lon = 0;      // degrees, west positive
  double range = 8192;        // miles
  double s = 10000.0 / 8192;  // pixels per degree of latitude before the vertical factor
  double c = 1;               // cosine of the centre latitude
  double k = 1.3714286;       // horizontal pixels per vertical pixel for a degree of longitude
  double vf = 1;              // vertical factor of the screen mode
  int cy = 175;               // map centre row
};

// What the next map screen does before its lines (cleared after the lines step).
enum class DrawRequest {
  kNone,                 // clear the screen (on page 1 when there is a second page)
  kKeepScreen,           // keep what is shown and draw no lines (range plot, DF plots)
  kKeepScreenWithLines,  // keep what is shown and draw the lines over it (Alternate)
};

// The display switches of the FEATURES menu; all on at start except dim.
struct FeatureSwitches {
  bool lines = true;    // "All"
  bool borders = true;  // colour-6 features
  bool calls = true;
  bool headings = true;
  bool labels = true;
  bool roads = true;     // colours 4, 7 and 12
  bool water = true;     // colour 3
  bool dim = false;      // colours 9..15 drawn 8 lower
  bool railways = true;  // "*RR": colour-8 features shown in colour 7
};

// What the mouse buttons mean at the moment.
enum class MouseMode {
  kMap,      // right key: HOME; left key: Enter
  kPick,     // after a right-key HOME: right key shows the zoom bar, left key top left "P"
  kZoomBar,  // the zoom bar is shown: the left key picks a zoom factor
};

struct MapViewState {
  ViewScale scale;
  FeatureSwitches features;

  // The borders display (PLOTS Borders, SHOW MapOverlaps) and its filled pass.
  bool borders_display = false;
  bool overlaps_filled = false;
  // Further view states read by the drawing: the tilted view of the overlays, and the
  // text-only screen mode (graphics off).
  bool perspective = false;
  bool text_only = false;

  DrawRequest request = DrawRequest::kNone;
  // A key arrived while the lines were drawn: the rest of the lines and the stations are
  // skipped for this screen.
  bool interrupted = false;
  // The finished map stands on display page 1 and can be shown again without drawing.
  bool map_on_second_page = false;

  // The cursor: its position, and where its image was last put (to erase it).
  double cursor_lat = 0;
  double cursor_lon = 0;
  bool cursor_drawn = false;
  int cursor_x = 0;
  int cursor_y = 0;
  int cursor_page = 0;  // the display page the image was put on
  platform::Image cursor_image;
  int cursor_image_mode = -1;  // the screen mode the image was made for

  // The mouse handler.
  MouseMode mouse_mode = MouseMode::kMap;
  int mouse_x = 0;  // the last position and buttons seen
  int mouse_y = 0;
  int mouse_buttons = 0;
  bool mouse_moving = false;   // the pointer moved the cursor at the last poll
  int mouse_row = 0;           // text row of the last right-key HOME
  double zoom_cursor_lat = 0;  // where the cursor stood when the zoom bar came up
  double zoom_cursor_lon = 0;
  bool mouse_key_given = false;
  int64_t mouse_key_us = 0;  // clock of the last key the mouse produced
};

}  // namespace vexa

// The framed text areas around the screen: the map name, the title, the message, the status
// line and the bottom line.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

enum class MapArea {
  kMapName,     // row 1 from column 61, 20 characters; frame to the right edge, two rows high
  kTitle,       // row 1 from column 12, 43 characters; framed only with a colour other than 0
  kMessage,     // row 2 from column 54, 27 characters
  kStatusLine,  // row rows - 1, the full width
  kBottomLine,  // row rows, the full width
};

// Writes `text` (cut or padded to the area's width) into the area and frames it in
// `frame_color`. In the text-only screen mode the map-name, title and status-line areas are
// left alone.
void ShowArea(Station& st, MapArea area, std::string_view text, int frame_color);

}  // namespace vexa

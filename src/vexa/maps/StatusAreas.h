// The text areas around the map (map name, title, message, status line, bottom line), the
// scale box at the top left and the map's status line.
#pragma once

#include <string>
#include <string_view>

#include "vexa/Station.h"

namespace vexa {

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

// "Nmile" and the range in four characters ("KiloM" in metric mode), on row 1 from column 2,
// framed with the two cursor rows below it.
std::string ScaleBoxText(const Station& st);
void DrawScaleBox(Station& st);

// The range text of the status line: " <--- 64 Statute Mi ---> " (kilometres in metric mode).
std::string RangeText(const Station& st);
// "Features OFF = " and one letter for each display switch that is off; empty when all are on.
std::string FeaturesOffText(const Station& st);
// " Track Mem" and the fill of the track memory in percent.
std::string TrackMemText(const Station& st);
// The status line under the map: the range text, the switches that are off, the track memory.
void DrawMapStatusLine(Station& st);

}  // namespace vexa

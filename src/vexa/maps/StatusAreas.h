// The scale box at the top left of the map and the map's status line.
#pragma once

#include <string>
#include <string_view>

#include "vexa/Station.h"
#include "vexa/core/ScreenAreas.h"

namespace vexa {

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

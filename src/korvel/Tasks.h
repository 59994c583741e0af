// The bulk tasks: map-list borders, clean-up, the GPS track, import and overlay, joining, the
// slope filter, trimming to the range box and the origin and scale conversion.
#pragma once

#include <string_view>

namespace korvel {

struct Editor;

enum class ImportMode { kImport, kOverlay, kLabels };

void ShowBorders(Editor& ed);
// The borders again at the present threshold (F3 and F4), without reading the map list.
void RedrawBorders(Editor& ed);
// Inside the map's range box around the screen centre: in map units, and (strictly) in degrees.
bool InsideRangeBox(const Editor& ed, int X, int Y);
bool InsideLabelBox(const Editor& ed, double lat, double lon);
// The boxes of the map-list entries over the map (the borders view's part of a redraw).
void DrawBorderBoxes(Editor& ed);
void ClearSinglePoints(Editor& ed);
void LoadGpsTrack(Editor& ed);
void PlotGpsTrack(Editor& ed);
void ToggleSlowTrack(Editor& ed);
void ImportMap(Editor& ed, ImportMode mode);
void JoinFeatures(Editor& ed);
void SlopeFilter(Editor& ed);
void TrimToRange(Editor& ed);
void ConvertOrigin(Editor& ed);
// A track point from one line of a history file; false for a line too short to hold one.
bool ParseTrackLine(std::string_view line, float* lat, float* lon);

}  // namespace korvel

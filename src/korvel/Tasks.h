// The bulk tasks: map-list borders, clean-up, the GPS track, import and overlay, joining, the
// slope filter, trimming to the range box and the origin and scale conversion.
#pragma once

namespace korvel {

struct Editor;

enum class ImportMode { kImport, kOverlay, kLabels };

void ShowBorders(Editor& ed);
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

}  // namespace korvel

// Call sites of the bulk tasks; each body is filled in with its task.
#include "korvel/Tasks.h"

#include "korvel/Editor.h"

namespace korvel {

// Call site: ShowBorders (tasks).
void ShowBorders(Editor&) {}
void DrawBorderBoxes(Editor&) {}
// Call site: ClearSinglePoints (tasks).
void ClearSinglePoints(Editor&) {}
// Call site: LoadGpsTrack and PlotGpsTrack (tasks).
void LoadGpsTrack(Editor&) {}
void PlotGpsTrack(Editor&) {}
void ToggleSlowTrack(Editor&) {}
// Call site: ImportMap (tasks).
void ImportMap(Editor&, ImportMode) {}
// Call site: JoinFeatures (tasks).
void JoinFeatures(Editor&) {}
// Call site: SlopeFilter (tasks).
void SlopeFilter(Editor&) {}
// Call site: TrimToRange (tasks).
void TrimToRange(Editor&) {}
// Call site: ConvertOrigin (tasks).
void ConvertOrigin(Editor&) {}

}  // namespace korvel

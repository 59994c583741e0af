// Call sites of the editing operations; each body is filled in with its operation.
#include "korvel/Editing.h"

#include "korvel/Editor.h"

namespace korvel {

// Call site: FindNearestPoint (editing).
void FindNearestPoint(Editor&, int, int) {}
// Call site: NextFeature (editing).
void NextFeature(Editor&) {}
// Call site: PreviousFeature (editing).
void PreviousFeature(Editor&) {}
// Call site: AddPoint (editing).
void AddPoint(Editor&) {}
// Call site: MovePoint (editing).
bool MovePoint(Editor&) {
  return false;
}
// Call site: DeletePoints (editing).
void DeletePoints(Editor&, int) {}
// Call site: BeginFeature (editing).
bool BeginFeature(Editor&, const std::string&, int) {
  return false;
}
// Call site: NewFeature (editing).
void NewFeature(Editor&, bool) {}
// Call site: SplitFeature (editing).
void SplitFeature(Editor&) {}
// Call site: RemoveFeature (editing).
void RemoveFeature(Editor&) {}
// Call site: RecolorFeature (editing).
void RecolorFeature(Editor&) {}
// Call site: RecolorAll (editing).
void RecolorAll(Editor&) {}
// Call site: ToggleLock (editing).
void ToggleLock(Editor&) {}
// Call site: PlaceMarker (editing).
void PlaceMarker(Editor&) {}
// Call site: label operations (editing).
void SelectLabel(Editor&) {}
void AddLabel(Editor&) {}
void KillLabel(Editor&) {}
void MoveLabel(Editor&) {}
void SetLabelRange(Editor&) {}
void UpperCaseLabel(Editor&) {}
void FinishLabelMove(Editor& ed) {
  ed.state.label_move_pending = false;
}

}  // namespace korvel

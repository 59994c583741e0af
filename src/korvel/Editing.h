// The editing operations the keys and menus call: the point search, stepping, points,
// features, labels and the edit lock.
#pragma once

#include <string>

namespace korvel {

struct Editor;

void FindNearestPoint(Editor& ed, int start_entry, int start_feature);
void NextFeature(Editor& ed);
void PreviousFeature(Editor& ed);
void AddPoint(Editor& ed);
// False when the cursor lies on the origin's column (X would be 0): nothing is moved.
bool MovePoint(Editor& ed);
void DeletePoints(Editor& ed, int count);
// False when the tables have no room for another feature.
bool BeginFeature(Editor& ed, const std::string& name, int colour);
void NewFeature(Editor& ed, bool for_digitizer);
void SplitFeature(Editor& ed);
void RemoveFeature(Editor& ed);
void RecolorFeature(Editor& ed);
void RecolorAll(Editor& ed);
void ToggleLock(Editor& ed);
void PlaceMarker(Editor& ed);

void SelectLabel(Editor& ed);
void AddLabel(Editor& ed);
void KillLabel(Editor& ed);
void MoveLabel(Editor& ed);
void SetLabelRange(Editor& ed);
void UpperCaseLabel(Editor& ed);
// The pending label move: the current label takes the cursor position.
void FinishLabelMove(Editor& ed);

}  // namespace korvel

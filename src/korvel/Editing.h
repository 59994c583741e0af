// The editing operations the keys and menus call: the point search, stepping, points,
// features, labels and the edit lock.
#pragma once

#include <string>

namespace korvel {

struct Editor;

void FindNearestPoint(Editor& ed, int start_entry, int start_feature);
// Whether a point of the map is drawn within `reach_px` pixels of a screen position.
bool PointNearScreen(const Editor& ed, double x, double y, double reach_px);
void NextFeature(Editor& ed);
void PreviousFeature(Editor& ed);
void AddPoint(Editor& ed);
// False when the cursor lies on the origin's column (X would be 0): nothing is moved.
bool MovePoint(Editor& ed);
void DeletePoints(Editor& ed, int count);
// False when the tables have no room for another feature.
bool BeginFeature(Editor& ed, const std::string& name, int colour);
void NewFeature(Editor& ed, bool for_digitizer);
// After BeginFeature, when the first point could not be placed: the feature stays, empty.
void AbandonFirstPoint(Editor& ed);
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

struct EditorMap;
// The separator of the feature that holds entry i (1 when none lies before it).
int SeparatorOf(const EditorMap& m, int i);
// The feature number of a separator: how many separators lie from entry 1 up to it.
int FeatureOrdinal(const EditorMap& m, int separator);
// False, with a beep and a message on row 40, when the tables cannot take that many more
// entries, feature names and labels.
bool RoomFor(Editor& ed, int entries, int names, int labels);
// The map point under the cursor; false (with a beep and "X=0!!!") when X would be 0.
bool CursorMapPoint(Editor& ed, int* X, int* Y);
// The colour boxes and question of a new or recoloured feature; 0 when none was chosen.
int ChooseColour(Editor& ed);

}  // namespace korvel

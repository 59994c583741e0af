// Getting a map into memory and back to disk: the load prompt, a new map, the save with its
// variant and range check, the modified-map question, the quit sequence, the directory, and
// the map list.
#pragma once

namespace korvel {

struct Editor;

void LoadMap(Editor& ed);
void NewMap(Editor& ed);
void SaveMap(Editor& ed);
// Lists the entries outside 0..3598 x 0..1798; false (and the variant back to Normal) when
// there was one.
bool CheckPackedRange(Editor& ed);
void CheckModified(Editor& ed);
// Ends the program unless the operator answers N (the map is then redrawn).
void QuitEditor(Editor& ed);
void ListDirectory(Editor& ed);
void ReadMapList(Editor& ed);
void ViewMapList(Editor& ed);

// The editor's state for a fresh map: counts, switches, the borders threshold.
void ResetEditorState(Editor& ed);

inline constexpr const char* kLoadPrompt = " MAP FILENAME, or NEW, ? for list, or Q to quit)";
inline constexpr const char* kDirectoryPattern = "\\vexa\\MAPS\\*.map";

}  // namespace korvel

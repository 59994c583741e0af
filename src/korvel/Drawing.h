// Drawing the map: the full redraw with its boxes and marks, the redraw from one entry on, the
// labels with the range box, the current point's information and the cursor.
#pragma once

namespace korvel {

struct Editor;

void RedrawMap(Editor& ed);
// Draws the table from entry `start` to its end over what is shown; `start` begins a feature
// drawn in `colour`, the following features in their own colours.
void RedrawFrom(Editor& ed, int start, int colour);
void DrawLabels(Editor& ed);
// Clamps the current point, steps over a separator, shows rows 40 and 41 and the point circle.
void ShowPointInfo(Editor& ed);
// Moves the cursor image to the cursor and rewrites rows 1 to 3 and 42.
void ShowCursor(Editor& ed);
// The purple box of the largest station map at the box scale, around the cursor.
void DrawPurpleBox(Editor& ed);
// Cursor to the screen centre and a full redraw.
void CentreAndRedraw(Editor& ed);

}  // namespace korvel

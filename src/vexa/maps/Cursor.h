// The map cursor: a small yellow circle put with exclusive-or (so putting it twice removes it)
// at the projection of the cursor position, and the cursor position on rows 2 and 3.
#pragma once

#include "vexa/Station.h"

namespace vexa {

// Makes the 9 x 7 cursor image for the present screen mode (start-up; again after a change of
// mode).
void MakeCursorImage(Station& st);

// Removes the cursor image from the screen, when it is shown there.
void EraseCursor(Station& st);

// Erases the old image, puts the image at the projection of st.view.cursor_lat / cursor_lon
// (when it lies inside the limits of the screen) and prints the cursor position. Only on the
// map screen; elsewhere the position is kept for the next map.
void RedrawCursor(Station& st);

// Moves the cursor to (lat, lon) and redraws it.
void MoveCursorTo(Station& st, double lat, double lon);

// The cursor position in the packet position form on rows 2 and 3 of the scale box.
void PrintCursorPosition(Station& st);

}  // namespace vexa

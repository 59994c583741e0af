// The view: the scales of a redraw, the transforms between map units, degrees and the screen,
// the cursor image and the status rows.
#pragma once

#include <string>

namespace korvel {

struct Editor;

// The display range after the redraw rule: doubled until at least 400 / ppd, at most 8192.
double ClampDisplayRange(double range, double ppd);
// 2 ^ floor(log2(range)); 1 for a range that is not positive.
double PowerOfTwoBelow(double range);
// Sets the scales from the screen centre and the display range.
void ComputeScales(Editor& ed);

struct ScreenPos {
  double x = 0, y = 0;
};
ScreenPos MapToScreen(const Editor& ed, int X, int Y);
ScreenPos DegreesToScreen(const Editor& ed, double lat, double lon);
// The map point under a screen position, rounded to whole units.
void ScreenToMap(const Editor& ed, double x, double y, int* X, int* Y);
// The cursor's screen position.
ScreenPos CursorScreen(const Editor& ed);
// Degrees of a screen position.
void ScreenToDegrees(const Editor& ed, double x, double y, double* lat, double* lon);
// Puts the cursor on a map point.
void CursorToPoint(Editor& ed, int X, int Y);

// The 9 x 7 cursor image, made once at start.
void MakeCursorImage(Editor& ed);
// Takes the cursor image off the screen.
void EraseCursor(Editor& ed);

// Row 1 from column 20: load time, variant, redraw state, file name; with its red frame.
void ShowStatusFields(Editor& ed);
// Rows 1 to 4 from column 71: points, labels, ppd and map range.
void ShowCountFields(Editor& ed);
// Rows 1 to 3: display range and the cursor's latitude and longitude.
void ShowCursorRows(Editor& ed);
// The bottom row of the map view.
void ShowMapViewLine(Editor& ed);
inline constexpr const char* kMapViewLine =
    "Use +/- to move MAPpoint.   N/P for Next/Previous Feature.   H for HELP!. ";

}  // namespace korvel

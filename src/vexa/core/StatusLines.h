// The status lines at the bottom of the screen (settings and controls), the mode box and the
// menu line.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

// The texts of the settings status line (row rows - 2) and the control status line (row
// rows - 1), 80 characters at most.
std::string SettingsLineText(Station& st);
std::string ControlLineText(Station& st);
// The mode box text (prefix and mode), or "" when there is no mode to show.
std::string ModeBoxText(Station& st);

// Draws the settings status line framed in red and the control status line below it.
void ShowSettingsLine(Station& st);
void ShowControlLine(Station& st);
// Row 2, columns 54 to 80, colour 14; cleared when there is no mode.
void ShowModeBox(Station& st);
// The message box: row 1, columns 61 to 80, framed in `frame_color`.
void ShowMessageBox(Station& st, std::string_view text, int frame_color);
// A notice in the message box at the top right; a longer one in a frame that ends there too.
void ShowTopRightNotice(Station& st, std::string_view text, int frame_color);

// Clears the screen for a text page: on page 0, so that a map kept on page 1 stays there out of
// sight (shown again without a redraw, and kept up to date by the stations heard meanwhile).
void ClearForTextPage(Station& st);
// The menu line on the bottom row in a red box; with `more` also the hint on the row above.
void ShowMenuLine(Station& st, bool more = false);

inline constexpr const char* kMenuLine =
    " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup  ";

}  // namespace vexa

// The editor's prompts and signals: a typed line on row 41, one key on row 43, framed bars,
// degrees typed as decimals or degrees and minutes, and the three beeps.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

struct Editor;

inline constexpr int kRowError = 40;   // feature line, error line
inline constexpr int kRowInput = 41;   // point line, typed-line prompts
inline constexpr int kRowCursor = 42;  // cursor coordinates
inline constexpr int kRowKey = 43;     // one-key prompts and messages

// Writes text at a place in white (or `fg`) on black.
void PutAt(Editor& ed, int row, int col, std::string_view text, int fg = 15);
// Clears a row.
void ClearRow(Editor& ed, int row);

// The prompt on row 41 in a yellow frame; the answer upper-cased. `as_typed` keeps the case.
std::string AskLine(Editor& ed, std::string_view prompt, bool as_typed = false);
// The prompt on row 43 in a yellow frame and one key, upper-cased ("HIT" shows
// "HIT any key to continue...").
std::string AskKey(Editor& ed, std::string_view prompt);
// The text on a row padded to 80 columns, framed in `colour` (0 erases the frame).
void ShowBar(Editor& ed, int row, std::string_view text, int colour);
// Degrees typed as a decimal or as "degrees,minutes"; an empty answer keeps `value`.
double AskDegrees(Editor& ed, std::string_view prompt, double value);
// Reads degrees from an answer; `value` when it is empty.
double ParseDegrees(std::string_view answer, double value);
// 1 a high blip, 2 a low one, 3 a three-tone "done"; nothing while beeps are off.
void EditorBeep(Editor& ed, int kind);

// The editor's "\VEXA\" is the installation directory: a path under it becomes a path of the
// program directory. Other paths pass as they are.
std::string HostDosPath(std::string_view path);

}  // namespace korvel

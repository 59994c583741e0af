// The editor's start: screen, opening page, tables, mouse, help page, the load prompt, the
// first redraw and the command loop.
#pragma once

namespace korvel {

struct Editor;

// Runs the editor to its end (the quit sequence or the end of the run).
[[noreturn]] void StartEditor(Editor& ed);
// FILES L: the fresh state, the mouse, the help page and the load prompt again, then a redraw;
// the map directory and the map list stay as they are.
void ReloadEditor(Editor& ed);
// The screen mode of the editor: EGA graphics, white on black, 43 text rows.
void SetEditorScreen(Editor& ed);

}  // namespace korvel

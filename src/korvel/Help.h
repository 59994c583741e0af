// The help page and the opening page, both on display page 0 so the map page survives them.
#pragma once

namespace korvel {

struct Editor;

// `at_start`: the start-up shows no bottom-row notice.
void ShowHelp(Editor& ed, bool at_start = false);
// `at_start`: the start-up waits for a key on it.
void ShowOpeningPage(Editor& ed, bool at_start = false);
// The notice that the direct extraction routines are gone.
void ShowUsgsNotice(Editor& ed);

inline constexpr const char* kHelpVersion = "33";

}  // namespace korvel

// The command loop and its key tables and menus.
#pragma once

#include <string>

namespace korvel {

struct Editor;

// Runs forever: one pass after the other, starting over after an error the handler could not
// resume in place. Ends only through the quit sequence (ProgramExit) or the end of the run.
[[noreturn]] void CommandLoop(Editor& ed);
// One pass: tablet, mouse, keyboard, and the command of the key that came.
void CommandPass(Editor& ed);
// The command of one key, as the command loop runs it (the key as read).
void DoKey(Editor& ed, std::string key);

void EditMenu(Editor& ed);
void LabelMenu(Editor& ed);
void SetupMenu(Editor& ed);
void ChangeMenu(Editor& ed);
void TasksMenu(Editor& ed);
void FilesMenu(Editor& ed);

inline constexpr const char* kLockLine =
    "*** EDIT IS LOCKED ON ***  |  COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE";

}  // namespace korvel

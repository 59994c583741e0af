// The one table from SDL keys to the keys the programs read (characters, NUL + scan code).
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The key for an SDL key press, or an empty text when the press is left to the text event
// (printable characters) or means nothing to the programs.
std::string KeyFromSdl(SDL_Keycode sym, Uint16 mod);
// The key for one step of the mouse wheel: up (away from the user) is PgUp, down PgDn, as the
// keys are named (so the map zooms and the lists page as with the keys). `flipped` is SDL's
// mark of a wheel whose direction the system reverses.
std::string KeyFromWheel(int steps_y, bool flipped);
// Whether a text event should be dropped (Ctrl or Alt held: the key press already gave the key).
bool DropTextEvent(Uint16 mod);

}  // namespace platform

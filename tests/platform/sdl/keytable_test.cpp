// The SDL key table: extended keys with their PC scan codes, Ctrl and Alt letters, the keypad
// with and without NumLock, and text events dropped under Ctrl or Alt.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "platform/sdl/SdlKeys.h"

namespace {
using platform::ExtKey;
using platform::KeyFromSdl;

TEST(SdlKeyTable, KeysMapToWhatTheProgramsRead) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::string key;
  } cases[] = {
      {SDLK_F1, KMOD_NONE, ExtKey(59)},
      {SDLK_F10, KMOD_NONE, ExtKey(68)},
      {SDLK_F1, KMOD_LSHIFT, ExtKey(84)},
      {SDLK_F1, KMOD_LCTRL, ExtKey(94)},
      {SDLK_F1, KMOD_LALT, ExtKey(104)},
      {SDLK_UP, KMOD_NONE, ExtKey(72)},
      {SDLK_PAGEUP, KMOD_NONE, ExtKey(73)},
      {SDLK_PAGEUP, KMOD_LCTRL, ExtKey(132)},
      {SDLK_PAGEDOWN, KMOD_RCTRL, ExtKey(118)},
      {SDLK_HOME, KMOD_NONE, ExtKey(71)},
      {SDLK_END, KMOD_NONE, ExtKey(79)},
      {SDLK_INSERT, KMOD_NONE, ExtKey(82)},
      {SDLK_DELETE, KMOD_NONE, ExtKey(83)},
      {SDLK_RETURN, KMOD_NONE, "\r"},
      {SDLK_KP_ENTER, KMOD_NONE, "\r"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {SDLK_TAB, KMOD_NONE, "\t"},
      {SDLK_TAB, KMOD_LSHIFT, ExtKey(15)},
      {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_n, KMOD_LCTRL, "\x0e"},
      {SDLK_x, KMOD_RCTRL, "\x18"},
      {SDLK_s, KMOD_LALT, ExtKey(31)},
      {SDLK_e, KMOD_LALT, ExtKey(18)},
      {SDLK_a, KMOD_NONE, ""},  // the text event gives it
      {SDLK_KP_8, KMOD_NONE, ExtKey(72)},
      {SDLK_KP_8, KMOD_NUM, ""},
      {SDLK_KP_3, KMOD_NONE, ExtKey(81)},
      {SDLK_KP_0, KMOD_NONE, ExtKey(82)},
      {SDLK_1, KMOD_LALT, ExtKey(120)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyFromSdl(c.sym, c.mod), c.key) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  EXPECT_TRUE(platform::DropTextEvent(KMOD_LCTRL));
  EXPECT_TRUE(platform::DropTextEvent(KMOD_RALT));
  EXPECT_FALSE(platform::DropTextEvent(KMOD_LSHIFT | KMOD_NUM));
}

}  // namespace

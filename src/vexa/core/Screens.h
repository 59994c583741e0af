// The screen the station shows: the map, or one of the list screens with a row cursor.
#pragma once

#include "vexa/Station.h"

namespace vexa {

// The map screen is shown.
inline bool OnMap(const Station& st) {
  return st.core.current_screen == Screen::kMap;
}

// The positions, a JUST page, the digipeaters used and the stations heard per hour: the lists
// over the station table.
inline bool IsPositionsList(Screen screen) {
  return screen == Screen::kPositions || screen == Screen::kJustPage ||
         screen == Screen::kDigisUsed || screen == Screen::kHeardPerHour;
}

// A list screen with a row cursor is shown: the status list, the position lists or all texts.
inline bool OnListScreen(const Station& st) {
  const Screen screen = st.core.current_screen;
  return screen == Screen::kLatestStatus || IsPositionsList(screen) || screen == Screen::kAllTexts;
}

}  // namespace vexa

// The screen the station shows: the map, or one of the list screens with a row cursor.
#pragma once

#include "vexa/Station.h"

namespace vexa {

// The map screen is shown.
inline bool OnMap(const Station& st) {
  return st.core.current_screen == ScreenShown::kMap;
}

// The positions, a JUST page, the digipeaters used and the stations heard per hour: the lists
// over the station table.
inline bool IsPositionsList(ScreenShown screen) {
  return screen == ScreenShown::kPositions || screen == ScreenShown::kJustPage ||
         screen == ScreenShown::kDigisUsed || screen == ScreenShown::kHeardPerHour;
}

// A list screen with a row cursor is shown: the status list, the position lists or all texts.
inline bool OnListScreen(const Station& st) {
  const ScreenShown screen = st.core.current_screen;
  return screen == ScreenShown::kLatestStatus || IsPositionsList(screen) ||
         screen == ScreenShown::kAllTexts;
}

}  // namespace vexa

// The screen the station shows: the map, or one of the list screens with a row cursor.
#pragma once

#include <string_view>

#include "vexa/Station.h"

namespace vexa {

// The map screen is shown.
inline bool OnMap(const Station& st) {
  return st.core.current_screen == " MP";
}

// A list screen with a row cursor is shown: the status lists, the position lists or all texts.
inline bool OnListScreen(const Station& st) {
  const std::string_view screen = st.core.current_screen;
  return screen.starts_with("LS") || screen.starts_with("PO") || screen.starts_with("AL");
}

}  // namespace vexa

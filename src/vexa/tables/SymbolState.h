// State of the symbol tables and the station drawing: the overlay font, the symbol names of the
// picker, the chart's alternating shift, the station selection and what the last station drawn
// left on the screen.
#pragma once

#include <array>
#include <string>

#include "vexa/tables/Records.h"

namespace vexa {

// Overlay values run from 0 (no overlay) to 36 ("Z"); the overlay font has one line for each.
inline constexpr int kOverlayFontLines = 37;
// Symbol names: entry 0 is the built-in "//None", entries 1..135 come from SYSTEM\SYMBOLS.SYS.
inline constexpr int kMaxSymbolNames = 135;

struct SymbolState {
  // SYSTEM\CHARS.SYS: line v draws the overlay character whose overlay value is v, from the
  // current point. Read at start-up.
  std::array<std::string, kOverlayFontLines> overlay_font{};
  bool overlay_font_loaded = false;

  // SYSTEM\SYMBOLS.SYS: each entry the two-character code followed by the name. Read on the
  // first use of the picker and kept for the rest of the run.
  std::array<std::string, kMaxSymbolNames + 1> names{"//None"};
  int name_count = 0;  // entries 1..name_count are in use
  bool names_loaded = false;

  // The chart is drawn one pixel right and down every other time it is shown.
  int chart_shift = 0;

  // The station selection (the JUST command, the weather-only switch): the show-all flag, the
  // filter text ("", a filter word such as "DoM", or a two-character symbol code) and the list
  // mode (the last list command; "*" while the icons display is chosen, "J" after a JUST page).
  int show_all = kOn;
  std::string filter_text;
  std::string list_mode;

  // The track replay's dot mode: every station symbol is drawn as "//".
  bool dot_mode = false;

  // The screen point of the last station drawn and the end of its course vector, so that a
  // redraw can erase the old vector.
  int last_x = 0;
  int last_y = 0;
  int last_vector_x = 0;
  int last_vector_y = 0;
};

}  // namespace vexa

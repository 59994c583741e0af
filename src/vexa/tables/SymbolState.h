// State of the symbol tables and the station drawing: the overlay font, the symbol names of the
// picker, the chart's alternating shift, the station selection and what the last station drawn
// left on the screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "vexa/tables/Records.h"

namespace vexa {

// Overlay values run from 0 (no overlay) to 36 ("Z"); the overlay font has one line for each.
inline constexpr int kOverlayFontLines = 37;
// Symbol names: entry 0 is the built-in "//None", entries 1..135 come from SYSTEM\SYMBOLS.SYS.
inline constexpr int kMaxSymbolNames = 135;

// The last list command, which the station drawing and the zoom keys heed too.
enum class ListMode {
  kNone,
  kLatestStatus,
  kPositions,
  kHeardPerHour,
  kDigisUsed,
  kAllTexts,
  kJustPage,  // after a JUST page: no labels for stations older than 2 hours
  kIcons,     // the icons display: every station, labels only for those marked "S"
  kCentred,   // the map centred on a station chosen from a list: the zoom keys keep it centred
};

// The key of a list mode as the positions list shows it after "KEY=".
inline std::string_view ListModeKey(ListMode mode) {
  switch (mode) {
    case ListMode::kNone:
      return "";
    case ListMode::kLatestStatus:
      return "L";
    case ListMode::kPositions:
      return "P";
    case ListMode::kHeardPerHour:
      return "H";
    case ListMode::kDigisUsed:
      return "D";
    case ListMode::kAllTexts:
      return "A";
    case ListMode::kJustPage:
      return "J";
    case ListMode::kIcons:
      return "*";
    case ListMode::kCentred:
      return "C";
  }
  return "";
}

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
  // mode.
  int show_all = kOn;
  std::string filter_text;
  ListMode list_mode = ListMode::kNone;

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

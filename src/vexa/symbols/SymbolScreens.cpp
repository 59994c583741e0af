// The symbol picker, the symbol chart and the symbol-filter notice.
#include "vexa/symbols/SymbolScreens.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/ScreenAreas.h"
#include "vexa/symbols/SymbolCodes.h"
#include "vexa/symbols/SymbolDraw.h"
#include "vexa/symbols/SymbolFigures.h"
#include "vexa/symbols/SymbolFiles.h"

namespace vexa {
namespace {

// Alternate symbols the picker asks an overlay character for.
constexpr std::string_view kPickerOverlaySymbols = "#&0>A^acnsuv_W";

// The index of the `choice`-th name (1-based) beginning with `letter`, -1 when none.
int NthMatch(const Station& st, char letter, int choice) {
  const SymbolState& sym = st.symbols;
  int seen = 0;
  for (int i = 0; i <= sym.name_count; ++i) {
    const std::string& entry = sym.names[static_cast<size_t>(i)];
    if (entry.size() > 2 && entry[2] == letter && ++seen == choice) return i;
  }
  return -1;
}

// The notices of the filter words; a two-character filter is a symbol code.
struct FilterNotice {
  std::string_view filter;
  std::string_view notice;
};
constexpr FilterNotice kFilterNotices[] = {
    {"DoL", "ONLY LATEST  (within 2 hrs)"},
    {"DoM", "ONLY Mobiles"},
    {"DoW", "ONLY WEATHER Symbols"},
    {"DoN", "Only Mobiles and WX"},
    {"DoD", "ONLY Digipeaters"},
};
constexpr std::string_view kJustSymbols = "Displaying Just     Symbols";
constexpr int kTitleColumn = 12;
constexpr int kTitleFrame = 14;

}  // namespace

std::string PickerList(const Station& st, char letter, int* matches) {
  const SymbolState& sym = st.symbols;
  std::string list;
  int n = 0;
  for (int i = 0; i <= sym.name_count; ++i) {
    const std::string& entry = sym.names[static_cast<size_t>(i)];
    if (entry.size() <= 2 || entry[2] != letter) continue;
    list += common::NumDigits(++n) + "." + entry.substr(2) + " ";
  }
  if (matches) *matches = n;
  return n <= 6 ? "Select:" + list : list;
}

std::optional<std::string> PickSymbol(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (!st.symbols.names_loaded) {
    common::ShowInFrame(screen, st.core.rows, 1, platform::Screen::kColumns, "Loading SYM table...",
                        st.settings.text_fg, 13);
    if (!LoadSymbolNames(st)) return std::nullopt;
  }
  std::string key =
      MenuKey(st, "Enter first letter of Symbol name until found.  Then select choice");
  if (key.size() != 1) return std::nullopt;
  char letter = key[0];
  int chosen = -1;
  while (chosen < 0) {
    int matches = 0;
    const std::string list = PickerList(st, letter, &matches);
    key = MenuKey(st, list);
    if (key.empty()) return std::nullopt;
    if (key.size() != 1) continue;  // an extended key: ask again
    const char k = key[0];
    if (k >= '1' && k <= '9' && k - '0' <= matches) {
      chosen = NthMatch(st, letter, k - '0');
    } else if (k >= 'A' && k <= 'Z') {
      letter = k;
    }
  }
  std::string code = st.symbols.names[static_cast<size_t>(chosen)].substr(0, 2);
  if (code[0] == '\\' && kPickerOverlaySymbols.find(code[1]) != std::string_view::npos) {
    const std::string overlay = MenuKey(st, "Enter AlphaNumeric overlay character");
    if (overlay.size() == 1 && OverlayValue(overlay[0]) >= 0) code[0] = overlay[0];
  }
  return code;
}

void ShowSymbolChart(Station& st) {
  platform::Screen& screen = st.platform.screen;
  screen.Cls();
  const int shift = st.symbols.chart_shift;
  st.symbols.chart_shift = 1 - shift;
  const double vf = st.core.vf;
  const int ch = screen.cell_height();
  // The characters first: a text cell blanks its pixels, the figures may reach into it.
  for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
    const int k = code - kFirstSymbol;
    const int x = 21 + 72 * (k % 9) + shift;
    const int y = static_cast<int>(std::lround(14 * vf + 8 + 28 * vf * (k / 9))) + shift;
    screen.PutText(y / ch + 1, (x + 40) / 8 + 1, std::string(1, static_cast<char>(code)),
                   st.settings.text_fg);
  }
  for (int code = kFirstSymbol; code <= kLastSymbol; ++code) {
    const char c = static_cast<char>(code);
    const int k = code - kFirstSymbol;
    const int x = 21 + 72 * (k % 9) + shift;
    const int y = static_cast<int>(std::lround(14 * vf + 8 + 28 * vf * (k / 9))) + shift;
    int color = 15;
    if (c == 'l') color = 14;
    if (c == '_' || c == 'W') color = 9;
    DrawSymbol(st, std::string{'/', c}, 0, 0, x, y, color, 0);
    const int ax = x + 20;
    if (c == 'l') {
      // The area object is drawn from 8 pixels lower and to the right, so that its shape
      // (colour value 14: a blue rectangle) reaches back to the place of the pair.
      DrawSymbol(st, "\\l", static_cast<float>(y), static_cast<float>(ax), ax + 8, y + 8, color, 0);
      continue;
    }
    const char table = kOverlaySymbols.find(c) != std::string_view::npos ? '3' : '\\';
    DrawSymbol(st, std::string{table, c}, 0, 0, ax, y, c == '_' ? 10 : color, 0);
  }
  screen.PutText(static_cast<int>(std::floor(0.88 * st.core.rows)), 37,
                 "Table [/] for left one, Table [\\] for right", st.settings.text_fg);
}

void ShowSymbolFilterNotice(Station& st) {
  const SymbolState& sym = st.symbols;
  if (sym.show_all != kOff) return;
  for (const FilterNotice& n : kFilterNotices) {
    if (sym.filter_text == n.filter) {
      ShowArea(st, MapArea::kTitle, n.notice, kTitleFrame);
      return;
    }
  }
  // The special and icons displays keep other words (or none): they name no symbol.
  if (sym.filter_text.size() != 2) return;
  ShowArea(st, MapArea::kTitle, kJustSymbols, kTitleFrame);
  // The symbol stands in the gap the text leaves for it.
  const size_t gap = kJustSymbols.find("     ");
  const int x = (kTitleColumn - 1 + static_cast<int>(gap)) * 8 + 20;
  DrawSymbol(st, sym.filter_text, 0, 0, x, 8, 15, 0);
}

}  // namespace vexa

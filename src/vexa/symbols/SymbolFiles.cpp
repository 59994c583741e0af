// Reading the overlay font and the symbol names.
#include "vexa/symbols/SymbolFiles.h"

#include "vexa/Station.h"

namespace vexa {
namespace {
constexpr int kFile = 5;
}  // namespace

void LoadOverlayFont(Station& st) {
  SymbolState& sym = st.symbols;
  // Emptied before the open, so a missing file leaves no old line behind and a short one leaves
  // its remaining lines empty.
  sym.overlay_font.fill("");
  sym.overlay_font_loaded = false;
  if (!st.files.Open(kFile, kOverlayFontFile, common::FileMode::kInput)) return;
  // Whole lines: the drawing strings hold commas.
  for (std::string& line : sym.overlay_font) {
    if (st.files.Eof(kFile)) break;
    line = st.files.LineInput(kFile);
  }
  st.files.Close(kFile);
  sym.overlay_font_loaded = true;
}

bool LoadSymbolNames(Station& st) {
  SymbolState& sym = st.symbols;
  const std::string marker = st.errors.marker;
  st.errors.marker = "Cant find SYSTEM\\SYMBOLS.SYS";
  const bool opened = st.files.Open(kFile, kSymbolNamesFile, common::FileMode::kInput);
  // Restored before the result is tested, so the failure return does not leave this location on
  // later errors.
  st.errors.marker = marker;
  if (!opened) return false;
  sym.name_count = 0;
  while (sym.name_count < kMaxSymbolNames && !st.files.Eof(kFile)) {
    std::string entry = st.files.InputText(kFile);
    if (entry.size() < 2) continue;  // a blank line names nothing
    // The increment comes first: names start at 1, entry 0 survives, and a count of 134 fills 135,
    // the last element.
    sym.names[static_cast<size_t>(++sym.name_count)] = std::move(entry);
  }
  st.files.Close(kFile);
  // Stays false after a failed open, so the next PickSymbol tries again.
  sym.names_loaded = true;
  return true;
}

}  // namespace vexa

// Map labels and the placement of text against a map point.
#include "vexa/maps/Labels.h"

#include <cmath>

#include "vexa/core/Projection.h"
#include "vexa/maps/Overlays.h"
#include "vexa/symbols/SymbolDraw.h"

namespace vexa {

namespace {
// Letters count on from the digits: 'A' is 65 - 55 = 10 and 'F' is 15. The mask keeps other
// characters within 0 to 15, so 'G' wraps to 0 and 'a' gives 10 like 'A'.
int ColorOfCode(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return (static_cast<unsigned char>(c) - 55) & 15;
}

// Text rows and columns are rounded to the nearest whole number, halves to even.
int RoundHalfEven(double v) {
  // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4, where lround
  // would give 3 and 4.
  return static_cast<int>(std::nearbyint(v));
}
}  // namespace

bool LabelShown(double label_range, double range, double threshold) {
  // A threshold of zero or less makes the ratio 1, so the label's own range is compared directly.
  // Otherwise, at range 64 and threshold 32, a label of 32 scales to 64 and is shown, while one of
  // 16 scales to 32 and is not.
  if (threshold <= 0) threshold = range;
  const float scaled =
      static_cast<float>(label_range) * (static_cast<float>(range) / static_cast<float>(threshold));
  return scaled >= static_cast<float>(range);
}

LabelParts SplitLabelName(std::string_view name) {
  LabelParts p;
  // A name too short to hold the whole prefix is kept as plain text. "$xAHome" gives symbol "/x",
  // colour 10 and text "Home".
  if (name.size() >= 3 && name[0] == '$') {
    p.has_symbol = true;
    p.symbol = std::string("/") + name[1];
    p.color = ColorOfCode(name[2]);
    p.text = std::string(name.substr(3));
  } else if (name.size() >= 4 && name[0] == '#') {
    p.has_symbol = true;
    p.symbol = std::string(name.substr(1, 2));
    p.color = ColorOfCode(name[3]);
    p.text = std::string(name.substr(4));
  } else {
    p.text = std::string(name);
  }
  return p;
}

constexpr int kScaleBoxRows = 3;
constexpr int kScaleBoxColumns = 11;

bool PlaceLabelText(const Station& st, double x, double y, size_t length, int row_shift, int& row,
                    int& col) {
  const double ch = st.core.row_height;
  const double len = static_cast<double>(length);
  // These limits keep the column at 1 or more, and the row too even with a shift of 1. For six
  // characters at x = 100, 100 > 56 passes and 12.5 - 6 = 6.5 rounds to column 6.
  if (!(x > 8 * len + 8 && x < 632 && y > 2 * ch && y < ch * (st.core.rows - 1))) return false;
  row = RoundHalfEven(y / ch - row_shift);
  col = RoundHalfEven(x / 8 - len);
  // Not into the scale box (rows 1 to 3, columns 1 to 11): the cursor's position printed there
  // would leave the label's tail behind it ("3900.00Nmonton").
  return !(row <= kScaleBoxRows && col <= kScaleBoxColumns);
}

void PrintLabelText(Station& st, double x, double y, std::string_view text, int row_shift) {
  int row = 0, col = 0;
  if (text.empty() || !PlaceLabelText(st, x, y, text.size(), row_shift, row, col)) return;
  st.platform.screen.PutText(row, col, text, st.settings.text_fg);
}

void DrawLabels(Station& st, int slot_index) {
  if (!st.view.features.labels || slot_index < 0 || slot_index >= kMapSlots) return;
  const MapSlot& slot = st.maps.slots[slot_index];
  const double range = st.view.scale.range;
  // Labels are stored from index 1, as the map loader fills them.
  for (int i = 1; i <= slot.label_count; ++i) {
    const mapfile::MapLabel& label = slot.labels[i];
    if (!LabelShown(label.range, range, st.maps.label_threshold)) continue;
    ScreenPoint p = Project(st, label.lat, label.lon);
    if (st.view.perspective) {
      PerspectivePoint(st, p.x, p.y);
      if (p.y < 238 * st.core.vf) continue;  // above the horizon
    }
    const LabelParts parts = SplitLabelName(label.name);
    // The far-off check comes before the conversion to int. Symbol and text are judged separately,
    // so a symbol can appear where its text is refused for lying too near an edge.
    if (parts.has_symbol && std::fabs(p.x) < kFarOff && std::fabs(p.y) < kFarOff)
      DrawSymbol(st, parts.symbol, 0, 0, static_cast<int>(std::lround(p.x)),
                 static_cast<int>(std::lround(p.y)), parts.color, 0);
    PrintLabelText(st, p.x, p.y, parts.text, 0);
  }
}

}  // namespace vexa

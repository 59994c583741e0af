// The labels of a map: which are shown at the present range, their symbol prefixes ("$" and
// "#"), and the right-justified placement that map-border names share.
#pragma once

#include <string>
#include <string_view>

#include "mapfile/MapTypes.h"
#include "vexa/Station.h"

namespace vexa {

// True when a label of `label_range` is shown at range R with the label threshold: its range
// scaled by R / threshold is at least R.
bool LabelShown(double label_range, double range, double threshold);

// A label name split into its symbol and its text. "$sc..." is symbol "/s" in colour c; "#tsc..."
// is symbol "ts" in colour c. A colour character is a digit, or a letter (A = 10, ...).
struct LabelParts {
  bool has_symbol = false;
  std::string symbol;  // table and symbol character
  int color = 0;
  std::string text;
};
LabelParts SplitLabelName(std::string_view name);

// Where a text right-justified against the point (x, y) goes: row round(y / ch - row_shift),
// column round(x / 8 - length); false when it is not printed (too close to the left or right
// edge, over the top rows or the status rows, or into the scale box at the top left).
bool PlaceLabelText(const Station& st, double x, double y, size_t length, int row_shift, int& row,
                    int& col);
// Prints `text` by that rule. Map labels use row shift 0, map-border names 1.
void PrintLabelText(Station& st, double x, double y, std::string_view text, int row_shift);

// Draws the labels of slot `slot` (the labels switch must be on).
void DrawLabels(Station& st, int slot);

}  // namespace vexa

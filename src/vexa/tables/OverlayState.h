// State of the map overlays: the chart grid table, the chart under the cursor and the last
// "Other" overlay file name.
#pragma once

#include <array>
#include <string>

namespace vexa {

// The chart grid table: records 0..36 of 24 characters each.
inline constexpr int kChartRecords = 37;

struct OverlayState {
  std::array<std::string, kChartRecords> charts{};
  // The chart that held the cursor when the chart frames were last drawn (-1 none).
  int cursor_chart = -1;
  // The last name given to OVERLAY FILES, Other.
  std::string other_name;
};

}  // namespace vexa

// The locator grid and the chart search grid.
#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "vexa/core/Projection.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/Labels.h"
#include "vexa/maps/Overlays.h"

namespace vexa {

namespace {
// Draws the locator grid and the chart grid over the current map view. Line positions are found by
// stepping in whole grid steps outwards from the view centre and projecting each value with
// st.view.scale, until the pixel leaves the screen. Longitude counts positive to the west, so
// going east means subtracting. Chart records are kept as text in st.overlays.charts, filled by
// LoadChartGrid, and parsed again at each use; ChartGrids must load them before it draws, and
// leaves the chart under the cursor in cursor_chart.
constexpr int kLocatorLineColor = 1;
constexpr int kLocatorBoxColor = 10;
constexpr int kChartLineColor = 13;
constexpr int kChartFrameColor = 14;
constexpr uint16_t kDotted = 0x1111;
constexpr std::string_view kChartFile = "SYSTEM\\CAPGRID.dat";
constexpr int kChartFileNumber = 9;

int Round(double v) {
  // The clamp keeps points projected far off the screen within the range of int.
  return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}

double PositiveMod(double a, double m) {
  // fmod keeps the sign of its first argument, so -10 modulo 360 gives -10 here and 350 after the
  // correction.
  const double r = std::fmod(a, m);
  return r < 0 ? r + m : r;
}

bool OnScreenX(double x) {
  return x >= 0 && x < 640;
}

// Lines every `step` degrees counted from a multiple of it at or below `centre`, outwards until
// they leave [0, limit). `project` gives the pixel of a value.
template <typename Project>
std::vector<int> LinesFrom(double centre, double step, int limit, Project project) {
  std::vector<int> at;
  // With centre 84.3 and step 2 the first line is 84; one pass then takes 82, 80 and so on, the
  // other 86, 88 and so on. Only the downward pass starts at n = 0, so the first line is not added
  // twice.
  const double first = std::floor(centre / step) * step;
  for (int dir : {-1, 1}) {
    for (int n = dir == -1 ? 0 : 1;; ++n) {
      const double p = project(first + dir * n * step);
      // Written as a negation so that a NaN from the projection also counts as off the screen and
      // ends the pass.
      if (!(p >= 0 && p < limit)) {
        // The first line may lie just off the screen with the next ones on it.
        if (n == 0) continue;
        break;
      }
      at.push_back(Round(p));
    }
  }
  std::sort(at.begin(), at.end());
  // Lines closer together than a pixel round to the same position. unique removes only neighbours,
  // so the sort must come first.
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

// Full-screen grid lines of `color` and `pattern` every lat_step / lon_step degrees, counted
// from the multiple of the step at or below the centre; `keep` says which of them are drawn.
template <typename Keep>
void DrawLines(Station& st, double lat_step, double lon_step, int color, uint16_t pattern,
               Keep keep) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  const int width = screen.width(), height = screen.height();
  for (int dir : {-1, 1}) {
    const double first = std::floor(v.centre_lon / lon_step) * lon_step;
    // The same walk as in LinesFrom, with a cap on the steps. It draws as it goes, because `keep`
    // needs the value in degrees and not the pixel.
    for (int n = dir == -1 ? 0 : 1; n < 100000; ++n) {
      const double lon = first + dir * n * lon_step;
      const double x = Project(v, v.centre_lat, lon).x;
      if (!OnScreenX(x)) {
        if (n == 0) continue;
        break;
      }
      // A line refused by `keep` is skipped without ending the walk.
      if (keep(lon)) screen.Line(Round(x), 0, Round(x), height - 1, color, pattern);
    }
    const double first_lat = std::floor(v.centre_lat / lat_step) * lat_step;
    for (int n = dir == -1 ? 0 : 1; n < 100000; ++n) {
      const double lat = first_lat + dir * n * lat_step;
      const double y = Project(v, lat, v.centre_lon).y;
      if (!(y >= 0 && y < height)) {
        if (n == 0) continue;
        break;
      }
      if (keep(lat)) screen.Line(0, Round(y), width - 1, Round(y), color, pattern);
    }
  }
}
}  // namespace

// Builds three pairs, each longitude first: 20 by 10 degrees, then 2 by 1, then 1/12 by 1/24.
// Latitude 39 and longitude 77 give 103 degrees east, so "FM", then "19", then "ma". The latitude
// stops just short of 90 so that the pole stays in the last row.
std::string Locator(double lat, double lon) {
  lat = std::clamp(lat, -90.0, 89.99999);
  const double east = PositiveMod(180 - lon, 360);  // degrees east of 180 W
  const auto letter = [](char base, double value, int count) {
    return static_cast<char>(base + std::clamp(static_cast<int>(std::floor(value)), 0, count - 1));
  };
  std::string loc;
  loc += letter('A', east / 20, 18);
  loc += letter('A', (lat + 90) / 10, 18);
  loc += letter('0', PositiveMod(east, 20) / 2, 10);
  // floor, unlike fmod, also works in the south: -33.5 becomes -33.5 + 40 = 6.5, digit 6.
  loc += letter('0', lat - 10 * std::floor(lat / 10), 10);
  loc += letter('a', PositiveMod(east, 2) * 12, 24);
  loc += letter('a', (lat - std::floor(lat)) * 24, 24);
  return loc;
}

GridLines GridLinePositions(const Station& st, double lat_step, double lon_step) {
  const ViewScale& v = st.view.scale;
  const int height = st.platform.screen.height();
  GridLines g;
  g.xs = LinesFrom(v.centre_lon, lon_step, 640,
                   [&](double lon) { return Project(v, v.centre_lat, lon).x; });
  g.ys = LinesFrom(v.centre_lat, lat_step, height,
                   [&](double lat) { return Project(v, lat, v.centre_lon).y; });
  return g;
}

void LocatorGrid(Station& st) {
  platform::Screen& screen = st.platform.screen;
  // From a range of 600 on, only the 20 by 10 degree fields are drawn; below it, the 2 by 1 degree
  // squares.
  const bool fields = st.view.scale.range >= 600;
  const GridLines g = GridLinePositions(st, fields ? 10 : 1, fields ? 20 : 2);
  for (int x : g.xs) screen.Line(x, 0, x, screen.height() - 1, kLocatorLineColor);
  for (int y : g.ys) screen.Line(0, y, screen.width() - 1, y, kLocatorLineColor);
  const int ch = st.core.row_height;
  screen.PutText(4, 2, "GS " + Locator(st.view.cursor_lat, st.view.cursor_lon),
                 st.settings.text_fg);
  screen.Box(0, 3 * ch, 83, 4 * ch, kLocatorBoxColor);
}

ChartRecord ParseChartRecord(std::string_view record) {
  const auto field = [&](size_t from, size_t len) {
    // `from` counts columns from 1. A field past the end of a short record comes back empty, where
    // substr alone would throw.
    return from - 1 < record.size() ? record.substr(from - 1, len) : std::string_view();
  };
  ChartRecord r;
  r.name = std::string(field(1, 6));
  while (!r.name.empty() && r.name.back() == ' ') r.name.pop_back();
  r.lat = common::Val(field(8, 5));
  r.lon = common::Val(field(14, 5));
  // A count of 0 gives the chart no area, so ChartHolding can never find it.
  r.columns = std::clamp(static_cast<int>(common::Val(field(20, 2))), 0, 99);
  r.rows = std::clamp(static_cast<int>(common::Val(field(23, 2))), 0, 99);
  return r;
}

std::string DumpChartSection(const Station& st) {
  const auto& charts = st.overlays.charts;
  int last = 0;
  for (int i = 0; i < kChartRecords; ++i)
    if (!charts[static_cast<size_t>(i)].empty()) last = i;
  // The header holds the last used index, not a count: records 0 to 4 give "CHARTS 4" and five
  // lines. Empty records in between are written as blanks, and an empty table still writes record
  // 0.
  std::string out = "CHARTS " + std::to_string(last) + "\n";
  for (int i = 0; i <= last; ++i) {
    std::string record = charts[static_cast<size_t>(i)].substr(0, 24);
    record.resize(24, ' ');
    out += std::to_string(i) + " " + record + "\n";
  }
  return out;
}

void LoadChartGrid(Station& st) {
  auto& charts = st.overlays.charts;
  // A first record starting with "ALB" marks the table as loaded, so the file is not read again.
  if (charts[0].rfind("ALB", 0) == 0) return;
  if (!st.files.Open(kChartFileNumber, kChartFile, common::FileMode::kInput)) return;
  for (std::string& record : charts) {
    // Cleared before the end-of-file test, so the record at which the file runs out is left empty.
    record.clear();
    if (st.files.Eof(kChartFileNumber)) break;
    record = st.files.InputText(kChartFileNumber);
  }
  st.files.Close(kChartFileNumber);
}

int ChartHolding(const Station& st, double lat, double lon) {
  int found = -1;
  for (int i = 0; i < kChartRecords; ++i) {
    const ChartRecord r = ParseChartRecord(st.overlays.charts[static_cast<size_t>(i)]);
    if (r.name.empty()) continue;
    const double south = r.lat - r.rows / 4.0, east = r.lon - r.columns / 4.0;
    // The north and west edges belong to a chart, the south and east edges do not, so a point on a
    // shared edge falls in one chart only. With a north edge of 45 and 16 rows, 45 is inside and
    // 41 is not. Where charts overlap, the last one wins.
    if (r.lat >= lat && lat > south && r.lon >= lon && lon > east) found = i;
  }
  return found;
}

void ChartGrids(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  const double range = v.range;
  LoadChartGrid(st);

  if (range <= 64) {
    const auto on_quarter = [](double deg) {
      // Tells which eighth-degree lines are already drawn solid: 44.25 * 4 = 177 is whole and
      // skipped, 44.125 * 4 = 176.5 is dotted. The tolerance absorbs rounding.
      return std::fabs(deg * 4 - std::round(deg * 4)) < 1e-6;
    };
    DrawLines(st, 0.25, 0.25, kChartLineColor, platform::kSolid, [](double) { return true; });
    if (range <= 16)
      DrawLines(st, 0.125, 0.125, kChartLineColor, kDotted,
                [&](double deg) { return !on_quarter(deg); });
  }

  // Past this point cursor_chart is updated; on an early return it keeps its earlier value.
  if (!OnMap(st)) return;
  for (int i = 0; i < kChartRecords; ++i) {
    const ChartRecord r = ParseChartRecord(st.overlays.charts[static_cast<size_t>(i)]);
    if (r.name.empty()) continue;
    const ScreenPoint nw = Project(v, r.lat, r.lon);
    const ScreenPoint se = Project(v, r.lat - r.rows / 4.0, r.lon - r.columns / 4.0);
    screen.Box(Round(nw.x), Round(nw.y), Round(se.x), Round(se.y), kChartFrameColor);
    if (range > 64) PrintLabelText(st, nw.x, nw.y, r.name, 0);
  }
  // Stored before the range test, so it is current in wide views too, and -1 when no chart holds
  // the cursor.
  st.overlays.cursor_chart = ChartHolding(st, st.view.cursor_lat, st.view.cursor_lon);
  if (range > 64 || st.overlays.cursor_chart < 0) return;
  const ChartRecord r =
      ParseChartRecord(st.overlays.charts[static_cast<size_t>(st.overlays.cursor_chart)]);
  int cell = 0;
  for (int row = 1; row <= r.rows; ++row) {
    for (int col = 1; col <= r.columns; ++col) {
      // Cells count from 1, west to east and then southwards, so with 10 columns the second row
      // starts at 11. The count goes up before the far-off test, so a skipped cell still uses its
      // number. Each number is placed at the cell's south-east corner.
      ++cell;
      const ScreenPoint p = Project(v, r.lat - row / 4.0, r.lon - col / 4.0);
      if (std::fabs(p.x) >= kFarOff || std::fabs(p.y) >= kFarOff) continue;
      std::string number = std::to_string(cell);
      // Pads to three characters; the min keeps the unsigned subtraction from wrapping on a
      // four-digit number.
      number.insert(0, 3 - std::min<size_t>(3, number.size()), ' ');
      PrintLabelText(st, p.x, p.y, number, 0);
    }
  }
}

}  // namespace vexa

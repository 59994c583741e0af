// Call-area names and the message traffic lines over the map.
#include <algorithm>
#include <cmath>

#include "common/Text.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/Overlays.h"

namespace vexa {

namespace {
// Puts two kinds of overlay on the map through the same projection. CallAreaNames reads name,
// latitude and longitude records from a file and writes each name that falls inside the map
// window. TrafficPlot collects the stored traffic lines in order and hands them to
// DrawTrafficLines, which asks FindTrafficEnds for the two table indexes of a line and then reads
// their positions from the station table. Nothing here changes the station or message tables.
constexpr std::string_view kCallAreaFile = "SYSTEM\\DXcalls.dat";
constexpr int kCallAreaFileNumber = 9;
constexpr int kTrafficColor = 13;
constexpr double kNoLink = 15;  // radius of the circle at a sender without a found addressee

int Round(double v) {
  // The clamp comes before the rounding because a point far off the map can project to a value
  // that does not fit an int.
  return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}

bool HasPosition(const StationLine& line, double& lat, double& lon) {
  const PositionReading p = ReadPosition(line);
  lat = p.lat;
  lon = p.lon;
  // Only a reading of zero in both coordinates counts as no position, so a station on the equator
  // still passes.
  return !(p.lat == 0 && p.lon == 0);
}
}  // namespace

void CallAreaNames(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  const int ch = st.core.row_height;
  SetMarker(st.errors, "In DXall");
  if (!st.files.Open(kCallAreaFileNumber, kCallAreaFile, common::FileMode::kInput)) return;
  while (!st.files.Eof(kCallAreaFileNumber)) {
    const std::string name(common::TrimRight(st.files.InputText(kCallAreaFileNumber)));
    // A name with nothing after it is dropped, since its coordinates are missing; every break
    // still reaches Close.
    if (name == "END" || st.files.Eof(kCallAreaFileNumber)) break;
    const double lat = st.files.InputNumber(kCallAreaFileNumber);
    if (st.files.Eof(kCallAreaFileNumber)) break;
    const double lon = st.files.InputNumber(kCallAreaFileNumber);
    const ScreenPoint p = Project(v, lat, lon);
    // Tested only after both numbers are read, so that skipping a point leaves the file at the
    // next name.
    if (!(ch < p.y && p.y < 349 * v.vf && 8 < p.x && p.x < 616)) continue;
    const int row = Round(p.y / ch);
    const int col = Round(p.x / 8 + 3);
    // Cuts the name at the right edge: at x = 320 it starts in column 43 and may take 37
    // characters, ending in column 79.
    const size_t width = static_cast<size_t>(std::max(0, Round((616 - p.x) / 8)));
    // Names on the bottom rows are written too; only a row past the screen is left out.
    if (row < 1 || row > st.core.rows) continue;
    screen.PutText(row, col, name.substr(0, width), st.settings.text_fg);
  }
  st.files.Close(kCallAreaFileNumber);
}

TrafficEnds FindTrafficEnds(const Station& st, std::string_view line) {
  TrafficEnds ends;
  const size_t gt = line.find('>');
  if (gt == std::string_view::npos) return ends;  // an empty slot or an hour mark
  // With ">" at index 6 the sender is characters 0 to 5 and the addressee at most the four from
  // index 7 to 10; with ">" at 10 or later no addressee is left.
  const size_t e = std::min<size_t>(std::max<size_t>(3, gt), 10);
  const std::string_view sender = line.substr(0, e);
  const std::string_view addressee = line.substr(gt + 1, 10 - e);
  const StationTables& t = st.tables;
  const int last = std::min(t.count, kMaxStations);
  for (int i = 1; i <= last; ++i) {
    const StationLine& r = t.lines[static_cast<size_t>(i)];
    // The loop does not stop at a match, so the highest matching index wins.
    if (r.Mid(1, static_cast<int>(sender.size())) == sender) ends.sender = i;
    // An empty addressee would otherwise equal the empty piece taken from any record.
    if (addressee.empty()) continue;
    const size_t blank = r.view().find(' ');
    const int end = blank == std::string_view::npos ? StationLine::kWidth : static_cast<int>(blank);
    const int len = static_cast<int>(addressee.size());
    // For a record starting "N0CALL " the blank is at index 6, so a four-character addressee is
    // compared with positions 3 to 6, "CALL".
    if (r.Mid(std::max(1, end - len + 1), len) == addressee) ends.addressee = i;
  }
  return ends;
}

void DrawTrafficLines(Station& st, const std::vector<std::string>& traffic) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  const StationTables& t = st.tables;
  for (const std::string& line : traffic) {
    const TrafficEnds ends = FindTrafficEnds(st, line);
    const int from = ends.sender, to = ends.addressee;
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    // The index test must come first, as -1 would turn into a huge subscript.
    const bool have_from = from > 0 && HasPosition(t.lines[static_cast<size_t>(from)], lat1, lon1);
    const bool have_to = to > 0 && HasPosition(t.lines[static_cast<size_t>(to)], lat2, lon2);
    if (!have_from) continue;
    const ScreenPoint a = Project(v, lat1, lon1);
    if (have_to) {
      const ScreenPoint b = Project(v, lat2, lon2);
      screen.Line(Round(a.x), Round(a.y), Round(b.x), Round(b.y), kTrafficColor);
    } else {
      screen.Circle(a.x, a.y, kNoLink, kTrafficColor, screen.DefaultAspect());
    }
  }
}

void TrafficPlot(Station& st) {
  // The traffic ring in ring order, oldest first: from the slot after the head round to it.
  std::vector<std::string> traffic;
  const MessageState& m = st.messaging;
  for (int k = 1; k <= kTrafficLines; ++k) {
    // Slots run from 1 to kTrafficLines; with the head on the last slot, k = 1 wraps to slot 1.
    const int slot = (m.traffic_head + k - 1) % kTrafficLines + 1;
    const std::string_view line = m.traffic[static_cast<size_t>(slot)].Trimmed();
    if (!line.empty()) traffic.emplace_back(line);
  }
  DrawTrafficLines(st, traffic);
}

}  // namespace vexa

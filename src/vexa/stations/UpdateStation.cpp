// UpdateStation: merging a new position line into the station table, with the movement test,
// alarms, drawing, auto-track and the track memory.
#include <cmath>
#include <string>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/stations/CompanionFiles.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/Printing.h"
#include "vexa/stations/StationOutputs.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

// About 80 yards, and about 30 feet with "PosFltr" on (minutes as written in the line).
constexpr float kMoveThreshold = 0.04F;
constexpr float kFineMoveThreshold = 0.005F;

using common::TrimRight;

bool Rejected(const StationLine& line) {
  for (int col = 11; col < 37; ++col) {
    if (line.At(col) == '&' || line.At(col) == '%') return true;
  }
  return false;
}

bool Moved(const Station& st, const StationLine& stored, const StationLine& line) {
  const bool fine = st.settings.pos_fltr != kOff;
  const char symbol = line.At(37);
  // With the fine filter every weather and DF report is kept.
  if (fine && (symbol == '_' || symbol == 'W' || symbol == '\\')) return true;
  const float threshold = fine ? kFineMoveThreshold : kMoveThreshold;
  // Single precision, as the positions were always compared.
  if (std::fabs(common::ValSingle(line.Mid(19, 7)) - common::ValSingle(stored.Mid(19, 7))) >
      threshold)
    return true;
  if (std::fabs(common::ValSingle(line.Mid(28, 8)) - common::ValSingle(stored.Mid(28, 8))) >
      threshold)
    return true;
  if (TrimRight(line.Mid(45)) != TrimRight(stored.Mid(45))) {
    return symbol != '_' || st.settings.log_wx != kOff;
  }
  return false;
}

void PrintMoved(Station& st, const StationLine& stored, const StationLine& line) {
  if (PrintModeHas(st, kPrintPositions) ||
      (PrintModeHas(st, kPrintWeather) && line.At(37) == '_') ||
      (PrintModeHas(st, kPrintObjects) && stored.At(11) == '*')) {
    PrintOut(st, line.view());
  }
}

// Keeps a tracked station on the map: a new centre when it left the limits of the view.
void AutoTrack(Station& st, int index, const PositionReading& pos) {
  Settings& s = st.settings;
  double lat = 0;
  double lon = 0;
  if (AutoTrackCentre(s.map_lat, s.map_lon, s.map_range, pos.lat, pos.lon, lat, lon)) {
    s.map_lat = static_cast<float>(lat);
    s.map_lon = static_cast<float>(lon);
    SelectAndShowMap(st);
    common::ShowInFrame(st.platform.screen, 1, 1, 25, "   AUTO-TRACK MODE IS ON", 14, 14);
  }
  OutputGga(st, index);  // a followed station goes to the GGA output after every test
}

// Draws the station at its old place in draw mode 2 and the new line from the scratch line
// in draw mode 1, following a tracked station with the map.
void DrawMove(Station& st, int index, const StationLine& line, const PositionReading& pos) {
  StationTables& t = st.tables;
  if (st.radio.connected) return;  // the terminal mode owns the screen
  if (OnMap(st)) {
    DrawStation(st, index, false, 2);  // the old position in colour 1
    if (t.lines[index].At(10) == 'T') AutoTrack(st, index, pos);
    t.lines[kScratchIndex] = line;
    DrawStation(st, kScratchIndex, false, 1);  // the new position
    return;
  }
  // A text page is on view: a map kept on the second page is brought up to date there, out of
  // sight; the page on view is never drawn over.
  platform::Screen& screen = st.platform.screen;
  if (!st.core.second_page || !st.view.map_on_second_page || screen.page_count() < 2 ||
      screen.active_page() == 1)
    return;
  const int active = screen.active_page(), visible = screen.visible_page();
  screen.SetPages(1, visible);
  DrawStation(st, index, false, 2);
  t.lines[kScratchIndex] = line;
  DrawStation(st, kScratchIndex, false, 1);
  screen.SetPages(active, visible);
}

// The own GPS's first fix: the own line had no position yet and the new one has.
bool FirstGpsFix(const Station& st, const StationLine& stored, const StationLine& line) {
  const Settings& s = st.settings;
  if (!On(s.gps_other_port) && s.gps_shares_tnc == 0) return false;
  const PositionReading before = ReadPosition(stored), after = ReadPosition(line);
  return before.lat == 0 && before.lon == 0 && !(after.lat == 0 && after.lon == 0);
}

// The map follows the first fix: it is centred there, and drawn again when it is on view (else
// it opens there next time). The home view (End) stays the configured one.
void FollowFirstFix(Station& st, const PositionReading& pos) {
  st.settings.map_lat = static_cast<float>(pos.lat);
  st.settings.map_lon = static_cast<float>(pos.lon);
  if (!OnMap(st) || st.maps.list_count == 0) return;
  SelectAndShowMap(st);
}

// Columns 1-9 and 11-37 always come from the new line, and the flag in column 10 stays. A new
// line that carries a comment replaces the whole stored comment, so no tail of a longer earlier
// comment (or of a new entry's placeholder) is left behind. A line without a comment (a weather
// report whose comment was cut) keeps the stored tail, so the last weather report stays; weather
// decoders mark column 10 with "%" to replace the whole tail.
void Merge(StationLine& stored, const StationLine& line) {
  stored.Set(1, line.Mid(1, 9));
  if (line.At(10) == '%' || !TrimRight(line.Mid(38)).empty()) {
    stored.Set(11, line.Mid(11));
  } else {
    stored.Set(11, line.Mid(11, 27));
  }
}

}  // namespace

bool AutoTrackCentre(double centre_lat, double centre_lon, double range, double lat, double lon,
                     double& new_lat, double& new_lon) {
  // A position no map has (damaged minutes "5D901" read as infinity) does not move the view.
  if (!(std::fabs(lat) <= 90) || !(std::fabs(lon) <= 360)) return false;
  const double lon_limit = range / (50 * std::cos(centre_lat / common::kDegPerRad));
  const double lat_limit = 0.7 * range / 50;
  const bool lat_out = std::fabs(centre_lat - lat) > lat_limit;
  const bool lon_out = std::fabs(centre_lon - lon) > lon_limit;
  if (!lat_out && !lon_out) return false;
  auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
  new_lat = lat_out ? lat - 0.8 * lat_limit * sign(centre_lat - lat) : lat;
  new_lon = lon_out ? lon - 0.8 * lon_limit * sign(centre_lon - lon) : lon;
  return true;
}

void AppendTrack(Station& st, const StationLine& line) {
  StationTables& t = st.tables;
  if (t.track_count >= kMaxTracks) {
    SaveTrackHistory(st, false);
    if (t.track_count >= kMaxTracks) {
      // The history could not be written: the oldest line makes room, the rest stays.
      for (int i = 1; i < kMaxTracks; ++i) t.tracks[i] = t.tracks[i + 1];
      t.track_count = kMaxTracks - 1;
    }
  }
  ++t.track_count;
  t.tracks[t.track_count] = line;
}

void UpdateStation(Station& st, int index, const StationLine& report) {
  StationTables& t = st.tables;
  if (index < 0 || index > t.count) return;
  // A copy: the merge below may change the record the report was taken from.
  const StationLine line = report;
  if (Rejected(line)) return;

  StationLine& stored = t.lines[index];
  const bool moved = Moved(st, stored, line);
  const bool first_fix = index == 0 && FirstGpsFix(st, stored, line);
  if (moved) {
    if (stored.At(10) == 'A') t.alert = index;
    PrintMoved(st, stored, line);
  }

  const PositionReading pos = ReadPosition(line);
  if (index == 0) {
    t.own_lat = pos.lat;
    t.own_lon = pos.lon;
  } else if (t.proximity_radius > 0 && std::fabs(pos.lat - t.own_lat) < t.proximity_radius &&
             std::fabs(pos.lon - t.own_lon) < t.proximity_radius) {
    t.alert = index;
    stored.SetChar(10, 'A');
  }

  DrawMove(st, index, line, pos);
  Merge(stored, line);
  if (moved) AppendTrack(st, stored);

  if (st.core.current_screen == ScreenShown::kPositions || st.core.second_page)
    RefreshLine(st, index, " Pos");
  // The GPS outputs.
  if (st.settings.klynas != kOff) WriteStreetsFile(st);
  if (st.settings.g_all != kOff) OutputGga(st, index);
  if (first_fix) FollowFirstFix(st, pos);
}

}  // namespace vexa

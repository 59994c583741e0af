// The layers drawn over a map screen on request: range rings with distance and bearing, the
// locator grid, the chart search grid, overlay files, call-area names, message traffic lines
// and the perspective view with its altitude panel.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vexa/Station.h"

namespace vexa {

// --- Range rings, distance and bearing -----------------------------------------------------

// The great-circle distance (the program's miles, 1/60 degree) and the bearing (degrees from
// north, clockwise) from (lat1, lon1) to (lat2, lon2); degrees, north and west positive.
struct DistanceBearing {
  double miles = 0;
  double bearing = 0;
};
DistanceBearing DistanceAndBearing(double lat1, double lon1, double lat2, double lon2);

// The text of the distance box: the bearing in three digits, the degree sign, five characters
// of the distance, three blanks and the unit ("km", "m ", "mi" or "ft").
std::string DistanceBearingText(const DistanceBearing& db, bool metric);

// The distance and bearing from the map centre to (lat, lon) in the box on row 4, the dashed
// line to the point when it is on the screen, and the bearing pointer. The hooked-station
// display calls it with the station's position.
void ShowDistanceBearing(Station& st, double lat, double lon);

// PLOTS RngRngs: the four rings around the centre and the distance and bearing to the cursor.
void RangeRings(Station& st);

// --- Locator grid --------------------------------------------------------------------------

// The six-character locator of (lat, lon), west positive ("FM19sm").
std::string Locator(double lat, double lon);

// Where the grid lines of a step fall on the screen: x of the vertical lines (every lon_step
// degrees) and y of the horizontal ones (every lat_step), both in screen order.
struct GridLines {
  std::vector<int> xs;
  std::vector<int> ys;
};
GridLines GridLinePositions(const Station& st, double lat_step, double lon_step);

// PLOTS Grid-sq: field lines (R >= 600) or square lines, and "GS " with the cursor's locator.
void LocatorGrid(Station& st);

// --- Chart search grid ---------------------------------------------------------------------

// One record of the chart grid table.
struct ChartRecord {
  std::string name;
  double lat = 0;  // north-west corner
  double lon = 0;
  int columns = 0;  // quarter degrees east-west
  int rows = 0;     // quarter degrees north-south
};
ChartRecord ParseChartRecord(std::string_view record);

// The state-dump section of the chart grid table: "CHARTS n" (n the highest record held, 0
// when none) and one line per record 0..n, each 24 characters wide.
std::string DumpChartSection(const Station& st);

// Reads SYSTEM\CAPGRID.dat into the table unless it is held already.
void LoadChartGrid(Station& st);

// The chart record (0..36) that holds (lat, lon), the last in record order; -1 when none.
int ChartHolding(const Station& st, double lat, double lon);

// PLOTS CAPgrids: the eighth-degree lines at close ranges, the chart frames and names, and the
// cell numbers of the chart under the cursor.
void ChartGrids(Station& st);

// --- Overlay files -------------------------------------------------------------------------

inline constexpr std::string_view kOverlayFilesMenu =
    "OVERLAY FILES:  Digis, Freqs, Gates, NWS, Other, RShcks, Stores, Wrecks, Zips";

// One entry of the menu: its file name and the range above which calls are hidden.
struct OverlayFileEntry {
  char key = ' ';
  std::string_view name;  // empty: asked (Other)
  double calls_limit = 128;
  bool phg_circles = false;  // the points get their power-height-gain circles
};
// The entry of menu key `key`, or nullptr.
const OverlayFileEntry* OverlayEntryFor(char key);

// The station record an overlay position line becomes, or false when the line is a comment,
// has no "!" or carries no readable position.
bool OverlayRecord(std::string_view line, std::string_view zulu, StationLine& record);

// Draws overlay file `name` (resolved in POS with extension POS) over the map after asking
// whether its points join the station table ("A") or are shown only this once. Calls are hidden
// while the range exceeds `calls_limit`, and shown again after the file. Returns the number of
// points drawn.
int DrawOverlayFile(Station& st, std::string_view name, double calls_limit);

// The OVERLAY FILES menu (MAPS, Overlays).
void OverlayFilesMenu(Station& st);

// --- Call areas and traffic ----------------------------------------------------------------

// SHOW Callsigns: the call-area names of SYSTEM\DXcalls.dat over the map.
void CallAreaNames(Station& st);

// The stations (table indexes, -1 when not found) of a traffic line's sender and addressee:
// the sender is the text before ">" (at least 3 characters), the addressee the characters after
// it up to the eleventh, matched against the end of each record's call.
struct TrafficEnds {
  int sender = -1;
  int addressee = -1;
};
TrafficEnds FindTrafficEnds(const Station& st, std::string_view line);

// Lines between the sender and the addressee of each traffic line, in ring order; a circle at
// the sender when the addressee has no position.
void DrawTrafficLines(Station& st, const std::vector<std::string>& traffic);

// PLOTS Traffic: the message traffic ring over the map.
void TrafficPlot(Station& st);

// --- Perspective view ----------------------------------------------------------------------

// The altitude panel at the right of the tilted view.
void DrawAltitudePanel(Station& st);

// Key Y: the tilted view on or off, and the map drawn again.
void TogglePerspective(Station& st);

}  // namespace vexa

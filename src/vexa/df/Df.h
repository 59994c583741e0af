// Direction finding: DF units and their bearings, manual bearings and omni reports, the
// power-height-gain and DF fields of a record, bearing lines, range circles, the omni DF plot,
// fade points and the fade plot.
#pragma once

#include <string>
#include <string_view>

#include "vexa/tables/DfState.h"
#include "vexa/tables/Records.h"

namespace platform {
class SerialPort;
}

namespace vexa {

struct Station;

// ---- DF reports (DfReports.cpp) ---------------------------------------------------------------

// Reads the DF unit on `port` into the working copy of the own line: the bearings of a line
// unit (Doppler Systems, DFjr) or the characters of a VORTA unit are averaged into one report.
// `since_last_s` is the time since the last reading; past DevXmtPeriod the report goes out now.
// Returns whether a report was made.
bool ReadDFUnit(Station& st, StationLine& work, float since_last_s, platform::SerialPort& port);
// Writes bearing/hits-range-quality and the source tag into `record` (from column 45) and shows
// the field. A moving station whose GPS shares the TNC port leaves the report behind as an
// object instead; `record` then keeps what it held.
void MakeDFReport(Station& st, float bearing, int hits, int quality, std::string_view tag,
                  StationLine& record);
// The range digit of the present map range: the first digit of floor(log2(range)).
char RangeDigit(const Station& st);
// A DFjr line inside the TNC's monitor stream ("%123/5"); true when the line was one.
bool TncDfJrLine(Station& st, std::string_view line);
// The three digits of a typed bearing: "R" relative to the vehicle course, "M" magnetic.
std::string BearingFromEntry(Station& st, std::string_view typed);
// INPUT-DF: a manual bearing (or, for 0, an omni report) into `record`, the own line.
void EnterDFBearing(Station& st, StationLine& record);
// INPUT-PwrHtGain (`dfs` false) and the omni report's DFS field (`dfs` true) into `record`.
void EnterPowerHeightGain(Station& st, bool dfs, StationLine& record);
// Run by the hour tick: a manual bearing older than two hours is replaced by a notice.
void CancelStaleBeam(Station& st);

// ---- Record fields (DataExtension.cpp) --------------------------------------------------------

struct DataExtension {
  float course = 0;
  float speed = 0;
  std::string course_text = "000";
  std::string speed_text = "000";
  std::string range_field;  // "PHG" or "DFS" and four digits: the record's own or the default
  std::string bearing_text;
  std::string nrq_text;
  int comment_col = 38;
};
// Course and speed, the PHG or DFS field (or the default for the symbol), bearing and NRQ.
DataExtension ReadDataExtension(const StationLine& record);

// ---- Plots (DfPlot.cpp) -----------------------------------------------------------------------

// The bearing line of a DF station drawn at (x, y).
void DFBearingLine(Station& st, const StationLine& record, int x, int y);
// The power-height-gain (or DFS) circle of a station drawn at (x, y) in `color`.
void RangeCircle(Station& st, const StationLine& record, int x, int y, int color);
// Both, as the station drawing applies them to every station it draws.
void DrawDfMarks(Station& st, const StationLine& record, int x, int y, int color);
// The omni DF plot: the DFS stations by their signal digit.
void PlotOmniDF(Station& st, OmniChoice which);
// The map redraw's step: the omni plot while it is selected.
void DrawDfPlot(Station& st);
// A reset of the map view ends the DF plots.
void ClearDfPlot(Station& st);
// F5: a fade point object at the cursor.
void AddFadePoint(Station& st);
// MAPS PLOTS DF Fadeplot: the perpendicular bisectors of fade points of one set-up.
void FadePlot(Station& st);
// MAPS PLOTS DF: "DF PLOTS:  Fadeplot, Omni, Heard, Notheard".
void DfPlotsMenu(Station& st);
// MAPS PLOTS PwrHtGn: every station gets its range circle (until the DF plot is cleared).
void PowerHeightGainPlot(Station& st);
// The three-letter suffix of the own call that fade points and bearing objects are named by.
std::string CallSuffix(const Station& st);

}  // namespace vexa

// Direction finding: DF units and their bearings, manual bearings and omni reports, and fade
// points.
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
// object instead; `record` then keeps what it held, and the result is true.
bool MakeDFReport(Station& st, float bearing, int hits, int quality, std::string_view tag,
                  StationLine& record);
// The range digit of the present map range: the first digit of floor(log2(range)).
char RangeDigit(const Station& st);
// A DFjr line inside the TNC's monitor stream ("%123/5"); true when the line was one. The
// result tag `tag` is marked when the report left an object behind (a station added).
bool TncDfJrLine(Station& st, std::string_view line, std::string& tag);
// The three digits of a typed bearing: "R" relative to the vehicle course, "M" magnetic.
std::string BearingFromEntry(Station& st, std::string_view typed);
// INPUT-DF: a manual bearing (or, for 0, an omni report) into `record`, the own line.
void EnterDFBearing(Station& st, StationLine& record);
// INPUT-PwrHtGain (`dfs` false) and the omni report's DFS field (`dfs` true) into `record`.
void EnterPowerHeightGain(Station& st, bool dfs, StationLine& record);
// Run by the hour tick: a manual bearing older than two hours is replaced by a notice.
void CancelStaleBeam(Station& st);

// ---- Fade points (FadePoints.cpp) ----------------------------------------------------------

// F5: a fade point object at the cursor.
void AddFadePoint(Station& st);
// The three-letter suffix of the own call that fade points and bearing objects are named by.
std::string CallSuffix(const Station& st);

}  // namespace vexa

// Drawing the stations of the table on the map: symbol, colour by kind and age, callsign,
// course vector, dead reckoning and the marks of digipeaters, weather stations, storms and
// area objects.
#pragma once

#include <string_view>

#include "vexa/tables/Records.h"

namespace vexa {

struct Station;

// Course (degrees) and speed (knots) of a record.
struct CourseSpeed {
  float course = 0;
  float speed = 0;
};

// The course and speed of a station line: "ccc/sss" in columns 38-44 when column 41 is "/",
// else none. The data-extension reader takes over here once it reads PHG and DF fields too.
CourseSpeed ReadCourseSpeed(const StationLine& line);

// The age of a record in hours (0 to 48) against the current UTC stamp `zulu` ("DDHHMMz"); a
// local stamp ("DDHHMM/") is first brought to UTC with `time_zone_h` (hours added to UTC).
double StationAgeHours(const StationLine& line, std::string_view zulu, float time_zone_h);

// Whether the selection `filter` ("DoD", "DoW", "DoM", "DoN", "DoL" or a symbol code) lets a
// station with this table and symbol character, drawn in `color`, through.
bool FilterPasses(std::string_view filter, char table, char symbol, int color);

// The weather label modes (st.settings.wx_display_mode); 0 labels weather stations by call.
inline constexpr float kWxLabelWinds = 1;
inline constexpr float kWxLabelTemperatures = 9;
inline constexpr float kWxLabelPressures = 8;

// The alarm test of a weather station's record: within the alarm range of the map centre and
// a temperature, wind or rain at its limit.
bool WeatherAlarm(const Station& st, const StationLine& line);
// The label of a weather station in the label modes (winds, temperatures, pressures):
// hour, minute and "z" of the report and the value; "" in the calls mode.
std::string WeatherLabel(const Station& st, const StationLine& line);

// Draws station `index` (0..144). `redraw` erases the previous course vector first and draws
// the station in colour 11 (1 with dim on); draw mode 2 draws it in colour 1, for marking the
// place it left. The filter is the selection's filter text. Returns whether it was drawn.
bool DrawStation(Station& st, int index, bool redraw, int mode, std::string_view filter);
// The same with the selection's own filter text.
bool DrawStation(Station& st, int index, bool redraw, int mode);

// Every station of the table, the own station first, with the current filter.
void DrawAllStations(Station& st);

}  // namespace vexa

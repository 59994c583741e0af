// A station's data extension (course and speed, the PHG or DFS field, a DF bearing) and the DF
// marks the station drawing puts on the map from it.
#pragma once

#include <string>

#include "vexa/tables/Records.h"

namespace vexa {

struct Station;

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

// The bearing line of a DF station drawn at (x, y).
void DFBearingLine(Station& st, const StationLine& record, int x, int y);
// The power-height-gain (or DFS) circle of a station drawn at (x, y) in `color`.
void RangeCircle(Station& st, const StationLine& record, int x, int y, int color);
// Both, as the station drawing applies them to every station it draws.
void DrawDfMarks(Station& st, const StationLine& record, int x, int y, int color);

}  // namespace vexa

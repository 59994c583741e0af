// Fade points: an object at the cursor, numbered by antenna or receiver set-up.
#include <string>

#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/df/Df.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
void AddFadePoint(Station& st) {
  DfState& df = st.df;
  if (MenuKey(st, "New Antenna or Rcvr configuration (Y/N)?  [N]") == "Y") {
    ++df.fade_config;
    // The increment below turns this 0 into 1, so the first point of a new set-up ends in 1; later
    // ones run 2 to 9, then 0, then 1 again under the same letter.
    df.fade_digit = 0;
    if (df.fade_config > 26) df.fade_config = 1;
  }
  ++df.fade_digit;
  if (df.fade_digit > 9) df.fade_digit = 0;
  std::string name = "(" + CallSuffix(st) + ")";
  name += static_cast<char>(65 + df.fade_config);
  name += static_cast<char>('0' + df.fade_digit);
  name += "  ";
  StationLine record(name);
  record.Set(10, " +");
  record.Set(12, st.core.local_stamp.substr(0, 7));
  record.Set(19, WritePosition(st.view.cursor_lat, st.view.cursor_lon).view());
  record.Set(37, "/Fade point");
  // AddStation may change the current station, so it is saved here and put back once the record is
  // in its line.
  const int saved = st.core.current_station;
  const int index = AddStation(st, CallKey(name));
  st.tables.lines[static_cast<size_t>(index)] = record;
  st.core.current_station = saved;
}

}  // namespace vexa

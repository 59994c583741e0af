// The time stamps of records and frames: ZuluStamp (UTC "DDHHMMz") and LocalStamp (the PC
// clock "DDHHMM "), built from the PC date and time and the configured time zone.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

struct TimeStamps {
  std::string zulu;   // DDHHMMz
  std::string local;  // DDHHMM and a blank
};

// Builds both stamps from the DOS date text "mm-dd-yyyy" and time text "hh:mm:ss".
// `time_zone_h` is the hours added to UTC to get local time; with `pc_clock_utc` the PC clock
// already runs on UTC and is taken as it stands.
TimeStamps MakeTimeStamps(std::string_view date_text, std::string_view time_text, float time_zone_h,
                          bool pc_clock_utc);

// Brings st.core.zulu_stamp and st.core.local_stamp up to date from the PC clock.
void UpdateTimeStamps(Station& st);

}  // namespace vexa

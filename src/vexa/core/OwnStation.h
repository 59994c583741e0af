// The own station's identity: OwnLine is entry 0 of the station table and OwnStatus entry 0
// of the status table; OwnCall is always the first 9 characters of OwnLine. The settings
// record holds the copies the configuration file stores.
#pragma once

#include "vexa/Station.h"
#include "vexa/tables/Records.h"

namespace vexa {

inline CallKey OwnCall(const Station& st) {
  return CallKey(st.tables.lines[0].Mid(1, 9));
}

// Puts the configuration's own line and status into entry 0 of the tables (after the file is
// read or the new-user set-up ran).
inline void InstallOwnRecords(Station& st) {
  st.tables.lines[0] = st.settings.own_line;
  st.tables.status[0] = st.settings.own_status;
}

// Takes the own line and status of the tables into the settings (before they are saved).
inline void TakeOwnRecords(Station& st) {
  st.settings.own_line = st.tables.lines[0];
  st.settings.own_status = st.tables.status[0];
}

}  // namespace vexa

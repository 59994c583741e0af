// A plain-text dump of the station's tables, for tests and operators: one section a table.
#pragma once

#include <functional>
#include <string>

#include "vexa/Station.h"

namespace vexa {

// Writes every section to the host file `path` (a host path, not a DOS one). False when the
// file cannot be written.
//
// A section is a title line "NAME n" (n the count in use) and one line per index 0..n: the
// index, a blank and the record exactly as stored, trailing blanks kept.
bool DumpState(Station& st, const std::string& path);

// Text of one section, for the dump and for tests.
std::string DumpStationSection(const Station& st);  // STATIONS
std::string DumpHeaderSection(const Station& st);   // HEADERS
std::string DumpHourlySection(const Station& st);   // HOURLY
std::string DumpStatusSection(const Station& st);   // STATUS
std::string DumpChronoSection(const Station& st);   // CHRONO
std::string DumpTrackSection(const Station& st);    // TRACKS

// The dump is the concatenation of these sections in order; a later subsystem adds its
// own section writer to this list in StateDump.cpp.
using DumpSection = std::function<std::string(const Station&)>;

}  // namespace vexa

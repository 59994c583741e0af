// The telemetry screen ("TLM"): the "T#" texts of the chronological list as a table, with the
// channel names, units, coefficients and bit senses that stations define by message.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "vexa/tables/Records.h"
#include "vexa/tables/StationTables.h"

namespace vexa {

struct Station;

inline constexpr int kTelemetryColumns = 13;  // 5 analog channels, then 8 bits
inline constexpr int kAnalogChannels = 5;
inline constexpr int kTelemetryBits = 8;

struct TelemetryDefinitions {
  std::array<int, kTelemetryColumns> widths{};
  std::array<std::string, kTelemetryColumns> names;  // "PARM"
  std::array<std::string, kTelemetryColumns> units;  // "UNIT"
  std::array<double, 3 * kAnalogChannels> eqns{};    // "EQNS": a, b, c per channel
  std::string bits;                                  // "BITS": 8 senses, ",", the title
};

// The definitions every station starts with.
TelemetryDefinitions DefaultTelemetryDefinitions();

// A definition text from a message: when `text` holds "PARM", "UNIT", "EQNS" or "BITS" at
// column `at`, that definition is read from column `at` + 5 (a final "{" + number is left out).
// Returns whether it held one.
bool ApplyTelemetryDefinition(TelemetryDefinitions& defs, std::string_view text, int at);

// The definitions in force: the defaults, replaced by the received traffic (from column 13)
// and then the own outgoing lines (from column 14); the last one met wins.
TelemetryDefinitions ReadTelemetryDefinitions(const Station& st);

// True when a chronological list line is a telemetry text ("T#" at columns 18-19, "," at 23).
bool IsTelemetryLine(const ChronoLine& line);
// The screen row of one telemetry line: call, serial, local time, the five channels through
// their equations and the names of the bits that are set.
std::string TelemetryRowText(const TelemetryDefinitions& defs, const ChronoLine& line);

// Alt-T: the telemetry screen becomes the current screen ("TLM") and is drawn.
void ShowTelemetryScreen(Station& st);
// Draws the screen (the intake redraws it after each new "T#" line while it is shown).
void DrawTelemetryScreen(Station& st);

}  // namespace vexa

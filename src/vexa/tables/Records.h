// The fixed-width records every part of the station reads and writes in place.
//
// StationLine, 80 characters, one station or object:
//   1-9   CallKey: callsign with SSID, or object name, blank-padded
//   10    flag: blank, or a mark ("S" special, "A" alarm, "T" tracked, "%" weather, ...)
//   11    report type ("@", "=", "!", "/", "*", "+", ...)
//   12-18 time stamp (DDHHMMz UTC, DDHHMM/ local, or HHMMSSh)
//   19-26 latitude DDMM.mmN or S
//   27    symbol table
//   28-36 longitude DDDMM.mmE or W
//   37    symbol code
//   38-80 comment (course/speed, PHG, weather, free text)
// StatusLine, 80 characters: CallKey (1-9), a blank, LocalStamp (11-17), the text from 18.
#pragma once

#include "common/FixedText.h"

namespace vexa {

using StationLine = common::FixedText<80>;
using StatusLine = common::FixedText<80>;
using CallKey = common::FixedText<9>;
using HeaderLine = common::FixedText<50>;
using HourlyCounts = common::FixedText<23>;

// The own object types of column 11: "+" sent by this station, "_" killed by it (still sent).
inline bool IsOwnObject(char type) {
  return type == '+' || type == '_';
}

// Flags hold -1 for on and 0 for off, as the configuration file stores them; a menu toggles a
// flag with a bitwise NOT.
inline constexpr int kOn = -1;
inline constexpr int kOff = 0;
inline int Toggle(int flag) {
  return ~flag;
}
// A flag counts as on when it is not 0, as the original tested them.
inline bool On(int flag) {
  return flag != kOff;
}

// The program's version text.
inline constexpr const char* kVersion = "808";

}  // namespace vexa

// The print mode of the list screens: which kinds of lines go to the printer as they arrive.
#pragma once

#include <string_view>

#include "vexa/Station.h"

namespace vexa {

// Bits of the print mode setting.
inline constexpr int kPrintMessages = 2;
inline constexpr int kPrintObjects = 4;
inline constexpr int kPrintStatus = 8;
inline constexpr int kPrintWeather = 32;
inline constexpr int kPrintPositions = 64;

bool PrintModeHas(const Station& st, int bit);
// Prints `text` without its trailing blanks and with a line end; printer faults go to the
// error handler, which may retry.
void PrintOut(Station& st, std::string_view text);

}  // namespace vexa

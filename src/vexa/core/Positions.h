// The position reader and writer shared by every part that handles positions: station-line
// columns to degrees and back, the base-91 digits of the compressed form, and the compressed
// display of a position.
#pragma once

#include <string_view>

#include "common/FixedText.h"
#include "vexa/tables/Records.h"

namespace vexa {

struct Station;

// A position in degrees: latitude north positive, longitude WEST positive.
struct LatLon {
  double lat = 0;
  double lon = 0;
};

// What the reader takes from a station line.
struct PositionReading {
  double lat = 0;     // degrees, north positive
  double lon = 0;     // degrees, west positive
  char type = ' ';    // column 11
  char table = ' ';   // column 27
  char symbol = ' ';  // column 37
};

// The 18 characters DDMM.mmN/DDDMM.mmW (the "/" stands where the symbol table goes).
using PositionText = common::FixedText<18>;

// The numeric value of a position field: blanks (position ambiguity) are skipped and the
// numeric prefix counts, so that reading never fails.
double PositionNumber(std::string_view field);

// Columns 19-36 of a station line as degrees, with the type and the two symbol characters.
PositionReading ReadPosition(const StationLine& line);
// The same for an 18-character position text (latitude, table, longitude).
LatLon ReadPositionText(std::string_view text);

// The 18-character text of a position. Any value gives 18 characters: latitudes are held
// within +-90 and longitudes brought within +-180 (a longitude beyond 180 west is written
// as east, and the other way round).
PositionText WritePosition(double lat, double lon);

// The value of three base-91 characters (code - 33 each, most significant first); -1 when a
// character lies outside "!" to "{".
int Base91Value(std::string_view three);

// "/" + three latitude characters + three longitude characters + "$": the compressed form of
// a position (latitude north positive, longitude west positive).
common::FixedText<8> CompressedPosition(double lat, double lon);
// The map menu's compressed display: the compressed form at row 4, column 2.
void ShowCompressedPosition(Station& st, double lat, double lon);

}  // namespace vexa

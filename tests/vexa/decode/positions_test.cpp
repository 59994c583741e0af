// The position reader and writer, the base-91 digits and the compressed display.
#include <gtest/gtest.h>

#include <cmath>

#include "DecodeRig.h"
#include "vexa/decode/Positions.h"

namespace vexa::decode_test {
namespace {

// West longitudes are positive here, against the usual sign, so a negative one is written with E.
TEST(PositionWriter, WritesDegreesMinutesAndHemispheres) {
  struct Case {
    double lat, lon;
    const char* text;
  } cases[] = {
      {49 + 3.5 / 60, 72 + 1.75 / 60, "4903.50N/07201.75W"},
      {-33.5, -151.25, "3330.00S/15115.00E"},
      {0, 0, "0000.00N/00000.00W"},
      {-0.5, -0.25, "0030.00S/00015.00E"},
      {42.999999, 0, "4259.99N/00000.00W"},  // minutes are cut, never 60.00
      {10, 190, "1000.00N/17000.00E"},       // beyond 180 west is east
      {10, -190, "1000.00N/17000.00W"},
      {95, 0, "9000.00N/00000.00W"},  // held within the poles: always 18 characters
  };
  for (const Case& c : cases) EXPECT_EQ(WritePosition(c.lat, c.lon).view(), c.text) << c.text;
  // Neither value has a meaningful integer form, so both must be caught before degrees and minutes
  // are split off.
  EXPECT_EQ(WritePosition(NAN, INFINITY).view(), "0000.00N/00000.00W");
}

TEST(PositionReader, ReadsAStationLineAndSkipsAmbiguityBlanks) {
  StationLine line("K1ABC     @092345z4903.50N/07201.75W>088/036");
  const PositionReading r = ReadPosition(line);
  EXPECT_NEAR(r.lat, 49.058333, 1e-6);
  EXPECT_NEAR(r.lon, 72.029167, 1e-6);
  EXPECT_EQ(r.type, '@');
  EXPECT_EQ(r.table, '/');
  EXPECT_EQ(r.symbol, '>');

  const LatLon south_east = ReadPositionText("3330.00s/15115.00e");
  EXPECT_DOUBLE_EQ(south_east.lat, -33.5);
  EXPECT_DOUBLE_EQ(south_east.lon, -151.25);
  const LatLon vague = ReadPositionText("4903.  N/07201.  W");
  EXPECT_NEAR(vague.lat, 49.05, 1e-9);
  EXPECT_NEAR(vague.lon, 72 + 1.0 / 60, 1e-9);
  // Never fails: junk reads as its numeric prefix.
  const LatLon junk = ReadPositionText("4X03.50N/0A201.75W");
  // Degrees and minutes are read as separate fields: "4X" stops at 4, yet "03.50" is still read in
  // full.
  EXPECT_DOUBLE_EQ(junk.lat, 4 + 3.5 / 60);
  EXPECT_DOUBLE_EQ(junk.lon, 0 + 1.75 / 60);
  EXPECT_DOUBLE_EQ(ReadPositionText("").lat, 0);
}

TEST(PositionReader, ReadsBackWhatTheWriterWrote) {
  for (double lat = -89.99; lat < 90; lat += 7.31) {
    for (double lon = -179.97; lon < 180; lon += 11.17) {
      const PositionText text = WritePosition(lat, lon);
      const LatLon back = ReadPositionText(text.view());
      // Cutting the minutes loses less than a hundredth, which is 1/6000 degree; the small extra
      // allows for floating-point error.
      EXPECT_NEAR(back.lat, lat, 1.0 / 6000 + 1e-9);
      EXPECT_NEAR(back.lon, lon, 1.0 / 6000 + 1e-9);
      // A second pass must not lose another hundredth, although the value read back may lie just
      // below the one written.
      EXPECT_EQ(WritePosition(back.lat, back.lon), text) << text.view();
    }
  }
}

// Each digit is its character code less 33, the first weighing 91 * 91 = 8281. Zero is a valid
// value, so failure, including a text that is too short, is -1.
TEST(Base91, DigitsAndTheirRange) {
  EXPECT_EQ(Base91Value("!!!"), 0);
  EXPECT_EQ(Base91Value("{{{"), 91 * 91 * 91 - 1);
  EXPECT_EQ(Base91Value("\"!!"), 8281);
  EXPECT_EQ(Base91Value(" !!"), -1);  // below "!"
  EXPECT_EQ(Base91Value("!!|"), -1);  // above "{"
  EXPECT_EQ(Base91Value("!!"), -1);
}

// Latitude counts from the south pole in 4186 steps a degree: 139.5 * 4186 = 583947, digits 70,
// 47, 0, or "gP!". Longitude counts from 180 east in 2093 steps: 252.75 * 2093 = 529005.75, taken
// as 529006, or "`q8".
TEST(CompressedDisplay, ShowsTheCursorPositionAtRow4) {
  EXPECT_EQ(CompressedPosition(49.5, 72.75).view(), "/gP!`q8$");
  EXPECT_EQ(CompressedPosition(-90, -180).view(), "/!!!!!!$");
  DecodeRig rig;
  ShowCompressedPosition(rig.st, 49.5, 72.75);
  EXPECT_EQ(rig.Row(4).substr(0, 10), " /gP!`q8$ ");
}

}  // namespace
}  // namespace vexa::decode_test

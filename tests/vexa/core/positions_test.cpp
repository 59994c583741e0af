// The position reader and writer, the base-91 digits and the compressed display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vexa/core/Positions.h"
#include "vexa/decode/DecodeRig.h"

namespace vexa::decode_test {
namespace {

// Latitudes are positive to the north and longitudes positive to the west, so -151.25 comes out as
// 151 degrees 15.00 minutes E. A longitude past 180 wraps by a full turn: 190 - 360 = -170,
// written as 170 E.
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
  // Values that are not finite are written as zero, so the text keeps its fixed layout instead of
  // holding "nan" or "inf".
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

  // Lower-case hemisphere letters count like capitals; both make the value negative.
  const LatLon south_east = ReadPositionText("3330.00s/15115.00e");
  EXPECT_DOUBLE_EQ(south_east.lat, -33.5);
  EXPECT_DOUBLE_EQ(south_east.lon, -151.25);
  // Blanked hundredths add nothing: "03.  " reads as 3 minutes, giving 49 + 3/60 = 49.05.
  const LatLon vague = ReadPositionText("4903.  N/07201.  W");
  EXPECT_NEAR(vague.lat, 49.05, 1e-9);
  EXPECT_NEAR(vague.lon, 72 + 1.0 / 60, 1e-9);
  // Never fails: junk reads as its numeric prefix.
  const LatLon junk = ReadPositionText("4X03.50N/0A201.75W");
  // Each field stops at its own first bad character and does not spoil the next: "4X" reads 4, yet
  // the minutes "03.50" behind it still count in full.
  EXPECT_DOUBLE_EQ(junk.lat, 4 + 3.5 / 60);
  EXPECT_DOUBLE_EQ(junk.lon, 0 + 1.75 / 60);
  EXPECT_DOUBLE_EQ(ReadPositionText("").lat, 0);
}

// Degrees read from a position text are the field readings put together (a blank digit reads
// 0), to the last bit, whichever way the reader takes through the text.
TEST(PositionReader, DegreesAreTheFieldReadingsToTheLastBit) {
  // A plain reference reading, one field at a time, against which the reader is compared. The
  // skipped indexes 4, 7, 8 and 14 are the decimal points, the hemisphere letter and the
  // separator, and the loop stops short of the letter at 17.
  auto fields = [](std::string text) {
    for (size_t i = 0; i < text.size() && i < 17; ++i)
      if (text[i] == ' ' && i != 4 && i != 7 && i != 8 && i != 14) text[i] = '0';
    // Padding makes index 17 valid for a text without its last letter, which then counts as west;
    // longer texts lose their tail.
    text.resize(18, ' ');
    LatLon p;
    p.lat = PositionNumber(text.substr(0, 2)) + PositionNumber(text.substr(2, 5)) / 60;
    if (text[7] == 'S' || text[7] == 's') p.lat = -p.lat;
    p.lon = PositionNumber(text.substr(9, 3)) + PositionNumber(text.substr(12, 5)) / 60;
    if (text[17] == 'E' || text[17] == 'e') p.lon = -p.lon;
    return p;
  };
  std::vector<std::string> texts = {"4903.50N/07201.75W",
                                    "8959.99S\\17959.99E",
                                    "0000.00N/00000.00W",
                                    "0000.01s/00000.01e",
                                    "49  .  N/072  .  W",
                                    "4 0 . 5N/0 2 1. 7W",
                                    "4903.50N/07201.75W>088/036 comment",
                                    "4903.50N/07201.75",  // no hemisphere letter
                                    "-903.50N/07201.75W",
                                    "4903 50N/07201.75W",
                                    "49O3.50N/07201.75W",
                                    "4903.50N/+7201.75W",
                                    "4903.5ON/07201.75W",
                                    "1E03.50N/07201.75W"};
  // A fixed seed gives the same 2000 texts on each run, so a failure can be repeated. Unsigned
  // overflow wraps by definition.
  unsigned seed = 91;
  for (int n = 0; n < 2000; ++n) {
    std::string text = "0000.00N/00000.00W";
    // Only digit places are filled, with no limit on their value, so minutes above 59 and degrees
    // above 180 occur too. The reader has to add them up as they stand, without holding or
    // wrapping them.
    for (size_t i : {0, 1, 2, 3, 5, 6, 9, 10, 11, 12, 13, 15, 16}) {
      seed = seed * 1103515245 + 12345;
      text[i] = static_cast<char>('0' + (seed >> 16) % 10);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const LatLon got = ReadPositionText(text);
    const LatLon want = fields(text);
    // Exact equality is intended: a tolerance would hide a different order of arithmetic in the
    // reader.
    EXPECT_EQ(got.lat, want.lat) << text;
    EXPECT_EQ(got.lon, want.lon) << text;
  }
}

TEST(PositionReader, ReadsBackWhatTheWriterWrote) {
  for (double lat = -89.99; lat < 90; lat += 7.31) {
    for (double lon = -179.97; lon < 180; lon += 11.17) {
      const PositionText text = WritePosition(lat, lon);
      const LatLon back = ReadPositionText(text.view());
      // Cutting loses less than 0.01 minute, which is 1/6000 degree; the extra 1e-9 covers
      // floating-point error.
      EXPECT_NEAR(back.lat, lat, 1.0 / 6000 + 1e-9);
      EXPECT_NEAR(back.lon, lon, 1.0 / 6000 + 1e-9);
      // Writing the value read back must give the same text. Otherwise a position would creep by
      // 0.01 minute with each round trip, because minutes are cut and not rounded.
      EXPECT_EQ(WritePosition(back.lat, back.lon), text) << text.view();
    }
  }
}

TEST(Base91, DigitsAndTheirRange) {
  EXPECT_EQ(Base91Value("!!!"), 0);
  EXPECT_EQ(Base91Value("{{{"), 91 * 91 * 91 - 1);
  // The first character weighs most: the quote mark is digit 1, so the value is 1 * 91 * 91 =
  // 8281.
  EXPECT_EQ(Base91Value("\"!!"), 8281);
  EXPECT_EQ(Base91Value(" !!"), -1);  // below "!"
  EXPECT_EQ(Base91Value("!!|"), -1);  // above "{"
  EXPECT_EQ(Base91Value("!!"), -1);
}

TEST(CompressedDisplay, ShowsTheCursorPositionAtRow4) {
  // Three digits hold latitude counted from the south pole, three hold longitude counted from 180
  // east. "gP!" is 70 * 8281 + 47 * 91 + 0 = 583947, which equals 139.5 * 4186.
  EXPECT_EQ(CompressedPosition(49.5, 72.75).view(), "/gP!`q8$");
  EXPECT_EQ(CompressedPosition(-90, -180).view(), "/!!!!!!$");
  DecodeRig rig;
  ShowCompressedPosition(rig.st, 49.5, 72.75);
  EXPECT_EQ(rig.Row(4).substr(0, 10), " /gP!`q8$ ");
}

}  // namespace
}  // namespace vexa::decode_test

// One station on the map: selection, colour by kind and age, dead reckoning, vectors, storms,
// area objects and labels; and a map area with stations of every kind as a golden image.
#include <cmath>

#include "SymbolRig.h"
#include "vexa/core/Projection.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {
namespace {

// A station line: call, type, stamp, latitude text, table, longitude text, symbol, comment.
StationLine Line(const std::string& call, char type, const std::string& stamp,
                 const std::string& lat, char table, const std::string& lon, char symbol,
                 const std::string& comment = "") {
  StationLine l;
  l.Set(1, CallKey(call).view());
  l.SetChar(11, type);
  l.Set(12, stamp);
  l.Set(19, lat);
  l.SetChar(27, table);
  l.Set(28, lon);
  l.SetChar(37, symbol);
  l.Set(38, comment);
  return l;
}

class StationDrawTest : public SymbolRig {
 protected:
  StationDrawTest() {
    st.core.zulu_stamp = "151200z";
    View(39, 77, 64);
  }
  void View(double lat, double lon, double range) {
    st.view.scale = MakeViewScale(lat, lon, range, 1, 175);
  }
  // Puts `line` at index 1 and draws it.
  bool Draw(const StationLine& line, bool redraw = false, int mode = 1) {
    st.tables.lines[1] = line;
    st.tables.count = 1;
    return DrawStation(st, 1, redraw, mode);
  }
  ScreenPoint At(double lat, double lon) { return Project(st.view.scale, lat, lon); }
  int X(double lat, double lon) { return static_cast<int>(std::lround(At(lat, lon).x)); }
  int Y(double lat, double lon) { return static_cast<int>(std::lround(At(lat, lon).y)); }
};

TEST_F(StationDrawTest, NoPositionNoDrawing) {
  EXPECT_FALSE(Draw(Line("N0CALL", '@', "151200z", "0000.00N", '/', "00000.00E", '>')));
  // A station tested and not drawn still names its symbol for the error box.
  EXPECT_EQ(st.errors.marker, "DrwUnit. Sym=/>");
  EXPECT_TRUE(Draw(Line("N0CALL", '@', "151200z", "3900.00N", '/', "07700.00W", '>')));
}

TEST_F(StationDrawTest, AmbiguousPositionsAreNotDrawnCloseUp) {
  const StationLine last_digit = Line("N0CALL", '!', "151200z", "3900.0 N", '/', "07700.0 W", '/');
  const StationLine minutes = Line("N0CALL", '!', "151200z", "39  .  N", '/', "077  .  W", '/');
  const struct {
    const StationLine* line;
    double range;
    bool drawn;
  } cases[] = {{&last_digit, 4, false},
               {&last_digit, 8, true},
               {&minutes, 256, false},
               {&minutes, 512, true}};
  for (const auto& c : cases) {
    View(39, 77, c.range);
    EXPECT_EQ(Draw(*c.line), c.drawn) << c.range;
  }
}

TEST_F(StationDrawTest, FadedStationIsGreyWithoutLabelVectorOrReckoning) {
  // Heard 3 hours ago with the fade time 120 minutes, moving east at 20 knots.
  const int x = X(39, 77), y = Y(39, 77);
  EXPECT_TRUE(Draw(Line("OLD", '@', "150900z", "3900.00N", '/', "07700.00W", '/', "090/020")));
  EXPECT_GT(Count(x, y, 8, 3), 5);
  EXPECT_EQ(Count(x, y, 15, 40), 0);  // no vector, no reckoning circle
  EXPECT_EQ(Count(x, y, 7, 40), 0);
  EXPECT_EQ(screen().RowText(13).find("OLD"), std::string::npos);
  // Fresh, the same station has its label.
  screen().Cls();
  EXPECT_TRUE(Draw(Line("NEW", '@', "151200z", "3900.00N", '/', "07700.00W", '/')));
  EXPECT_NE(screen().RowText(13).find("NEW"), std::string::npos);
  EXPECT_GT(Count(x, y, 12, 3), 5);
}

TEST_F(StationDrawTest, LongitudeWrapsAcrossTheDateLine) {
  View(0, 170, 8192);  // centre 170 W; the station at 130 E lies 60 degrees further west
  EXPECT_TRUE(Draw(Line("DX", '!', "151200z", "0000.01N", '/', "13000.00E", '/')));
  const int x = X(0, 230), y = Y(0, 230);
  EXPECT_GT(Count(x, y, 12, 3), 5);
  EXPECT_LT(x, 320);
}

TEST_F(StationDrawTest, VectorForCourse90AndSpeed0) {
  const int x = X(39, 77), y = Y(39, 77);
  EXPECT_TRUE(Draw(Line("N0CALL", '!', "151200z", "3900.00N", '/', "07700.00W", '/', "090/000")));
  // 9 x ln 2 = 6.2 pixels east, divided by cos 39 degrees: 8 pixels.
  const int end = x + static_cast<int>(std::lround(9 * std::log(2.0) / st.view.scale.c));
  EXPECT_EQ(end, x + 8);
  EXPECT_EQ(screen().Point(end, y), 15);
  EXPECT_EQ(screen().Point(end + 1, y), 0);
  EXPECT_EQ(st.symbols.last_vector_x, end);
  EXPECT_EQ(st.symbols.last_vector_y, y);
  // Headings off: no vector.
  screen().Cls();
  st.view.features.headings = false;
  Draw(Line("N0CALL", '!', "151200z", "3900.00N", '/', "07700.00W", '/', "090/000"));
  EXPECT_EQ(screen().Point(end, y), 0);
}

TEST_F(StationDrawTest, DeadReckoningMovesAStationAlongItsCourse) {
  st.view.features.headings = false;
  st.view.features.calls = false;
  // Reported 30 minutes ago at course 90 and 20 knots: 10 miles east.
  const StationLine line =
      Line("MOBILE", '!', "151130z", "3900.00N", '/', "07700.00W", '/', "090/020");
  const double c = st.view.scale.c;
  const int x = X(39, 77), y = Y(39, 77);
  const int xdr = X(39, 77 - 1 / (6 * c));
  EXPECT_NEAR(xdr - x, 35.7, 0.6);
  EXPECT_TRUE(Draw(line));
  EXPECT_GT(Count(xdr, y, 12, 3), 5);  // the dot where the station is reckoned
  EXPECT_EQ(Count(x, y, 12, 3), 0);
  EXPECT_EQ(screen().Point(x, y - 2), 15);  // the small white circle at the report
  EXPECT_EQ(screen().Point(x + 15, y), 7);  // the grey line between them
  // At R = 4 the 10 miles are not less than 2 R: drawn where it was reported.
  screen().Cls();
  View(39, 77, 4);
  EXPECT_TRUE(Draw(line));
  EXPECT_GT(Count(X(39, 77), Y(39, 77), 12, 3), 5);
  EXPECT_EQ(Count(X(39, 77), Y(39, 77), 7, 20), 0);
  // "DR" off: no reckoning.
  screen().Cls();
  View(39, 77, 64);
  st.settings.dr = kOff;
  Draw(line);
  EXPECT_GT(Count(x, y, 12, 3), 5);
}

TEST_F(StationDrawTest, AreaObjectShapeColourAndCorner) {
  const double s = st.view.scale.s, k = st.view.scale.k;
  const int x = X(39, 77), y = Y(39, 77);
  // Course field 512, speed field 310: shape 5 (filled circle), colour 3; the corner lies
  // 144/1500 degree north and 100/1500 degree west.
  EXPECT_TRUE(Draw(Line("AREA", '*', "151200z", "3900.00N", '\\', "07700.00W", 'l', "512/310")));
  const int radius = static_cast<int>(std::lround(100.0 / 1500 * s * k));
  EXPECT_EQ(screen().Point(x + radius / 2, y), 3);
  EXPECT_EQ(screen().Point(x - radius / 2, y), 3);
  EXPECT_EQ(screen().Point(x + radius + 3, y), 0);
  // Course field 612: shape 6, a line to the corner to the north-east.
  screen().Cls();
  Draw(Line("AREA", '*', "151200z", "3900.00N", '\\', "07700.00W", 'l', "612/310"));
  const int x2 = X(39 + 144.0 / 1500, 77 - 100.0 / 1500), y2 = Y(39 + 144.0 / 1500, 77);
  EXPECT_GT(x2, x);
  EXPECT_LT(y2, y);
  EXPECT_GT(Count((x + x2) / 2, (y + y2) / 2, 3, 1), 0);
  // A corridor width in miles after "{" past position 45.
  screen().Cls();
  Draw(Line("AREA", '*', "151200z", "3900.00N", '\\', "07700.00W", 'l', "112/310 {002"));
  EXPECT_GT(Count(x, y, 3, 30), 40);  // the line and its dashed corridor
}

TEST_F(StationDrawTest, AreaObjectsOffScreenMayReachIn) {
  // The station point lies far west; its large circle still reaches the screen.
  View(39, 77, 8);
  EXPECT_FALSE(Draw(Line("CAR", '!', "151200z", "3900.00N", '/', "07720.00W", '>')));
  // Shape 0 in colour 1, its circle 18 x 18 / 1500 degree of longitude in radius.
  EXPECT_TRUE(Draw(Line("AREA", '*', "151200z", "3900.00N", '\\', "07720.00W", 'l', "000/118")));
  const int x = X(39, 77 + 20.0 / 60), x2 = X(39, 77 + 20.0 / 60 + 324.0 / 1500);
  EXPECT_LT(x, 0);
  EXPECT_GT(Count(x + (x - x2), 175, 1, 3), 0);
}

TEST_F(StationDrawTest, FilterSelectsButMarkedStationsAlwaysShow) {
  st.symbols.show_all = kOff;
  st.symbols.filter_text = "DoM";
  EXPECT_TRUE(Draw(Line("CAR", '!', "151200z", "3900.00N", '/', "07700.00W", '>')));
  EXPECT_FALSE(Draw(Line("HOME", '!', "151200z", "3900.00N", '/', "07700.00W", '-')));
  StationLine marked = Line("HOME", '!', "151200z", "3900.00N", '/', "07700.00W", '-');
  marked.SetChar(10, 'S');
  EXPECT_TRUE(Draw(marked));
  st.symbols.list_mode = ListMode::kIcons;
  EXPECT_TRUE(Draw(Line("HOME", '!', "151200z", "3900.00N", '/', "07700.00W", '-')));
}

TEST_F(StationDrawTest, ColourByKindAndMarks) {
  const int x = X(39, 77), y = Y(39, 77);
  const struct {
    char type;
    char table;
    char symbol;
    const char* comment;
    int color;  // of the "/." cross or the figure
  } cases[] = {
      {'@', '/', '.', "", 15},
      {'*', '/', '.', "", 13},
      {'/', '/', '.', "", 7},
      {'+', '/', '.', "", 14},
      {'-', '/', '.', "", 8},
      {'%', '/', '.', "", 12},
      {'!', '/', '_', "", 9},
      {'!', '\\', '_', "", 10},
      {'!', '\\', '#', "", 10},                  // a digipeater
      {'!', '/', '.', "WIDE-R", 10},             // a digipeater by its path
      {'!', '/', '.', "W-R", 10},                // "W-R" from column 38 on
      {'!', '/', '.', "RELAY-R WIDE", 7},        // neither
      {'!', '/', '.', "             /M7/", 12},  // Mic-E emergency at 51-54
      {'!', '/', '.', "             /M6/", 4},
  };
  for (const auto& c : cases) {
    screen().Cls();
    Draw(Line("N0CALL", c.type, "151200z", "3900.00N", c.table, "07700.00W", c.symbol, c.comment));
    EXPECT_GT(Count(x, y, c.color, 8), 3) << c.type << c.table << c.symbol << " " << c.comment;
  }
  // Draw mode 2 marks the place in colour 1; a redraw erases the old vector and uses 11.
  screen().Cls();
  Draw(Line("N0CALL", '!', "151200z", "3900.00N", '/', "07700.00W", '.'), false, 2);
  EXPECT_GT(Count(x, y, 1, 8), 3);
  screen().Line(x, y, x + 20, y, 15);
  st.symbols.last_x = x, st.symbols.last_y = y, st.symbols.last_vector_x = x + 20;
  st.symbols.last_vector_y = y;
  Draw(Line("N0CALL", '!', "151200z", "3900.00N", '/', "07700.00W", '.'), true);
  EXPECT_EQ(screen().Point(x + 15, y), 0);
  EXPECT_GT(Count(x, y, 11, 8), 3);
}

TEST_F(StationDrawTest, StormTypeColoursAndWindRings) {
  const int x = X(39, 77), y = Y(39, 77);
  StationLine storm = Line("STORM", '*', "151200z", "3900.00N", '\\', "07700.00W", '@', "000/000");
  storm.Set(46, "HC>050");
  Draw(storm);
  EXPECT_GT(Count(x, y, 12, 6), 5);
  // The ring: |50 - 0| x s / 51 pixels around the storm (speed 0: the centre is the storm).
  const int r = static_cast<int>(std::lround(50 * st.view.scale.s / 51));
  EXPECT_EQ(screen().Point(x + r, y), 12);
  EXPECT_EQ(screen().Point(x - r, y), 12);
  // Without a storm type the object keeps its kind's colour; blanks at 46-47 do not count
  // as a type (they would otherwise match the blanks leading the type text).
  screen().Cls();
  Draw(Line("DOT", '@', "151200z", "3900.00N", '/', "07700.00W", '/'));
  EXPECT_EQ(Count(x, y, 1, 6), 0);
  EXPECT_GT(Count(x, y, 12, 6), 5);  // the red dot
}

TEST_F(StationDrawTest, CallsignLabels) {
  const int x = X(39, 77), y = Y(39, 77);
  const int row = static_cast<int>(std::lround((y + 1) / 14.0));
  const int col = static_cast<int>(std::lround(x / 8.0 + 3));
  Draw(Line("N0CALL-9", '!', "151200z", "3900.00N", '/', "07700.00W", '>'));
  EXPECT_EQ(screen().RowText(row).substr(static_cast<size_t>(col - 1), 9), "N0CALL-9 ");
  EXPECT_EQ(screen().Cell(row, col).fg, 7);
  // An alternate symbol puts it a row lower; the signpost shows its braced text instead,
  // 16 pixels to the left, and only at ranges up to 32.
  screen().Cls();
  View(39, 77, 32);
  const StationLine sign = Line("SIGN", '*', "151200z", "3900.00N", '\\', "07700.00W", 'm', "{55}");
  Draw(sign);
  const int sign_col = static_cast<int>(std::lround((x - 16) / 8.0 + 3));
  EXPECT_EQ(screen().RowText(row + 1).substr(static_cast<size_t>(sign_col - 1), 3), "55 ");
  screen().Cls();
  View(39, 77, 64);
  Draw(sign);
  EXPECT_EQ(screen().RowText(row + 1).find("55"), std::string::npos);
  // Blank symbols, switched-off calls and old stations after a JUST page get none.
  const struct {
    char symbol;
    bool calls;
    const char* stamp;
    ListMode list_mode;
  } none[] = {{' ', true, "151200z", ListMode::kNone},
              {'>', false, "151200z", ListMode::kNone},
              {'>', true, "150930z", ListMode::kJustPage}};
  for (const auto& c : none) {
    screen().Cls();
    st.view.features.calls = c.calls;
    st.symbols.list_mode = c.list_mode;
    Draw(Line("N0CALL-9", '!', c.stamp, "3900.00N", '/', "07700.00W", c.symbol));
    EXPECT_EQ(screen().RowText(row).find("N0CALL"), std::string::npos) << c.symbol;
  }
}

TEST(StationAge, StampsOfEveryKind) {
  const struct {
    const char* stamp;
    const char* zulu;
    float tz;
    double hours;
  } cases[] = {
      {"151130z", "151200z", 0, 0.5}, {"150000z", "151200z", 0, 12},
      {"113000h", "151200z", 0, 0.5}, {"150700/", "151200z", -5, 0},  // local, UTC-5
      {"312300z", "010100z", 0, 2},   // the stamp lies in the previous month
      {"010000z", "151200z", 0, 48},  // limited to 48
      {"151300z", "151200z", 0, 0},   // in the future: 0
  };
  for (const auto& c : cases) {
    StationLine l;
    l.Set(12, c.stamp);
    EXPECT_NEAR(StationAgeHours(l, c.zulu, c.tz), c.hours, 1e-9) << c.stamp;
  }
}

TEST(StationFilter, WordsAndCodes) {
  const struct {
    const char* filter;
    char table, symbol;
    int color;
    bool passes;
  } cases[] = {
      {"DoD", '/', '#', 7, true},   {"DoD", '\\', '_', 7, true},  {"DoD", '/', '_', 7, false},
      {"DoD", '/', 'I', 7, true},   {"DoW", '/', '_', 7, true},   {"DoW", '/', 'I', 7, false},
      {"DoW", '\\', 'I', 7, true},  {"DoM", '/', '>', 7, true},   {"DoM", '/', '-', 7, false},
      {"DoM", '3', 'A', 7, true},   {"DoM", '\\', 'k', 7, false}, {"DoN", '/', '_', 7, true},
      {"DoN", '/', 'v', 7, true},   {"DoN", '/', '-', 7, false},  {"DoL", '/', '-', 7, true},
      {"DoL", '/', '-', 8, false},  {"/>", '/', '>', 7, true},    {"/>", '\\', '>', 7, false},
      {"spcl", 's', 'p', 7, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterPasses(c.filter, c.table, c.symbol, c.color), c.passes)
        << c.filter << " " << c.table << c.symbol;
}

TEST(CourseSpeed, FromColumns38To44) {
  EXPECT_EQ(ReadCourseSpeed(StationLine(std::string(37, ' ') + "123/045")).course, 123);
  EXPECT_EQ(ReadCourseSpeed(StationLine(std::string(37, ' ') + "123/045")).speed, 45);
  EXPECT_EQ(ReadCourseSpeed(StationLine(std::string(37, ' ') + "PHG5132")).course, 0);
}

TEST_F(StationDrawTest, MapAreaWithStationsOfEveryKind) {
  View(39, 77, 16);
  st.settings.fade_minutes = 120;
  const StationLine lines[] = {
      Line("N0CALL", '@', "151200z", "3900.00N", '/', "07700.00W", '-'),              // own
      Line("W1CAR-9", '!', "151155z", "3903.00N", '/', "07707.00W", '>', "045/030"),  // mobile
      Line("K2DIGI", '!', "151150z", "3906.00N", '\\', "07652.00W", '#', "WIDE-R"),   // digi
      Line("WX3ABC", '@', "151200z", "2856.00N", '/', "07710.00W", '_'),              // (off)
      Line("WX4WX", '!', "151200z", "3855.00N", '/', "07658.00W", '_', "220/004g008t072"),
      Line("OBJECT", '*', "151200z", "3857.00N", '/', "07712.00W", 'E'),               // object
      Line("MINE", '+', "151200z", "3902.00N", '/', "07655.00W", 'c'),                 // own obj
      Line("GONE", '-', "151200z", "3909.00N", '/', "07704.00W", 'r'),                 // killed
      Line("OLDTIMER", '!', "150800z", "3853.00N", '/', "07705.00W", 'k', "270/010"),  // faded
      Line("PLANE", '!', "151130z", "3858.00N", '/', "07716.00W", '^', "135/120"),     // reckoned
      Line("AREA", '*', "151200z", "3852.00N", '\\', "07648.00W", 'l', "407/505"),     // area
      Line("HURCN", '*', "151200z", "3850.00N", '\\', "07720.00W", '@',
           "000/000 HC>020&010"),                                                  // storm
      Line("SIGN", '*', "151200z", "3908.00N", '\\', "07714.00W", 'm', "{65}"),    // signpost
      Line("BOAT", '!', "151200z", "3904.00N", '4', "07646.00W", 's', "300/000"),  // overlay
      Line("EMERG", '!', "151200z", "3910.00N", '/', "07658.00W", '>', "000/000      /M7/"),
  };
  int i = 0;
  for (const StationLine& l : lines) st.tables.lines[static_cast<size_t>(i++)] = l;
  st.tables.count = i - 1;
  DrawAllStations(st);
  EXPECT_EQ(testing_support::CompareGolden(screen(), "symbols_stations"), "");
}

}  // namespace
}  // namespace vexa

// Position reports through the intake: plain and compressed forms, validation, the weather
// symbol, Mic-E frames and grid squares.
#include <gtest/gtest.h>

#include <string>

#include "DecodeRig.h"
#include "vexa/decode/PositionDecoders.h"

namespace vexa::decode_test {
namespace {

// No separate verdict is stored: an empty out means the report must be refused, and the test
// derives both the position flag and the tag from it.
struct ReportCase {
  const char* name;
  const char* line;
  const char* out;  // the new StationLine, trailing blanks removed; "" when no position
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReportCase. Without it a failing case would be printed as the raw bytes of its pointers.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.line;
}

class PlainReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(PlainReports, StoreThePositionOrLeaveTheTextAsStatus) {
  DecodeRig rig;
  const ReportCase& c = GetParam();
  const Outcome o = rig.Run(c.line);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.position, *c.out != '\0');
  EXPECT_EQ(o.tag, *c.out == '\0' ? "New:" : "Pos:");  // not a position: kept as status
}

// The two Bang limits count from the first character after the colon: 22 characters before the "!"
// put it at 23, still a position, and one more makes the line status. An overlay letter in the
// compressed form is written as a digit counted from a = 0, so "c" becomes "2" in place of the
// table character. The refused digits hold a blank, below "!", and 0x7f, above "{". Their literal
// is split because the hex escape would otherwise take in the "8" that follows.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainReports,
    ::testing::Values(
        ReportCase{"BangGetsTheReceiverStamp", "K1ABC>APVX,WIDE1-1:!4903.50N/07201.75W-Test",
                   "K1ABC     !151200z4903.50N/07201.75W-Test"},
        ReportCase{"TextBeforeTheBangIsDropped", "K1ABC>APVX:Hello 1234!4903.50N/07201.75W-",
                   "K1ABC     !151200z4903.50N/07201.75W-"},
        ReportCase{"BangAtInfo23IsStillAPosition",
                   "K1ABC>APVX:0123456789012345678901!4903.50N/07201.75W-",
                   "K1ABC     !151200z4903.50N/07201.75W-"},
        ReportCase{"BangAtInfo24IsNot", "K1ABC>APVX:01234567890123456789012!4903.50N/07201.75W-",
                   ""},
        ReportCase{"BangWithoutItsPointIsNot", "K1ABC>APVX:!49035.0N/07201.75W-", ""},
        ReportCase{"EqualsGetsTheReceiverStamp", "K1ABC>APVX:=4903.50N/07201.75W-",
                   "K1ABC     =151200z4903.50N/07201.75W-"},
        ReportCase{"AtKeepsItsOwnStamp", "K1ABC>APVX:@092345z4903.50N/07201.75W>088/036",
                   "K1ABC     @092345z4903.50N/07201.75W>088/036"},
        ReportCase{"LocalAndHmsStamps", "K1ABC>APVX:/092345/4903.50s/07201.75e>",
                   "K1ABC     /092345/4903.50s/07201.75e>"},
        ReportCase{"HemisphereXIsStatus", "K1ABC>APVX:@092345z4903.50X/07201.75W>", ""},
        ReportCase{"LongitudeHemisphereNIsStatus", "K1ABC>APVX:@092345z4903.50N/07201.75N>", ""},
        ReportCase{"UnknownStampCharacterIsStatus", "K1ABC>APVX:@092345x4903.50N/07201.75W>", ""},
        ReportCase{"CompressedWithOverlayC", "K1ABC>APVX:@092345zcgP!`q8$-Compressed",
                   "K1ABC     @092345z4930.00N207245.00W-Compressed"},
        ReportCase{"CompressedEqualsGetsTheReceiverStamp", "K1ABC>APVX:=/gP!`q8$>",
                   "K1ABC     =151200z4930.00N/07245.00W>"},
        ReportCase{"CompressedDigitsOutsideBase91AreStatus",
                   "K1ABC>APVX:@092345z/gP \x7f\x7f"
                   "8$-x",
                   ""},
        ReportCase{"WeatherSymbolWithoutWindLosesItsComment",
                   "K1ABC>APVX:@092345z4903.50N/07201.75W_Hello there",
                   "K1ABC     @092345z4903.50N/07201.75W_"},
        ReportCase{"WeatherSymbolWithWindKeepsIt",
                   "K1ABC>APVX:@092345z4903.50N/07201.75W_220/004g005t077",
                   "K1ABC     @092345z4903.50N/07201.75W_220/004g005t077"},
        ReportCase{"ObjectTypeStar", "K1ABC>APVX:*092345z4903.50N/07201.75W-",
                   "K1ABC     *092345z4903.50N/07201.75W-"}),
    [](const auto& p) { return std::string(p.param.name); });

// Index 0, set by hand, marks the sender as the own station. Its comment after the weather symbol
// is kept although no wind stands there; the table above has another station losing such a
// comment.
TEST(PlainReports, OwnWeatherStationKeepsItsComment) {
  DecodeRig rig;
  Decoded out;
  WorkLine line("N0CALL>APVX:@092345z4903.50N/07201.75W_Home weather");
  out.index = 0;  // the own station
  // 12 is the zero-based place of the "@", just after the colon that ends "N0CALL>APVX:".
  ASSERT_TRUE(DecodePlainPosition(rig.st, line, 12, CallKey("N0CALL"), out));
  EXPECT_EQ(out.station.Trimmed(), "N0CALL    @092345z4903.50N/07201.75W_Home weather");
}

// ---- Mic-E --------------------------------------------------------------------------------

struct MicECase {
  const char* name;
  const char* line;
  const char* out;
  const char* chrono;  // the telemetry text appended to the chronological list, "" none
  bool alarm;
};

void PrintTo(const MicECase& c, std::ostream* os) {
  *os << c.line;
}

class MicEFrames : public ::testing::TestWithParam<MicECase> {};

TEST_P(MicEFrames, DecodeToATimeStampedPosition) {
  DecodeRig rig;
  const MicECase& c = GetParam();
  const Outcome o = rig.Run(c.line);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.tag, "Pos:");
  const int index = rig.IndexOf("K1ABC");
  // Index 0 is the own station, so a heard one must lie above it. ASSERT ends the test here
  // because the index is used as a subscript next.
  ASSERT_GT(index, 0);
  // The expected text of the emergency case shows no alarm mark, so the mark is looked for in the
  // stored table line.
  EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(index)].At(10) == 'A', c.alarm);
  EXPECT_EQ(rig.st.tables.alert == index, c.alarm);
  const std::string chrono(rig.st.tables.chrono[1].Trimmed());
  // The list is stamped in local time, 08:00, four hours behind the 1200z of the position. A case
  // without telemetry must leave this entry blank.
  EXPECT_EQ(chrono, *c.chrono ? std::string("K1ABC     150800 ") + c.chrono : "");
}

// Destination letters from P stand for digits and also set a flag: S32U6T reads 332564, and its
// first three flags, 100 = 4, give message 7 - 4 = M3. Information bytes are offset by 28: "d0]"
// is 72, 20, 65, so 72 degrees 20.65 minutes, and "(<O" is 12, 32, 51, so speed 12 * 10 + 3 = 123
// and course 2 * 100 + 51 = 251. A flag on the fifth letter adds 100 degrees: "l" gives 180, read
// as 100, and "v" gives 190, read as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, MicEFrames,
    ::testing::Values(
        MicECase{"Returning", "K1ABC>S32U6T,WIDE1-1:`d0](<O>/",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning.", "", false},
        MicECase{"AllDigitsIsTheEmergency", "K1ABC>332U6T:`d0](<O>/",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M7/EMERGENCY!", "", true},
        MicECase{"AllLettersIsOffDuty", "K1ABC>SSRU6T:'d0](<O>/",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Old-E/M0/Off duty..", "", false},
        MicECase{"Offset180sReadAs100s", "K1ABC>SSRUVT:`l0](<O>/",
                 "K1ABC     /151200z3325.64N/10020.65W>251/123/Mic-E/M0/Off duty..", "", false},
        MicECase{"Offset190sReadAsUnits", "K1ABC>SSRUVT:`v0](<O>/",
                 "K1ABC     /151200z3325.64N/00020.65W>251/123/Mic-E/M0/Off duty..", "", false},
        MicECase{"MinutesFrom60AreMinutesFrom0", "K1ABC>SSR560:`dX](<O>/",
                 "K1ABC     /151200z3325.60S/07200.65E>251/123/Mic-E/M0/Off duty..", "", false},
        MicECase{"MicBHasThePrimaryTable",
                 "K1ABC>S32U6T:\x1d"
                 "d0](<O>",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-b/M3/Returning.", "", false},
        MicECase{"FiveHexValues", "K1ABC>S32U6T:`d0](<O>/'0A1B2C3D4E",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning.",
                 "T#MIC,010,027,044,061,078", false},
        MicECase{"TwoHexValues", "K1ABC>S32U6T:`d0](<O>/`FFzz",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning.",
                 "T#MIC,255,---,000,---,---", false},
        MicECase{"FiveTelemetryBytes",
                 "K1ABC>S32U6T:`d0](<O>\x1d"
                 "ABCDE",
                 "K1ABC     /151200z3325.64N\x1d"
                 "07220.65W>251/123/Mic-E/M3/Returning.",
                 "T#MIC,065,066,067,068,069", false},
        // The decoded position stays, with the further text as comment.
        MicECase{"FurtherTextBecomesTheComment", "K1ABC>S32U6T:`d0](<O>/Hello there",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning. Hello there", "",
                 false}),
    [](const auto& p) { return std::string(p.param.name); });

// The third frame differs only in its last hex digit, 4F = 79 after 4E = 78, and that is enough
// for a second entry.
TEST(MicEFrames, TheSameTelemetryIsListedOnce) {
  DecodeRig rig;
  rig.Run("K1ABC>S32U6T:`d0](<O>/'0A1B2C3D4E");
  rig.Run("K1ABC>S32U6T:`d0](<O>/'0A1B2C3D4E");
  EXPECT_EQ(rig.st.tables.chrono_count, 1);
  rig.Run("K1ABC>S32U6T:`d0](<O>/'0A1B2C3D4F");
  EXPECT_EQ(rig.st.tables.chrono_count, 2);
}

TEST(MicEFrames, FastSpeedCodesAreFolded) {
  DecodeRig rig;
  // Speed byte "l" (108) is read as 28: no hundreds or tens of knots.
  const Outcome o = rig.Run("K1ABC>S32U6T:`d0]l<O>/");
  // Offset 37 is just past the symbol. The speed keeps only the 3 from "<" (60 - 28 = 32), whose 2
  // still supplies the hundreds of the course.
  EXPECT_EQ(o.out.substr(37, 7), "251/003");
}

// ---- Grid squares -------------------------------------------------------------------------

TEST(GridSquares, TwoCallsInOneSubsquareLieApartInsideIt) {
  // The two lines differ in the call alone; without a spread both stations would be drawn on one
  // spot.
  DecodeRig rig;
  const Outcome a = rig.Run("K1ABC>APVX:[FN42AB]hi");
  const Outcome b = rig.Run("W2XYZ>APVX:[FN42AB]hi");
  EXPECT_EQ(a.tag, "GdSq");
  EXPECT_EQ(a.out, "K1ABC     [FN42AB]4203.4 N/07157.7 W/[FN42AB]hi");
  EXPECT_EQ(b.out, "W2XYZ     [FN42AB]4203.7 N/07155.4 W/[FN42AB]hi");
  for (const Outcome* o : {&a, &b}) {
    // Skips the ten columns of the call and the eight of "[FN42AB]". The blank hundredths are
    // passed over by the reader.
    const LatLon p = ReadPositionText(o->out.substr(18, 18));
    // F and N give 80 W and 40 N, then 4 and 2 move 8 degrees east and 2 north, so the square
    // starts at 42 N 72 W.
    EXPECT_GT(p.lat, 42 + 2.5 / 60);  // subsquare B: 2.5' to 5' above 42 N
    EXPECT_LT(p.lat, 42 + 5.0 / 60);
    EXPECT_LT(p.lon, 72);  // subsquare A: the first 5' east of 72 W
    EXPECT_GT(p.lon, 72 - 5.0 / 60);
  }
}

// The locator field stays eight columns wide, filled with "HO", the first two letters of the text
// in capitals, so the position starts in the same column as with six characters.
TEST(GridSquares, FourCharacterLocatorsKeepOnlyDegreesAndMinutes) {
  DecodeRig rig;
  const Outcome o = rig.Run("K1ABC>APVX:[FN42]Home");
  EXPECT_EQ(o.out, "K1ABC     [FN42]HO4208.  N/07024.  W/[FN42]Home");
}

// The character between the brackets is the symbol. The same call and square give the same spot as
// the bracketed form, so the spread does not depend on where the locator was sent.
TEST(GridSquares, TheSymbolFormReadsTheLocatorFromTheDestination) {
  DecodeRig rig;
  const Outcome o = rig.Run("K1ABC>FN42AB:]-[Home QTH");
  EXPECT_EQ(o.out, "K1ABC     [FN42AB]4203.4 N/07157.7 W-Home QTH");
}

// The first line has a letter where a digit belongs; the second has field letters beyond R, the
// last one in the locator system.
TEST(GridSquares, InvalidLocatorsAreStatusText) {
  DecodeRig rig;
  for (const char* line : {"K1ABC>APVX:[FNX2AB]hi", "K1ABC>APVX:[ZZ42AB]hi"}) {
    const Outcome o = rig.Run(line);
    EXPECT_FALSE(o.position) << line;
    EXPECT_EQ(rig.st.tables.status[1].Mid(18, 10), std::string_view(line).substr(11, 10));
  }
}

// The parser is called directly to see its comment, whose first character differs by case: "G" for
// six characters, "q" for four and "c" for a refused locator.
TEST(GridSquares, MeteorScatterCommentAndMorse) {
  DecodeRig rig;
  const CallKey key("K1ABC");
  GridSquare g = parseGdSq(rig.st, "K1ABC>FN42AB:]/[rain^95", 5, key);
  ASSERT_TRUE(g.valid);
  EXPECT_EQ(g.precision, 8);
  // The two characters after "^" become the numbers: 9 gives 090 and 5 gives 500. The text before
  // the "^" is dropped.
  EXPECT_EQ(g.comment.Trimmed(), "G090/500 watts Meteor Scatter!");
  g = parseGdSq(rig.st, "K1ABC>FN42AB:]/[^A0", 5, key);
  // The first one counts on past 9, so A is ten and gives 100.
  EXPECT_EQ(g.comment.Trimmed(), "G100/000 watts Meteor Scatter!");
  g = parseGdSq(rig.st, "K1ABC>APVX:[FN42AB]hello", 11, key);
  EXPECT_EQ(g.comment.Trimmed(), "Ghello");
  g = parseGdSq(rig.st, "K1ABC>APVX:[FN42]hello", 11, key);
  EXPECT_EQ(g.comment.Trimmed(), "qhello");
  g = parseGdSq(rig.st, "K1ABC>APVX:[FN4]", 11, key);
  EXPECT_FALSE(g.valid);
  EXPECT_EQ(g.comment.Trimmed(), "c");
  EXPECT_TRUE(g.position.IsBlank());

  // With the CW mode on the square is sounded: "FN42" after the bracket.
  rig.tp.speaker.Clear();
  rig.st.settings.cw_enabled = kOn;
  parseGdSq(rig.st, "K1ABC>APVX:[FN42AB]", 11, key);
  // The count is taken before the speaker is cleared for the second run.
  const size_t with_cw = rig.tp.speaker.tones().size();
  rig.tp.speaker.Clear();
  rig.st.settings.cw_enabled = kOff;
  parseGdSq(rig.st, "K1ABC>APVX:[FN42AB]", 11, key);
  // "FN42" has 4 + 2 + 5 + 5 = 16 dots and dashes, so the bound holds without fixing the exact
  // number of tones.
  EXPECT_GT(with_cw, 10u);
  EXPECT_EQ(rig.tp.speaker.tones().size(), 0u);
}

// With this setting the destination is read as the locator without any bracket in the text, and
// the whole text becomes the comment.
TEST(GridSquares, SpaceFormatTakesTheDestination) {
  DecodeRig rig;
  rig.st.settings.space = kOn;
  const Outcome o = rig.Run("K1ABC>FN42AB:hello");
  EXPECT_EQ(o.out, "K1ABC     [FN42AB]4203.4 N/07157.7 W/hello");
}

}  // namespace
}  // namespace vexa::decode_test

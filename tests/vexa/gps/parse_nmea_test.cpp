// The NMEA parser: the own position from the GPS, the fields and cuts of each sentence, the
// held GGA waiting for its VTG, bad sentences, frames heard on the air and time sync.
#include <gtest/gtest.h>

#include "GpsRig.h"
#include "common/Text.h"
#include "vexa/decode/Intake.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/StationTable.h"

namespace vexa::gps_test {
namespace {

constexpr std::string_view kRmc =
    "$GPRMC,151805,A,3012.3456,N,04506.7891,W,012.5,054.7,150626,,*00\r\n";

TEST(ParseNmea, OwnRmcFromTheSecondPortBecomesTheOwnLine) {
  GpsRig rig;
  rig.GpsOnSecondPort();
  rig.ReadCycle(kRmc);
  const StationLine& own = rig.Own();
  EXPECT_EQ(Cols(own, 1, 9), "N0CALL   ");
  EXPECT_EQ(Cols(own, 11, 18), "@151518z");
  EXPECT_EQ(Cols(own, 19, 36), "3012.34N/04506.78W");  // the "/" is the own table
  EXPECT_EQ(own.At(37), '>');                          // the own symbol stays
  // Fractions are cut, not rounded: 054.7 gives 054 and 012.5 gives 012, as 3012.3456 gave 3012.34
  // above. This keeps each field at its fixed width, on which all later columns depend.
  EXPECT_EQ(Cols(own, 38, 44), "054/012");
  EXPECT_EQ(Cols(own, 45, 49), "/VEXA");
  EXPECT_EQ(Cols(own, 50, 62), "/good RMC Fix");
  EXPECT_NEAR(rig.st.tables.own_lat, 30.2057, 1e-3);
  EXPECT_TRUE(rig.st.core.gps_cycle_done);
  EXPECT_NE(rig.Row(4).find("054 @ 13 MPH"), std::string::npos);  // floor(12 x 1.151)
}

TEST(ParseNmea, TheOwnReportCarriesTheGpsPositionAndCourse) {
  GpsRig rig;
  rig.GpsOnSecondPort();
  rig.ReadCycle(kRmc);
  // The rig starts with sending switched off, so it is enabled only after the fix is in the own
  // line. The due time of 0 and the advanced clock then make the report due.
  rig.st.settings.xmt = kOn;
  rig.st.settings.tnc_port_in_use = kOn;
  rig.st.radio.next_pos_time = 0;
  rig.tp.clock.Advance(1);
  SendPosition(rig.st);
  EXPECT_NE(rig.tnc->written.find("@151518z3012.34N/04506.78W>054/012/VEXA/good RMC Fix"),
            std::string::npos)
      << rig.tnc->written;
}

struct FieldCase {
  const char* name;
  const char* sentence;
  const char* stamp;         // columns 11-18
  const char* position;      // columns 19-36
  const char* course_speed;  // columns 38-44
  const char* fix_text;      // from column 50, trailing blanks removed
  const char* altitude;      // columns 63-71, "" when none
  // Most cases leave this out and get nullptr, which the test checks before calling. A case that
  // needs other settings names a function, which runs before the sentence is parsed.
  void (*setup)(Station&) = nullptr;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.sentence;
}

void Qrt(Station& st) {
  st.settings.qrt = kOn;
}

class SentenceFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SentenceFields, FillTheWorkLine) {
  GpsRig rig;
  const FieldCase& c = GetParam();
  if (c.setup) c.setup(rig.st);
  const StationLine work = rig.Parse(c.sentence);
  // Trailing blanks are removed before comparing, so an empty expectation means that the columns
  // are blank.
  EXPECT_EQ(common::TrimRight(Cols(work, 11, 18)), c.stamp);
  EXPECT_EQ(common::TrimRight(Cols(work, 19, 36)), c.position);
  EXPECT_EQ(common::TrimRight(Cols(work, 38, 44)), c.course_speed);
  EXPECT_EQ(std::string(common::TrimRight(work.Mid(50, 13))), c.fix_text);
  EXPECT_EQ(std::string(common::TrimRight(work.Mid(63, 9))), c.altitude);
}

// The fix text fills 13 columns from 50, so the altitude always starts at 63. Altitudes are stored
// in whole feet, cut: 123.4 m is 404.9 ft and gives 000404, 10 m gives 000032, and 545 with unit F
// passes unchanged. A GGA carries no course, so "GGA/NUL" holds the place until a VTG fills it.
// The GLL cases keep the station's own stamp, 151200z, although the sentence holds 225444. QRT
// replaces only the speed, and the course stays.
INSTANTIATE_TEST_SUITE_P(
    Table, SentenceFields,
    ::testing::Values(
        FieldCase{"GgaWithAltitudeInMetres",
                  "$GPGGA,151805,3012.3456,N,04506.7891,W,1,08,0.9,123.4,M,46.9,M,,*47", "@151518z",
                  "3012.34N/04506.78W", "GGA/NUL", "/good GGA FIX", "/A=000404"},
        FieldCase{"GgaInFeetWithADifferentialFix",
                  "$GPGGA,151805,3012.3456,N,04506.7891,W,2,8,1,545,F,,,,*47", "@151518z",
                  "3012.34N/04506.78W", "GGA/NUL", "/Last gps fix", "/A=000545"},
        FieldCase{"GgaEndingAfterTheFix", "$GPGGA,151805,3012.34,N,04506.78,W,1", "@151518z",
                  "3012.34N/04506.78W", "GGA/NUL", "/PACCOMM  3.1", ""},
        FieldCase{"GgaWithoutTime", "$GPGGA,,3012.34,N,04506.78,W,1,08,0.9,10,M", "*******/",
                  "3012.34N/04506.78W", "GGA/NUL", "/good GGA FIX", "/A=000032"},
        FieldCase{"GllHasNoTimeOfItsOwn", "$GPGLL,4916.45,N,12311.12,W,225444,A", "@151200z",
                  "4916.45N/12311.12W", "GLL/NUL", "/Last GLL fix", ""},
        FieldCase{"LoranGll", "$LCGLL,4916.45,S,12311.12,E,225444,A", "@151200z",
                  "4916.45S/12311.12E", "GLL/NUL", "/Last LOR fix", ""},
        FieldCase{"RmcVoidIsKeptButMarked",
                  "$GPRMC,151805,V,3012.3456,N,04506.7891,W,012.5,054.7,150626,,*00", "@151518z",
                  "3012.34N/04506.78W", "054/012", "/old RMC fix", ""},
        FieldCase{"RmcWithoutCourse", "$GPRMC,151805,A,3012.3456,N,04506.7891,W,0.0,,150626,,",
                  "@151518z", "3012.34N/04506.78W", "NUL/NUL", "/good RMC Fix", ""},
        // A longitude without its leading zero is no position.
        FieldCase{"LongitudeOfFourDigits", "$GPRMC,151805,A,3012.3,N,4506.7,W,12.5,54.7,150626", "",
                  "", "", "", ""},
        // Mended: receivers that do not pad their fields get the same three digits as those
        // that do, instead of "54./12.", and short fractions are filled.
        FieldCase{"RmcWithUnpaddedFields", "$GPRMC,151805,A,3012.3,N,04506.7,W,12.5,54.7,150626",
                  "@151518z", "3012.30N/04506.70W", "054/012", "/good RMC Fix", ""},
        FieldCase{"RmcInQrtMode",
                  "$GPRMC,151805,A,3012.3456,N,04506.7891,W,012.5,054.7,150626,,*00", "@151518z",
                  "3012.34N/04506.78W", "054/QRT", "/good RMC Fix", "", Qrt}));

TEST(ParseNmea, GgaThenVtgWithinTheWaitMakesOneUpdateWithCourseAndSpeed) {
  GpsRig rig;
  rig.st.settings.gps_shares_tnc = -1;  // "SPM": the GPS talks on the TNC port
  rig.tnc->Feed("$GPGGA,151805,3012.3456,N,04506.7891,W,1,08,0.9,123.4,M,,,,*47\r\n");
  // The 1.0 delays this sentence by a second, so the first half second of passes sees the GGA
  // alone.
  rig.tnc->Feed("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n", 1.0);
  rig.Passes(0.5);
  EXPECT_EQ(Cols(rig.Own(), 19, 26), "0000.00N");  // held for its VTG
  EXPECT_EQ(rig.st.tables.track_count, 0);
  rig.Passes(1.0);
  EXPECT_EQ(Cols(rig.Own(), 19, 36), "3012.34N/04506.78W");
  EXPECT_EQ(Cols(rig.Own(), 38, 44), "054/005");
  EXPECT_EQ(Cols(rig.Own(), 63, 71), "/A=000404");
  EXPECT_EQ(rig.st.core.held_position_time, 0);
  EXPECT_EQ(rig.st.tables.track_count, 1);
  EXPECT_FLOAT_EQ(rig.st.commands.vehicle_heading, 54);  // faster than 2 knots
  // Three more seconds run past the holding time. If the VTG had not cleared the held fix, it
  // would be applied again here and the track would grow to 2.
  rig.Passes(3);
  EXPECT_EQ(rig.st.tables.track_count, 1);  // applied once
}

TEST(ParseNmea, GgaWithoutVtgIsAppliedAfterTheHoldingTime) {
  GpsRig rig;
  rig.st.settings.gps_shares_tnc = -1;
  rig.tnc->Feed("$GPGGA,151805,3012.3456,N,04506.7891,W,1,08,0.9,123.4,M,,,,*47\r\n");
  // The two checks enclose the holding time: after 2.2 seconds the fix is still waiting, and after
  // 2.5 it has been applied. With no VTG the placeholders stay in the course and speed columns.
  rig.Passes(2.2);
  EXPECT_EQ(Cols(rig.Own(), 19, 26), "0000.00N");
  rig.Passes(0.3);
  EXPECT_EQ(Cols(rig.Own(), 19, 36), "3012.34N/04506.78W");
  EXPECT_EQ(Cols(rig.Own(), 38, 44), "GGA/NUL");
  EXPECT_EQ(rig.st.gps.sentence_state, 0);
}

TEST(ParseNmea, SentenceChoiceAppliesToTheOwnGpsOnly) {
  GpsRig rig;
  rig.GpsOnSecondPort();
  rig.st.settings.nmea_choice = -7;  // RMC only
  rig.ReadCycle("$GPGGA,151805,1111.11,N,02222.22,W,1,08,0.9,10,M,,,,*47\r\n");
  // An accepted GGA would be held for its VTG and leave a time here, so 0 shows that the sentence
  // choice stopped it before that.
  EXPECT_EQ(rig.st.core.held_position_time, 0);  // the GGA is ignored
  rig.ReadCycle(kRmc);
  EXPECT_EQ(Cols(rig.Own(), 19, 26), "3012.34N");

  rig.st.settings.nmea_choice = 7;  // GGA only: the RMC is ignored ...
  StationLine work = rig.Parse("$GPRMC,151805,A,1111.11,N,02222.22,W,0,0,150626");
  EXPECT_TRUE(work.IsBlank());
  // ... but a frame heard on the air is always decoded.
  work = rig.Parse("K1ABC>APVX:$GPRMC,151805,A,1111.11,N,02222.22,W,0,0,150626", 11, "K1ABC");
  EXPECT_EQ(Cols(work, 19, 26), "1111.11N");
}

TEST(ParseNmea, BadSentencesLeaveNoFix) {
  const char* bad[] = {
      "$GPRMC,151805,A,3012.34,N,,W,012.5,054.7",  // an empty field
      "$GPRMC,151805,A,3012.34",                   // the sentence ends
      "$GPRMC",                                    // no comma at all
      "$GPGGA;151805;3012.34;N",                   // no comma either
      "$GPRMC,151805,A,30x2.34,N,04506.78,W,0,0",  // not a latitude
      "$GPRMC,151805,A,3012.34,Q,04506.78,W,0,0",  // no hemisphere
      "$GPGGA,151805,3012.34,N,04506.78",          // no longitude hemisphere
      "",
      "$",
      "GGA",
  };
  for (const char* sentence : bad) {
    GpsRig rig;
    const StationLine before = rig.Own();
    const StationLine work = rig.Parse(sentence);
    EXPECT_TRUE(work.IsBlank()) << sentence;
    EXPECT_FALSE(rig.parsed.position) << sentence;
    // A bad sentence must not leave a held fix or a half-finished state behind, because a later
    // VTG would be joined to it. The own line is compared with the copy made before the call.
    EXPECT_EQ(rig.st.core.held_position_time, 0) << sentence;
    EXPECT_EQ(rig.st.gps.sentence_state, 0) << sentence;
    EXPECT_EQ(rig.Own(), before) << sentence;
  }
  // The notice shows the fields as far as they were read.
  const std::pair<const char*, const char*> notices[] = {
      {"$GPGGA,151805,3012.34,N,045x6.78,W,1,08", "BAD NMEA L/L: 3012.34N/045x6.78W"},
      {"$GPGGA,151805,3012.34,N,04506.78", "BAD NMEA L/L: 3012.34N/04506.78"},
      {"$GPGGA,151805,3012.34", "BAD NMEA L/L: 3012.34"},
  };
  for (const auto& [sentence, notice] : notices) {
    GpsRig rig;
    rig.Parse(sentence);
    EXPECT_NE(rig.ScreenText().find(notice), std::string::npos) << sentence;
  }
}

TEST(ParseNmea, ALongSentenceLosesItsPointer) {
  GpsRig rig;
  const StationLine work =
      rig.Parse("$GPRMC,151805,A" + std::string(100, ' ') + ",3012.34,N,04506.78,W,0,0");
  EXPECT_TRUE(work.IsBlank());
  EXPECT_NE(rig.Row(1).find(" Can't find comma "), std::string::npos);
}

TEST(ParseNmea, RawNmeaFramesAreDecodedForTheirSender) {
  GpsRig rig;
  rig.tnc->Feed("K1ABC-9>GPS:$GPRMC,151805,A,3012.3456,N,04506.7891,W,012.5,054.7,150626\r");
  rig.Passes(0.1);
  int index = -1;
  for (int i = 1; i <= rig.st.tables.count; ++i)
    if (rig.st.tables.lines[i].Mid(1, 9) == "K1ABC-9  ") index = i;
  // The search leaves -1 when the call is absent, so the test must stop here before the value is
  // used as an index.
  ASSERT_GT(index, 0);
  const StationLine& line = rig.st.tables.lines[index];
  EXPECT_EQ(Cols(line, 11, 18), "/151518z");  // "/" instead of "@"
  EXPECT_EQ(Cols(line, 19, 36), "3012.34N/04506.78W");
  EXPECT_EQ(line.At(37), '>');  // SSID 9
  EXPECT_EQ(Cols(line, 38, 62), "054/012/raw*/good RMC Fix");
  EXPECT_EQ(rig.Row(rig.st.core.rows).substr(1, 4), "RMC:");  // the result tag
  EXPECT_EQ(Cols(rig.Own(), 19, 26), "0000.00N");             // not the own position
  EXPECT_EQ(rig.st.commands.vehicle_heading, 0);
}

TEST(ParseNmea, HeardGgaAndVtgOfAnotherStationMakeOneFix) {
  GpsRig rig;
  rig.tnc->Feed("K1ABC>GPS:$GPGGA,151805,3012.3456,N,04506.7891,W,1,08,0.9,123.4,M,,,,*47\r");
  rig.tnc->Feed("K1ABC>GPS:$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r", 1.0);
  rig.Passes(1.5);
  // The held fix of a heard station and that of the own GPS use the same held_position_time. The
  // VTG must therefore complete the record of K1ABC and leave nothing waiting.
  const int index = FindStation(rig.st, CallKey("K1ABC"));
  ASSERT_GT(index, 0);
  EXPECT_EQ(Cols(rig.st.tables.lines[index], 19, 36), "3012.34N/04506.78W");
  EXPECT_EQ(Cols(rig.st.tables.lines[index], 38, 44), "054/005");
  EXPECT_EQ(rig.st.core.held_position_time, 0);
}

TEST(ParseNmea, AltitudeSentencesWriteIntoTheStationLine) {
  GpsRig rig;
  // These sentences carry no position and write the altitude straight into the sender's record,
  // not into the work line. Each overwrites the one before. Feet pass unchanged, and metres are
  // converted and cut: 100.5 m is 329.7 ft and gives 000329, 200 m gives 000656.
  rig.Parse("$PGRMZ,1234,f,3*00");
  EXPECT_EQ(Cols(rig.Own(), 63, 71), "/A=001234");
  rig.Parse("$PGRMZ,100.5,M,3*00");
  EXPECT_EQ(Cols(rig.Own(), 63, 71), "/A=000329");
  rig.Parse("$PGGLB,xx,200,M");  // the altitude three characters into the field
  EXPECT_EQ(Cols(rig.Own(), 63, 71), "/A=000656");
  EXPECT_FALSE(rig.parsed.position);
}

TEST(ParseNmea, HeadingSentenceTurnsTheOwnLineOnly) {
  GpsRig rig;
  // The heading takes just columns 38 to 40 of the own line, and vehicle_heading follows it.
  rig.Parse("$HCHDM,238,M*00");
  EXPECT_EQ(Cols(rig.Own(), 38, 40), "238");
  EXPECT_FLOAT_EQ(rig.st.commands.vehicle_heading, 238);
  // Mended: a heading heard from another station does not turn the own line.
  rig.Parse("K1ABC>GPS:$HCHDM,111,M", 10, "K1ABC");
  EXPECT_EQ(Cols(rig.Own(), 38, 40), "238");
}

TEST(ParseNmea, HspReturnsThePortToTheTncAfterTheFix) {
  GpsRig rig;
  rig.st.settings.gps_shares_tnc = -1;
  rig.st.settings.hsp = kOn;
  // GPS and TNC share one port, and DTR selects between them: low for the GPS, high for the TNC.
  // The test starts on the GPS side, so the switch back after the fix is a visible change.
  HspSwitch(rig.st, HspSide::kGps);
  EXPECT_FALSE(rig.tnc->dtr);
  // This stands for a sentence cut short by the switch. It has to be dropped with the fix, or the
  // first bytes from the TNC would be joined to it.
  rig.st.radio.rx_buffer = "$GPGSV,1,1";
  rig.Parse(kRmc);
  EXPECT_TRUE(rig.tnc->dtr);
  EXPECT_TRUE(rig.st.radio.rx_buffer.empty());
  EXPECT_NE(rig.Row(1).find("Got complete RMC fix..."), std::string::npos);
}

struct SyncCase {
  platform::DateTime pc;
  const char* gps_time;
  platform::DateTime expected;
};

TEST(Timesync, SetsTheProgramClockMinutesAndSecondsOnly) {
  // The hour of the GPS is not copied, since the PC may run on local time: 10:17:03 with 151805
  // becomes 10:18:05. Near the full hour the closest match wins: for 10:59:58 and 110001 the
  // choice is 10:00:01 or 11:00:01, and the second is only 3 seconds away. The last case shows
  // that this may carry the date into the next day.
  const SyncCase cases[] = {
      {{2026, 6, 15, 10, 17, 3}, "151805", {2026, 6, 15, 10, 18, 5}},
      // Mended: across the full hour the nearer hour is taken.
      {{2026, 6, 15, 10, 59, 58}, "110001", {2026, 6, 15, 11, 0, 1}},
      {{2026, 6, 15, 11, 0, 2}, "105958", {2026, 6, 15, 10, 59, 58}},
      {{2026, 6, 15, 23, 59, 59}, "000000", {2026, 6, 16, 0, 0, 0}},
  };
  for (const SyncCase& c : cases) {
    GpsRig rig(c.pc);
    rig.st.settings.beeps = kOn;  // the "OK" in Morse would take time
    RequestTimesync(rig.st);
    EXPECT_NE(rig.ScreenText().find("WAITING FOR NEXT GPS TIME..."), std::string::npos);
    rig.Parse("$GPGLL,4916.45,N,12311.12,W,225444,A");  // no time: still waiting
    EXPECT_TRUE(rig.st.gps.timesync_requested);
    // The clock goes back to the case's time, so that whatever the request and the first sentence
    // used up does not shift the result.
    rig.tp.clock.Set(c.pc);
    const int64_t host = rig.tp.clock.HostMicros();
    rig.Parse(std::string("$GPRMC,") + c.gps_time + ",A,3012.34,N,04506.78,W,0,0,150626");
    const platform::DateTime now = rig.tp.clock.Now();
    EXPECT_EQ(platform::Clock::ToMicros(now), platform::Clock::ToMicros(c.expected))
        << c.gps_time << " -> " << rig.tp.clock.TimeText();
    EXPECT_EQ(rig.tp.clock.HostMicros(), host);  // the host clock is never set
    EXPECT_FALSE(rig.st.gps.timesync_requested);
    EXPECT_NE(rig.ScreenText().find("* PC now locked to GPS mins *"), std::string::npos);
  }
}

TEST(Timesync, AnotherStationsTimeDoesNotSetTheClock) {
  GpsRig rig({2026, 6, 15, 10, 17, 3});
  RequestTimesync(rig.st);
  // The frame holds a valid time, but it belongs to K1ABC. The request therefore stays open for
  // the own GPS, and the clock keeps its start time.
  rig.Parse("K1ABC>GPS:$GPRMC,151805,A,3012.34,N,04506.78,W,0,0", 10, "K1ABC");
  EXPECT_EQ(rig.tp.clock.TimeText(), "10:17:03");
  EXPECT_TRUE(rig.st.gps.timesync_requested);
}

TEST(NmeaReplay, ConvertsLinesIntoRecordsWithoutCall) {
  GpsRig rig;
  // One reader serves all the calls, because it remembers the last position: a VTG has none of its
  // own and is joined to the one before. The order of the calls below therefore matters, and the
  // first VTG, with nothing to join, comes back unchanged.
  NmeaReplayReader reader;
  // Ten blanks take the place of the call, so that "@" still falls in column 11 as in a station
  // record.
  const std::string pad(10, ' ');
  EXPECT_EQ(reader.Convert(rig.st, "$GPVTG,054.7,T,,M,005.5,N"), "$GPVTG,054.7,T,,M,005.5,N");
  EXPECT_EQ(reader.Convert(rig.st, "$GPGGA,151805,3012.3456,N,04506.7891,W,1,08\r"),
            pad + "@151518z3012.34N/04506.78W/000/000");
  // The VTG repeats the stored record with its own course and speed in place of 000/000, again cut
  // to whole numbers.
  EXPECT_EQ(reader.Convert(rig.st, "$GPVTG,054.7,T,,M,005.5,N"),
            pad + "@151518z3012.34N/04506.78W/054/005");
  EXPECT_EQ(reader.Convert(rig.st, "$GPVTG,,T,,M,005.5,N"),
            pad + "@151518z3012.34N/04506.78W/VTG/ERR");
  EXPECT_EQ(reader.Convert(rig.st, "$GPRMC,151905,A,3012.40,N,04506.80,W,,,"),
            pad + "@151519z3012.40N/04506.80W/NUL/NUL");
  // A void RMC is returned as it came, whereas ParseNmea keeps such a fix and marks it as old.
  EXPECT_EQ(reader.Convert(rig.st, "$GPRMC,151905,V,3012.40,N,04506.80,W,1,1"),
            "$GPRMC,151905,V,3012.40,N,04506.80,W,1,1");
  EXPECT_EQ(reader.Convert(rig.st, "just a note"), "just a note");
}

}  // namespace
}  // namespace vexa::gps_test

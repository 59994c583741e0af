// DF reports: a DF unit's bearings averaged into the own line, TNC-port DFjr lines, typed
// bearings, manual and omni reports, power-height-gain entry, record fields and fade points.
#include <gtest/gtest.h>

#include <memory>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/decode/Intake.h"
#include "vexa/df/Df.h"
#include "vexa/radio/Transmit.h"
#include "vexa/symbols/StationMarks.h"

namespace vexa {
namespace {

// Columns count from 1: the call fills 1 to 9, "@" stands in 11, the stamp in 12 to 18, the
// position in 19 to 36, the symbol in 37, and the comment starts at 38. The Mid and At checks
// below rest on this layout.
constexpr std::string_view kOwn = "N3XQA-9   @151200z3858.50N/07629.40W-Annapolis";

struct DfRig {
  DfRig() : tp(true), st(tp.platform) {
    tp.screen.SetMode(9);
    InstallErrorHandler(st);
    st.tables.lines[0] = kOwn;
    st.settings.map_range = 8;  // range digit 3
    // Two Doppler lines give a basis of 8, below this 10, so the first quality digit stays 0 as in
    // 038; the three DFjr lines reach 1, as in 138.
    st.settings.dev_refresh = 10;
    st.core.local_stamp = "150800 ";
    st.core.zulu_stamp = "151200z";
  }
  // Types the answers of prompts that come (keys in script form), and lets them be ready.
  void Answer(std::string_view script) {
    tp.Type(script);
    tp.clock.Advance(1);
  }
  std::string Tail(const StationLine& line, int from) {
    return std::string(line.Mid(from)).substr(0, std::string(line.Trimmed()).size() - from + 1);
  }

  // tp must stand before st: members are built in the order of declaration, and st takes
  // tp.platform in its constructor.
  testing_support::TestPlatform tp;
  Station st;
  testing_support::FakeSerialPort port;
};

struct UnitCase {
  const char* name;
  float unit;  // 99 Doppler Systems, 98 DFjr, -1 VORTA
  const char* data;
  float vehicle_course;
  const char* expected;  // columns 37 to 61
};

void PrintTo(const UnitCase& c, std::ostream* os) {
  *os << c.name;
}

class DfUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(DfUnits, AverageTheirBearingsIntoTheOwnLine) {
  DfRig rig;
  const UnitCase& c = GetParam();
  rig.st.settings.df_unit = c.unit;
  rig.st.commands.vehicle_heading = c.vehicle_course;
  rig.port.Feed(c.data);
  StationLine work = rig.st.tables.lines[0];
  const bool made = ReadDFUnit(rig.st, work, 5, rig.port);
  EXPECT_EQ(std::string(work.Mid(37, 25)), c.expected);
  EXPECT_EQ(made, std::string(c.expected) != "-Annapolis               ");
}

// Bearings are averaged as vectors: 45 and 135 add up to a length of 1.41 out of 2 towards 90, so
// the bearing holds but the quality falls from 8 to 4. The vehicle course is added around the
// circle: 90 + 300 = 390 gives 030. The mean of "DDDE", about 95.6, is cut to 095. The letter "l"
// is 12 steps of 22.5 degrees back from 360, again 90, while x, y and z lie beyond the 16 steps of
// a full turn and give no sample.
INSTANTIATE_TEST_SUITE_P(
    Table, DfUnits,
    ::testing::Values(
        // S = 0, C = 2: due east, quality 8; 2 lines give a basis of 8, below DevRefresh 10.
        // (Mended: a steady 270 reads 270; the rounded degree of the formula gave 269.)
        UnitCase{"TwoDopplerLinesAt90", 99, "%90\r\n%90\r\n", 0, "\\Annapol/090/038/DSInc DF"},
        UnitCase{"DfJrLinesWithoutPercent", 98, "270\r\n270\r\n270\r\n", 0,
                 "\\Annapol/270/138/DSInc DF"},
        UnitCase{"VehicleCourseIsAdded", 99, "%90\r\n%90\r\n", 300, "\\Annapol/030/038/DSInc DF"},
        UnitCase{"SpreadBearingsLowerTheQuality", 99, "%45\r\n%135\r\n", 0,
                 "\\Annapol/090/034/DSInc DF"},
        // All samples due north: the mean is north (360), not undefined.
        UnitCase{"DueNorth", 99, "%0\r\n%360\r\n", 0, "\\Annapol/360/038/DSInc DF"},
        UnitCase{"BadLinesAreNoSamples", 99, "%999\r\n%\r\nnoise\r\n%90\r\n", 0,
                 "\\Annapol/090/038/DSInc DF"},
        UnitCase{"NothingValid", 99, "%999\r\n%xyz\r\n", 0, "-Annapolis               "},
        // Letters: "D" is 4 x 22.5 = 90 degrees, "E" 112.5; "`" counts down from 360.
        UnitCase{"VortaRun", -1, "DDDE", 0, "\\Annapol/095/037/VORTA DF"},
        UnitCase{"VortaLowerCase", -1, "lll?!", 0, "\\Annapol/090/038/VORTA DF"},
        UnitCase{"VortaNoise", -1, "123 xyz", 0, "-Annapolis               "}));

TEST(DfReports, AReadingPastTheTransmitPeriodMakesThePositionDue) {
  DfRig rig;
  rig.st.settings.df_unit = 99;
  rig.st.settings.dev_xmt_period = 20;
  rig.st.radio.next_pos_time = 5000;
  rig.port.Feed("%90\r\n%90\r\n");
  StationLine work = rig.st.tables.lines[0];
  // The third argument, 21, exceeds the transmit period of 20, which pulls next_pos_time below the
  // clock. The TNC-port lines further down set it equal to the clock instead.
  ReadDFUnit(rig.st, work, 21, rig.port);
  EXPECT_LT(rig.st.radio.next_pos_time, rig.tp.clock.Timer());
  EXPECT_NE(rig.tp.screen.RowText(1).find("DF Bearing and Hits-Quality = 090/038"),
            std::string::npos);
}

TEST(DfReports, TheOwnReportCarriesTheBearing) {
  DfRig rig;
  auto tnc = std::make_unique<testing_support::FakeSerialPort>(&rig.tp.clock);
  // The station takes over the port in the move below, so the plain pointer is fetched first; it
  // stays valid while rig.st keeps the port.
  testing_support::FakeSerialPort* port = tnc.get();
  rig.st.radio.tnc_port = std::move(tnc);
  rig.st.settings.tnc_port_in_use = kOn;
  rig.st.settings.df_unit = 99;
  rig.port.Feed("%90\r\n%90\r\n");
  ReadDFUnit(rig.st, rig.st.tables.lines[0], 5, rig.port);
  rig.st.radio.next_pos_time = 0;
  rig.tp.clock.Advance(1);
  SendPosition(rig.st);
  EXPECT_NE(port->written.find("3858.50N/07629.40W\\Annapol/090/038/DSInc DF"), std::string::npos)
      << port->written;
}

// Columns 38 to 44 of this own line hold its course and speed, so the bearing does not go there.
// Each call adds an object instead, named by the call's last three letters and a running number.
TEST(DfReports, AMovingStationWithGpsOnTheTncPortLeavesBearingObjects) {
  DfRig rig;
  rig.st.settings.gps_shares_tnc = -1;
  rig.st.tables.lines[0] = "N3XQA-9   @151200z3858.50N/07629.40W>090/030/VEXA";
  StationLine work = rig.st.tables.lines[0];
  // The numbers 45, 2 and 7 come out as 045/237: the bearing in three digits, then 2 for the hits,
  // 3 for the map range and 7 for the quality. The object shows the own course 090 but speed 000.
  MakeDFReport(rig.st, 45, 2, 7, "/DSInc DF", work);
  MakeDFReport(rig.st, 50, 2, 7, "/DSInc DF", work);
  EXPECT_EQ(work, rig.st.tables.lines[0]);  // the own line keeps what it held
  ASSERT_EQ(rig.st.tables.count, 2);
  EXPECT_EQ(std::string(rig.st.tables.lines[1].Trimmed()),
            "XQA1      *151200z3858.50N/07629.40W\\090/000/045/237/DSInc DF");
  EXPECT_EQ(std::string(rig.st.tables.lines[2].Mid(1, 9)), "XQA2     ");
}

TEST(DfReports, TncPortDfJrLinesReportChangedBearings) {
  DfRig rig;
  rig.st.settings.df_on_tnc = 66;
  rig.st.settings.dev_xmt_period = 20;
  rig.st.radio.next_pos_time = 5000;
  // A line takes two steps: DoRcvPkt decodes it into found, and ApplyDecoded carries that into the
  // station. A new Decoded for each line keeps results apart.
  auto hear = [&rig](std::string_view line) {
    Decoded found;
    DoRcvPkt(rig.st, line, found);
    ApplyDecoded(rig.st, found);
  };
  hear("%123/5");
  EXPECT_EQ(std::string(rig.st.tables.lines[0].Mid(37, 21)), "\\Annapol/123/135/DFjr");
  EXPECT_EQ(rig.st.radio.next_pos_time, rig.tp.clock.Timer());
  // Restoring the plain line makes a second write visible; otherwise the line would look the same
  // whether or not the repeated bearing was applied.
  rig.st.tables.lines[0] = kOwn;
  hear("%123/5");  // the same bearing again: nothing new
  EXPECT_EQ(rig.st.tables.lines[0], StationLine(kOwn));
  hear(" %200/7");
  EXPECT_EQ(std::string(rig.st.tables.lines[0].Mid(45, 13)), "/200/137/DFjr");
  // A bearing no compass has ("9d9" reads as 9e9) is no report.
  for (const char* damaged : {"%9d9", "%9E9/5", "%-45/5", "%361/5"}) {
    rig.st.tables.lines[0] = kOwn;
    hear(damaged);
    EXPECT_EQ(rig.st.tables.lines[0], StationLine(kOwn)) << damaged;
  }
  EXPECT_EQ(rig.st.tables.count, 0);  // no station was added for these lines
}

TEST(DfReports, TypedBearings) {
  struct Case {
    const char* typed;
    float course;
    float mag_var;
    const char* bearing;
  };
  // "R" adds the vehicle course: 45 + 350 = 395, less a full turn, gives 035. "M" adds the
  // variation: 5 - 10 = -5 becomes 355. Whole turns are taken off, yet 360 stays 360 and does not
  // become 000. A relative bearing with course 0 yields 000, because a zero heading cannot serve
  // as a reference and brings the warning checked below.
  const Case cases[] = {
      {"45R", 350, 0, "035"}, {"90", 0, 0, "090"},  {"100M", 0, -10, "090"}, {"5M", 0, -10, "355"},
      {"400", 0, 0, "040"},   {"360", 0, 0, "360"}, {"-10", 0, 0, "350"},    {"45R", 0, 0, "000"},
  };
  for (const Case& c : cases) {
    DfRig rig;
    rig.st.commands.vehicle_heading = c.course;
    rig.st.settings.mag_var = c.mag_var;
    EXPECT_EQ(BearingFromEntry(rig.st, c.typed), c.bearing) << c.typed;
  }
  DfRig rig;
  BearingFromEntry(rig.st, "45R");
  EXPECT_NE(rig.tp.screen.RowText(24).find("Current Vehicle HEADING is ZERO!"), std::string::npos)
      << rig.tp.screen.RowText(24);
  EXPECT_FALSE(rig.tp.speaker.tones().empty());
}

TEST(DfReports, ManualBearingAndOmniReport) {
  DfRig rig;
  StationLine own = rig.st.tables.lines[0];
  // The second Enter leaves the quality empty, which gives 8. With 9 as the hits digit of a typed
  // bearing and 3 for the range, the group is 938.
  rig.Answer("270{Enter}{Enter}");
  EnterDFBearing(rig.st, own);
  EXPECT_EQ(std::string(own.Mid(37, 25)), "\\Annapol/270/938/DFreport");
  EXPECT_EQ(rig.st.settings.pos_interval_s, 5);
  EXPECT_NE(rig.st.df.beam_heading_time, 0);

  rig.Answer("90{Enter}x");  // a quality key that is no digit
  EnterDFBearing(rig.st, own);
  EXPECT_EQ(std::string(own.Mid(45, 9)), "/090/93?/");

  StationLine omni(kOwn);
  rig.Answer("0{Enter}{Enter}{Enter}{Enter}{Enter}");
  EnterDFBearing(rig.st, omni);
  EXPECT_EQ(std::string(omni.Trimmed()), "N3XQA-9   @151200z3858.50N/07629.40W-DFS0130/       /s");

  const StationLine before = own;
  rig.Answer("{Enter}");  // no answer: nothing happens
  EnterDFBearing(rig.st, own);
  EXPECT_EQ(own, before);
}

TEST(DfReports, PowerHeightGainEntries) {
  struct Case {
    const char* answers;
    const char* field;
  };
  // Power is coded by its square root, 10 giving 3 and 50 giving 7; height by the doublings of 10,
  // so 20 gives 1 and 160 gives 4; gain by its whole number; direction in steps of 45 degrees, 90
  // giving 2. Results are held to one digit: 1000, 99999 and 15 stop at 9, and -45 at 0. Empty
  // answers act like 10, 20, 3 and 0.
  const Case cases[] = {
      {"10{Enter}20{Enter}3{Enter}0{Enter}", "PHG3130"},
      {"{Enter}{Enter}{Enter}{Enter}", "PHG3130"},
      {"50{Enter}160{Enter}6{Enter}90{Enter}", "PHG7462"},
      {"1000{Enter}0{Enter}0.5{Enter}360{Enter}", "PHG9008"},
      {"0{Enter}99999{Enter}15{Enter}-45{Enter}", "PHG0990"},
  };
  for (const Case& c : cases) {
    DfRig rig;
    StationLine own(kOwn);
    rig.Answer(c.answers);
    EnterPowerHeightGain(rig.st, false, own);
    EXPECT_EQ(std::string(own.Mid(38, 17)), std::string(c.field) + "/Annapolis") << c.answers;
  }
  DfRig rig;
  StationLine moving("N3XQA-9   @151200z3858.50N/07629.40W>090/030/comment");
  rig.Answer("{Enter}{Enter}{Enter}{Enter}");
  EnterPowerHeightGain(rig.st, false, moving);
  EXPECT_EQ(std::string(moving.Mid(38, 15)), "PHG3130/comment");  // replaces the extension
  StationLine area("AREA      *151200z3858.50N\\07629.40Wl407/505");
  rig.Answer("{Enter}{Enter}{Enter}{Enter}");
  EnterPowerHeightGain(rig.st, false, area);
  EXPECT_EQ(std::string(area.Mid(38, 7)), "407/505");  // an area object keeps its shape
}

TEST(DfReports, RecordFields) {
  struct Case {
    const char* record;
    float course, speed;
    const char* range_field;
    const char* bearing;
    const char* nrq;
    int comment_col;
  };
  // A record without a PHG or DFS field gets one by its symbol, such as PHG3020 for ">" and
  // PHG4330 for "_". The run "0901050" has no slash and reads as course 090 and speed 1050. The
  // damaged course "0%0" reads as 0, while the speed behind it still counts. The comment column
  // stays 46 even when a bearing and its quality follow.
  const Case cases[] = {
      {"K1ABC     !151200z3858.50N/07629.40W>090/030/hi", 90, 30, "PHG3020", "", "", 46},
      {"K1ABC     !151200z3858.50N/07629.40W-PHG5132/hi", 0, 0, "PHG5132", "", "", 46},
      {"K1ABC     !151200z3858.50N/07629.40W-hi there", 0, 0, "PHG3130", "", "", 38},
      {"K1ABC     !151200z3858.50N/07629.40W_220/004g008", 220, 4, "PHG4330", "", "", 46},
      {"K1ABC     !151200z3858.50N/07629.40W>0901050", 90, 1050, "PHG3020", "", "", 46},
      {"K1ABC     !151200z3858.50N/07629.40W\\DFS2360/270/838/DFreport", 0, 0, "DFS2360", "270",
       "838", 46},
      {"K1ABC     !151200z3858.50N/07629.40W\\090/000/045/237/DSInc DF", 90, 0, "PHG5230", "045",
       "237", 46},
      {"K1ABC     !151200z3858.50N/07629.40W>0%0/030", 0, 30, "PHG3020", "", "", 46},
  };
  for (const Case& c : cases) {
    const DataExtension x = ReadDataExtension(StationLine(c.record));
    EXPECT_EQ(x.course, c.course) << c.record;
    EXPECT_EQ(x.speed, c.speed) << c.record;
    EXPECT_EQ(x.range_field, c.range_field) << c.record;
    EXPECT_EQ(x.bearing_text.substr(0, 3), std::string(c.bearing).substr(0, 3)) << c.record;
    EXPECT_EQ(x.nrq_text.substr(0, 3), std::string(c.nrq).substr(0, 3)) << c.record;
    EXPECT_EQ(x.comment_col, c.comment_col) << c.record;
  }
  EXPECT_EQ(ReadDataExtension(StationLine(cases[2].record)).course_text, "000");
}

TEST(DfReports, FadePointLettersAndDigits) {
  DfRig rig;
  rig.st.view.cursor_lat = 38.975;
  rig.st.view.cursor_lon = 76.49;
  std::string names;
  auto add = [&](const char* answer) {
    rig.Answer(answer);
    AddFadePoint(rig.st);
    names += std::string(rig.st.tables.lines[rig.st.tables.count].Mid(5, 3)) + " ";
  };
  // "N" keeps the letter and counts the digit from 1 to 9, then 0, then 1 again, so the eleventh
  // point repeats the name A1. "Y" takes the next letter and restarts at 1.
  for (int i = 0; i < 11; ++i) add("N");
  add("Y");
  add("N");
  EXPECT_EQ(names, ")A1 )A2 )A3 )A4 )A5 )A6 )A7 )A8 )A9 )A0 )A1 )B1 )B2 ");
  EXPECT_EQ(std::string(rig.st.tables.lines[1].Trimmed()),
            "(XQA)A1   +150800 3858.50N/07629.40W/Fade point");
  // The letter now is B, code 66, so 25 more steps reach 91, the "[". The step after that returns
  // to B, not to A.
  for (int i = 0; i < 25; ++i) add("Y");
  EXPECT_EQ(rig.st.tables.lines[rig.st.tables.count].At(6), '[');  // code 65 + 26
  add("Y");
  EXPECT_EQ(rig.st.tables.lines[rig.st.tables.count].At(6), 'B');

  DfRig plain;
  plain.st.tables.lines[0] = "N0CALL    @151200z3858.50N/07629.40W-";
  EXPECT_EQ(CallSuffix(plain.st), "ALL");
}

TEST(DfReports, StaleManualBearingIsCanceledAfterTwoHours) {
  DfRig rig;
  rig.st.df.beam_heading_time = rig.tp.clock.Timer();
  // 7000 seconds lie within the limit of 7200 and 7201 just beyond it, so the first call must
  // leave the line alone and the second must write the notice.
  rig.tp.clock.Advance(7000);
  CancelStaleBeam(rig.st);
  EXPECT_EQ(rig.st.tables.lines[0], StationLine(kOwn));
  rig.tp.clock.Advance(201);
  CancelStaleBeam(rig.st);
  EXPECT_EQ(std::string(rig.st.tables.lines[0].Mid(38, 35)), "Beam heading canceled after 2 hours");
  EXPECT_EQ(rig.st.df.beam_heading_time, 0);
}

}  // namespace
}  // namespace vexa

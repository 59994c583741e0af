// The weather report text: Davis blocks and Ultimeter lines at their fixed positions, the
// smoothing of wind and gusts, the rain totals, raw weather heard from other stations, the
// home station on its port and the manual entry.
#include <gtest/gtest.h>

#include <string>

#include "../decode/AirRig.h"
#include "vexa/weather/Weather.h"

namespace vexa::decode_test {
namespace {

// A Davis block: the 15 bytes after the start byte.
std::string DavisBlock(int tenths_f, int mph, int direction, int baro, int humidity, int rain) {
  std::string b(15, '\0');
  auto word = [&b](int pos, int v) {
    b[static_cast<size_t>(pos - 1)] = static_cast<char>(v & 0xFF);
    b[static_cast<size_t>(pos)] = static_cast<char>((v >> 8) & 0xFF);
  };
  word(3, tenths_f & 0xFFFF);
  b[4] = static_cast<char>(mph);
  word(6, direction);
  word(8, baro);
  b[10] = static_cast<char>(humidity);
  word(12, rain);
  return b;
}

// An Ultimeter 2000 line as read from the port (with the line feed of the line before):
// speed, direction, temperature, rain, pressure, delta, humidity, padded to `length`.
std::string U2kLine(std::string_view speed, std::string_view direction, std::string_view temp,
                    std::string_view rain, std::string_view baro, std::string_view humidity,
                    size_t length = 43) {
  std::string s = "\n!!";
  s += speed;
  s += "00";
  s += direction;
  s += temp;
  s += rain;
  s += baro;
  s += "0000";
  s += humidity;
  s.resize(length, '0');
  return s;
}

struct ReportCase {
  const char* name;
  std::string text;
  float station;  // the configured kind (-1 Ultimeter, -4 / -5 Davis)
  float gauge;
  bool metric;
  const char* report;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

class LocalReadings : public ::testing::TestWithParam<ReportCase> {};

TEST_P(LocalReadings, BecomeTheirReport) {
  DecodeRig rig;
  const ReportCase& c = GetParam();
  rig.st.settings.wx_station = c.station;
  rig.st.settings.rain_units = c.gauge;
  rig.st.settings.ground_level = 0;
  EXPECT_EQ(ParseWeather(rig.st, c.text, true), c.report);
}

// The first reading of a run: the sustained wind is 0.4 of the speed and the gust 0.1 of it.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalReadings,
    ::testing::Values(
        // -5.3 F, wind from 0 (north), humidity 100 %, no barometer.
        ReportCase{"DavisBelowZero", DavisBlock(-53, 5, 0, 0, 100, 0), -5, 0, false,
                   "_360/002g001t-05r...p.......h00dDvs"},
        // 29.92 inHg at sea level; humidity 101 and above is no sensor.
        ReportCase{"DavisWithBarometer", DavisBlock(725, 10, 225, 29920, 255, 0), -4, 0, false,
                   "_225/004g001t073r...p.......b10129dDvs"},
        ReportCase{"U2k43", U2kLine("0064", "80", "02CE", "0010", "27C6", "03E8"), -1, 0, false,
                   "_180/002g001t072r...p.......h00b10182dU2k"},
        ReportCase{"U2k47", U2kLine("0064", "80", "02CE", "0010", "27C6", "0320", 47), -1, 0, false,
                   "_180/002g001t072r...p.......h80b10182dU2k"},
        ReportCase{"U2k51", U2kLine("0064", "80", "02CE", "0010", "27C6", "0320", 51), -1, 0, false,
                   "_180/002g001t072r...p.......h80b10182dU2k"},
        // FFCE tenths is 6549 and so -4; missing sensors ("----") leave their fields out.
        ReportCase{"U2kNegative", U2kLine("0000", "00", "FFCE", "0000", "----", "----"), -1, 0,
                   false, "_360/000g000t-04r...p.......dU2k"},
        // A gauge in hundredths: the first reading starts the totals at nothing.
        ReportCase{"WithGauge", U2kLine("0064", "80", "02CE", "0010", "27C6", "0320"), -1, 100,
                   false, "_180/002g001t072r000p000....h80b10182dU2k"},
        ReportCase{"UltimeterII", "\n#5207A00000012", -1, 0, false,
                   "_113/008g002t066r...p.......dUII"},
        ReportCase{"OtherLength", "\n!!0064", -1, 0, false, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WeatherSmoothing, AGustSpikeDoesNotRaiseTheGust) {
  DecodeRig rig;
  rig.st.settings.wx_station = -1;
  rig.st.weather.gust_mph = 20;
  rig.st.weather.sustained_mph = 20;
  // 35 mph (0x015E tenths of km/h / 16 = 35): the decayed gust 21.5, and 35 is a spike.
  EXPECT_EQ(ParseWeather(rig.st, U2kLine("0230", "40", "02CE", "0000", "----", "----"), true)
                .substr(0, 12),
            "_090/026g022");
  EXPECT_DOUBLE_EQ(rig.st.weather.gust_mph, 21.5);
  rig.st.weather.gust_mph = 20;
  // 25 mph: the decayed gust 20.5 is raised to 25.
  EXPECT_EQ(ParseWeather(rig.st, U2kLine("0190", "40", "02CE", "0000", "----", "----"), true)
                .substr(0, 12),
            "_090/026g025");
}

TEST(WeatherRain, TotalsPerSlotAndTheBadReading) {
  DecodeRig rig;
  rig.st.settings.wx_station = -1;
  auto reading = [&rig](std::string_view rain_hex) {
    const std::string r =
        ParseWeather(rig.st, U2kLine("0000", "00", "02CE", rain_hex, "----", "----"), true);
    return r.substr(0, 1) == "/" ? r : r.substr(16, 8);
  };
  rig.st.settings.rain_units = 10;         // tenths: 100 / 10 = 10 hundredths a tip
  EXPECT_EQ(reading("0005"), "r000p000");  // 50 hundredths starts the history
  EXPECT_EQ(reading("0006"), "r010p010");
  EXPECT_EQ(reading("0007"), "r020p020");
  EXPECT_EQ(reading("0009"), kBadReading);  // 20 hundredths at once
  EXPECT_EQ(reading("0009"), "r040p040");   // the next reading goes on from there
  rig.tp.clock.Advance(600);                // the next 10-minute slot
  EXPECT_EQ(reading("0009"), "r040p040");
  EXPECT_EQ(rig.st.weather.rain_slots[0], 90);  // the slot left keeps its last count
  EXPECT_EQ(DumpRainSection(rig.st).substr(0, 18), "RAIN 30\n0 90\n1 50\n");

  // A 0.2 mm gauge counts 100/127 of a hundredth per tip; no gauge leaves the fields open.
  rig.st.settings.rain_units = 127;
  rig.st.weather.last_slot = kRainHistoryEmpty;
  rig.st.weather.previous_rain = 0;
  EXPECT_EQ(reading("007F"), "r000p000");
  EXPECT_EQ(rig.st.weather.previous_rain, 100);
  rig.st.settings.rain_units = 0;
  EXPECT_EQ(reading("0100"), "r...p...");
}

TEST(ReceivedWeather, RawFramesFillTheSendersRecord) {
  struct Case {
    const char* line;
    const char* record;  // from column 11
  };
  const Case cases[] = {
      {"K1ABC>APVX:#5207A00000012",
       "@151200z0000.00N/00000.00W_113/020g...t066r#0018p#0018....dUIIr"},
      {"K1ABC>APVX:!!006400800"
       "2CE001027C60000"
       "03E8000000000000",
       "@151200z0000.00N/00000.00W_180/006g...t072p#0016....h00b10182dU2kr"},
      // Packet mode: the gust from the first speed, the wind from the average at the end, and
      // the rain since midnight.
      {"K1ABC>APVX:$ULTW0031003702CE0069----000086A00001----011901CC00120005",
       "@151200z0000.00N/00000.00W_077/000g003t072P018p#0105....dUpkm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AirRig rig;
    rig.Hear(c.line);
    EXPECT_EQ(rig.Tag(), "WX:");
    EXPECT_EQ(rig.Stored("K1ABC"), std::string("K1ABC     ") + c.record);
    EXPECT_EQ(rig.st.tables.status_count, 0);
  }
}

TEST(ReceivedWeather, APositionlessReportKeepsThePosition) {
  AirRig rig;
  rig.Hear("K1ABC>APVX:!3858.50N/07629.40W_");
  rig.Hear("K1ABC>APVX:_10090556c220s004g005t077r000p000P000h50b09900wRSW");
  EXPECT_EQ(rig.Tag(), "WX:");
  EXPECT_EQ(rig.Stored("K1ABC"),
            "K1ABC     !090556z3858.50N/07629.40W_220/004g005t077r000p000P000h50b09900wRSW");
}

TEST(ReceivedWeather, AReportAtItsLimitMakesTheAlertStation) {
  AirRig rig;
  rig.st.settings.map_lat = 38.975f;
  rig.st.settings.map_lon = 76.49f;
  rig.st.settings.hi_temp_alarm = 100;
  rig.Hear("W2XYZ>APVX:@151200z3858.50N/07629.40W_180/010g015t100r000p000....h50");
  const int index = rig.IndexOf("W2XYZ");
  EXPECT_EQ(rig.st.tables.alert, index);
  EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(index)].At(10), 'A');
  // Below the limit, and at the limit but out of the alarm range: no alarm.
  rig.st.tables.alert = -1;
  rig.Hear("K3DEF>APVX:@151200z3858.50N/07629.40W_180/010g015t099r000p000....h50");
  rig.st.settings.alarm_range = 16;
  rig.Hear("K4GHI>APVX:@151200z3918.50N/07629.40W_180/010g015t105r000p000....h50");  // 20 mi N
  EXPECT_EQ(rig.st.tables.alert, -1);
}

TEST(HomeStation, AnUltimeterLineBecomesTheOwnReportAndIsSentEarly) {
  AirRig rig;
  rig.st.settings.wx_station = -1;
  testing_support::FakeSerialPort port(&rig.tp.clock);
  const std::string old_line = U2kLine("0000", "00", "0300", "0000", "----", "----").substr(1);
  const std::string reading = U2kLine("0064", "80", "02CE", "0010", "27C6", "03E8");
  // An older line, the newest complete one, and the start of the next.
  port.Feed(old_line + "\r" + reading + "\r" + reading.substr(0, 10));
  rig.st.radio.next_pos_time = rig.Now() + 900;
  StationLine line = rig.st.tables.lines[0];
  ReadWeatherStation(rig.st, port, line);
  EXPECT_EQ(line.Trimmed(),
            "N0CALL   %@151200z4000.00N/07500.00W_180/002g001t072r...p.......h00b10182dU2k");
  EXPECT_FLOAT_EQ(rig.st.radio.next_pos_time, rig.Now());

  // The same weather again does not bring the report forward.
  port.Feed(reading.substr(10) + "\r", 0.5);  // the rest of that line comes a little later
  const float due = rig.Now() + 900;
  rig.st.radio.next_pos_time = due;
  ReadWeatherStation(rig.st, port, line);
  EXPECT_EQ(line.Mid(37, 16), "_180/004g001t072");  // the wind smoothed further
  EXPECT_FLOAT_EQ(rig.st.radio.next_pos_time, due);
}

TEST(HomeStation, ADavisIsPolledForItsBlock) {
  AirRig rig;
  rig.st.settings.wx_station = -5;
  testing_support::FakeSerialPort port(&rig.tp.clock);
  port.Feed("stale");
  port.Feed(std::string("\x06\x01", 2) + DavisBlock(-53, 5, 0, 0, 100, 0), 0.1);
  StationLine line = rig.st.tables.lines[0];
  ReadWeatherStation(rig.st, port, line);
  EXPECT_EQ(port.written, std::string("LOOP\xff\xff\r"));
  EXPECT_EQ(line.Mid(37).substr(0, 16), "_360/002g001t-05");
}

TEST(ManualEntry, MetricAnswersAreConvertedAndBothReportsAreDue) {
  AirRig rig;
  rig.st.settings.metric = kOn;
  // 10 km/h, 15 km/h, 20 C and a dew point of 10 C.
  rig.tp.Type("270{Enter}10{Enter}15{Enter}20{Enter}10{Enter}5{Enter}10132{Enter}Light fog{Enter}");
  ManualWeatherEntry(rig.st);
  EXPECT_EQ(rig.st.tables.lines[0].Trimmed(),
            "N0CALL    @151200z4000.00N/07500.00W_270/006g009t068d050r005b10132/dos Manual");
  EXPECT_EQ(rig.st.tables.status[0].Mid(26, 9), "Light fog");
  EXPECT_FLOAT_EQ(rig.st.settings.pos_interval_s, 15);
  EXPECT_FLOAT_EQ(rig.st.settings.status_interval_s, 15);
  EXPECT_FLOAT_EQ(rig.st.radio.next_pos_time, rig.Now());
  EXPECT_FLOAT_EQ(rig.st.radio.next_status_time, rig.Now());
  EXPECT_FLOAT_EQ(rig.st.radio.temp_symbol_time, rig.Now());
  EXPECT_EQ(StationWeatherText(rig.st, rig.st.tables.lines[0]),
            "270:010g009kph 20\xf8"
            "C  Dew050\xf8 R.05 1013.2mb");
}

TEST(ManualEntry, SnowDewPointAndLowPressure) {
  AirRig rig;
  rig.tp.Type("400{Enter}5{Enter}8{Enter}30{Enter}25{Enter}3S{Enter}800{Enter}{Enter}");
  ManualWeatherEntry(rig.st);
  EXPECT_EQ(rig.st.tables.lines[0].Mid(37).substr(0, 39),
            "_000/005g008t030d025s003/dos Manual    ");
  EXPECT_EQ(StationWeatherText(rig.st, rig.st.tables.lines[0]),
            "000:005g008mph 030\xf8"
            "F Dew025\xf8");
  StationLine none("K1ABC     @151200z4000.00N/07500.00W-");
  EXPECT_EQ(StationWeatherText(rig.st, none), "No WX reported");
}

}  // namespace
}  // namespace vexa::decode_test

// The WX menu: the alarm test and its settings, the label modes, the switches, the weather
// query and the import of airport reports.
#include <gtest/gtest.h>

#include <string>

#include "../decode/AirRig.h"
#include "common/Text.h"
#include "vexa/loop/Menus.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/weather/Weather.h"

namespace vexa::decode_test {
namespace {

// Every test starts on a new rig whose map centre is 39 N, 76.5 W, the point where Report places
// its station by default. Keys are typed ahead, before the call of the menu or prompt that takes
// them.
class Wx : public ::testing::Test {
 protected:
  Wx() {
    rig.st.settings.map_lat = 39;
    rig.st.settings.map_lon = 76.5f;
  }
  // A weather station's record at 39 N, 76.5 W with a report from column 37.
  static StationLine Report(std::string_view report, std::string_view lat = "3900.00N") {
    // Columns count from 1: the name and time stamp fill 1 to 18, the latitude 19 to 26 and the
    // longitude 27 to 36. A latitude passed in must therefore be exactly eight characters.
    StationLine line("WXSTN     @151230z");
    line.Set(19, lat);
    line.Set(27, "/07630.00W");
    line.Set(37, report);
    return line;
  }
  AirRig rig;
};

TEST_F(Wx, TheAlarmTestTakesEachLimit) {
  Settings& s = rig.st.settings;
  struct Case {
    const char* report;
    float high, low, rain, wind;
    bool alarm;
  };
  // Rain limits are in tenths of an inch while the report's r field is in hundredths: r120 reaches
  // a limit of 12, r110 stays under it.
  const Case cases[] = {
      {"_180/010g015t998r000p000", 999, -99, 99, 99, false},  // the defaults
      {"_180/010g015t999r000p000", 999, -99, 99, 99, true},
      {"_180/010g015t101r000p000", 100, -99, 99, 99, true},
      {"_180/010g015t100r000p000", 100, -99, 99, 99, true},  // at the limit
      {"_180/010g015t-05r000p000", 999, 0, 99, 99, true},    // below the low limit
      {"_180/010g015t...r000p000", 999, 0, 99, 99, false},   // no temperature is no alarm
      {"_180/040g045t070r000p000", 999, -99, 99, 40, true},  // wind at its threshold
      {"_180/010g015t070r120p000", 999, -99, 12, 99, true},  // 1.2 inches in the hour
      {"_180/010g015t070r110p000", 999, -99, 12, 99, false},
  };
  // The settings outlive each pass, so all four limits are written every time; otherwise one case
  // would leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    s.hi_temp_alarm = c.high;
    s.lo_temp_alarm = c.low;
    s.rain_alarm = c.rain;
    s.wind_alarm = c.wind;
    EXPECT_EQ(WeatherAlarm(rig.st, Report(c.report)), c.alarm);
  }
  // 20 miles north of the map centre with a range of 16 miles: never in alarm.
  s.hi_temp_alarm = 0;
  // With the high limit at 0, 70 degrees is an alarm by itself, so only the distance decides the
  // next two results: 20 minutes of latitude lies outside 16 miles, 10 minutes inside.
  s.alarm_range = 16;
  EXPECT_FALSE(WeatherAlarm(rig.st, Report("_180/010g015t070r000p000", "3920.00N")));
  EXPECT_TRUE(WeatherAlarm(rig.st, Report("_180/010g015t070r000p000", "3910.00N")));
}

TEST_F(Wx, AlarmSettingsChangeTheLimitsAndClearTheAlarm) {
  const int index = AddStation(rig.st, CallKey("WXSTN"));
  // An alarm is held in two places, the mark in column 10 of the record and the table's alert
  // index. Both are set here so that the clearing below can be checked on both.
  rig.st.tables.lines[static_cast<size_t>(index)].SetChar(10, 'A');
  rig.st.tables.alert = index;
  rig.tp.Type("H105{Enter}");
  AlarmSettings(rig.st);
  EXPECT_FLOAT_EQ(rig.st.settings.hi_temp_alarm, 105);
  EXPECT_EQ(common::TrimRight(rig.Row(rig.st.core.rows - 1)),
            " WEATHER ALARMS:  105   -99    99    99    1024");
  // Any value other than kRainHistoryEmpty will do here, so that the reset by Z shows. Z must
  // leave the standing alarm alone; C ends it.
  rig.st.weather.last_slot = 3;
  rig.tp.Type("Z");
  AlarmSettings(rig.st);
  EXPECT_EQ(rig.st.weather.last_slot, kRainHistoryEmpty);
  EXPECT_EQ(rig.st.tables.alert, index);
  rig.tp.Type("C");
  AlarmSettings(rig.st);
  EXPECT_EQ(rig.st.tables.alert, -1);
  EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(index)].At(10), ' ');
}

TEST_F(Wx, MenuSwitchesLabelModesAndTheQuery) {
  Settings& s = rig.st.settings;
  struct Case {
    const char* keys;
    bool redraw;
  };
  rig.tp.Type("DT");
  EXPECT_TRUE(WxMenu(rig.st));
  EXPECT_FLOAT_EQ(s.wx_display_mode, 9);
  const StationLine wx = Report("_180/010g015t070r000p000....h50b10132dU2k");
  // The label takes the hour and minute from the stamp 151230z, without the day, then the field
  // chosen by the display mode.
  EXPECT_EQ(WeatherLabel(rig.st, wx), "1230z 070F");
  rig.tp.Type("DW");
  WxMenu(rig.st);
  EXPECT_EQ(WeatherLabel(rig.st, wx), "1230z 010g015");
  rig.tp.Type("DB");
  WxMenu(rig.st);
  EXPECT_EQ(WeatherLabel(rig.st, wx), "1230z 10132");
  rig.tp.Type("DC");
  WxMenu(rig.st);
  EXPECT_EQ(WeatherLabel(rig.st, wx), "");
  rig.tp.Type("DJ");
  WxMenu(rig.st);
  EXPECT_EQ(s.just_wx, kOn);

  rig.tp.Type("M");
  EXPECT_TRUE(WxMenu(rig.st));
  EXPECT_EQ(s.metric, kOn);
  rig.tp.Type("L");
  EXPECT_FALSE(WxMenu(rig.st));
  EXPECT_EQ(s.log_wx, kOn);
  rig.tp.Type("Q");
  WxMenu(rig.st);
  EXPECT_EQ(rig.Frames(), std::vector<std::string>{"?WX?"});
  rig.tp.Type("X");
  EXPECT_FALSE(WxMenu(rig.st));  // no entry
}

TEST_F(Wx, ShowingAStationsWeatherMakesItTheDisplayedOne) {
  const int index = AddStation(rig.st, CallKey("WXSTN"));
  rig.st.tables.lines[static_cast<size_t>(index)] =
      Report("_180/010g015t070r012p000....h50b10132dU2k");
  ShowStationWeather(rig.st, index);
  EXPECT_EQ(rig.st.tables.wx_display, index);
  // The literal is split after \xf8 because a hex escape takes in every hex digit that follows,
  // and F is one. In the text, r012 becomes R.12 and b10132 becomes 1013.2mb.
  EXPECT_EQ(common::TrimRight(rig.Row(1).substr(11, 43)),
            "WXSTN 180:010g015mph 070\xf8"
            "F R.12 1013.2mb");
  // A new report of that station refreshes the display with the new report.
  rig.Hear("WXSTN>APVX:@151240z3900.00N/07630.00W_090/005g008t065r000p000....");
  // This report has no pressure, so the comparison also fails if the old 1013.2mb is left on the
  // row.
  EXPECT_EQ(common::TrimRight(rig.Row(1).substr(11, 43)),
            "WXSTN 090:005g008mph 065\xf8"
            "F R0");
}

TEST_F(Wx, MetarReportsUpdateTheWeatherStationsOfTheTable) {
  AddStation(rig.st, CallKey("K1ABC"));  // before the first "W" station: does not take part
  const int bwi = AddStation(rig.st, CallKey("BWI"));
  const int dca = AddStation(rig.st, CallKey("DCA"));
  rig.st.tables.lines[static_cast<size_t>(bwi)] = "BWI       @151200z3911.00N/07640.00WW";
  rig.st.tables.lines[static_cast<size_t>(dca)] = "DCA       @151200z3851.00N/07702.00WW";
  const std::string text =
      "Airport reports\r\n"
      "METAR KBWI 241651Z 27015KT 10SM FEW050 M05/M08 A3012 RMK AO2 SLP132 T00560017\r\n"
      "     continued line\r\n"
      "TAF AMD KDCA 241720Z 2418/2524 28012KT P6SM SCT050\r\n"
      "METAR KIAD 241651Z 31010KT 10SM CLR 22/18 A3012 RMK AO2 SLP987\r\n";
  // KIAD has no station in this table, so its report is neither applied nor counted.
  EXPECT_EQ(ApplyMetarText(rig.st, text), "Updated 2 stations on P-List with 1 METARs and 1 TAFs.");
  // 15 knots are 17 mph. For the dew point M08, -8 x 1.8 = -14.4 is cut to -14 before 32 is added,
  // which gives 018; cutting the final 17.6 would give 017. SLP132 is stored as b0132.
  EXPECT_EQ(rig.Stored("BWI"), "BWI       @241651Z3911.00N/07640.00WW270/017t023d018b0132/METAR");
  EXPECT_EQ(rig.Stored("DCA"), "DCA       @241720Z3851.00N/07702.00WWno windt...d.../TAF K");
  const int status = FindStatus(rig.st, CallKey("BWI"));
  // Stops the test before the index is used if no status was stored.
  ASSERT_GT(status, 0);
  // The status keeps the report's text after the wind group, up to the end of its line; the
  // indented continuation is not joined to it.
  EXPECT_EQ(common::TrimRight(rig.st.tables.status[static_cast<size_t>(status)].Mid(18)),
            " 10SM FEW050 M05/M08 A3012 RMK AO2 SLP132 T00560017");
}

TEST_F(Wx, MetarFieldsOneByOne) {
  const int iad = AddStation(rig.st, CallKey("IAD"));
  rig.st.tables.lines[static_cast<size_t>(iad)] = "IAD       @151200z3857.00N/07727.00WW";
  ApplyMetarText(rig.st, "METAR KIAD 241651Z 31010KT 10SM CLR 22/18 A3012 RMK AO2 SLP987");
  // Fractions are dropped, not rounded: 10 knots are 11.5 mph and give 011, 22 C is 71.6 F and
  // gives 071. SLP987 gets a leading 9, where SLP132 above got a 0.
  EXPECT_EQ(rig.Stored("IAD"), "IAD       @241651Z3857.00N/07727.00WW310/011t071d064b9987/METAR");
  // The file prompt: a missing file changes nothing.
  rig.tp.Type("NOFILE.TXT{Enter}");
  ImportMetar(rig.st);
  EXPECT_EQ(rig.Stored("IAD"), "IAD       @241651Z3857.00N/07727.00WW310/011t071d064b9987/METAR");
}

}  // namespace
}  // namespace vexa::decode_test

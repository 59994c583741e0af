// The outputs towards a GPS or a mapping program, the NMEA log and the GPS menus.
#include <gtest/gtest.h>

#include "GpsRig.h"
#include "vexa/loop/Menus.h"
#include "vexa/stations/StationOutputs.h"
#include "vexa/stations/StationTable.h"

namespace vexa::gps_test {
namespace {

// Stations 1 and 2 heard, with a killed object between them.
void AddStations(GpsRig& rig) {
  StationTables& t = rig.st.tables;
  t.lines[1] = "K1ABC-15  @151200z3012.34N/04506.78W>054/012/raw*/good RMC Fix/A=000404";
  t.lines[2] = "OLDOBJ    _151200z1111.11N/02222.22W/";
  // The "_" in column 11 marks the killed object; the waypoint output has to skip it, while the
  // street file still lists it.
  t.lines[3] = "W2XYZ     =151200z0100.50S/00200.25E-";
  // count leaves out the own line at index 0, so the valid records here are 1 to 3.
  t.count = 3;
}

TEST(GpsOutputs, SentenceChecksum) {
  // The checksum is the exclusive-or of the characters between "$" and "*", in two hex digits.
  // Later expectations are built with NmeaSentence itself, so this literal is what ties them down.
  EXPECT_EQ(NmeaSentence("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9"),
            "$GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9*30\r\n");
}

TEST(GpsOutputs, WaypointsGoToTheGpsForEveryStationButKilledOnes) {
  GpsRig rig;
  rig.GpsOnSecondPort();
  AddStations(rig);
  SendWaypoints(rig.st);
  // Names are cut to their last six characters: K1ABC-15 becomes ABC-15, while W2XYZ fits whole.
  // Comparing the full text also shows that the own line is not sent.
  EXPECT_EQ(rig.gps->written,
            "$GPWPL,3012.34,N,04506.78,W,ABC-15\r\n"
            "$GPWPL,0100.50,S,00200.25,E,W2XYZ\r\n");
  EXPECT_NE(rig.ScreenText().find("waypoints not shown until after Pwr Off-On cycle"),
            std::string::npos);
  GpsRig without;  // no GPS on the second port: nothing is sent
  AddStations(without);
  SendWaypoints(without.st);
  EXPECT_EQ(without.gps->written, "");
}

TEST(GpsOutputs, SyntheticGgaOfAStation) {
  GpsRig rig({2026, 6, 15, 10, 17, 3});
  AddStations(rig);
  rig.st.settings.time_zone = -5;  // the PC clock on local time: UTC is 15:17:03
  OutputGga(rig.st, 1);
  EXPECT_EQ(rig.gps->written, "");  // "OutGGA" is off
  rig.st.settings.out_gga = kOn;
  OutputGga(rig.st, 1);
  // 10:17:03 at zone -5 becomes 151703. The altitude comes from the "/A=" columns of the record,
  // and 054/012 supplies the course and speed of the VTG sentence. The satellite sentences are the
  // same for every station here.
  EXPECT_EQ(rig.gps->written,
            NmeaSentence("GPGGA,151703,3012.34,N,04506.78,W,4,,,000404,F,,,,") +
                NmeaSentence("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9") +
                NmeaSentence("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43") +
                NmeaSentence("GPVTG,054,T,,M,012,N,,K"));
  rig.gps->written.clear();
  rig.st.settings.pc_clock_utc = kOn;
  // The zone is still -5, but pc_clock_utc overrides it, so the time stays 101703. Without a
  // course and speed the VTG sentence is left out.
  OutputGga(rig.st, 3);  // no altitude, no course and speed
  EXPECT_EQ(rig.gps->written,
            NmeaSentence("GPGGA,101703,0100.50,S,00200.25,E,4,,,,F,,,,") +
                NmeaSentence("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9") +
                NmeaSentence("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43"));
}

TEST(GpsOutputs, EveryUpdateGoesToTheGgaOutputWithGAll) {
  GpsRig rig;
  AddStations(rig);
  rig.st.settings.out_gga = kOn;
  rig.st.settings.g_all = kOn;
  // The new latitude, 0100.60, differs from the 0100.50 in the table, so finding it in the output
  // shows that the update itself was sent.
  UpdateStation(rig.st, 3, StationLine("W2XYZ     =151201z0100.60S/00200.25E-"));
  EXPECT_NE(rig.gps->written.find("$GPGGA,120000,0100.60,S,00200.25,E,4,,,,F,,,,*"),
            std::string::npos);
}

TEST(GpsOutputs, StreetAtlasFileListsStationsWithAPosition) {
  GpsRig rig;
  AddStations(rig);
  rig.st.tables.lines[0] = "N0CALL    @151200z3858.50N/07629.40W>";
  rig.tp.dir.Write("STREETS.GPS", "old contents\r\n");
  WriteStreetsFile(rig.st);
  // Minutes become decimal degrees, south and west negative: 38 + 58.50 / 60 = 38.975, and
  // 0100.50S gives -1.008333. The character after "Type" is the symbol from column 37. The old
  // contents must be gone, not added to.
  EXPECT_EQ(rig.tp.dir.Read("STREETS.GPS"),
            " 38.975       -76.49         Type> N0CALL   \r\n"
            " 30.20567     -45.113        Type> K1ABC-15 \r\n"
            " 11.18517     -22.37033      Type/ OLDOBJ   \r\n"
            "-1.008333      2.004167      Type- W2XYZ    \r\n");
  EXPECT_FALSE(std::filesystem::exists(rig.tp.dir.path() / "temp.pos"));
  EXPECT_NE(rig.Row(1).find("*** outputing STREETS.GPS ***"), std::string::npos);
}

TEST(GpsOutputs, NmeaLogKeepsTheSentencesThatGaveAFix) {
  GpsRig rig;
  ToggleNmeaLog(rig.st);
  ASSERT_TRUE(rig.st.commands.nmea_log_open);
  EXPECT_NE(rig.ScreenText().find("OPENING NMEA FILE: logs\\NMEA0800.15"), std::string::npos);
  rig.Parse("$GPGSV,1,1,04,02,38,303,44*00");  // no fix: not logged
  rig.Parse("$GPRMC,151805,A,3012.34,N,04506.78,W,0,0,150626*00\r\n");
  // The offset 10 is the length of "K1ABC>GPS:", so parsing and logging start at the "$".
  rig.Parse("K1ABC>GPS:$GPRMC,151805,A,3012.34,N,04506.78,W,0,0", 10, "K1ABC");
  CloseNmeaLog(rig.st);
  EXPECT_FALSE(rig.st.commands.nmea_log_open);
  EXPECT_NE(rig.ScreenText().find("CLOSING FILE logs\\NMEA0800.15"), std::string::npos);
  EXPECT_EQ(rig.tp.dir.Read("LOGS/NMEA0800.15"),
            "N0CALL   $GPRMC,151805,A,3012.34,N,04506.78,W,0,0,150626*00\r\n"
            "K1ABC    $GPRMC,151805,A,3012.34,N,04506.78,W,0,0\r\n");
}

TEST(GpsMenus, ModesSetTheirSettings) {
  struct Case {
    const char* key;
    float choice;
    float shares;
    int hsp;
    float xmt_period;
  };
  const Case cases[] = {
      {"B", 0, 0, kOff, 540},  {"G", 7, 0, kOff, 540}, {"R", -7, 0, kOff, 540},
      {"S", 0, -1, kOff, 180}, {"H", 0, -1, kOn, 180}, {"M", 0, 99, kOff, 540},
  };
  for (const Case& c : cases) {
    GpsRig rig;
    // "B" starts from 7 so that its result, 0, is a real change and not just the starting value.
    rig.st.settings.nmea_choice = c.key[0] == 'B' ? 7 : 0;
    rig.st.settings.gps_off = kOn;
    GpsModesKey(rig.st, c.key);
    const Settings& s = rig.st.settings;
    EXPECT_EQ(s.nmea_choice, c.choice) << c.key;
    EXPECT_EQ(s.gps_shares_tnc, c.shares) << c.key;
    EXPECT_EQ(s.hsp, c.hsp) << c.key;
    EXPECT_EQ(s.dev_xmt_period, c.xmt_period) << c.key;
    EXPECT_EQ(On(s.gps_off), c.shares != -1) << c.key;  // SPM and HSP switch the GPS on
  }
  GpsRig rig;
  GpsModesKey(rig.st, "M");
  GpsModesKey(rig.st, "M");
  EXPECT_EQ(rig.st.settings.gps_shares_tnc, 0);  // "My$" toggles
  GpsModesKey(rig.st, "K");
  EXPECT_TRUE(On(rig.st.settings.klynas));
  GpsModesKey(rig.st, "K");
  EXPECT_TRUE(On(rig.st.settings.klynas)) << "Klynas switches the output on; it does not toggle";
}

TEST(GpsMenus, SetupGpsEntriesReachTheGpsPart) {
  GpsRig rig;
  // Each script feeds one SetupMenu call: "G" opens the GPS entries, and the letters after it
  // choose within them.
  rig.tp.Type("GT");
  SetupMenu(rig.st);
  EXPECT_TRUE(rig.st.gps.timesync_requested);
  rig.tp.Type("GMN");
  SetupMenu(rig.st);
  EXPECT_TRUE(rig.st.commands.nmea_log_open);
  rig.tp.Type("GMR");
  SetupMenu(rig.st);
  EXPECT_EQ(rig.st.settings.nmea_choice, -7);
  rig.tp.Type("GP");
  SetupMenu(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kSatellites);
  EXPECT_NE(rig.ScreenText().find("AZ-EL DISPLAY"), std::string::npos);
}

TEST(SatelliteView, PlotsGsvAndEndsOnAKey) {
  GpsRig rig;
  rig.GpsOnSecondPort();
  // The second argument selects the step: 0 opens the view, 2 reads the waiting port data and
  // keys, and 1 takes the sentence given in the call.
  SatelliteView(rig.st, 0);
  rig.gps->Feed("$GPGSV,3,1,11,03,45,090,40,04,15,270,00*74\r\n");
  SatelliteView(rig.st, 2);
  // Satellite 3 at elevation 45, azimuth 90: 45 pixels east of the centre, heard (colour 12).
  int heard = 0;
  // An elevation of 45 lies 90 - 45 = 45 pixels from the centre. The window surrounds (205, 100),
  // which puts the centre near (160, 100). Satellite 4, in the west, falls outside it.
  for (int x = 200; x <= 210; ++x)
    for (int y = 95; y <= 105; ++y) heard += rig.tp.screen.Point(x, y) == 12;
  EXPECT_GT(heard, 4);
  EXPECT_NE(rig.ScreenText().find("$GPGSV,3,1,11,03,45,090,40"), std::string::npos);
  SatelliteView(rig.st, 1, "$GPGSV,garbage,,,,x,y,z,w");  // bad fields draw nothing odd
  rig.tp.Type("x");
  rig.tp.clock.Advance(1);
  SatelliteView(rig.st, 2);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kNone);
}

}  // namespace
}  // namespace vexa::gps_test

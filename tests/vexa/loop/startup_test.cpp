// Start-up: the command line, the display probe, the defaults and the whole sequence with and
// without a configuration file.
#include <gtest/gtest.h>

#include "support/CoreRig.h"
#include "support/FakeSerial.h"
#include "vexa/core/Config.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/StartUp.h"

namespace vexa {
namespace {
using core_test::CoreRig;
using core_test::FixtureText;
using core_test::PadTo;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(StartUp, CommandLineChoosesExtensionOrBackup) {
  struct Case {
    std::vector<std::string> args;
    const char* name;
    bool backup;
  };
  const Case cases[] = {
      {{}, "\\CFIG800.VEX", false},
      {{"/HF"}, "\\CFIG800.HF", false},
      {{"/GPS"}, "\\CFIG800.GPS", false},
      {{"/mob"}, "\\CFIG800.mob", false},   // taken as it stands
      {{"/GPSX"}, "\\CFIG800.GPS", false},  // at most three characters
      {{"/BAK"}, "\\CFIG800.BAK", false},   // only a lone B loads the backup
      {{"/B"}, "\\CFIG800.VEX", true},
      {{"/b"}, "\\CFIG800.VEX", true},
      {{"junk", "/WX"}, "\\CFIG800.WX", false},  // only the text after the first "/" counts
      {{"/"}, "\\CFIG800.VEX", false},
  };
  for (const Case& c : cases) {
    CoreRig rig;
    ParseCommandLine(rig.st, c.args);
    EXPECT_EQ(rig.st.core.cfig_name, c.name) << (c.args.empty() ? "" : c.args.back());
    EXPECT_EQ(rig.st.core.load_backup, c.backup) << (c.args.empty() ? "" : c.args.back());
  }
}

TEST(StartUp, DisplayProbeFallsBackAndRecordsTheCapabilities) {
  struct Case {
    platform::DisplayCaps caps;
    int mode, row_height, cy, max_rows;
    bool second_page;
  };
  const Case cases[] = {
      {{}, 9, 14, 175, 43, true},
      {{false, true, true, true, true}, 8, 8, 100, 25, true},  // 43 rows need 350 lines
      {{false, false, true, true, false}, 2, 8, 100, 25, false},
      {{true, true, true, false, false}, 9, 14, 175, 25, false},
  };
  for (const Case& c : cases) {
    CoreRig rig(false, {2026, 6, 15, 12, 0, 0}, c.caps);
    ProbeDisplay(rig.st);
    EXPECT_EQ(rig.st.core.display_mode, c.mode);
    EXPECT_EQ(rig.tp.screen.mode(), c.mode);
    EXPECT_EQ(rig.st.core.row_height, c.row_height);
    EXPECT_EQ(rig.st.core.cy, c.cy);
    EXPECT_EQ(rig.st.core.max_rows, c.max_rows);
    EXPECT_EQ(rig.st.core.second_page, c.second_page);
    EXPECT_EQ(rig.tp.screen.rows(), 25);
    EXPECT_EQ(rig.tp.screen.visible_page(), 0);
    EXPECT_EQ(rig.st.errors.last_error, 0);
  }
  CoreRig rig(false, {2026, 6, 15, 12, 0, 0}, {false, true, true, true, true});
  ProbeDisplay(rig.st);
  EXPECT_FLOAT_EQ(rig.st.core.vf, 0.5714286f);
}

TEST(StartUp, WithoutConfigRunsTheSetUpAndShowsTheMapNotices) {
  CoreRig rig(true);
  rig.UseMapList();
  // Callsign, TNC on COM1 at 9600, VHF, Kantronics, no dual band, local clock, zone -5,
  // no second port.
  rig.tp.Type("n0call{Enter}19600{Enter}{Enter}K{Enter}L-5{Enter}{Enter}");
  StartStation(rig.st, {});
  EXPECT_TRUE(rig.st.core.new_user);
  EXPECT_EQ(rig.st.errors.last_error, 0);
  EXPECT_EQ(rig.st.errors.current_file, "COMM");
  EXPECT_EQ(OwnCall(rig.st), "N0CALL   ");
  EXPECT_EQ(rig.st.settings.tnc_baud, "9600");
  EXPECT_EQ(rig.st.settings.tnc_type, 3);
  EXPECT_TRUE(rig.st.core.no_own_position);
  EXPECT_EQ(rig.Row(23), PadTo(kMapDefaultNotice));
  EXPECT_EQ(rig.Row(24), PadTo(kNonUsNotice));
  EXPECT_EQ(rig.Row(25), kMenuLine);
  // The answers are saved at once, and the screen says so.
  EXPECT_EQ(rig.Row(22), PadTo(" Set-up saved in \\CFIG800.VEX" + std::string(kSetUpSavedTail)));
  const std::string saved = ReadFile(rig.tp.dir.path() / "CFIG800.VEX");
  EXPECT_EQ(saved.substr(0, 10), "N0CALL    ");
  EXPECT_NE(saved.find("\r\n\"COM1:\",\"TNC\"\r\n3,0\r\n-1,\"9600\""), std::string::npos) << saved;
  // The next start reads them and asks nothing.
  CoreRig next(true);
  next.UseMapList();
  std::filesystem::copy_file(rig.tp.dir.path() / "CFIG800.VEX", next.tp.dir.path() / "CFIG800.VEX");
  StartStation(next.st, {});
  EXPECT_FALSE(next.st.core.new_user);
  EXPECT_EQ(OwnCall(next.st), "N0CALL   ");
  EXPECT_EQ(next.st.settings.tnc_baud, "9600");
  EXPECT_EQ(next.st.settings.time_zone, -5);
}

TEST(StartUp, WithConfigStartsWithoutQuestions) {
  CoreRig rig(true);
  rig.UseMapList();
  rig.UseFixture("CFIG800.VEX", "CFIG800.VEX");
  StartStation(rig.st, {});
  EXPECT_FALSE(rig.st.core.new_user);
  EXPECT_EQ(rig.Row(2).find("SUSPENDED"), std::string::npos);  // no prompt was shown
  EXPECT_EQ(OwnCall(rig.st), "N0CALL-9 ");
  // A GPS on the other port: no position until its first fix.
  EXPECT_EQ(rig.st.tables.lines[0].Mid(19, 18), "0000.00N/00000.00W");
  EXPECT_TRUE(rig.st.core.map_needs_redraw);
  EXPECT_EQ(rig.st.settings.max_rows, 43);  // from the file
  EXPECT_EQ(rig.Row(23), PadTo(SettingsLineText(rig.st)));
  EXPECT_EQ(rig.Row(24), PadTo(ControlLineText(rig.st)));
  EXPECT_EQ(rig.tp.screen.title(), "VEXA N0CALL-9");  // the window tells whose station it is
}

// With a GPS the map opens on the configured view before any fix (the scale box names its
// centre), then follows the first fix; End still brings back the configured home view.
TEST(StartUp, WithAGpsTheMapFollowsTheFirstFix) {
  CoreRig rig(true);
  rig.UseMapList();
  rig.UseFixture("CFIG800.VEX", "CFIG800.VEX");
  StartStation(rig.st, {});
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap);
  EXPECT_NE(rig.Row(1).find("Nmile  64"), std::string::npos) << rig.Row(1);
  EXPECT_NE(rig.Row(2).find("3854.00N"), std::string::npos) << rig.Row(2);
  rig.st.settings.nmea_choice = 0;  // GGA and RMC
  testing_support::FakeSerialPort gps(&rig.tp.clock);
  gps.Feed(
      "$GPRMC,120000,A,3912.00,N,07636.00,W,0,0,150626*00\r\n"
      "$GPRMC,120001,A,3912.00,N,07636.00,W,0,0,150626*00\r\n");
  GpsReadCycle(rig.st, gps);
  EXPECT_EQ(rig.st.tables.lines[0].Mid(19, 18), "3912.00N/07636.00W");
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap);
  EXPECT_NE(rig.Row(2).find("3912.00N"), std::string::npos) << rig.Row(2);
  EXPECT_FLOAT_EQ(rig.st.settings.map_lat, 39.2f);
  EXPECT_FLOAT_EQ(rig.st.settings.map_lon, 76.6f);
  EXPECT_FLOAT_EQ(rig.st.core.home_lat, 38.9f);  // the configured home
  EXPECT_FLOAT_EQ(rig.st.core.home_lon, 77.04f);
}

TEST(StartUp, ExtensionFromTheCommandLineNamesTheFile) {
  CoreRig rig(true);
  rig.UseMapList();
  rig.UseFixture("CFIG800.VEX", "CFIG800.HF");
  StartStation(rig.st, {"/HF"});
  EXPECT_FALSE(rig.st.core.new_user);
  EXPECT_EQ(rig.st.settings.tnc_baud, "9600");
}

TEST(StartUp, ShortConfigIsReadAndThenTheSetUpRuns) {
  CoreRig rig(true);
  rig.UseMapList();
  rig.UseFixture("CFIG800.51", "CFIG800.VEX");
  rig.tp.Type("k1abc{Enter}N{Enter}{Enter}{Enter}");
  StartStation(rig.st, {});
  // The file is there, so the set-up does not write over it: SETUP-SAVE does, when asked.
  EXPECT_EQ(ReadFile(rig.tp.dir.path() / "CFIG800.VEX"), FixtureText("CFIG800.51"));
  EXPECT_NE(rig.Row(22).find("CFIG800.VEX could not be read and is kept"), std::string::npos);
  EXPECT_TRUE(rig.st.core.new_user);
  EXPECT_EQ(rig.st.errors.last_error, 0);
  EXPECT_EQ(rig.st.settings.tnc_type, 3);  // read from the file, kept by the set-up
  EXPECT_EQ(rig.st.settings.tnc_port, "NONE");
  EXPECT_EQ(rig.st.settings.time_zone, 0);  // the empty answer reads 0
  EXPECT_EQ(OwnCall(rig.st), "K1ABC    ");
}

// An error box during the start-up (here a map list with a bad number) is resumed into
// the rest of the start-up: the TNC port is still opened and the TNC initialised.
TEST(StartUp, AnErrorBoxDuringStartUpStillReachesTheRadio) {
  CoreRig rig(true);
  rig.UseMapList();
  rig.UseFixture("CFIG800.VEX", "CFIG800.VEX");
  rig.tp.dir.Write("MAPLISTS/MAPLIST.USA",
                   " 39 ,lat\r\n 96 ,lon\r\n 2048 ,range\r\n 0 ,\r\n* BEGIN *\r\n"
                   "USA.MAP,39,96,2048,country\r\nBAD.MAP,39,ninety-six,2048,bad\r\n");
  rig.tp.Type("{Enter}");
  StartStation(rig.st, {});
  // The box asked and took the Enter; the map drawn afterwards covers it.
  EXPECT_GE(rig.st.errors.count, 1);
  EXPECT_TRUE(rig.tp.keyboard.done());
  testing_support::FakeSerialPort* tnc = rig.tp.serial.Port(1);
  ASSERT_NE(tnc, nullptr) << "the TNC port was opened";
  EXPECT_NE(tnc->written.find("MYCALL N0CALL-9"), std::string::npos) << tnc->written;
  EXPECT_NE(tnc->written.find("conv"), std::string::npos);
}

TEST(StartUp, DefaultsFillEveryDigiPath) {
  CoreRig rig;
  rig.st.core.max_rows = 43;
  rig.st.settings.cw_speed = 3;
  SetDefaults(rig.st);
  EXPECT_EQ(rig.st.settings.cw_speed, 20);
  EXPECT_EQ(rig.st.settings.max_rows, 43);
  const std::array<std::string, 12> digis = {"*",
                                             "*",
                                             "*",
                                             "*",
                                             "*",
                                             "NO VIA NONE",
                                             "RW VIA RELAY,WIDE",
                                             "T3 VIA TRACE3-3",
                                             "TR VIA TRACE,TRACE,TRACE",
                                             "W1 VIA WIDE",
                                             "W3 VIA WIDE3-3",
                                             "WW VIA WIDE,WIDE"};
  EXPECT_EQ(rig.st.settings.digi_table, digis);
}

}  // namespace
}  // namespace vexa

// The configuration file: its exact lines, the round trip of every field, short files, a
// missing file, the read-time corrections and SETUP-SAVE.
#include <gtest/gtest.h>

#include <cstring>

#include "common/Fields.h"
#include "common/NumberText.h"
#include "platform/headless/Snapshot.h"
#include "support/CoreRig.h"
#include "vexa/core/Config.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/StatusLines.h"

namespace vexa {
namespace {
using core_test::CoreRig;
using core_test::FixtureText;

// Tests how settings become configuration lines and come back. Most tests put a file into the
// rig's temporary directory, call ReadConfig and look at the settings, the last error, the screen
// rows and the recorded tones. Joined turns the lines from ConfigLines into file text, with CR LF
// after the last line too, so written settings can be read back or compared with a fixture byte
// for byte. Distinct supplies settings that differ from the defaults, so a field that is lost or
// swapped shows up.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Every field at a value of its own (none at its default), numbers with at most 7 digits.
Settings Distinct() {
  Settings s;
  // The PC clock is on UTC (below): the time stamp the read writes is the clock's.
  s.own_line = "W1XYZ-7   @151200z4230.50N/07105.25W>123/045/Round trip";
  s.own_status = "W1XYZ-7   151200 >151700zStatus, with a comma";
  // The round trip needs a name that reading keeps; MYMAPS.LST, for one, is replaced by the
  // default, as a later test shows.
  s.map_list_name = "MAPLIST.WES";
  s.tnc_port = "COM2:";
  s.first_port_device = "GPS";
  s.tnc_type = -1;
  s.dual_band = 2;
  s.tnc_port_in_use = kOn;
  s.tnc_baud = "1200";
  s.hf_alias = "HFAL";
  s.map_lat = 42.5f;
  s.map_lon = -71.125f;
  s.map_range = 32;
  s.max_gap = 900;
  s.unproto_path = " VIA WIDE1-1,WIDE2-1";
  s.reserved_text = "kept";
  s.hf_mode = kOn;
  s.gps_other_port = kOn;
  s.second_port = "COM4:";
  s.gps_shares_tnc = 99;
  s.hsp = kOn;
  s.second_baud = "9600";
  s.wx_station = -4;
  s.rain_units = 127;
  s.log_wx = kOn;
  s.df_unit = 98;
  s.df_on_tnc = 66;
  s.klynas = kOn;
  s.out_gga = kOn;
  s.autospace = kOn;
  s.space = kOn;
  s.dev_refresh = 12;
  s.dev_xmt_period = 240;
  s.dgps = kOn;
  s.xmt_off_guard = 4711;
  s.reserved_numbers = {1, 2, 3, 4, 5};
  s.time_zone = 5.5f;
  s.pc_clock_utc = kOn;
  s.other_bcns = kOff;
  s.beeps = kOn;
  s.scrn_savr = kOn;
  s.intake_blank = 1;
  s.cw_speed = 13;
  s.log = kOn;
  s.freq = kOn;
  s.dx_filter = 2;
  s.redraw_period = 600;
  s.mag_var = -14;
  s.ground_level = 1234;
  s.hi_temp_alarm = 101;
  s.lo_temp_alarm = -20;
  s.rain_alarm = 15;
  s.wind_alarm = 45;
  s.metric = kOn;
  s.alarm_range = 256;
  s.vhf_alias = "WIDE";
  s.max_rows = 43;
  s.altnet = "ALTNET";
  s.lock = kOn;
  s.redraw = kOn;
  s.wx_display_mode = 3;
  s.just_wx = kOn;
  s.master_ziplan = -1;
  s.autosave_period = 300;
  s.backup_path = "C:\\BAKS\\";
  s.offset_ns = -.25f;
  // Just small enough to survive reading: the correction test below has -2000.5 set to 0.
  s.offset_ew = 1999;
  s.g_all = kOn;
  s.dr = kOff;
  s.junk = kOn;
  s.two_port = kOn;
  s.hfgate = kOn;
  s.nmea_choice = -7;
  s.print_mode = 96;
  s.owner_info = "xx\\Name:  Someone\\";
  s.bulletin_groups = "WX,ARES";
  s.message_groups = "ALL, CQ";
  s.special = kOn;
  // Each entry carries its own index, so entries read in the wrong order would not compare equal.
  for (size_t i = 0; i < s.digi_table.size(); ++i)
    s.digi_table[i] = "D" + std::to_string(i) + " VIA WIDE" + std::to_string(i);
  s.alt_paths = {AltPath{"WW", 70}, AltPath{"W1", 10}, AltPath{"W3", 15}, AltPath{"T3", 5}};
  s.saved_views = {SavedView{1, 2, 4}, SavedView{3.5f, -4.5f, 8}, SavedView{5, 6, 16},
                   SavedView{-7, 8, 8192}};
  return s;
}

TEST(Config, DefaultLinesAreWrittenInTheirThreeKinds) {
  Settings s;
  s.own_line = "N0CALL    @151700z0000.00N/00000.00W/NewUser-808-";
  const std::vector<std::string> l = ConfigLines(s);
  ASSERT_EQ(l.size(), 55u);
  EXPECT_EQ(l[0], "N0CALL    @151700z0000.00N/00000.00W/NewUser-808-");  // plain, trimmed
  EXPECT_EQ(l[3], "\"NONE\",\"TNC\"");
  EXPECT_EQ(l[6], "0,0,0");
  EXPECT_EQ(l[7], " 1800 , Maximum seconds between packets");  // the print line
  EXPECT_EQ(l[8], " VIA RELAY,WIDE");                          // the leading blank stays
  EXPECT_EQ(l[24], "999,-99,99,99,0,1024");
  EXPECT_EQ(l[29], "\"\",0,-1,0,0,0");
  EXPECT_EQ(l[33], "ALL, CQ, QST, DOS");
  EXPECT_EQ(l[35], "*");
  EXPECT_EQ(l[46], "WW VIA WIDE,WIDE");
  EXPECT_EQ(l[47], "\"\",0");
  EXPECT_EQ(l[54], "0,0,0");
}

TEST(Config, FixtureIsReadAndWrittenBackByteForByte) {
  CoreRig rig;
  rig.UseFixture("CFIG800.VEX", "CFIG800.VEX");
  ReadConfig(rig.st);
  EXPECT_EQ(rig.st.errors.last_error, 0);
  const Settings& s = rig.st.settings;
  EXPECT_EQ(s.tnc_type, 3);
  EXPECT_EQ(s.tnc_baud, "9600");
  EXPECT_FLOAT_EQ(s.map_lon, 77.04f);
  EXPECT_FLOAT_EQ(s.offset_ns, -.25f);
  EXPECT_EQ(s.xmt_off_guard, 4711);
  EXPECT_EQ(s.unproto_path, " VIA RELAY,WIDE2-2");
  EXPECT_EQ(s.bulletin_groups, "");
  EXPECT_EQ(s.alt_paths[0].name, "WW");
  EXPECT_EQ(s.saved_views[1].range, 16);
  // The own identity comes from line 1, now in entry 0 of the tables.
  EXPECT_EQ(OwnCall(rig.st), "N0CALL-9 ");
  // Mid counts from 1: the call field and the blanks after it fill positions 1 to 10, and the time
  // stamp takes the 8 characters from 11.
  EXPECT_EQ(rig.st.tables.lines[0].Mid(11, 8), "@151700z");
  EXPECT_NEAR(rig.st.tables.own_lat, 38.902, 1e-3);
  // The tolerance is tight enough to tell this position from the map centre: map_lon is 77.04,
  // which is 0.00083 away.
  EXPECT_NEAR(rig.st.tables.own_lon, 77.04083, 1e-4);
  // Covers the lines not checked one by one above: any difference in quoting, blanks or number
  // format fails here.
  EXPECT_EQ(Joined(ConfigLines(s)), FixtureText("CFIG800.VEX"));
}

TEST(Config, EveryFieldSurvivesWriteAndRead) {
  CoreRig rig;
  const Settings written = Distinct();
  rig.tp.dir.Write("CFIG800.VEX", Joined(ConfigLines(written)));
  ReadConfig(rig.st);
  EXPECT_EQ(rig.st.errors.last_error, 0);
  // The lines are compared instead of the structs, which checks every field that ConfigLines
  // writes in one step. The direct checks after it do not depend on the writer.
  EXPECT_EQ(ConfigLines(rig.st.settings), ConfigLines(written));
  EXPECT_EQ(rig.st.settings.own_status, written.own_status);
  EXPECT_EQ(rig.st.settings.digi_table[11], "D11 VIA WIDE11");
  EXPECT_FLOAT_EQ(rig.st.settings.saved_views[3].lat, -7);
}

TEST(Config, FileOf51LinesLeavesTheViewsEmptyAndReportsIt) {
  CoreRig rig;
  rig.UseFixture("CFIG800.51", "CFIG800.VEX");
  ReadConfig(rig.st);
  EXPECT_EQ(rig.st.errors.last_error, 62);
  EXPECT_EQ(rig.st.settings.alt_paths[1].name, "W1");  // line 49 was read
  for (const SavedView& v : rig.st.settings.saved_views) {
    EXPECT_EQ(v.lat, 0);
    EXPECT_EQ(v.range, 0);
  }
  // Every read past the end is passed over with only "EH" in Morse: nothing is printed.
  EXPECT_EQ(rig.Row(1).substr(55), std::string(25, ' '));
  EXPECT_FALSE(rig.tp.speaker.tones().empty());
}

TEST(Config, AShortFileSignalsItsEndOnce) {
  CoreRig rig;
  rig.UseFixture("CFIG800.51", "CFIG800.VEX");
  ReadConfig(rig.st);
  int tones = 0;
  // Entries with frequency 0 are not counted, only sounded tones. E has one dot and H four, which
  // makes 5; a signal for each of the 12 missing view fields (4 views of 3 numbers) would give 60.
  for (const auto& t : rig.tp.speaker.tones()) tones += t.frequency_hz > 0 ? 1 : 0;
  EXPECT_EQ(tones, 5) << "one \"EH\" in Morse (five dots), not one for every field not there";
}

TEST(Config, DamageIsFoundAtItsFirstBadLine) {
  // The default settings serve as a sound file, of which each case spoils at most one line.
  std::vector<std::string> good = ConfigLines(Settings{});
  struct Case {
    int line;        // 1-based line to spoil; 0 none
    const char* as;  // its new text
    int found;       // the line reported; 0 none
  };
  const Case cases[] = {
      {0, "", 0},
      {5, "three,zero", 5},                   // words where the TNC type numbers belong
      {7, "38.9,77.04\x01\x02,64", 7},        // binary bytes
      {1, "N0CALL    \x00\x00", 1},           // even in a free-text line
      {8, " 1800 , any text here", 0},        // a number and its free text
      {2, "Status text, with commas 12", 0},  // free text stays free
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = good;
    // The NUL bytes of line 1 are counted by hand.
    if (c.line > 0)
      lines[static_cast<size_t>(c.line - 1)] =
          std::string(c.as, std::strlen(c.as) + (c.line == 1 ? 2 : 0));
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    const auto damage = FindConfigDamage(text);
    if (c.found == 0) {
      EXPECT_FALSE(damage) << c.line << ": " << (damage ? damage->what : "");
    } else {
      // ASSERT, not EXPECT: the next line dereferences the result.
      ASSERT_TRUE(damage) << c.line;
      EXPECT_EQ(damage->line, c.found);
    }
  }
}

TEST(Config, ADamagedFileIsNamedOnceAndNotRead) {
  CoreRig rig;
  std::string text = FixtureText("CFIG800.VEX");
  text.replace(text.find("38.9,77.04,64"), 13, "\x7f\x01garbage\x02");
  rig.tp.dir.Write("CFIG800.VEX", text);
  // Queued before the call, because the prompt is answered while ReadConfig is still running.
  rig.tp.Type("{Enter}");
  ReadConfig(rig.st);
  const std::string prompt = rig.Row(2);
  EXPECT_NE(prompt.find("\\CFIG800.VEX is damaged at line 7"), std::string::npos) << prompt;
  EXPECT_NE(rig.st.errors.last_error, 0) << "the start-up runs the set-up";
  EXPECT_EQ(rig.st.settings.tnc_baud, Settings{}.tnc_baud) << "nothing was read";
  int tones = 0;
  for (const auto& t : rig.tp.speaker.tones()) tones += t.frequency_hz > 0 ? 1 : 0;
  EXPECT_EQ(tones, 0) << "no error signals";
}

TEST(Config, FileThatEndsEarlyKeepsTheDefaultsOfTheRest) {
  CoreRig rig;
  rig.UseFixture("CFIG800.END", "CFIG800.VEX");
  ReadConfig(rig.st);
  EXPECT_EQ(rig.st.errors.last_error, 62);
  const Settings& s = rig.st.settings;
  // Values on both sides of the cut are checked: those before it come from the file, those after
  // it must be the defaults a new Settings starts with.
  EXPECT_EQ(s.dev_refresh, 15);  // line 17 was there
  EXPECT_EQ(s.time_zone, -8);    // the last field of the file
  EXPECT_EQ(s.other_bcns, kOn);  // the rest keep their defaults
  EXPECT_EQ(s.cw_speed, 20);
  EXPECT_EQ(s.vhf_alias, "RELAY");
  EXPECT_EQ(s.digi_table[6], "RW VIA RELAY,WIDE");
}

TEST(Config, MissingFileIsReportedAndNothingIsRead) {
  CoreRig rig;
  rig.st.core.cfig_name = "\\CFIG800.HF";
  ReadConfig(rig.st);
  EXPECT_EQ(rig.st.errors.last_error, 53);
  // The message starts at offset 55 of the row; 11 characters of name and 9 of "-NotFound" make
  // the 20 compared.
  EXPECT_EQ(rig.Row(1).substr(55, 20), "\\CFIG800.HF-NotFound");
  // Looking for the file must not create an empty one, which a later read would find.
  EXPECT_FALSE(std::filesystem::exists(rig.tp.dir.path() / "CFIG800.HF"));
  EXPECT_EQ(rig.st.settings.map_list_name, "MAPLIST.USA");
}

TEST(Config, ReadCorrectsListNameAndLargeOffsets) {
  CoreRig rig;
  Settings s = Distinct();
  s.map_list_name = "MYMAPS.LST";
  // Both offsets are beyond 2000 in size, one on each side of zero, and each goes to 0 instead of
  // being cut to a limit.
  s.offset_ns = 2500;
  s.offset_ew = -2000.5f;
  rig.tp.dir.Write("CFIG800.VEX", Joined(ConfigLines(s)));
  ReadConfig(rig.st);
  EXPECT_EQ(rig.st.settings.map_list_name, "MAPLIST.USA");
  EXPECT_EQ(rig.st.settings.offset_ns, 0);
  EXPECT_EQ(rig.st.settings.offset_ew, 0);
}

// A number beyond what any setting holds leaves its default: it would overflow wherever the
// setting is counted with (the print mode's bits, the time zone's hours, the row count).
TEST(Config, NumbersBeyondAnySettingKeepTheirDefaults) {
  struct Field {
    float Settings::*setting;
    float marker;  // the distinct value the field is found by in the file
  };
  const Field fields[] = {{&Settings::print_mode, 123},
                          {&Settings::time_zone, -7.5f},
                          {&Settings::max_rows, 43},
                          {&Settings::cw_speed, 17}};
  for (const char* damaged : {"1E20", "-1E20", "1D999", "9E9"}) {
    for (const Field& f : fields) {
      CoreRig rig;
      Settings s;
      s.*f.setting = f.marker;
      std::string text = Joined(ConfigLines(s));
      const std::string marker = common::NumDigits(f.marker);
      size_t at = std::string::npos;
      for (const std::string& around :
           {"," + marker + ",", "\n" + marker + ",", "," + marker + "\r"})
        if (at == std::string::npos && (at = text.find(around)) != std::string::npos) ++at;
      ASSERT_NE(at, std::string::npos) << marker;
      text.replace(at, marker.size(), damaged);
      rig.tp.dir.Write("CFIG800.VEX", text);
      ReadConfig(rig.st);
      EXPECT_EQ(rig.st.settings.*f.setting, Settings{}.*f.setting) << damaged << " for " << marker;
      EXPECT_EQ(ModeBoxText(rig.st), "") << damaged;
    }
  }
}

TEST(Config, QuoteInATextFieldCannotShiftTheFieldsAfterIt) {
  CoreRig rig;
  Settings s;
  // A bare quote inside a quoted field would end it early and push the rest of the line into the
  // wrong fields. It comes back as an apostrophe, and offset_ns still reads 12.
  s.backup_path = "C:\"X";
  s.offset_ns = 12;
  rig.tp.dir.Write("CFIG800.VEX", Joined(ConfigLines(s)));
  ReadConfig(rig.st);
  EXPECT_EQ(rig.st.settings.backup_path, "C:'X");
  EXPECT_EQ(rig.st.settings.offset_ns, 12);
}

TEST(Config, SaveAsksTheExtensionAndWritesTheWholeFile) {
  CoreRig rig;
  rig.st.settings = Distinct();
  // Differs from the own_line in Distinct in its time and its text ("Moved", not "Round trip"), so
  // the first line of the saved file shows which of the two was written.
  rig.st.tables.lines[0] = "W1XYZ-7   @151700z4230.50N/07105.25W>123/045/Moved";
  // The answer ends up in the name in capitals and without its slash.
  rig.tp.Type("/hf{Enter}");
  WriteConfig(rig.st);
  // A save pads the extension to three characters; DOS drops the blank from the file name.
  EXPECT_EQ(rig.st.core.cfig_name, "\\CFIG800.HF ");
  const std::string text = rig.tp.dir.Read("CFIG800.HF");
  const std::vector<std::string> lines = common::SplitDosLines(text);
  ASSERT_EQ(lines.size(), 55u);
  EXPECT_EQ(lines[0], "W1XYZ-7   @151700z4230.50N/07105.25W>123/045/Moved");  // the live line
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // The map_range set by Distinct, now also the home range.
  EXPECT_EQ(rig.st.core.home_range, 32);
  EXPECT_NE(rig.Row(23).find("|MYA HFAL/"), std::string::npos);  // the settings line again

  // An empty answer saves under the default extension.
  rig.tp.Type("{Enter}");
  WriteConfig(rig.st);
  EXPECT_EQ(rig.st.core.cfig_name, "\\CFIG800.VEX");
  // Nothing changed between the two saves, so the contents must be equal; only the file name
  // depends on the answer.
  EXPECT_EQ(rig.tp.dir.Read("CFIG800.VEX"), text);
}

}  // namespace
}  // namespace vexa

// The TNC's initialisation, the UNPROTO path read back, and the restoration at quit.
#include <gtest/gtest.h>

#include "RadioRig.h"
#include "vexa/core/StatusLines.h"

namespace vexa::radio_test {
namespace {

// A std::string rather than a bare literal, so that the expected sequences below can be joined
// with +. The initialisation opens with these three bytes; the restoration further down sends a
// single one.
const std::string kCtrlC3 = "\x03\x03\x03";

// tnc_type picks the init file: 0 the TAPR one, -1 AEA, 3 Kantronics, 9 Pico. dual_band 1 or 2
// adds the port selection and the pair of aliases.
struct InitCase {
  const char* name;
  float tnc_type;
  float dual_band;
  bool hf;
  const char* file;
  const char* fixed;  // steps 5 to 10, each command with its CR
};

class InitTncTest : public ::testing::TestWithParam<InitCase> {};

// Comparing everything written, not searching in it, also catches an extra, missing or misplaced
// command. unproto_cmd holds only the command and destination: it stays "UN VEXA" even where the
// line sent goes on with the VIA path.
TEST_P(InitTncTest, SendsTheWholeSequenceByteForByte) {
  const InitCase& c = GetParam();
  RadioRig rig;
  Settings& s = rig.st.settings;
  s.tnc_type = c.tnc_type;
  s.dual_band = c.dual_band;
  s.hf_mode = c.hf ? kOn : kOff;
  // With the path empty the first fixed command ends after the destination, so the HF cases expect
  // a plain "UN VEXA".
  if (c.hf) s.unproto_path = "";
  auto& port = rig.Open(true);
  EXPECT_EQ(port.written, kCtrlC3 + FileCommands(c.file) + c.fixed);
  EXPECT_EQ(rig.st.radio.unproto_cmd, "UN VEXA");
}

// In these cases HF adds MAX 1 and AX25 off after the band commands, and turns a single alias from
// RELAY into ECHO. The lambda makes each name part of the test's name, so names must be unique and
// hold no blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(
    TncTypes, InitTncTest,
    ::testing::Values(
        InitCase{"Tapr", 0, 0, false, "initTAPR.TNC",
                 "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rMYA RELAY\rconv\r"},
        InitCase{"AeaVhf", -1, 0, false, "initAEA.tnc",
                 "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rHBAUD 1200\rVHF on\rMYA RELAY\rconv\r"},
        InitCase{"AeaHf", -1, 0, true, "initAEA.tnc",
                 "UN VEXA\rMYCALL N3XQA-9\rHBAUD 300\rVHF off\rMAX 1\rAX25 off\rMYA ECHO\rconv\r"},
        InitCase{"KantronicsVhf", 3, 0, false, "initKAN.TNC",
                 "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rMYA RELAY\rconv\r"},
        // The dual-band KAM on HF: its HF port, no HBAUD, and one alias per port.
        InitCase{"DualKamHf", 3, 1, true, "initKAN.TNC",
                 "UN VEXA\rMYCALL N3XQA-9\r~a\rMAX 1\rAX25 off\rMYA ECHO/RELAY\rconv\r"},
        InitCase{"DualKamVhf", 3, 1, false, "initKAN.TNC",
                 "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\r|A\rMYA ECHO/RELAY\rconv\r"},
        InitCase{"Pk900Vhf", -1, 2, false, "initAEA.tnc",
                 "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\r|A\rMYA ECHO/RELAY\rconv\r"},
        InitCase{"Pk900Hf", -1, 2, true, "initAEA.tnc",
                 "UN VEXA\rMYCALL N3XQA-9\r|0\rMAX 1\rAX25 off\rMYA ECHO/RELAY\rconv\r"},
        InitCase{"Pico", 9, 0, false, "initPICO.tnc",
                 "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rMYA RELAY\rconv\r"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(InitTnc, ShowsItselfAndEchoesTheFileOnTheBottomRow) {
  RadioRig rig;
  rig.Open();
  // The last file line was echoed before the menu line took the bottom row back.
  EXPECT_NE(rig.Row(25).find(kMenuLine), std::string::npos);
  EXPECT_NEAR(rig.st.radio.last_xmt_time, rig.tp.clock.Timer() - 3.5f, 0.2f);
  ShowMessageBox(rig.st, "* Initializing TNC *", 14);
  // The text is 20 characters long and ends at column 80, so it starts at index 60.
  EXPECT_EQ(rig.Row(1).substr(60, 20), "* Initializing TNC *");
}

TEST(InitTnc, WithoutTheFileSendsOnlyTheFixedCommands) {
  RadioRig rig;
  auto& port = rig.Open();
  InitTnc(rig.st, false);
  EXPECT_EQ(port.written, kCtrlC3 + "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rMYA RELAY\rconv\r");
}

// No tnc_type is set, so the rig's default leads to the TAPR file. It must be gone before
// Open(true), which runs the initialisation. The failure is recorded in the station's error state
// under the DOS-style name and does not stop the sequence.
TEST(InitTnc, MissingFileIsNamedAndTheFixedCommandsStillGo) {
  RadioRig rig;
  std::filesystem::remove(rig.tp.dir.path() / "SYSTEM" / "initTAPR.TNC");
  auto& port = rig.Open(true);
  EXPECT_EQ(port.written, kCtrlC3 + "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rMYA RELAY\rconv\r");
  EXPECT_EQ(rig.st.errors.last_error, 53);
  EXPECT_EQ(rig.st.errors.current_file, "SYSTEM\\initTAPR.TNC");
}

TEST(InitTnc, CommentLinesAreNotSent) {
  RadioRig rig;
  rig.tp.dir.Write("SYSTEM/initTAPR.TNC",
                   "* a comment\r\nECHO OFF\r\n*MONITOR OFF\r\nBT hello\r\n");
  auto& port = rig.Open(true);
  // 3 Ctrl-C bytes, then two commands of 9 bytes each with their CR. The CR LF of the file goes
  // out as a lone CR, and a star drops its line with or without a blank after it.
  EXPECT_EQ(port.written.substr(0, 3 + 18), kCtrlC3 + "ECHO OFF\rBT hello\r");
}

// Not even the Ctrl-C bytes go out. The flag has to be set before Open(true) starts the
// initialisation.
TEST(InitTnc, NothingInZipLanMode) {
  RadioRig rig;
  rig.st.settings.master_ziplan = -1;
  auto& port = rig.Open(true);
  EXPECT_EQ(port.written, "");
}

// The locator takes the place of VEXA as destination while the digipeater path still follows it,
// and FULL ON goes between the callsign and the alias.
TEST(InitTnc, MeteorScatterSendsFullDuplexAndTheLocator) {
  RadioRig rig;
  rig.st.settings.mscatter = kOn;
  auto& port = rig.Open();
  InitTnc(rig.st, false);
  // 38 58.50 N, 76 29.40 W lies in FM18sx.
  EXPECT_EQ(port.written,
            kCtrlC3 + "UN FM18sx VIA RELAY,WIDE\rMYCALL N3XQA-9\rFULL ON\rMYA RELAY\rconv\r");
}

struct UnprotoCase {
  const char* name;
  platform::DateTime date;
  bool special;
  const char* altnet;
  bool grid;
  const char* cmd;
};

class UnprotoCmdTest : public ::testing::TestWithParam<UnprotoCase> {};

// The order of precedence, lowest first: the year's version, special, altnet, the grid locator. An
// empty altnet counts as not set.
TEST_P(UnprotoCmdTest, LaterEntriesWin) {
  const UnprotoCase& c = GetParam();
  RadioRig rig(c.date);
  Settings& s = rig.st.settings;
  s.special = c.special ? kOn : kOff;
  s.altnet = c.altnet;
  s.grid_in_to = c.grid ? kOn : kOff;
  EXPECT_EQ(BuildUnprotoCmd(rig.st), c.cmd);
}

// The rows for the stronger entries leave weaker ones switched on: "Special" runs in 2028, and
// "GridWins" has special and altnet set too. That shows the overriding, not just each entry alone.
INSTANTIATE_TEST_SUITE_P(
    Variants, UnprotoCmdTest,
    ::testing::Values(
        UnprotoCase{"Plain", {2026, 6, 15, 12, 0, 0}, false, "", false, "UN VEXA"},
        // Deliberate: a year ending in 8 or 9 puts the version into the destination.
        UnprotoCase{"YearEnding8", {2028, 1, 3, 12, 0, 0}, false, "", false, "UN VEX808"},
        UnprotoCase{"YearEnding7", {2027, 1, 3, 12, 0, 0}, false, "", false, "UN VEXA"},
        UnprotoCase{"Special", {2028, 1, 3, 12, 0, 0}, true, "", false, "UN SPCL"},
        UnprotoCase{"AltNet", {2026, 6, 15, 12, 0, 0}, true, "MDNET", false, "UN MDNET"},
        UnprotoCase{"GridWins", {2026, 6, 15, 12, 0, 0}, true, "MDNET", true, "UN FM18sx"}),
    [](const auto& test) { return std::string(test.param.name); });

// Zero degrees in the own station's line count as no position. Here space alone brings the locator
// into the destination. 39.5 and 76.5 are exact in a float, which matters because both lie on the
// edge of a subsquare.
TEST(UnprotoCmd, LocatorOfTheMapCentreWhileThereIsNoPosition) {
  RadioRig rig;
  rig.st.tables.lines[0] = StationLine("N3XQA-9   @151200z0000.00N/00000.00W-");
  rig.st.settings.space = kOn;
  rig.st.settings.map_lat = 39.5f;
  rig.st.settings.map_lon = 76.5f;
  EXPECT_EQ(BuildUnprotoCmd(rig.st), "UN FM19sm");
}

TEST(MaidenheadLocator, KnownSquares) {
  EXPECT_EQ(MaidenheadLocator(39.5, 76.5), "FM19sm");
  EXPECT_EQ(MaidenheadLocator(39.0, 77.0), "FM19ma");
  EXPECT_EQ(MaidenheadLocator(39.5, 76.0), "FM29am");
  EXPECT_EQ(MaidenheadLocator(-33.9, -151.2), "QF56oc");
}

struct PathCase {
  const char* answer;  // what the TNC prints after "UN "
  const char* path;
};

class ReadTncPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ReadTncPathTest, TakesThePathFromTheAnswer) {
  const PathCase& c = GetParam();
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("N3XQB>APVX:an old frame\r");  // flushed before the question
  // The delay puts the answer behind the flush that comes before the question. Waiting already, it
  // would be discarded with the other TNC text and the read would find nothing.
  port.Feed(c.answer, 0.3);
  EXPECT_EQ(ReadTncPath(rig.st), c.path);
  // The path is stored as well as returned. An answer without a usable VIA clears the setting;
  // only silence leaves the old path in place.
  EXPECT_EQ(rig.st.settings.unproto_path, c.path);
  EXPECT_EQ(port.written, "UN \r");
}

// The positions count from 1 and give where VIA starts: "UNPROTO " takes 8, so after VEXA and a
// blank it is at 14. A VIA too early or too late in the line is not taken as the path. The case of
// the path is kept as the TNC printed it.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadTncPathTest,
    ::testing::Values(PathCase{"UNPROTO VEX VIA RELAY,WIDE\r", " VIA RELAY,WIDE"},   // at 13
                      PathCase{"UNPROTO VEXA VIA RELAY,WIDE\r", " VIA RELAY,WIDE"},  // at 14
                      PathCase{"UNPROTO VEXA via wide2-2\r", " via wide2-2"},        // any case
                      PathCase{"UNPROTO VEXA\r", ""},                                // no path
                      PathCase{"UN \r\nUNPROTO VEXA VIA RELAY\r", " VIA RELAY"},     // echo first
                      PathCase{"UNPROTO VEXA12345678 VIA RELAY\r", ""},              // at 22
                      PathCase{"VIA VIA VIA\r", ""},
                      PathCase{"", " VIA RELAY,WIDE"}));  // no answer: the path is kept

// key is the quit menu's choice: "Q" asks for the beacon time in minutes, "X" does not ask. beacon
// includes the blank that goes out before the CR.
struct QuitCase {
  const char* name;
  const char* key;
  const char* typed;
  float tnc_type;
  float dual_band;
  const char* beacon;
};

class RestoreTncTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(RestoreTncTest, SetsTheBeaconThenSendsTheRestoreFile) {
  const QuitCase& c = GetParam();
  RadioRig rig;
  rig.st.settings.tnc_type = c.tnc_type;
  rig.st.settings.dual_band = c.dual_band;
  auto& port = rig.Open();
  rig.tp.Type(c.typed);
  RestoreTnc(rig.st, c.key);
  // The line feed setting has another name on the AEA units. It is sent last, after the file, and
  // ends in CR LF where the commands before it end in CR.
  const std::string alf = c.tnc_type == -1 ? "ALFD ON\r\n" : "AUTOLF ON\r\n";
  EXPECT_EQ(port.written,
            std::string("\x03") + c.beacon + "\r" + FileCommands("RESTORE.TNC") + alf);
  EXPECT_NE(rig.ScreenText().find("Wait while using RESTORE.TNC to restore TNC parameters..."),
            std::string::npos);
  EXPECT_NE(rig.ScreenText().find(" VEXA  has modified these TNC parameters:"), std::string::npos);
}

// Most TNCs here count the beacon in tens of seconds: 10 minutes typed becomes 10 x 6 = 60, and
// the default of 30 minutes becomes 180. Those that count in minutes get 30 itself. A typed 0
// stays 0 and is not replaced by the default.
INSTANTIATE_TEST_SUITE_P(
    Quits, RestoreTncTest,
    ::testing::Values(QuitCase{"QuitSilenced", "Q", "0{Enter}", 0, 0, "B E 0 "},
                      QuitCase{"QuitDefault", "Q", "{Enter}", 0, 0, "B E 180 "},
                      QuitCase{"QuitTenMinutes", "Q", "10{Enter}", 0, 0, "B E 60 "},
                      QuitCase{"ExitAsksNothing", "X", "", 0, 0, "B E 180 "},
                      // Kantronics and the dual-band KAM count in minutes.
                      QuitCase{"Kantronics", "Q", "{Enter}", 3, 0, "B E 30 "},
                      QuitCase{"DualKam", "X", "", 0, 1, "B E 30 "},
                      QuitCase{"Aea", "X", "", -1, 0, "B E 180 "}),
    [](const auto& test) { return std::string(test.param.name); });

// The new path goes out after the beacon command and before the restore file. Paths without GATE
// get no UN command at quit, as the cases above show.
TEST(RestoreTnc, GatePathOnVhfGoesBackToRelay) {
  RadioRig rig;
  rig.st.settings.unproto_path = " VIA RELAY,GATE,WIDE";
  auto& port = rig.Open();
  RestoreTnc(rig.st, "X");
  // The literal is split because a hex escape takes in all hex digits that follow, and the B of "B
  // E" is one. The 28 bytes are 1 + 9 + 18.
  EXPECT_EQ(port.written.substr(0, 28),
            "\x03"
            "B E 180 \rUN VEXA VIA RELAY\r");
}

// The pauses are for a TNC: with none to give its settings back the quit does not wait, and
// what it shows is the same.
TEST(RestoreTnc, WaitsOnlyWhenThereIsATncToRestore) {
  struct Case {
    const char* name;
    bool open;    // the TNC port opened
    bool lost;    // and lost for good since
    bool ziplan;  // "ZipLan": no TNC at all
    bool waits;
  };
  // Each row that does not wait breaks just one of the three conditions: port open, link alive, no
  // ZipLan.
  const Case cases[] = {
      {"Tnc", true, false, false, true},
      {"NoPort", false, false, false, false},
      {"LinkGone", true, true, false, false},
      {"ZipLan", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RadioRig rig;
    if (c.open) rig.Open().lost = c.lost;
    if (c.ziplan) rig.st.settings.master_ziplan = -1;
    const double start = rig.Seconds();
    RestoreTnc(rig.st, "X");
    // 0.2 s after Ctrl-C and after "B E", and 0.2 s for each line of the restore file.
    if (c.waits)
      EXPECT_GE(rig.Seconds() - start, 0.6);
    else
      EXPECT_LT(rig.Seconds() - start, 0.05);
    EXPECT_NE(rig.ScreenText().find("Wait while using RESTORE.TNC to restore TNC parameters..."),
              std::string::npos);
    // The same bytes go out, with or without the pauses.
    if (c.open && !c.lost) {
      // In ZipLan mode an open port still gets the full restoration, unlike the initialisation,
      // which sends nothing there. Only the pauses fall away.
      EXPECT_EQ(rig.Tnc().written,
                std::string("\x03") + "B E 180 \r" + FileCommands("RESTORE.TNC") + "AUTOLF ON\r\n");
    }
  }
}

// Only the file's own commands drop out; the beacon before them and the line feed setting after
// them still go.
TEST(RestoreTnc, MissingRestoreFileIsShownAndNothingIsSent) {
  RadioRig rig;
  auto& port = rig.Open();
  std::filesystem::remove(rig.tp.dir.path() / "SYSTEM" / "RESTORE.TNC");
  RestoreTnc(rig.st, "X");
  EXPECT_EQ(port.written,
            "\x03"
            "B E 180 \rAUTOLF ON\r\n");
  EXPECT_EQ(rig.Row(rig.st.core.rows - 4).substr(0, 37), "File SYSTEM\\RESTORE.TNC not found!...");
}

}  // namespace
}  // namespace vexa::radio_test

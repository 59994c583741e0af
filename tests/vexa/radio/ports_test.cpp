// Opening the ports, links that are lost and come back, the shared TNC/GPS port, and the
// received lines' road to the intake.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RadioRig.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/decode/Intake.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/TimedTransmissions.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/StationTable.h"

namespace vexa::radio_test {
namespace {

// One port name and the state that opening it must leave behind. The modem control address is the
// port's base plus 4: COM3 at 0x3E8 gives 0x3EC.
struct PortCase {
  const char* tnc_port;
  uint16_t word0, word2;  // BIOS table while running
  int mcr_address;
  const char* open_text;
};

class OpenPortsTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(OpenPortsTest, BiosTableAndModemControlAddress) {
  const PortCase& c = GetParam();
  RadioRig rig;
  rig.st.settings.tnc_port = c.tnc_port;
  rig.Open();
  // A reference rather than a copy, so the last two checks see the table as RestoreTnc leaves it.
  const RadioState& r = rig.st.radio;
  EXPECT_EQ(r.bios_ports[0], c.word0);
  EXPECT_EQ(r.bios_ports[1], c.word2);
  EXPECT_EQ(r.mcr_address, c.mcr_address);
  EXPECT_EQ(r.tnc_open_text, c.open_text);
  // The port the operator named is the one opened, at the TNC's rate.
  EXPECT_EQ(rig.tp.serial.baud(PortNumber(c.tnc_port)), 4800);
  // Both words must be back at the standard addresses whichever port was in use, so a COM3 or COM4
  // run leaves no redirected entry behind.
  RestoreTnc(rig.st, "X");
  EXPECT_EQ(r.bios_ports[0], 0x3F8);
  EXPECT_EQ(r.bios_ports[1], 0x2F8);
}

// COM3 and COM4 are opened under the names COM1 and COM2 while the BIOS word belonging to that
// name is redirected. COM4 puts 0x2E8 in the second word, leaves the first at 0x3F8 and opens as
// "COM2:".
INSTANTIATE_TEST_SUITE_P(
    Ports, OpenPortsTest,
    ::testing::Values(PortCase{"COM1:", 0x3F8, 0x2F8, 0x3FC, "COM1:4800,N,8,1,CS0,DS0,CD0"},
                      PortCase{"COM2:", 0x3F8, 0x2F8, 0x2FC, "COM2:4800,N,8,1,CS0,DS0,CD0"},
                      PortCase{"COM3:", 0x3E8, 0x2F8, 0x3EC, "COM1:4800,N,8,1,CS0,DS0,CD0"},
                      PortCase{"COM4:", 0x3F8, 0x2E8, 0x2EC, "COM2:4800,N,8,1,CS0,DS0,CD0"}));

TEST(OpenPorts, SecondPortForAWeatherStationAndTheFirstDueTimes) {
  RadioRig rig;
  Settings& s = rig.st.settings;
  s.wx_station = -1;
  s.second_port = "COM4:";
  s.second_baud = "2400";
  s.map_lat = 38.98f, s.map_lon = 76.49f, s.map_range = 64;
  // Taken before the ports are opened, because the due times checked below are offsets from that
  // moment.
  const float start = rig.tp.clock.Timer();
  rig.Open();
  const RadioState& r = rig.st.radio;
  ASSERT_NE(r.second_port, nullptr);
  EXPECT_EQ(r.second_open_text, "COM2:2400,N,8,1,CS0,DS0,CD0");
  EXPECT_EQ(r.bios_ports[1], 0x2E8);
  EXPECT_EQ(rig.tp.serial.baud(4), 2400);
  EXPECT_FLOAT_EQ(r.next_pos_time, start + 2);
  EXPECT_FLOAT_EQ(r.next_status_time, start + 8);
  // Setting the last read 25 seconds back leaves 5 of the 30 seconds to run, so the first device
  // read does not wait a whole period.
  EXPECT_FLOAT_EQ(rig.st.core.last_device_read, start - (30 - 5));
  EXPECT_EQ(r.tnc_path, " VIA RELAY,WIDE");
  EXPECT_FLOAT_EQ(rig.st.core.home_range, 64);
}

// A baud text no port runs at opens the port at its own speed (0) instead of a number that
// does not fit.
TEST(OpenPorts, ABaudNoPortRunsAtLeavesThePortAtItsOwnSpeed) {
  const std::pair<const char*, int> cases[] = {
      {"9600", 9600}, {"1e999", 0}, {"-4800", 0}, {"99999999999", 0}, {"fast", 0}};
  for (const auto& [text, baud] : cases) {
    RadioRig rig;
    rig.st.settings.tnc_baud = text;
    rig.Open();
    EXPECT_EQ(rig.tp.serial.baud(1), baud) << text;
  }
}

// With a null TNC port the read routines must still be callable and answer 0 waiting characters
// and an empty line.
TEST(OpenPorts, NoTncPortMeansNoPortAndNothingSent) {
  RadioRig rig;
  rig.st.settings.tnc_port = "NONE";
  rig.st.settings.tnc_port_in_use = kOff;
  OpenPorts(rig.st);
  EXPECT_EQ(rig.st.radio.tnc_port, nullptr);
  EXPECT_EQ(rig.tp.serial.Port(1), nullptr);
  EXPECT_EQ(TncWaiting(rig.st), 0);
  EXPECT_EQ(ReadTncLine(rig.st), "");
}

TEST(OpenPorts, ATncNotThereAtStartIsShownLostAndTakenUpWhenItComes) {
  RadioRig rig;
  rig.tp.serial.FailOpen(1, 24);
  OpenPorts(rig.st);
  EXPECT_EQ(rig.st.radio.tnc_port, nullptr);
  EXPECT_EQ(rig.st.errors.last_error, 24);
  EXPECT_NE(rig.Row(1).find("*DEVICE FAULT*"), std::string::npos);
  // The screen says which port failed; until it opens nothing is sent.
  EXPECT_NE(rig.Row(2).find("COM1 (TNC): "), std::string::npos) << rig.Row(2);
  EXPECT_NE(rig.Row(2).find("nothing is sent"), std::string::npos) << rig.Row(2);
  EXPECT_NE(SettingsLineText(rig.st).find("|LOST "), std::string::npos);
  EXPECT_FALSE(CanTransmit(rig.st));
  // Tried again every five seconds, without a new error box.
  rig.tp.clock.Advance(5);
  rig.st.errors.last_error = 0;
  CheckPortLinks(rig.st);
  EXPECT_EQ(rig.tp.serial.opens(1), 0);
  EXPECT_EQ(rig.st.errors.last_error, 0);
  rig.tp.serial.AllowOpen(1);
  rig.tp.clock.Advance(2);
  CheckPortLinks(rig.st);
  EXPECT_EQ(rig.st.radio.tnc_port, nullptr) << "not before the next try";
  rig.tp.clock.Advance(3.5);
  CheckPortLinks(rig.st);
  ASSERT_NE(rig.st.radio.tnc_port, nullptr);
  EXPECT_NE(rig.Tnc().written.find("MYCALL N3XQA-9\r"), std::string::npos) << "initialised";
  EXPECT_EQ(SettingsLineText(rig.st).find("|LOST "), std::string::npos);
  EXPECT_TRUE(CanTransmit(rig.st));
}

// Makes the housekeeping due at the next pass.
void HousekeepingDue(Station& st) {
  st.core.next_housekeeping = st.platform.clock.Timer() - 5;
}

TEST(CheckPortLinks, ATncPortLostDuringAPassIsNotUsedAfterItIsClosedAndComesBack) {
  RadioRig rig;
  auto& port = rig.Open();
  // Heard before the link went: still taken in.
  port.Feed("N3XQB>APVX:!3859.12N/07629.45W>heard before the loss\r");
  port.lost = true;
  HousekeepingDue(rig.st);
  // The pass takes its ports from the station before the housekeeping closes the lost one.
  MainLoopPass(rig.st, LoopPorts{rig.st.radio.tnc_port.get(), nullptr});
  EXPECT_EQ(rig.st.radio.tnc_port, nullptr);
  EXPECT_TRUE(rig.st.radio.tnc_lost);
  EXPECT_NE(SettingsLineText(rig.st).find("|LOST "), std::string::npos);
  EXPECT_GT(FindStation(rig.st, CallKey("N3XQB")), 0);
  // Passes go on; the port is opened again within a few seconds and the TNC set up again.
  for (int i = 0; i < 1000 && rig.st.radio.tnc_lost; ++i)
    MainLoopPass(rig.st, LoopPorts{rig.st.radio.tnc_port.get(), nullptr});
  ASSERT_FALSE(rig.st.radio.tnc_lost);
  EXPECT_EQ(rig.tp.serial.opens(1), 2);
  EXPECT_NE(rig.Tnc().written.find("MYCALL N3XQA-9\r"), std::string::npos);
  EXPECT_EQ(SettingsLineText(rig.st).find("|LOST "), std::string::npos);
  EXPECT_GT(FindStation(rig.st, CallKey("N3XQB")), 0) << "the table is kept";
}

TEST(CheckPortLinks, WhileTheLinkIsDownNothingIsSentAndNothingCountsAsSent) {
  RadioRig rig;
  Station& st = rig.st;
  auto& port = rig.Open();
  AddOutgoing(st, "To ", "N3XQZ", "Hello there", "0");
  port.link_up = false;
  CheckPortLinks(st);
  EXPECT_TRUE(st.radio.tnc_lost);
  EXPECT_NE(SettingsLineText(st).find("|LOST "), std::string::npos);
  const float now = rig.tp.clock.Timer();
  st.radio.next_pos_time = now - 1;
  st.radio.next_status_time = now - 1;
  const float message_due = st.messaging.next_send[1];
  const float last_xmt = st.radio.last_xmt_time;
  port.written.clear();
  TransmitCheck(st);
  MessageSender(st, "");
  rig.tp.Type("P");
  XmtMenu(st);
  EXPECT_EQ(port.written, "");
  EXPECT_FLOAT_EQ(st.radio.next_pos_time, now - 1) << "still due";
  EXPECT_FLOAT_EQ(st.radio.next_status_time, now - 1);
  EXPECT_FLOAT_EQ(st.messaging.next_send[1], message_due);
  EXPECT_FLOAT_EQ(st.radio.last_xmt_time, last_xmt);
  EXPECT_NE(rig.Row(rig.st.core.rows).find("The TNC link is LOST"), std::string::npos);
  // The link is back: the TNC is set up again and what was due goes out.
  port.link_up = true;
  CheckPortLinks(st);
  EXPECT_FALSE(st.radio.tnc_lost);
  EXPECT_NE(port.written.find("MYCALL N3XQA-9\r"), std::string::npos);
  port.written.clear();
  TransmitCheck(st);
  EXPECT_NE(port.written.find("=3858.50N/07629.40W-Annapolis\r"), std::string::npos);
  EXPECT_NE(port.written.find("N3XQZ    :Hello there{0\r"), std::string::npos);
  EXPECT_GT(st.radio.next_pos_time, now);
}

TEST(CheckPortLinks, ALostSecondPortShowsLostAndIsOpenedAgain) {
  RadioRig rig;
  Settings& s = rig.st.settings;
  s.gps_other_port = kOn;
  s.second_port = "COM2:";
  rig.Open();
  rig.tp.serial.Port(2)->lost = true;
  HousekeepingDue(rig.st);
  MainLoopPass(rig.st, LoopPorts{rig.st.radio.tnc_port.get(), rig.st.radio.second_port.get()});
  EXPECT_EQ(rig.st.radio.second_port, nullptr);
  EXPECT_NE(SettingsLineText(rig.st).find("|LOST "), std::string::npos);
  for (int i = 0; i < 1000 && rig.st.radio.second_lost; ++i)
    MainLoopPass(rig.st, LoopPorts{rig.st.radio.tnc_port.get(), rig.st.radio.second_port.get()});
  EXPECT_FALSE(rig.st.radio.second_lost);
  EXPECT_EQ(rig.tp.serial.opens(2), 2);
  EXPECT_EQ(SettingsLineText(rig.st).find("|LOST "), std::string::npos);
}

// The sharing settings are made in the constructor so that they are in force before a test calls
// Open.
struct HspRig : RadioRig {
  HspRig() {
    st.settings.hsp = kOn;
    st.settings.gps_shares_tnc = -1;
  }
};

TEST(HspTimer, ToTheGpsOncePerDevicePeriodAndBackWithin2_2Seconds) {
  HspRig rig;
  auto& port = rig.Open();
  ASSERT_TRUE(port.dtr);
  // 29 seconds are too few for a switch; the 1.5 added below make 30.5, just past the period. DTR
  // low then means the GPS side has the port.
  rig.st.core.last_device_read = rig.tp.clock.Timer() - 29;
  HspTimer(rig.st);
  EXPECT_TRUE(port.dtr) << "the device period has not passed yet";
  rig.tp.clock.Advance(1.5);
  HspTimer(rig.st);
  EXPECT_FALSE(port.dtr);
  EXPECT_EQ(rig.st.radio.mcr & kMcrDtr, 0);
  EXPECT_NE(rig.Row(1).find("Toggling for NMEA..."), std::string::npos);
  rig.tp.clock.Advance(2.1);
  HspTimer(rig.st);
  EXPECT_FALSE(port.dtr) << "still within 2.2 seconds";
  rig.tp.clock.Advance(0.2);
  port.Feed("$GPGGA,half a sentence");
  HspTimer(rig.st);
  EXPECT_TRUE(port.dtr);
  EXPECT_TRUE(port.rts);
  EXPECT_EQ(port.Waiting(), 0) << "what the GPS left is discarded";
  EXPECT_NE(rig.Row(1).find("HSP PORT TIME OUT..."), std::string::npos);
  // The device period starts again at the return to the TNC, not at the switch to the GPS 2.3
  // seconds earlier.
  EXPECT_NEAR(rig.st.core.last_device_read, rig.tp.clock.Timer(), 0.5f);
}

// For this TNC type one 0x05 byte goes out before the GPS takes the port. The way back adds
// nothing, so the written text stays the same.
TEST(HspSwitch, DualPicoPacketIsToldOfTheSwitch) {
  HspRig rig;
  rig.st.settings.tnc_type = 9;
  auto& port = rig.Open();
  HspSwitch(rig.st, HspSide::kGps);
  EXPECT_EQ(port.written, "\x05");
  HspSwitch(rig.st, HspSide::kTnc);
  EXPECT_EQ(port.written, "\x05");
  EXPECT_TRUE(HspOnTnc(rig.st));
  EXPECT_NE(rig.Row(1).find("HSP returned to TNC..."), std::string::npos);
}

TEST(ModemStatus, DsrBit) {
  RadioRig rig;
  auto& port = rig.Open();
  EXPECT_EQ(ModemStatus(rig.st), kMsrDsr);
  port.dsr = false;
  EXPECT_EQ(ModemStatus(rig.st), 0);
}

TEST(ReceiveFrames, EveryLineOfABurstGoesToTheRingAndTheIntake) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("\nN3XQB-7>VEXA,RELAY*:!3859.12N/07629.45W>090/045\rok\rN3XQC>APVX:>On the air\r");
  ReceiveFrames(rig.st);
  EXPECT_EQ(port.Waiting(), 0);
  EXPECT_EQ(rig.st.radio.rx_buffer, "");
  const ViewBuffer& view = rig.st.decode.view;
  EXPECT_EQ(view.next, 2) << "the two-character line is not kept";
  EXPECT_EQ(view.Line(0), "N3XQB-7>VEXA,RELAY*:!3859.12N/07629.45W>090/045");
  EXPECT_EQ(view.Line(1), "N3XQC>APVX:>On the air");
  EXPECT_NEAR(rig.st.core.last_tnc_line, rig.tp.clock.Timer(), 0.2f);
  // The position went on to the station table.
  EXPECT_GE(FindStation(rig.st, CallKey("N3XQB-7")), 1);
  // A pass with nothing heard leaves the time the TNC was last heard from.
  const float heard = rig.st.core.last_tnc_line;
  rig.tp.clock.Advance(5);
  ReceiveFrames(rig.st);
  EXPECT_EQ(rig.st.core.last_tnc_line, heard);
  port.Feed("N3XQD>APVX:>Later\r");
  ReceiveFrames(rig.st);
  EXPECT_NEAR(rig.st.core.last_tnc_line, rig.tp.clock.Timer(), 0.2f);
  EXPECT_GT(rig.st.core.last_tnc_line, heard + 4);
}

// The bottom rows are drawn once for a burst: the screen (pixels, text, pages) ends as when
// every line comes on its own and the page is read after each, as the window reads it, and
// shows the last line and its station.
TEST(ReceiveFrames, ABurstLeavesTheScreenAsLinesOneAtATime) {
  const std::vector<std::string> lines = {
      "N3XQB-7>VEXA,RELAY*:!3859.12N/07629.45W>090/045",
      "N3XQC>APVX:>On the air",
      "ok",
      "W3ABC>APVX:;LEADER   *092345z3858.10N/07631.20W>Object",
      "K3DEF>APVX:=3857.00N/07628.00W-Home station with a comment long enough to be cut",
      "N3XQC>APVX:>Still on the air",
      "N3XQB-7>VEXA,RELAY*:!3859.22N/07629.55W>095/040",
  };
  RadioRig burst, single;
  for (RadioRig* rig : {&burst, &single}) {
    rig->st.core.second_page = rig->tp.screen.SetPages(1, 1);
    rig->st.core.current_screen = ScreenShown::kMap;
  }
  auto& burst_port = burst.Open();
  auto& single_port = single.Open();
  std::string all;
  for (const std::string& line : lines) all += line + "\r";
  burst_port.Feed(all);
  ReceiveFrames(burst.st);
  platform::Screen& shown = single.tp.screen;
  for (const std::string& line : lines) {
    single_port.Feed(line + "\r");
    ReceiveFrames(single.st);
    shown.PageData(shown.visible_page());
  }
  const platform::Screen& a = burst.tp.screen;
  const platform::Screen& b = single.tp.screen;
  for (int page = 0; page < 2; ++page) {
    for (int row = 1; row <= a.rows(); ++row)
      EXPECT_EQ(a.RowTextOn(page, row), b.RowTextOn(page, row))
          << "page " << page << " row " << row;
    EXPECT_EQ(0, std::memcmp(a.PageData(page), b.PageData(page),
                             static_cast<size_t>(a.width()) * a.height()))
        << "page " << page;
  }
  EXPECT_NE(burst.Row(burst.st.core.rows).find("N3XQB-7>VEXA,RELAY*:!3859.22N"), std::string::npos);
  EXPECT_NE(burst.Row(burst.st.core.rows - 1).find(" Pos:N3XQB-7"), std::string::npos);
  // A notice put on the prompt row after a burst stays there: the row drawn later does not
  // come back over it.
  burst_port.Feed("N3XQC>APVX:>Once more on the air\r");
  ReceiveFrames(burst.st);
  ShowPromptNotice(burst.st, "A NOTICE AFTER THE BURST", 14);
  EXPECT_NE(burst.Row(burst.st.core.rows - 1).find("A NOTICE AFTER THE BURST"), std::string::npos);
  EXPECT_EQ(burst.Row(burst.st.core.rows - 1).find(" Bcn:"), std::string::npos);
}

TEST(ReceiveFrames, WeatherStationInputIsDiscardedMeanwhile) {
  RadioRig rig;
  rig.st.settings.wx_station = -1;
  rig.st.settings.second_port = "COM2:";
  auto& port = rig.Open();
  rig.tp.serial.Port(2)->Feed("!!0000003E01F4...");
  port.Feed("N3XQC>APVX:>On the air\r");
  ReceiveFrames(rig.st);
  EXPECT_EQ(rig.tp.serial.Port(2)->Waiting(), 0);
}

TEST(ReceiveFrames, ViewRingWrapsAfterThirteenLines) {
  RadioRig rig;
  auto& port = rig.Open();
  for (int i = 0; i < 14; ++i) port.Feed("N3XQC>APVX:>line " + std::to_string(i) + "\r");
  ReceiveFrames(rig.st);
  EXPECT_EQ(rig.st.decode.view.next, 1);
  EXPECT_EQ(rig.st.decode.view.Line(0), "N3XQC>APVX:>line 13");
  EXPECT_EQ(rig.st.decode.view.Line(1), "N3XQC>APVX:>line 1");
}

// Nobody need be at the station: a line whose handling fails shows the error box without
// waiting for a key, and the lines after it are still decoded.
TEST(ReceiveFrames, ALineThatFailsIsGivenUpAndTheNextOnesAreDecoded) {
  struct Case {
    const char* name;
    bool streets_blocked;  // a folder stands where STREETS.GPS is written
    std::vector<std::string> lines;
    bool box;  // the error box shows
  };
  const Case cases[] = {
      // A two-character text with a number, then a radiogram signature that opens the NTS view
      // of the received messages.
      {"NtsView",
       false,
       {"N3XQB>APVX:N3XQA-9  :Hi{1", "N3XQB>APVX:N3XQA-9  :NS\\JOHN{2",
        "N3XQC>APVX:!3859.12N/07629.45W>", "N3XQD>APVX:!3859.22N/07629.55W>"},
       false},
      // STREETS.GPS cannot be replaced: every station update of the street-atlas output fails.
      {"StreetsFile",
       true,
       {"N3XQC>APVX:!3859.12N/07629.45W>", "N3XQD>APVX:!3859.22N/07629.55W>"},
       true},
  };
  for (const Case& c : cases) {
    RadioRig rig;
    if (c.streets_blocked) {
      rig.st.settings.klynas = kOn;
      std::filesystem::create_directories(rig.tp.dir.path() / "STREETS.GPS");
    }
    auto& port = rig.Open();
    for (const std::string& line : c.lines) port.Feed(line + "\r");
    rig.tp.Type("Q{Enter}");  // what a waiting box would take as the operator's answer
    ReceiveFrames(rig.st);
    EXPECT_FALSE(rig.tp.keyboard.done()) << c.name << ": a key was read";
    EXPECT_EQ(port.Waiting(), 0) << c.name;
    EXPECT_GE(FindStation(rig.st, CallKey("N3XQC")), 1) << c.name;
    EXPECT_GE(FindStation(rig.st, CallKey("N3XQD")), 1) << c.name;
    EXPECT_EQ(rig.Row(15).find("OOOPS! ERR number") != std::string::npos, c.box)
        << c.name << ": " << rig.Row(15);
    EXPECT_FALSE(rig.st.core.receiving) << c.name;
  }
}

}  // namespace
}  // namespace vexa::radio_test

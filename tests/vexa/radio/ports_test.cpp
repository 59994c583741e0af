// Opening the ports, the shared TNC/GPS port, and the received lines' road to the intake.
#include <gtest/gtest.h>

#include "RadioRig.h"
#include "vexa/core/StatusLines.h"
#include "vexa/stations/StationTable.h"

namespace vexa::radio_test {
namespace {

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
  const RadioState& r = rig.st.radio;
  EXPECT_EQ(r.bios_ports[0], c.word0);
  EXPECT_EQ(r.bios_ports[1], c.word2);
  EXPECT_EQ(r.mcr_address, c.mcr_address);
  EXPECT_EQ(r.tnc_open_text, c.open_text);
  // The port the operator named is the one opened, at the TNC's rate.
  EXPECT_EQ(rig.tp.serial.baud(PortNumber(c.tnc_port)), 4800);
  RestoreTnc(rig.st, "X");
  EXPECT_EQ(r.bios_ports[0], 0x3F8);
  EXPECT_EQ(r.bios_ports[1], 0x2F8);
}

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
  const float start = rig.tp.clock.Timer();
  rig.Open();
  const RadioState& r = rig.st.radio;
  ASSERT_NE(r.second_port, nullptr);
  EXPECT_EQ(r.second_open_text, "COM2:2400,N,8,1,CS0,DS0,CD0");
  EXPECT_EQ(r.bios_ports[1], 0x2E8);
  EXPECT_EQ(rig.tp.serial.baud(4), 2400);
  EXPECT_FLOAT_EQ(r.next_pos_time, start + 2);
  EXPECT_FLOAT_EQ(r.next_status_time, start + 8);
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

TEST(OpenPorts, PortThatWillNotOpenIsReportedAndLeftClosed) {
  RadioRig rig;
  rig.tp.serial.FailOpen(1, 24);
  OpenPorts(rig.st);
  EXPECT_EQ(rig.st.radio.tnc_port, nullptr);
  EXPECT_EQ(rig.st.errors.last_error, 24);
  EXPECT_NE(rig.Row(1).find("*DEVICE FAULT*"), std::string::npos);
  // The screen says which port failed; with no TNC nothing is sent and the control status
  // line says so.
  EXPECT_NE(rig.Row(2).find("COM1 (TNC): "), std::string::npos) << rig.Row(2);
  EXPECT_NE(rig.Row(2).find("nothing is sent"), std::string::npos) << rig.Row(2);
  EXPECT_EQ(rig.st.settings.xmt, kOff);
  EXPECT_EQ(ControlLineText(rig.st).substr(0, 5), " xmt ");
}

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
  EXPECT_NEAR(rig.st.core.last_device_read, rig.tp.clock.Timer(), 0.5f);
}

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

}  // namespace
}  // namespace vexa::radio_test

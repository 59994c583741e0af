// The digitizer tablet: its records, the two-point calibration, and clicks arriving on a
// pseudo-terminal as the command loop reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "korvel/Commands.h"
#include "korvel/Digitizer.h"
#include "korvel/Drawing.h"
#include "korvel/Files.h"
#include "korvel/KorvelRig.h"
#include "platform/Keys.h"
#include "platform/posix/HostSerial.h"
#include "support/FakeSerial.h"
#include "support/Pty.h"

namespace korvel_test {
namespace {
using korvel::DigitizerState;

TEST(KorvelDigitizer, RecordsGivePositionAndButton) {
  struct Case {
    const char* line;
    bool ok;
    double x, y;
    bool button_field;
    int button;
  };
  const Case cases[] = {
      {"3000,2000,AP1", true, 2000, 2000, true, 1},
      {"03000,02000,AP3", true, 2000, 2000, true, 3},
      {"3000,2000", true, 2000, 2000, false, 7},  // the previous button stays
      {"garbage", false, 0, 0, false, 7},
  };
  for (const Case& c : cases) {
    DigitizerState t;
    t.button = 7;
    EXPECT_EQ(korvel::DecodeDigitizerRecord(c.line, &t), c.ok) << c.line;
    EXPECT_EQ(t.x, c.x) << c.line;
    EXPECT_EQ(t.y, c.y) << c.line;
    EXPECT_EQ(t.button_field, c.button_field) << c.line;
    EXPECT_EQ(t.button, c.button) << c.line;
  }
}

TEST(KorvelDigitizer, TwoReferencePointsCalibrate) {
  DigitizerState t;
  t.upper_lat = 39.5, t.upper_lon = 77.0, t.xd1 = 1000, t.yd1 = 3000;
  t.lower_lat = 38.5, t.lower_lon = 76.0, t.xd2 = 2000, t.yd2 = 1000;
  korvel::Calibrate(&t);
  EXPECT_DOUBLE_EQ(t.ky, 1.0 / 2000);
  EXPECT_DOUBLE_EQ(t.kx, -1.0 / 1000);
  // The same points twice cannot scale: no division by zero.
  DigitizerState same;
  korvel::Calibrate(&same);
  EXPECT_EQ(same.kx, 0);
}

struct TabletRig : KorvelRig {
  TabletRig() {
    Run("ANNAPOLS{Enter}", [&] { korvel::LoadMap(ed); });
    korvel::CentreAndRedraw(ed);
    int error = 0;
    std::string description;
    ed.tablet_port = platform::OpenSerialSpec(peer.path(), 9600, &error, &description);
    EXPECT_TRUE(ed.tablet_port);
    ed.state.digitizer_connected = true;
    DigitizerState& t = ed.tablet;
    t.upper_lat = 39.5, t.upper_lon = 77.0, t.xd1 = 1000, t.yd1 = 3000;
    t.lower_lat = 38.5, t.lower_lon = 76.0, t.xd2 = 2000, t.yd2 = 1000;
    korvel::Calibrate(&t);
  }
  // Waits (in real time) until the record has arrived on the port.
  void Send(const std::string& record) {
    peer.Write(record);
    for (int i = 0; i < 200 && !korvel::DigitizerWaiting(ed); ++i) usleep(5000);
    usleep(20000);
  }
  testing_support::PtyPeer peer;
};

TEST(KorvelDigitizer, ClicksMoveTheCursorAddPointsAndStartFeatures) {
  TabletRig rig;
  // Button 3 only moves the cursor: tablet (1500, 2000) is 39.0, 76.5.
  rig.Send("3500,2000,AP3\r\n");
  rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  EXPECT_NEAR(rig.ed.state.cursor_lat, 39.0, 1e-9);
  EXPECT_NEAR(rig.ed.state.cursor_lon, 76.5, 1e-9);
  const int entries = rig.ed.map.entry_count;
  EXPECT_EQ(rig.ed.map.modifications, 0);
  // Button 0 adds a point after the current one.
  rig.ed.state.current_point = 2;
  rig.Send("3490,2010,AP0\r\n");
  rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  EXPECT_EQ(rig.ed.map.entry_count, entries + 1);
  EXPECT_EQ(rig.ed.state.current_point, 3);
  const korvel::EditorMap& m = rig.ed.map;
  // F1: the next click only moves the cursor.
  korvel::DoKey(rig.ed, platform::ExtKey(platform::scan::kF1));
  rig.Send("3460,2040,AP0\r\n");
  rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  EXPECT_EQ(m.entry_count, entries + 1);
  EXPECT_FALSE(rig.ed.state.digitizer_cursor_mode);
  // One-button mode: every record is button 0.
  rig.ed.tablet.one_button = true;
  rig.Send("3450,2050,AP3\r\n");
  rig.Run("", [&] { korvel::CommandPass(rig.ed); });
  EXPECT_EQ(m.entry_count, entries + 2);
}

TEST(KorvelDigitizer, FeatureButtonTakesTheNextClickAsItsFirstPoint) {
  KorvelRig rig;
  rig.Run("ANNAPOLS{Enter}", [&] { korvel::LoadMap(rig.ed); });
  korvel::CentreAndRedraw(rig.ed);
  auto port = std::make_unique<testing_support::FakeSerialPort>(&rig.tp.clock);
  port->Feed("3480,2020,AP2\r\n");
  port->Feed("3470,2030,AP0\r\n", 0.5);  // the click after the button
  rig.ed.tablet_port = std::move(port);
  rig.ed.state.digitizer_connected = true;
  DigitizerState& t = rig.ed.tablet;
  t.upper_lat = 39.5, t.upper_lon = 77.0, t.xd1 = 1000, t.yd1 = 3000;
  t.lower_lat = 38.5, t.lower_lon = 76.0, t.xd2 = 2000, t.yd2 = 1000;
  korvel::Calibrate(&t);
  const int entries = rig.ed.map.entry_count;
  // A key later than the second click keeps the run going while the editor waits for it.
  rig.Run("{wait 2}x", [&] { korvel::CommandPass(rig.ed); });
  const korvel::EditorMap& m = rig.ed.map;
  EXPECT_EQ(m.entry_count, entries + 2);
  EXPECT_EQ(m.Y(m.entry_count - 2), 7);
  EXPECT_NE(m.X(m.entry_count - 1), 0);
  EXPECT_EQ(m.Name(m.feature_count - 1), "St");
  EXPECT_NEAR(rig.ed.state.cursor_lat, 38.5 + (2030 - 1000) / 2000.0, 1e-9);
}

TEST(KorvelDigitizer, PortIsOpenedWithTheBitsAndParityAnswered) {
  struct Case {
    const char* keys;  // the port, then the bits
    int com;
    platform::Framing framing;
    const char* spec;
  };
  const Case cases[] = {
      {"1{Enter}7{Enter}", 1, {7, platform::Parity::kEven}, "COM1:9600,E,7,1,cs0,ds0,cd0"},
      {"2{Enter}8{Enter}", 2, {8, platform::Parity::kNone}, "COM2:9600,N,8,1,cs0,ds0,cd0"},
      {"{Enter}{Enter}", 1, {8, platform::Parity::kNone}, "COM1:9600,N,8,1,cs0,ds0,cd0"},
  };
  for (const Case& c : cases) {
    KorvelRig rig;
    // The run ends on the test page, the port open.
    EXPECT_EQ(rig.Run(c.keys, [&] { korvel::SetUpDigitizer(rig.ed); }), "ended") << c.keys;
    ASSERT_NE(rig.tp.serial.Port(c.com), nullptr) << c.keys;
    EXPECT_EQ(rig.tp.serial.baud(c.com), 9600);
    EXPECT_EQ(rig.tp.serial.framing(c.com), c.framing) << c.keys;
    EXPECT_EQ(rig.ed.io.last_file_name, c.spec);
  }
}

// Ports whose next open gives a prepared fake port.
struct PreparedPorts : platform::SerialPorts {
  std::unique_ptr<platform::SerialPort> Open(int com, int, int* error) override {
    *error = 0;
    opened = com;
    return std::move(next);
  }
  std::unique_ptr<platform::SerialPort> next;
  int opened = 0;
};

TEST(KorvelDigitizer, SetUpCalibratesFromTwoClicks) {
  testing_support::TestPlatform tp(true);
  PreparedPorts ports;
  auto port = std::make_unique<testing_support::FakeSerialPort>(&tp.clock);
  // The clicks come while the set-up waits for the upper and then the lower point.
  port->Feed("4000,3000,AP0\r\n", 3.0);
  port->Feed("3000,1000,AP0\r\n", 8.0);
  ports.next = std::move(port);
  platform::Platform p{tp.screen, tp.keyboard, tp.mouse,   tp.speaker, tp.clock,
                       ports,     tp.fs,       tp.printer, tp.shell};
  korvel::Editor ed(p);
  korvel::SetEditorScreen(ed);
  korvel::MakeCursorImage(ed);
  platform::RunControl control;
  tp.keyboard.EndRunWhenDone(&control);
  // COM2, 8 bits; a key ends the test page; four buttons; the degrees of both points; the
  // key after the closing page.
  tp.Type("2{Enter}{Enter} 439.5{Enter}77{Enter}{wait 5}38.5{Enter}76{Enter}{wait 5}{Enter}");
  korvel::SetUpDigitizer(ed);
  EXPECT_EQ(ports.opened, 2);
  EXPECT_TRUE(ed.state.digitizer_connected);
  EXPECT_FALSE(ed.tablet.one_button);
  EXPECT_EQ(ed.tablet.xd1, 1000);
  EXPECT_EQ(ed.tablet.yd1, 3000);
  EXPECT_EQ(ed.tablet.xd2, 2000);
  EXPECT_EQ(ed.tablet.yd2, 1000);
  EXPECT_DOUBLE_EQ(ed.tablet.kx, -1.0 / 1000);
  EXPECT_DOUBLE_EQ(ed.tablet.ky, 1.0 / 2000);
}

}  // namespace
}  // namespace korvel_test

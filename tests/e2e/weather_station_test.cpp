// A home weather station on a pseudo-terminal: an Ultimeter pushing its lines keeps the own
// weather report current through the main loop.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/headless/RecordingSpeaker.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/posix/HostDosFs.h"
#include "platform/posix/HostSerial.h"
#include "platform/posix/RealClock.h"
#include "support/Pty.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/radio/Tnc.h"

namespace {

// Puts the device, the path of the pseudo-terminal in the test, on COM2, the port the settings
// below name as second_port.
platform::PortMap WeatherOnCom2(const std::string& device) {
  platform::PortMap map;
  map.Set("COM1=null");
  map.Set("COM2=" + device);
  return map;
}

// Copies the installation before handing back its path, so it can stand in the initialiser of fs.
std::filesystem::path Installed(const testing_support::TempDir& dir) {
  testing_support::CopyInstallation(dir.path());
  return dir.path();
}

struct WeatherStation {
  explicit WeatherStation(const std::string& device)
      : serial(WeatherOnCom2(device)),
        fs(Installed(dir)),
        platform{screen, keyboard, mouse, speaker, clock, serial, fs, printer, shell},
        st(platform) {
    screen.SetMode(9);
    vexa::InstallErrorHandler(st);
    vexa::Settings& s = st.settings;
    s.tnc_port = "NONE";
    s.second_port = "COM2:";
    s.second_baud = "2400";
    s.wx_station = -1;
    s.dev_refresh = 1;
    st.tables.lines[0] = "N3XQA-9   @151200z3858.50N/07629.40W_Home";
  }
  // Members are built in this order: dir must precede fs, whose initialiser fills it, and platform
  // and st come after the devices they are built from.
  testing_support::TempDir dir;
  platform::Screen screen;
  platform::RealClock clock;
  platform::ScriptKeyboard keyboard{clock};
  platform::ScriptMouse mouse;
  platform::RecordingSpeaker speaker{clock};
  platform::HostSerialPorts serial;
  platform::HostDosFs fs;
  testing_support::PrinterStub printer;
  testing_support::ShellStub shell;
  platform::Platform platform;
  vexa::Station st;
};

TEST(WeatherE2e, AnUltimeterOnAPtyKeepsTheOwnReportCurrent) {
  testing_support::PtyPeer ultimeter;
  WeatherStation ws(ultimeter.path());
  vexa::OpenPorts(ws.st);
  // Stops here if the port did not open, because the loop below dereferences second_port.
  ASSERT_NE(ws.st.radio.second_port, nullptr);

  // Ultimeter 2000 lines: 6.25 mph from 180 degrees, 71.8 F, 1018.2 mb, 100 % humidity.
  const std::string line =
      "!!006400800"
      "2CE001027C60000"
      "03E8000000000000";
  // The rig runs on RealClock, so the limit is twenty real seconds and a report that never comes
  // fails instead of hanging.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool reported = false;
  while (!reported && std::chrono::steady_clock::now() < end) {
    ultimeter.Write(line + "\r\n");
    for (int i = 0; i < 20; ++i) {
      vexa::MainLoopPass(ws.st, vexa::LoopPorts{nullptr, ws.st.radio.second_port.get()});
    }
    // Mid counts from 1 and the symbol stands in column 37, so the starting text gives "_Home"
    // here and cannot match before a wind direction has been written.
    reported = ws.st.tables.lines[0].Mid(37, 5) == "_180/";
  }
  ASSERT_TRUE(reported) << ws.st.tables.lines[0].Trimmed();
  // Hex 27C6 in the line is 10182, the b10182 expected here, and 100 % humidity appears as h00.
  // With the three blanks the match runs from column 53 to column 80.
  EXPECT_EQ(ws.st.tables.lines[0].Mid(53), "r...p.......h00b10182dU2k" + std::string(3, ' '));
  EXPECT_EQ(ws.st.tables.lines[0].Mid(1, 11), "N3XQA-9   @");
}

}  // namespace

// The terminal modes: typing to the TNC, incoming connections, leaving, and the second port.
#include <gtest/gtest.h>

#include "RadioRig.h"
#include "platform/Keys.h"

namespace vexa::radio_test {
namespace {

// Runs the two terminal functions against a fake clock, keyboard and serial ports. Each test
// queues keys and timed port input first, then calls TerminalMode or PortTerminal, which returns
// on Esc, Alt-X or the idle limit, and afterwards compares the bytes written and the screen. What
// holds only during the session is sampled in a before_key hook, because leaving changes it again.
// The string here is what Esc and the idle limit send to the TNC; Alt-X sends none of it.
const std::string kLeave = std::string("\x03") + "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r";
const std::string kAltX = platform::ExtKey(45);

// Lets a hook ignore ordinary keys and take its sample at the one that ends the session, while the
// terminal is still up.
bool IsLeaveKey(const std::string& key) {
  return key == "\x1b" || key == kAltX;
}

TEST(TerminalMode, KeysGoToTheTncAndEscRestoresIt) {
  RadioRig rig;
  auto& port = rig.Open();
  // Enter reaches the TNC as a bare CR, and Esc is not passed on: it only triggers the leaving
  // sequence.
  rig.tp.Type("MH{Enter}{Esc}");
  TerminalMode(rig.st, 'T', "");
  EXPECT_EQ(port.written, "MH\r" + kLeave);
  EXPECT_NE(rig.Row(24).find("VEXA HAS RESUMED PROCESSING... Enter next VEXA command..."),
            std::string::npos);
  EXPECT_EQ(rig.st.errors.marker, "");
}

TEST(TerminalMode, TncOutputIsShownWhiteOnBlue) {
  RadioRig rig;
  auto& port = rig.Open();
  // The second argument delays the arrival by 0.3 seconds, within the one-second wait typed below.
  // The last line has no CR, so the test also covers text shown before its line is complete.
  port.Feed("cmd:N3XQB>APVX:hello\r\nsecond line", 0.3);
  std::string row1, row2;
  int background = -1, during_marker = 0;
  rig.keyboard.before_key = [&](const std::string& key) {
    if (!IsLeaveKey(key)) return;
    row1 = rig.Row(1), row2 = rig.Row(2);
    background = rig.tp.screen.background();
    during_marker = rig.st.errors.marker == "TNCcomms";
  };
  rig.tp.Type("{wait 1}{Esc}");
  TerminalMode(rig.st, 'T', "");
  EXPECT_EQ(row1.substr(0, 21), "cmd:N3XQB>APVX:hello ");
  EXPECT_EQ(row2.substr(0, 12), "second line ");
  EXPECT_EQ(background, platform::color::kBlue);
  EXPECT_TRUE(during_marker);
  EXPECT_EQ(rig.tp.screen.background(), 0);
}

TEST(TerminalMode, BackspaceRubsOutLocallyAndHidesTheTncBackslash) {
  RadioRig rig;
  auto& port = rig.Open();
  // The TNC echoes each key; with BK off it shows the deletion as a backslash.
  port.Feed("A", 0.2);
  port.Feed("B", 0.6);
  port.Feed("\\", 1.0);
  std::string row1;
  rig.keyboard.before_key = [&](const std::string& key) {
    if (IsLeaveKey(key)) row1 = rig.Row(1);
  };
  // Each echo is timed to follow its key: A is typed at 0 and B at about 0.3, the backspace at
  // 0.6, and the backslash fed at 1.0 arrives just before Alt-X at about 1.1.
  rig.tp.Type("A{wait 0.3}B{wait 0.3}{Bksp}{wait 0.5}{Alt+X}");
  TerminalMode(rig.st, 'T', "");
  EXPECT_EQ(port.written, "AB\b") << "Alt-X leaves without the restore";
  EXPECT_EQ(row1.substr(0, 3), "A  ");
}

TEST(TerminalMode, IncomingConnectionSetsUpTheTnc) {
  RadioRig rig;
  auto& port = rig.Open();
  std::string bottom;
  rig.keyboard.before_key = [&](const std::string& key) {
    if (IsLeaveKey(key)) bottom = rig.Row(25);
  };
  rig.tp.Type("{Esc}");
  TerminalMode(rig.st, 'T', "*** CONNECTED to N3XQB");
  // The K comes last, after the settings. The Ctrl-C literal stands apart because "\x03F" would be
  // read as a single hex escape.
  EXPECT_EQ(port.written, std::string("\x03") + "FLOW on\rBK off\rEcho ON\rK\r" + kLeave);
  EXPECT_FALSE(rig.tp.speaker.tones().empty()) << "QRV in Morse";
  EXPECT_NE(bottom.find("VEXA is suspended.   Hit F8 to toggle HSP."), std::string::npos);
  EXPECT_FALSE(rig.st.radio.connected) << "the restore disconnected";
}

// Alt-X sends the TNC nothing on the way out (its connection stays up), but the station
// leaves connected mode: otherwise it would stop showing and drawing what it hears.
TEST(TerminalMode, AltXLeavesTheConnectionOpenAndConnectedModeEnds) {
  RadioRig rig;
  auto& port = rig.Open();
  rig.tp.Type("{Alt+X}");
  TerminalMode(rig.st, 'T', "*** CONNECTED to N3XQB");
  EXPECT_EQ(port.written, std::string("\x03") + "FLOW on\rBK off\rEcho ON\rK\r");
  EXPECT_FALSE(rig.st.radio.connected);
}

TEST(TerminalMode, DisconnectionSeenInTheOutputEndsTheConnectedMode) {
  RadioRig rig;
  auto& port = rig.Open();
  // After the Morse and the connect set-up's commands the other station leaves.
  port.Feed("*** DISCONN", 5.0);
  // The notice arrives in two pieces, at 5.0 and 5.2 seconds, and the wait of 6 keeps the session
  // open past both.
  port.Feed("ECTED\r", 5.2);
  rig.tp.Type("{wait 6}{Alt+X}");
  TerminalMode(rig.st, 'T', "*** CONNECTED to N3XQB");
  EXPECT_FALSE(rig.st.radio.connected);
}

TEST(TerminalMode, EnteringLineSetsUpWithoutConverse) {
  RadioRig rig;
  auto& port = rig.Open();
  rig.tp.Type("{Alt+X}");
  // A first line that reports no connection gets the same settings, but not the K that a
  // connection gets.
  TerminalMode(rig.st, 'T', "Entering KISS mode");
  EXPECT_EQ(port.written, std::string("\x03") + "FLOW on\rBK off\rEcho ON\r");
}

TEST(TerminalMode, IdleOperatorIsReturnedAfterTheLimit) {
  RadioRig rig;
  auto& port = rig.Open();
  const double start = rig.Seconds();
  // No key is queued, so only the idle limit can end this call. The five pauses of 0.2 seconds in
  // the sum match the five commands in kLeave, giving 241.24 seconds in all.
  TerminalMode(rig.st, 'T', "");
  // 240 seconds on VHF, then the restore's pauses.
  EXPECT_NEAR(rig.Seconds() - start, 240 + 0.04 + 0.2 + 5 * 0.2, 0.3);
  EXPECT_EQ(port.written, kLeave);
}

TEST(TerminalMode, GpsBehindTheSharedPortAndBack) {
  RadioRig rig;
  rig.st.settings.hsp = kOn;
  auto& port = rig.Open();
  // Starts as true so that a false afterwards proves the hook ran and saw DTR low.
  bool dtr_during = true;
  rig.keyboard.before_key = [&](const std::string& key) {
    if (IsLeaveKey(key)) dtr_during = port.dtr;
  };
  rig.tp.Type("{Esc}");
  TerminalMode(rig.st, 'G', "");
  EXPECT_FALSE(dtr_during);
  EXPECT_TRUE(port.dtr);
}

TEST(TerminalMode, F8FlipsTheSharedPort) {
  RadioRig rig;
  rig.st.settings.hsp = kOn;
  auto& port = rig.Open();
  bool dtr_during = true;
  rig.keyboard.before_key = [&](const std::string& key) {
    if (IsLeaveKey(key)) dtr_during = port.dtr;
  };
  // The session starts on the TNC side, so it is F8 that drops DTR before Alt-X is sampled.
  rig.tp.Type("{F8}{Alt+X}");
  TerminalMode(rig.st, 'T', "");
  EXPECT_FALSE(dtr_during);
  EXPECT_EQ(port.written, "") << "F8 is the station's own key";
}

TEST(PortTerminal, NotActivatedWithoutADevice) {
  RadioRig rig;
  rig.Open();
  PortTerminal(rig.st);
  EXPECT_NE(rig.Row(24).find("COMM port not activated for that device..."), std::string::npos);
}

TEST(PortTerminal, KeysGoToTheSecondPortAndItsOutputIsShown) {
  RadioRig rig;
  rig.st.settings.df_unit = -1;
  // This names the port whose fake is fetched as Port(2) below.
  rig.st.settings.second_port = "COM2:";
  rig.Open();
  auto& second = *rig.tp.serial.Port(2);
  second.Feed("%123/45\r\n");
  std::string row1, bottom;
  rig.keyboard.before_key = [&](const std::string& key) {
    if (!IsLeaveKey(key)) return;
    row1 = rig.Row(1);
    bottom = rig.Row(25);
  };
  rig.tp.Type("?{Enter}V{Esc}");
  PortTerminal(rig.st);
  // Enter becomes CR LF on the second port, unlike the bare CR that the TNC gets.
  EXPECT_EQ(second.written, "?\r\nV");
  EXPECT_EQ(row1.substr(0, 8), "%123/45 ");
  // Typed keys are echoed on the bottom row, and Enter starts that echo afresh: only the V is
  // left, not the question mark. The prompt keeps its place from column 41.
  EXPECT_EQ(bottom.substr(0, 2), "V ");
  EXPECT_EQ(bottom.substr(40, 38), "[ ***  Hit ESC to return to VEXA *** ]");
  EXPECT_NE(rig.Row(24).find("Enter next VEXA command..."), std::string::npos);
}

}  // namespace
}  // namespace vexa::radio_test

// The terminal modes: the operator types to the TNC (or to the GPS behind the shared port)
// directly, also when another station connects; and the same for the second-port device.
#include <cmath>
#include <string>

#include "common/Text.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/Signals.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

constexpr int kAltX = 45;
constexpr int kF8 = 66;
// Screen control characters: cursor left and right, and a blank that rubs out a cell.
constexpr char kCursorLeft = 29;
constexpr char kCursorRight = 28;
constexpr char kRubOut = 22;
constexpr const char* kDisconnected = "*** DISCONNECTED";

using common::StartsWith;

// One character from the device, as a terminal shows it.
void TermPut(platform::Screen& screen, char c) {
  const int row = screen.cursor_row(), col = screen.cursor_col();
  switch (c) {
    case '\r':
      screen.Locate(row, 1);
      break;
    case '\n':
      screen.Print("\n");
      break;
    case '\b':
    case kCursorLeft:
      if (col > 1) screen.Locate(row, col - 1);
      break;
    case kCursorRight:
      if (col < platform::Screen::kColumns) screen.Locate(row, col + 1);
      break;
    case kRubOut:
      screen.Print(" ");
      break;
    case 7:
      break;  // the bell is not drawn
    default:
      screen.Print(std::string(1, c));
  }
}

void ShowOnPromptLine(Station& st, std::string_view text) {
  platform::Screen& screen = st.platform.screen;
  const int row = st.core.rows - 1;
  screen.ClearRows(row, row);
  screen.PutText(row, 1, text, st.settings.text_fg);
}

// An incoming connection: the TNC echoes and flows for the operator's typing.
void ConnectSetUp(Station& st, const std::string& line) {
  platform::Screen& screen = st.platform.screen;
  SendTnc(st, std::string(1, platform::kCtrlC));
  TncPause(st, 0.1f);
  screen.Cls();
  screen.SetColor(st.settings.text_fg);
  screen.PrintLine(line);
  TncCommand(st, "FLOW on");
  TncCommand(st, "BK off");
  TncCommand(st, "Echo ON");
  if (StartsWith(line, "*** CONN")) {
    TncPause(st, 0.2f);
    TncCommand(st, "K");  // back to converse, so that the typing goes to the other station
  }
  screen.PutText(
      st.core.rows, 1,
      "***  VEXA is suspended.   Hit F8 to toggle HSP.   To restore   VEXA, hit ESC  ***", 7);
}

}  // namespace

void TerminalMode(Station& st, char device, std::string first_line) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  platform::Screen& screen = st.platform.screen;
  platform::Clock& clock = st.platform.clock;
  platform::Keyboard& keyboard = st.platform.keyboard;
  if (!On(s.tnc_port_in_use) || !r.tnc_port) return;
  SetMarker(st.errors, "TNCcomms");
  const bool gps = device == 'G';
  if (gps)
    HspSwitch(st, HspSide::kGps);
  else if (!HspOnTnc(st))
    HspSwitch(st, HspSide::kTnc);
  if (StartsWith(first_line, "*** CONN")) {
    SendCw(st, "QRV");
    r.connected = true;
    ConnectSetUp(st, first_line);
  } else if (StartsWith(first_line, "Entering")) {
    ConnectSetUp(st, first_line);
  }
  TncPause(st, 0.01f);
  ReadPort(st, true, TncWaiting(st));
  if (screen.colors() == 16) {
    screen.SetBackground(platform::color::kBlue);
    screen.SetColor(platform::color::kWhite, platform::color::kBlue);
  }
  screen.Locate(1, 1);

  const float idle_limit_s = 120 + 120 * st.core.band_factor;
  float last_key_s = clock.Timer();
  bool last_was_backspace = false;
  bool skip_restore = false;
  std::string tail;  // the end of the TNC's output, to see a disconnection
  for (;;) {
    for (const char c : ReadPort(st, true, TncWaiting(st))) {
      // The TNC shows a deletion with "\" after the local rub-out has done so already.
      if (last_was_backspace && c == '\\') continue;
      TermPut(screen, c);
      tail += c;
    }
    if (tail.find(kDisconnected) != std::string::npos) r.connected = false;
    if (tail.size() > 64) tail.erase(0, tail.size() - 32);
    if (keyboard.KeyWaiting()) {
      const std::string key = keyboard.ReadKey();
      last_key_s = clock.Timer();
      if (key.size() == 1 && key[0] == platform::kEsc) break;
      const int scan = platform::ScanCode(key);
      if (scan == kAltX) {
        skip_restore = true;
        break;
      }
      if (scan == kF8) {
        HspSwitch(st, HspOnTnc(st) ? HspSide::kGps : HspSide::kTnc);
        continue;
      }
      SendTnc(st, key);
      last_was_backspace = key.size() == 1 && key[0] == platform::kBksp;
      if (last_was_backspace)
        for (const char c : {kCursorLeft, kRubOut, kCursorLeft}) TermPut(screen, c);
    } else if (std::fabs(clock.Timer() - last_key_s) > idle_limit_s) {
      break;  // nobody at the keyboard: back to the station
    } else {
      clock.Idle();
    }
  }
  screen.SetBackground(s.text_bg);
  screen.SetColor(s.text_fg, s.text_bg);
  if (!skip_restore) {
    SendTnc(st, std::string(1, platform::kCtrlC));
    TncPause(st, 0.1f);
    for (const char* command : {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"})
      TncCommand(st, command);
  }
  // Leaving the terminal mode leaves connected mode too, also without the restore (Alt-X):
  // otherwise the station would stop showing and drawing what it hears.
  r.connected = false;
  screen.Cls();
  ShowOnPromptLine(st, "VEXA HAS RESUMED PROCESSING... Enter next VEXA command...");
  if (gps) HspSwitch(st, HspSide::kTnc);
  SetMarker(st.errors, "");
}

void PortTerminal(Station& st) {
  Settings& s = st.settings;
  platform::Screen& screen = st.platform.screen;
  platform::Clock& clock = st.platform.clock;
  platform::Keyboard& keyboard = st.platform.keyboard;
  platform::SerialPort* port = st.radio.second_port.get();
  if ((s.wx_station == 0 && !On(s.gps_other_port) && s.df_unit == 0) || !port) {
    ShowOnPromptLine(st, "COMM port not activated for that device...");
    return;
  }
  const int bottom = st.core.rows;
  screen.Cls();
  screen.SetColor(s.text_fg);
  screen.PutText(bottom, 41, "[ ***  Hit ESC to return to VEXA *** ]", s.text_fg);
  screen.SetTextWindow(1, bottom - 1);
  std::string typed;
  for (;;) {
    // Between input lines the device's output is shown; while a line is typed it waits.
    if (typed.empty())
      for (const char c : ReadPort(st, false, port->Waiting())) TermPut(screen, c);
    if (!keyboard.KeyWaiting()) {
      clock.Idle();
      continue;
    }
    const std::string key = keyboard.ReadKey();
    if (key.size() == 1 && key[0] == platform::kEsc) break;
    if (platform::IsExtKey(key)) continue;
    port->Write(key);
    if (key[0] == platform::kEnter) {
      port->Write("\n");
      typed.clear();
      screen.PutText(bottom, 1, std::string(40, ' '), s.text_fg);
    } else {
      typed += key;
      // The line being typed shows on the bottom row, left of the notice.
      const std::string shown = typed.size() > 40 ? typed.substr(typed.size() - 40) : typed;
      screen.PutText(bottom, 1, shown, s.text_fg);
    }
  }
  screen.ResetTextWindow();
  screen.Cls();
  ShowOnPromptLine(st, "Enter next VEXA command...");
}

}  // namespace vexa

// The key dispatcher: extended keys through the paging and zoom step and their table, single
// keys with the stored views by digit, and the step after every key.
#include "vexa/loop/KeyDispatch.h"

#include <algorithm>
#include <cmath>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/core/Config.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Random.h"
#include "vexa/core/Screens.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/decode/Telemetry.h"
#include "vexa/df/Df.h"
#include "vexa/loop/ListCommands.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/PositionEntry.h"
#include "vexa/loop/StartUp.h"
#include "vexa/loop/TimedTransmissions.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/DfPlots.h"
#include "vexa/maps/Hooking.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/maps/MapsMenu.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/weather/Weather.h"

namespace vexa {
namespace {

namespace scan = platform::scan;

// Takes one key per pass and runs its command. KeyDispatch picks the key from the mouse, the
// keyboard or the queue, and RunKey puts it in upper case and sends it on: extended keys go to
// PageOrZoom first and to RunExtendedKey only if that declines, single characters to RunSingleKey.
// AfterKey then runs for every key, known or not, and redraws the notices that the command may
// have covered. The steps share the core state, above all current_screen, which decides what a key
// means, and the hooked station, whose index is -1 when there is none.
constexpr int kArrowSteps = 5;
constexpr float kGoRangeLimit = 32;
constexpr int kRandomDraws = 240;
constexpr int kTopLineCol = 12;
constexpr int kTopLineWidth = 43;

void ShowTopLine(Station& st, std::string_view text, int color) {
  common::ShowInFrame(st.platform.screen, 1, kTopLineCol, kTopLineWidth, text, st.settings.text_fg,
                      color);
}

// Back from the blanked screen to the display mode in use.
void Wake(Station& st) {
  // Without this test the screen mode would be set again, although nothing was blanked.
  if (!st.core.doz) return;
  st.core.doz = false;
  SetScreenMode(st, st.core.display_mode);
}

// F7: 25 rows or the most the display shows (43).
void ToggleRows(Station& st) {
  CoreState& c = st.core;
  platform::Screen& screen = st.platform.screen;
  const int most = std::min(c.max_rows, static_cast<int>(st.settings.max_rows));
  // From 25 rows it goes to the larger count, from any other count back to 25. If the limits allow
  // no more than 25, target equals the present count and nothing happens.
  const int target = c.rows == 25 ? std::max(most, 25) : 25;
  if (target == c.rows || !screen.SetTextRows(target)) return;
  // Set only after the screen has accepted the change, and before the redraw, which is to work
  // with the new size.
  c.rows = target;
  c.row_height = target == 25 ? static_cast<int>(std::lround(14 * c.vf)) : 8;
  c.map_needs_redraw = true;
  // Changing the rows clears the screen: the map is drawn again at once.
  if (OnMap(st) && !c.doz) RedrawView(st);
}

// F10: the blanked screen on and off.
void ToggleDoz(Station& st) {
  if (st.core.doz) {
    Wake(st);
    ShowListByKey(st, "L");
    return;
  }
  // display_mode is left as it was, since Wake takes the mode to restore from it. AfterKey writes
  // the text on the blanked screen and changes current_screen.
  st.platform.screen.SetMode(0);
  st.core.doz = true;
}

// Space: back to the plain map.
void PlainMap(Station& st) {
  st.symbols.show_all = kOn;
  st.symbols.filter_text.clear();
  // No station filter and no list or selected station to centre on: zooming follows the cursor.
  st.symbols.list_mode = ListMode::kNone;
  // Call site: ClearOverlayModes(st) — the overlay and plot modes of the MAPS menu (overlays).
  ClearDfPlot(st);
  if (st.core.doz) {
    Wake(st);
    RedrawView(st);
    return;
  }
  BackToPlainMap(st);
}

// "G": the tracked station (the last one marked "T"), else the own station.
void GoToTracked(Station& st) {
  StationTables& t = st.tables;
  int found = 0;
  // Searched from the end, so that the last marked station wins. The start is held inside the
  // table, and the loop stops before index 0, the own station, which is the result when no mark is
  // found.
  for (int i = std::min(t.count, kStationSlots - 1); i >= 1; --i) {
    if (t.lines[static_cast<size_t>(i)].At(10) == 'T') {
      found = i;
      break;
    }
  }
  st.core.current_station = found;
  // Coming from another screen, a wide range is cut to 32, so 100 becomes 32 and 10 stays. On the
  // map the user's range is kept.
  if (!OnMap(st)) st.settings.map_range = std::min(st.settings.map_range, kGoRangeLimit);
  CentreOnSelected(st);
}

bool RunExtendedKey(Station& st, int code) {
  Settings& s = st.settings;
  CoreState& c = st.core;
  switch (code) {
    case scan::kRight:
      StepCursor(st, 0, kArrowSteps);
      return true;
    case scan::kLeft:
      StepCursor(st, 0, -kArrowSteps);
      return true;
    case scan::kUp:
      // On a list the arrows move the row cursor, from which Enter and Home act.
      if (OnListScreen(st))
        MoveRowCursor(st, -1);
      else
        StepCursor(st, kArrowSteps, 0);
      return true;
    case scan::kDown:
      if (OnListScreen(st))
        MoveRowCursor(st, 1);
      else
        StepCursor(st, -kArrowSteps, 0);
      return true;
    case scan::kIns:
      // The hooked station moves to the cursor: its position columns get the cursor's and the
      // station edit runs.
      if (st.tables.hooked >= 0) {
        c.current_station = st.tables.hooked;
        EditStation(st, st.tables.hooked, CursorPositionText(st));
      }
      return true;
    case scan::kEnd:
      s.map_lat = c.home_lat;
      s.map_lon = c.home_lon;
      s.map_range = c.home_range;
      st.maps.label_threshold = s.map_range;
      RedrawView(st);
      return true;
    case scan::kF1:
      HelpMenu(st);
      return true;
    case scan::kF2:
      ComposeMessage(st);
      return true;
    case scan::kF5:
      AddFadePoint(st);
      return true;
    case scan::kF6:
      s.qrt = Toggle(s.qrt);
      ShowControlLine(st);
      return true;
    case scan::kF7:
      ToggleRows(st);
      return true;
    case scan::kF8:
      c.last_device_read = 0;
      return true;
    case scan::kF9:
      if (FitAllStations(st) && !c.doz) RedrawView(st);
      return true;
    case scan::kF10:
      ToggleDoz(st);
      return true;
    default:
      break;
  }
  switch (platform::AltScanLetter(code)) {
    case 'E':
      if (c.current_screen == ScreenShown::kBulletins) {
        EraseBulletins(st);
      }
      return true;
    case 'N':
      NtsComposer(st);
      return true;
    case 'T':
      ShowTelemetryScreen(st);
      return true;
    case 'S': {
      const std::string answer = SetupMenu(st);
      if (answer == "SAVE") WriteConfig(st);
      if (answer == "DoPos") {
        ShowPositions(st);
        ShowControlLine(st);
      }
      return true;
    }
    default:
      return false;
  }
}

void RunSingleKey(Station& st, const std::string& key) {
  Settings& s = st.settings;
  CoreState& c = st.core;
  StationTables& t = st.tables;
  const char k = key[0];
  // A digit with a stored view selects it, and then goes on through the table.
  if (k >= '1' && k <= '9') RecallSavedView(st, k - '0');
  switch (k) {
    case platform::kEnter:
      ListEnter(st);
      break;
    case 'A':
      ShowListByKey(st, "A");
      break;
    case 'B':
      BulletinsPage(st);
      break;
    case 'C': {
      const std::string answer = ControlsMenu(st);
      if ((answer == "D" || answer == "F") && OnMap(st)) DrawAllStations(st);
      if (answer == "P") ShowListByKey(st, "P");
      break;
    }
    case 'D':
      if (OnMap(st) && t.hooked > 0 && t.hooked <= t.count) {
        DeleteStation(st, t.hooked);
        t.hooked = -1;
        RedrawView(st);
      } else {
        ShowListByKey(st, "D");
      }
      break;
    case 'E':
      EraseMessageCommand(st);
      break;
    case 'F':
      FileMenu(st);
      break;
    case 'G':
      GoToTracked(st);
      break;
    case 'H':
      ShowListByKey(st, "H");
      break;
    case 'I':
      if (!On(s.lock)) InputMenu(st);
      break;
    case 'J':
      JustMenu(st);
      break;
    case 'K':
      KillOldestMessage(st);
      break;
    case 'L':
      ShowListByKey(st, "L");
      break;
    case 'M':
      MapsMenu(st);
      break;
    case 'N':
      NewTrafficPage(st);
      break;
    case 'O':
      OpsMenu(st);
      break;
    case 'P':
      ShowListByKey(st, "P");
      break;
    case 'Q':
      QuitCommand(st);
      break;
    case 'R':
      MessagesPage(st);
      break;
    case 'S':
      ComposeMessage(st);
      break;
    case 'T':
      TrafficPage(st);
      break;
    case 'U':
      ShowHelpFile(st, "UNPROTO.sys");
      ChangeUnproto(st);
      break;
    case 'V':
      ShowViewScreen(st);
      break;
    case 'W':
      if (WxMenu(st)) RedrawView(st);
      break;
    case 'X':
      XmtMenu(st);
      break;
    case 'Y':
      TogglePerspective(st);
      break;
    case '+':
    case '>':
    case '.':
      HookStep(st, 1);
      break;
    case '-':
    case '<':
    case ',':
      HookStep(st, -1);
      break;
    case ']':
      SmallerMaps(st);
      break;
    case '[':
      LargerMaps(st);
      break;
    case '8':
      StepCursor(st, 1, 0);
      break;
    case '2':
      StepCursor(st, -1, 0);
      break;
    case '4':
      StepCursor(st, 0, -1);
      break;
    case '6':
      StepCursor(st, 0, 1);
      break;
    case '?':
      HelpMenu(st);
      break;
    case 14:  // Ctrl-N
      ToggleNetCon(st);
      break;
    case platform::kTab:
      if (!c.doz) ShowSettingsLine(st);
      break;
    case platform::kEsc:
      CursorToCentre(st);
      break;
    case ' ':
      PlainMap(st);
      break;
    default:
      break;  // a key without a command does nothing
  }
}

}  // namespace

void ToggleNetCon(Station& st) {
  CoreState& c = st.core;
  if (c.netcon) {
    c.netcon = false;
    const int row = c.rows - 1;
    st.platform.screen.ClearRows(row, row);
    return;
  }
  c.netcon = true;
  // The typed number goes straight into the period; the answer text itself is not used.
  std::string answer;
  PromptLine(st, answer, c.netcon_period_s, "Enter cycle period");
}

void AfterKey(Station& st) {
  CoreState& c = st.core;
  platform::Screen& screen = st.platform.screen;
  const float now = st.platform.clock.Timer();
  c.last_key_time = now;
  if (st.radio.connected) ShowTopLine(st, kStillConnected, 14);
  if (c.netcon)
    common::ShowInFrame(screen, c.rows, 1, platform::Screen::kColumns, kNetConCaution,
                        st.settings.text_fg, 12);
  if (c.doz) {
    screen.PutText(2, 4, kDozing, st.settings.text_fg);
    c.current_screen = ScreenShown::kDoze;
  }
  if (!OnMap(st)) st.tables.hooked = -1;
  if (c.current_screen == ScreenShown::kView)
    screen.SetColor(st.settings.text_fg, st.settings.text_bg);
  if (st.commands.game_on) {
    // Call site: GameMove(st) — the game's move (the game is not built).
  }
  const bool minimized = c.net_minimize_time != 0;
  if ((st.commands.new_bulletin || minimized) &&
      std::fabs(now - st.commands.last_notice_time) > kNoticeGapS) {
    st.commands.last_notice_time = now;
    ShowTopLine(st, kNewBulletin, 13);
    if (minimized)
      common::ShowInFrame(screen, c.rows - 1, 1, platform::Screen::kColumns, kNetMinimized,
                          st.settings.text_fg, 14);
    SendCw(st, "B");
  }
}

namespace {
// The keys that move the map cursor and leave it at rest: the arrows, the numeric pad and Esc.
bool MovesTheCursor(const std::string& key) {
  if (platform::IsExtKey(key)) {
    const int code = platform::ScanCode(key);
    return code == scan::kUp || code == scan::kDown || code == scan::kLeft || code == scan::kRight;
  }
  return key == "8" || key == "2" || key == "4" || key == "6" ||
         key == std::string(1, platform::kEsc);
}
}  // namespace

void RunKey(Station& st, const std::string& raw) {
  if (raw.empty()) return;
  CoreState& c = st.core;
  c.random_draw = std::min(kRandomDraws - 1, static_cast<int>(Rnd(st) * kRandomDraws));
  // Extended keys keep their scan code as it is (Ctrl-Left is "s", Del "S").
  const std::string key = platform::IsExtKey(raw) ? raw : common::Upper(raw);
  c.last_key = key;
  if (platform::IsExtKey(key)) {
    if (!PageOrZoom(st, key)) RunExtendedKey(st, platform::ScanCode(key));
  } else if (key.size() == 1) {
    RunSingleKey(st, key);
  }
  if (MovesTheCursor(key)) CursorRested(st);
  AfterKey(st);
}

void KeyDispatch(Station& st) {
  CoreState& c = st.core;
  // A mouse key is used before the keyboard, which is read only if there is none. A queued key
  // overrides both.
  std::string key = c.mouse_key;
  if (key.empty()) key = st.platform.keyboard.ReadKey();
  if (!c.queued_key.empty()) {
    key = c.queued_key;  // a key just read is lost
    c.queued_key.clear();
  }
  // The queue is already empty at this point, so a key queued by the command itself is kept for
  // the next pass.
  RunKey(st, key);
}

}  // namespace vexa

// The row commands of the list screens (Enter), and find.
#include "vexa/loop/ListCommands.h"

#include <algorithm>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/Keys.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Screens.h"
#include "vexa/core/Signals.h"
#include "vexa/decode/PositionDecoders.h"
#include "vexa/gps/Gps.h"
#include "vexa/loop/OwnObjects.h"
#include "vexa/loop/PositionEntry.h"
#include "vexa/maps/Hooking.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/messaging/Messages.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationOutputs.h"
#include "vexa/stations/StationTable.h"

namespace vexa {

namespace {
// tables.count is the highest slot in use, not the number of entries, so index == count is still
// valid. Slot 0, which holds the own station, passes too.
bool ValidStation(const Station& st, int index) {
  return index >= 0 && index <= st.tables.count && index < kStationSlots;
}

// A second press of the same letter blanks the column, and another letter overwrites it. The A, S
// and T marks share column 10, so a station carries at most one of them.
void Toggle(StationLine& line, int col, char letter) {
  line.SetChar(col, line.At(col) == letter ? ' ' : letter);
}

// "H" or the Home key.
bool IsHomeKey(const std::string& key) {
  return key == "H" || key == platform::ExtKey(platform::scan::kHome);
}

// After each row action the synthetic GGA of the station goes to the GPS port (G-ALL / OutGGA).
void AfterAction(Station& st) {
  if (st.core.current_station >= 0) OutputGga(st, st.core.current_station);
}
}  // namespace

void PositionCommand(Station& st, int index, const std::string& key) {
  if (!ValidStation(st, index)) return;
  StationTables& t = st.tables;
  StationLine& line = t.lines[static_cast<size_t>(index)];
  if (key == "A" || key == "S" || key == "T") {
    Toggle(line, 10, key[0]);
    // A blank after the toggle means the alarm was just switched off. The alert is released if
    // this station raised it, since the housekeeping beeps for as long as t.alert is 0 or more.
    if (key == "A" && line.At(10) == ' ' && t.alert == index) t.alert = -1;
    RefreshLine(st, index, " Pos");
  } else if (key == "D") {
    // Entry 0 is the station's own record, which the GPS and weather code updates by that index,
    // so it cannot be deleted here.
    if (index == 0) return;
    DeleteStation(st, index);
    ShowPositions(st);
  } else if (key == "E") {
    // Columns 19 to 36 hold the position, 18 characters such as 0000.00N/00000.00W.
    PositionText position(line.Mid(19, 18));
    EnterPosition(st, position);
    EditStation(st, index, position);
    // The list is drawn again only if the positions screen is still the one shown once the entry
    // is done.
    if (st.core.current_screen == ScreenShown::kPositions) ShowPositions(st);
  } else if (key == "U") {
    UplinkObject(st, index);
    RefreshLine(st, index, " Pos");
  } else if (key == "M") {
    st.core.current_screen = ScreenShown::kMap;
    RedrawView(st);
    t.hooked = index;
    ShowHookedStation(st, index, true);
  } else if (IsHomeKey(key)) {
    st.core.current_screen = ScreenShown::kMap;
    CentreOnStation(st, index);
  }
}

void StatusCommand(Station& st, int index, const std::string& key) {
  StationTables& t = st.tables;
  // As with the stations, status_count is the last used index, so an index equal to it is
  // accepted.
  if (index < 0 || index > t.status_count || index >= kStatusSlots) return;
  const CallKey call(t.status[static_cast<size_t>(index)].Mid(1, 9));
  const int station = FindStation(st, call);
  if (key == "S") {
    ComposeMessage(st, call.view());
  } else if (key == "D") {
    if (index == 0) return;
    // Closes the gap by moving each later entry down one slot. With status_count 5 and index 3,
    // entry 4 goes to 3 and 5 to 4; then slot 5 is blanked and the count becomes 4. For the last
    // entry the loop does not run and only the blanking is left.
    for (int i = index; i < t.status_count; ++i)
      t.status[static_cast<size_t>(i)] = t.status[static_cast<size_t>(i + 1)];
    t.status[static_cast<size_t>(t.status_count)] = StatusLine();
    --t.status_count;
    ShowLatestStatus(st);
  } else if (IsHomeKey(key)) {
    if (station < 0) return;
    st.core.current_screen = ScreenShown::kMap;
    CentreOnStation(st, station);
  } else if (key == "A") {
    st.lists.all_only_call = std::string(common::TrimRight(call.view()));
    st.lists.first_chrono = 0;
    ShowAllTexts(st);
  } else if (key == "C") {
    // A call that already has a station gets no second record; the view is centred instead.
    // Otherwise a station is added, hooked and shown on the map.
    if (station >= 0) {
      st.symbols.list_mode = ListMode::kCentred;
      CentreOnSelected(st);
      return;
    }
    const int added = AddStation(st, call);
    st.core.current_screen = ScreenShown::kMap;
    RedrawView(st);
    t.hooked = added;
    ShowHookedStation(st, added, true);
  }
}

void ListEnter(Station& st) {
  const ScreenShown screen = st.core.current_screen;
  if (screen == ScreenShown::kMap) {
    HookNearest(st);
  } else if (IsPositionsList(screen)) {
    const int index = EntryUnderCursor(st);
    if (index < 0) return;
    // Set before the command runs, because AfterAction takes the station for the GGA output from
    // current_station.
    st.core.current_station = index;
    PositionCommand(st, index, MenuKey(st, kPositionCommands));
  } else if (screen == ScreenShown::kLatestStatus) {
    const int index = EntryUnderCursor(st);
    if (index < 0) return;
    const int station =
        FindStation(st, CallKey(st.tables.status[static_cast<size_t>(index)].Mid(1, 9)));
    // The station behind the status entry is hooked before the command runs. A status entry may
    // have no station, and the earlier hook then stays.
    if (station >= 0) st.tables.hooked = station;
    StatusCommand(st, index, MenuKey(st, kStatusCommands));
  } else {
    // Screens without row commands leave here, so no GGA goes out for them.
    return;
  }
  if (st.core.current_station >= 0) AfterAction(st);
}

void FindCommand(Station& st) {
  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused, "Enter CALLSIGN or [GridSquare");
  answer = std::string(common::TrimRight(answer));
  if (answer.empty()) return;
  StationTables& t = st.tables;
  if (answer[0] == '[') {
    // "[FM19" is a square, "[FM19ma" a sub-square; the reader wants the square closed by "]".
    std::string locator = common::Upper(answer);
    if (locator.size() == 5) locator += "]";
    const GridSquare g = parseGdSq(st, locator, 0, CallKey("FIND"));
    // A locator that cannot be read falls through to the NOT FOUND notice at the end.
    if (g.valid) {
      const LatLon p = ReadPositionText(g.position.view());
      st.settings.map_lat = static_cast<float>(p.lat);
      st.settings.map_lon = static_cast<float>(p.lon);
      // Keeps the range between 64 and 512 so that the square is seen at a useful scale: 8192
      // becomes 512, 20 becomes 64 and 128 stays.
      st.settings.map_range = std::clamp(st.settings.map_range, 64.0f, 512.0f);
      st.maps.label_threshold = st.settings.map_range;
      st.core.current_screen = ScreenShown::kMap;
      RedrawView(st);
      return;
    }
  } else {
    const std::string want = common::Upper(answer);
    // The comparison covers as many leading columns as were typed, so the start of a call is
    // enough. Neither loop stops at a hit, so the last match wins: if entries 3 and 7 both begin
    // with the text, 7 is taken.
    const int len = static_cast<int>(std::min<size_t>(want.size(), 80));
    int status = -1, station = -1;
    for (int i = 0; i <= t.status_count && i < kStatusSlots; ++i)
      if (t.status[static_cast<size_t>(i)].Mid(1, len) == want) status = i;
    for (int i = 0; i <= t.count && i < kStationSlots; ++i)
      if (t.lines[static_cast<size_t>(i)].Mid(1, len) == want) station = i;
    const ScreenShown screen = st.core.current_screen;
    // The list on the screen has first claim on the result and scrolls to put the match at its
    // top. If its own table has no match, the search goes on to the general cases below, where a
    // station comes before a status entry.
    if (screen == ScreenShown::kLatestStatus && status >= 0) {
      st.lists.first_status = status;
      st.lists.cursor_row = 6;
      ShowLatestStatus(st);
      return;
    }
    if (IsPositionsList(screen) && station >= 0) {
      st.lists.first_positions = station;
      st.lists.cursor_row = 6;
      ShowListByKey(st, screen == ScreenShown::kHeardPerHour ? "H"
                        : screen == ScreenShown::kDigisUsed  ? "D"
                                                             : "P");
      return;
    }
    if (station >= 0) {
      t.hooked = station;
      st.core.current_station = station;
      ShowHookedStation(st, station, true);
      return;
    }
    // The call is known from its status alone, so there is nothing to hook, and its call and
    // beacon text are written near the bottom of the screen.
    if (status >= 0) {
      const StatusLine& s = t.status[static_cast<size_t>(status)];
      const int last = st.core.rows;
      st.platform.screen.PutText(last - 3, 1, " CALL:  " + std::string(s.Mid(1, 9)),
                                 st.settings.text_fg);
      st.platform.screen.PutText(last - 1, 1, " Bcn:" + std::string(s.Mid(18, 74)),
                                 st.settings.text_fg);
      return;
    }
  }
  common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, 80,
                      "STATION " + answer + " NOT FOUND!", st.settings.text_fg, 12);
  Beep(st, 1);
}

}  // namespace vexa

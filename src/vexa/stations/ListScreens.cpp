// The list screens: common layout, paging, each screen, the row cursor and the line refresh.
#include "vexa/stations/ListScreens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/Keys.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Screens.h"
#include "vexa/maps/Hooking.h"
#include "vexa/maps/StatusAreas.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/stations/Printing.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/symbols/SymbolScreens.h"

namespace vexa {

namespace {
// Draws the station tables as paged text screens and turns page, cursor and menu keys into changes
// of what they show. StartList clears and titles the screen, ClampListPage brings the stored first
// index into range, and rows follow from kFirstRow down. The positions, digipeater and
// heard-per-hour screens share one such index, while the status and chronological lists have their
// own. Paging shifts the index, even out of range, and calls the drawing function again, which
// corrects it. The JUST page works differently: it filters the stations and resumes from its own
// next index at each call.
constexpr int kFirstRow = 6;
constexpr int kJustFile = 3;  // the JUST page's print file
constexpr std::string_view kStatusHeadingTail = "STATUS TEXT ";
constexpr std::string_view kStatusRule =
    "--------- ------ ---------------------------------------------------------------";

// Screens of one family page through the same first index; kNone marks a screen that ListPageKey
// does not handle.
enum class Family { kNone, kStatus, kPositions, kChrono };

Family FamilyOf(ScreenShown screen) {
  if (screen == ScreenShown::kLatestStatus) return Family::kStatus;
  if (IsPositionsList(screen)) return Family::kPositions;
  if (screen == ScreenShown::kAllTexts) return Family::kChrono;
  return Family::kNone;
}

// The pointer leads into st.lists, so ListPageKey moves the page in place; null tells it that the
// screen shown is no list.
int* FirstOf(Station& st, Family f) {
  switch (f) {
    case Family::kStatus:
      return &st.lists.first_status;
    case Family::kPositions:
      return &st.lists.first_positions;
    case Family::kChrono:
      return &st.lists.first_chrono;
    case Family::kNone:
      break;
  }
  return nullptr;
}

// Clears the screen, names it, and frames the title on row 2.
void StartList(Station& st, ScreenShown shown, std::string_view title, int frame) {
  platform::Screen& screen = st.platform.screen;
  const bool map_kept = st.core.second_page && screen.page_count() > 1;
  // The page switch has to come before the cursor_page test below, which compares with the page
  // active after it.
  if (map_kept) screen.SetPages(0, 0);
  screen.Cls();
  // Without a second page the map's cursor and hook circle went with the screen.
  if (st.view.cursor_page == screen.active_page()) st.view.cursor_drawn = false;
  if (!map_kept) st.lists.hook_circle_drawn = false;
  st.core.current_screen = shown;
  screen.PutText(2, 2, title, st.settings.text_fg);
  common::FrameText(screen, 2, 2, static_cast<int>(title.size()), frame);
  // A cursor left on the heading rows is brought to the first entry; one already lower keeps its
  // row across pages.
  if (st.lists.cursor_row < kFirstRow) st.lists.cursor_row = kFirstRow;
}

void Put(Station& st, int row, int col, std::string_view text) {
  st.platform.screen.PutText(row, col, text, st.settings.text_fg);
}

void PutPageFigures(Station& st, int first, int count) {
  const std::string figures = PageFigures(first, count, ListRowsPerPage(st));
  if (!figures.empty()) Put(st, 5, 71, figures);
}

void PositionsFooter(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const int last = st.core.rows;
  common::ShowInFrame(screen, last - 2, 1, 80,
                      " @= VEXA,   /! TNC's,   *+ Objects,  -_ Killed,  S Special,  A Alarm,  T "
                      "Track ",
                      st.settings.text_fg, 11);
  const std::string mem = TrackMemText(st);
  common::ShowInFrame(screen, last - 1, 65, static_cast<int>(mem.size()), mem, st.settings.text_fg,
                      11);
}

std::string StatusHeading(const Station& st) {
  return "CALL/NAME RECVED @" + st.core.zulu_stamp + std::string(kStatusHeadingTail);
}
}  // namespace

// A 25-row screen gives 16. The minimum of 1 matters because the result is used as a divisor in
// ClampListPage and PageFigures.
int ListRowsPerPage(const Station& st) {
  return std::max(1, st.core.rows - 9);
}

// The count is also the highest index, as entry 0 comes on top of it, and the returned last index
// is inclusive. A page therefore draws rows + 1 entries, and its last one opens the next page.
// With 40 entries and 16 rows, a first of -16 becomes 16 * (40 / 16) = 32 and the result is
// min(48, 40) = 40; a first of 48 becomes 0.
int ClampListPage(int& first, int count, int rows) {
  if (first > count) first = 0;
  if (first < 0) first = rows * (count / rows);
  return std::min(first + rows, count);
}

std::string PageFigures(int first, int count, int rows) {
  if (count <= rows) return "";
  // With 16 rows and 40 entries, a first of 32 gives (32 + 14) / 16 + 1 = 3, and the pages come to
  // 40 / 16 + 1 = 3.
  const int page = (first + 14) / rows + 1;
  const int pages = count / rows + 1;
  return "Pg" + common::PrintedNum(page) + "of" + common::PrintedNum(pages);
}

// Both ShowPositions and ShowJustPage draw their heading here. A frame_color of 0 leaves the
// colour to the position filter: 11 when it is on, 3 when off.
void DrawPositionsHeader(Station& st, int frame_color) {
  const bool pos_filter = On(st.settings.pos_fltr);
  const std::string_view title = pos_filter ? " PFilter=30 ft and all WX/DF data will be saved. "
                                            : " POSITIONS  (80 yard Pos filter is on)  ";
  // StartList overwrites current_screen, so the JUST page has to be passed on here or it would
  // turn into the plain positions list.
  const ScreenShown shown = st.core.current_screen == ScreenShown::kJustPage
                                ? ScreenShown::kJustPage
                                : ScreenShown::kPositions;
  StartList(st, shown, title, frame_color != 0 ? frame_color : (pos_filter ? 11 : 3));
  Put(st, 3, 2, "KEY=" + std::string(ListModeKey(st.symbols.list_mode)));
  Put(st, 2, 52,
      On(st.settings.fixed) ? "Use J cmd for symbol groups" : "*** !Fixed Filter is off ***");
  Put(st, 4, 1, "CALL/NAME @" + st.core.zulu_stamp + "  LAT      LONG    CSE SPD Comments ");
  Put(st, 5, 1, "--------- -------z--------T---------$--- --- -----------------------------------");
}

void ShowPositions(Station& st) {
  // Set before the header is drawn, because DrawPositionsHeader reads it: coming from the JUST
  // page, the old value would be kept.
  st.core.current_screen = ScreenShown::kPositions;
  DrawPositionsHeader(st, 0);
  const int rows = ListRowsPerPage(st);
  int& first = st.lists.first_positions;
  const int count = st.tables.count;
  const int last = ClampListPage(first, count, rows);
  int row = kFirstRow;
  for (int i = first; i <= last && i < kStationSlots; ++i)
    Put(st, row++, 1, st.tables.lines[static_cast<size_t>(i)].view());
  // After a full last page this blank line falls on the footer's own row (23 of 25), so it must be
  // put before PositionsFooter draws there.
  if (last >= count) Put(st, row, 1, std::string(80, ' '));
  PutPageFigures(st, first, count);
  PositionsFooter(st);
}

void ShowLatestStatus(Station& st) {
  StartList(st, ScreenShown::kLatestStatus, " LATEST STATUS PACKET from each station ", 2);
  Put(st, 4, 1, StatusHeading(st));
  Put(st, 5, 1, kStatusRule);
  const int rows = ListRowsPerPage(st);
  int& first = st.lists.first_status;
  const int count = st.tables.status_count;
  const int last = ClampListPage(first, count, rows);
  int row = kFirstRow;
  // The bound is inclusive because entry 0, the own status, is shown besides the counted ones; the
  // slot limit guards the table's end.
  for (int i = first; i <= last && i < kStatusSlots; ++i)
    Put(st, row++, 1, st.tables.status[static_cast<size_t>(i)].view());
  PutPageFigures(st, first, count);
}

void ShowAllTexts(Station& st) {
  StartList(st, ScreenShown::kAllTexts, " ALL NEW STATUS, MSGS and BLTNS Chronologically", 12);
  Put(st, 4, 1, StatusHeading(st));
  Put(st, 5, 1, kStatusRule);
  if (!On(st.settings.log)) Put(st, 4, 33, "[ LOG is off.  This will NOT be saved to disk ]");
  const std::string& only = st.lists.all_only_call;
  if (!only.empty()) Put(st, 3, 2, "ONLY FROM THE STATION " + only);
  const int rows = ListRowsPerPage(st);
  int& first = st.lists.first_chrono;
  const int count = st.tables.chrono_count;
  const int last = ClampListPage(first, count, rows);
  int row = kFirstRow;
  // AppendChrono raises the count before it writes, so its lines start at index 1 and slot 0 is
  // passed over.
  for (int i = std::max(first, 1); i <= last && i < kChronoSlots; ++i) {
    const ChronoLine& line = st.tables.chrono[static_cast<size_t>(i)];
    // The wanted call is padded to the nine columns of the field, so that a short call does not
    // match a longer one beginning with it. Lines left out still count towards the page, which may
    // then show fewer rows or none.
    if (!only.empty() && line.Mid(1, 9) != common::PadTo(only, 9)) continue;
    Put(st, row++, 1, line.view());
  }
  PutPageFigures(st, first, count);
}

void ShowDigisUsed(Station& st) {
  StartList(st, ScreenShown::kDigisUsed, " DIGIPEATERS USED (raw packet headers) ", 6);
  Put(st, 4, 1, "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)");
  Put(st, 5, 1, std::string(80, '-'));
  const int rows = ListRowsPerPage(st);
  int& first = st.lists.first_positions;
  const int count = st.tables.count;
  const int last = ClampListPage(first, count, rows);
  int row = kFirstRow;
  // The row advances for skipped entries too, leaving a gap, so that row kFirstRow + k still
  // stands for index first + k.
  for (int i = first; i <= last && i < kStationSlots; ++i, ++row) {
    const std::string_view header = st.tables.headers[static_cast<size_t>(i)].view();
    const size_t gt = header.find('>');
    if (common::TrimRight(header).empty() || gt == std::string_view::npos) continue;
    const std::string rest(common::TrimRight(header.substr(gt)));
    // Ten columns of call and at most 70 of path fill the 80 columns exactly.
    Put(st, row, 1, common::PadTo(header.substr(0, gt), 10) + rest.substr(0, 70));
  }
  // Put after the entries, so it lies over the right part of whatever row 7 holds.
  Put(st, 7, 57, "(Truncated to 50 bytes) ");
  PutPageFigures(st, first, count);
}

void ShowHeardPerHour(Station& st) {
  StartList(st, ScreenShown::kHeardPerHour,
            " HEARD @" + st.core.zulu_stamp + " (per hr for last 23 hrs) ", 4);
  Put(st, 2, 60, " Use F1 for HELP ");
  Put(st, 5, 1, std::string(80, '-'));
  // Counts show " ." for none; the hour row's hour 0 is a number like the others.
  const auto counts = [&](int row_index) {
    std::string text;
    const HourlyCounts& h = st.tables.hourly[static_cast<size_t>(row_index)];
    for (int k = 1; k <= HourlyCounts::kWidth; ++k) {
      const int n = FramesInColumn(h, k);
      std::string cell = n == 0 && row_index != 0 ? " ." : std::to_string(n);
      // Each cell takes three columns, two for the figure and one blank: 7 becomes " 7 ", which
      // keeps the counts under their hours.
      if (cell.size() < 2) cell.insert(0, 1, ' ');
      text += cell.substr(0, 2) + " ";
    }
    return text;
  };
  // Row 0 holds the clock hours as characters 32 + hour.
  Put(st, 4, 1, "Time(Hrs) " + counts(0));
  const int rows = ListRowsPerPage(st);
  int& first = st.lists.first_positions;
  const int count = st.tables.count;
  const int last = ClampListPage(first, count, rows);
  int row = kFirstRow;
  // Entry 0 of the hourly table holds the clock hours, so the query counts take its place on the
  // first page and station 1 still lands on row 7.
  if (first == 0) Put(st, row++, 1, "QUERIES   " + counts(kQueryRow));
  // The row limit keeps the entries clear of the line with the ID count, two above the bottom of
  // the screen.
  for (int i = std::max(first, 1); i <= last && i < kStationSlots && row < st.core.rows - 2; ++i) {
    const std::string call(st.tables.lines[static_cast<size_t>(i)].Mid(1, 10));
    Put(st, row++, 1, call + counts(i));
  }
  Put(st, st.core.rows - 2, 61, "ID's this Hour:" + common::PrintedNum(st.tables.id_beacons_hour));
  PutPageFigures(st, first, count);
}

void ShowListByKey(Station& st, std::string_view key) {
  ListMode& mode = st.symbols.list_mode;
  if (key == "L") {
    mode = ListMode::kLatestStatus;
    ShowLatestStatus(st);
  } else if (key == "P") {
    mode = ListMode::kPositions;
    ShowPositions(st);
  } else if (key == "H") {
    mode = ListMode::kHeardPerHour;
    ShowHeardPerHour(st);
  } else if (key == "D") {
    mode = ListMode::kDigisUsed;
    ShowDigisUsed(st);
  } else if (key == "A") {
    mode = ListMode::kAllTexts;
    // Opening the list by its key drops the one-station restriction, whereas paging goes straight
    // to ShowAllTexts and keeps it.
    st.lists.all_only_call.clear();
    ShowAllTexts(st);
  }
}

// Reads the symbol's two characters from columns 27 and 37 of the line and leaves the decision to
// FilterPasses. Colour 15 stands for a station that is not faded, and only "DoL" ever changes it.
bool JustSelects(const Station& st, std::string_view selection, const StationLine& line) {
  if (selection.empty()) return true;
  const char table = line.At(27), symbol = line.At(37);
  int color = 15;
  if (selection == "DoL") {
    // The list has no drawn colour at hand: a station counts as faded by its age.
    const double age = StationAgeHours(line, st.core.zulu_stamp, st.settings.time_zone);
    // The age is in hours and the setting in minutes: with 120, a station older than 2 hours gets
    // the faded colour 8. A setting of 0 turns fading off.
    if (st.settings.fade_minutes != 0 && age > st.settings.fade_minutes / 60) color = 8;
  }
  return FilterPasses(selection, table, symbol, color);
}

// Draws the next page of the selection, sending each row to the print target as well, and
// remembers where the following call resumes.
void ShowJustPage(Station& st) {
  ListState& l = st.lists;
  st.core.current_screen = ScreenShown::kJustPage;
  DrawPositionsHeader(st, 14);
  const int rows = ListRowsPerPage(st);
  // The print target: the printer, or the file named, which each page adds to.
  const bool to_printer = l.print_target == "LPT1";
  // The target "O" means the screen only. Open is tried last, for a real file name, and if it
  // fails the page is still drawn, just not written.
  const bool to_file = l.print_target != "O" && !to_printer &&
                       st.files.Open(kJustFile, l.print_target, common::FileMode::kAppend);
  int row = kFirstRow, shown = 0;
  int i = std::max(l.just_next, 0);
  // Only matching stations count towards the page, so the loop may pass over many entries; on
  // leaving, i is the first index not yet examined.
  for (; i <= st.tables.count && i < kStationSlots && shown < rows; ++i) {
    const StationLine& line = st.tables.lines[static_cast<size_t>(i)];
    if (!JustSelects(st, l.just_selection, line)) continue;
    Put(st, row++, 1, line.view());
    ++shown;
    if (to_printer) PrintOut(st, line.view());
    if (to_file) st.files.PrintLine(kJustFile, common::TrimRight(line.view()));
  }
  if (to_file) st.files.Close(kJustFile);
  ++l.just_page;
  // Kept aside because just_page may be reset below, while the notice still has to name the page
  // now shown.
  const int page = l.just_page;
  // Past the last station the selection starts over, so the next call shows its first page again.
  if (i > st.tables.count) {
    l.just_next = 0;
    l.just_page = 0;
  } else {
    l.just_next = i;
  }
  st.symbols.list_mode = ListMode::kJustPage;
  // A full page of 16 ends on row 21 and leaves row at 22; the limit holds the notice on row 22 of
  // 25 instead of 23.
  Put(st, std::min(row + 1, st.core.rows - 3), 1,
      " JUST SELECTED STATIONS through page" + common::PrintedNum(page) +
          ".  Hit JUST command again for more...");
}

// Turns the key into a selection code and applies it as a list page or as the map's filter. Keys
// that match nothing return before any state is changed.
void JustMenu(Station& st) {
  const std::string key = MenuKey(st, kJustMenu);
  ListState& l = st.lists;
  std::string selection;
  if (key == "A") {
    selection = "";
  } else if (key == "D") {
    selection = "DoD";
  } else if (key == "W") {
    selection = "DoW";
  } else if (key == "M") {
    selection = "DoM";
  } else if (key == "N") {
    selection = "DoN";
  } else if (key == "L") {
    selection = "DoL";
    // The age test in JustSelects uses this setting, so choosing Latest sets the fading time to 2
    // hours for the station as a whole.
    st.settings.fade_minutes = 120;
  } else if (key == "O") {
    const std::optional<std::string> code = PickSymbol(st);
    // Without a complete two-character symbol code the earlier selection and its page position
    // stay as they were.
    if (!code || code->size() != 2) return;
    selection = *code;
  } else if (key == "S") {
    selection = "spcl";
  } else if (key == "I") {
    st.symbols.show_all = kOff;
    st.symbols.list_mode = ListMode::kIcons;
    if (OnMap(st)) RedrawView(st);
    return;
  } else if (key == "P") {
    std::string answer;
    float unused = 0;
    PromptLine(st, answer, unused, "Print to <filename> or [LPT1]");
    l.print_target = answer.empty() ? "LPT1" : answer;
    // Naming a target selects nothing yet, so the menu is shown again and the next choice is
    // printed there.
    JustMenu(st);
    return;
  } else {
    return;
  }
  // The same selection chosen again goes on to its next page; only a different one starts from the
  // first station.
  if (selection != l.just_selection) {
    l.just_next = 0;
    l.just_page = 0;
  }
  l.just_selection = selection;
  const bool list_shown = st.core.current_screen == ScreenShown::kPositions ||
                          st.core.current_screen == ScreenShown::kJustPage;
  // "All" removes the map filter and returns to the plain positions list or the unfiltered map.
  if (selection.empty()) {
    st.symbols.show_all = kOn;
    st.symbols.filter_text.clear();
    st.symbols.list_mode = ListMode::kNone;
    if (list_shown)
      ShowPositions(st);
    else if (OnMap(st))
      RedrawView(st);
    return;
  }
  // A print target other than "O" brings up the list page even from the map, since ShowJustPage is
  // what does the printing.
  if (list_shown || l.print_target != "O") {
    ShowJustPage(st);
    return;
  }
  st.symbols.show_all = kOff;
  st.symbols.filter_text = selection;
  if (OnMap(st)) RedrawView(st);
}

// Relies on the lists drawing index first + k on row kFirstRow + k: with first at 16 and the
// cursor on row 8, the entry is 18.
int EntryUnderCursor(const Station& st) {
  const ScreenShown screen = st.core.current_screen;
  const int offset = st.lists.cursor_row - kFirstRow;
  if (offset < 0) return -1;
  switch (FamilyOf(screen)) {
    case Family::kStatus: {
      const int i = st.lists.first_status + offset;
      return i <= st.tables.status_count ? i : -1;
    }
    case Family::kPositions: {
      if (screen == ScreenShown::kJustPage)
        return -1;  // a selection page: its rows are not in table order
      const int i = st.lists.first_positions + offset;
      return i <= st.tables.count ? i : -1;
    }
    case Family::kChrono:
    case Family::kNone:
      break;
  }
  return -1;
}

// Moves the family's first index by one page and redraws, or on Home centres the map on the entry
// under the cursor. The index may leave its range here, as the drawing functions clamp it.
bool ListPageKey(Station& st, int scan_code) {
  const ScreenShown screen = st.core.current_screen;
  const Family family = FamilyOf(screen);
  int* first = FirstOf(st, family);
  if (first == nullptr) return false;
  const int rows = ListRowsPerPage(st);
  if (scan_code == platform::scan::kPgUp) {
    *first -= rows;  // below 0: the last page
  } else if (scan_code == platform::scan::kPgDn) {
    *first += rows;
  } else if (scan_code == platform::scan::kHome) {
    const int index = EntryUnderCursor(st);
    // Home on an empty row does nothing but still counts as taken, so no other handler acts on it.
    if (index < 0) return true;
    if (family == Family::kStatus) {
      st.tables.current_status = index;
      if (index > 0) {
        // Status and station entries are numbered independently, so the station is looked up by
        // the call in columns 1 to 9. Entry 0 is the own status and maps directly to station 0.
        FindStation(st, CallKey(st.tables.status[static_cast<size_t>(index)].Mid(1, 9)));
      } else {
        st.core.current_station = 0;
      }
    } else {
      st.core.current_station = index;
    }
    // In this mode PageOrZoom keeps the selected station at the centre when a later key zooms the
    // map.
    st.symbols.list_mode = ListMode::kCentred;
    CentreOnSelected(st);
    return true;
  } else {
    return false;
  }
  // The JUST page continues from just_next and ignores the index moved above, so PgUp and PgDn
  // both bring its following page.
  if (screen == ScreenShown::kJustPage) {
    ShowJustPage(st);
  } else if (screen == ScreenShown::kPositions) {
    ShowPositions(st);
  } else if (screen == ScreenShown::kDigisUsed) {
    ShowDigisUsed(st);
  } else if (screen == ScreenShown::kHeardPerHour) {
    ShowHeardPerHour(st);
  } else if (family == Family::kStatus) {
    ShowLatestStatus(st);
  } else {
    ShowAllTexts(st);
  }
  return true;
}

bool PageOrZoom(Station& st, const std::string& key) {
  const double factor = ZoomFactor(platform::ScanCode(key));
  // A factor of 0 marks a key that neither pages nor zooms; it is left to the caller.
  if (factor == 0) return false;
  if (OnListScreen(st)) {
    // The result is ignored on purpose: a zoom key without a paging meaning, such as Ctrl-PgUp, is
    // swallowed on a list and does not reach the map.
    ListPageKey(st, platform::ScanCode(key));
    return true;
  }
  // Off the lists these keys always zoom the map: a list key left from a list shown earlier
  // ("L", "D", "H", "P", "A") would open that list again instead, for the rest of the run.
  if (st.symbols.list_mode == ListMode::kCentred) {
    st.settings.map_range = static_cast<float>(st.settings.map_range * factor);
    // The label threshold is scaled with the range, so their ratio stays the same at each zoom
    // step.
    st.maps.label_threshold = static_cast<float>(st.maps.label_threshold * factor);
    CentreOnSelected(st);
    return true;
  }
  ZoomView(st, factor);
  return true;
}

void MoveRowCursor(Station& st, int rows_down) {
  ListState& l = st.lists;
  l.cursor_row += rows_down;
  const int last = st.core.rows;
  // On 25 rows the last entry row is 22. Stepping below it pages down and puts the cursor on row
  // 6; stepping above row 5 pages up and puts it on row 22.
  if (l.cursor_row > last - 3) {
    l.cursor_row = kFirstRow;
    ListPageKey(st, platform::scan::kPgDn);
  } else if (l.cursor_row < 5) {
    l.cursor_row = last - 3;
    ListPageKey(st, platform::scan::kPgUp);
  }
  // Comes after the paging, because redrawing the list may have corrected cursor_row.
  st.platform.screen.Locate(l.cursor_row, 1);
}

// Rewrites the changed line in place if its list is shown and the entry is on the page; otherwise
// the line appears on the prompt row with its kind in front.
void RefreshLine(Station& st, int index, std::string_view kind) {
  if (st.radio.connected) return;
  platform::Screen& screen = st.platform.screen;
  const bool status = kind == " Bcn";
  const ScreenShown list = status ? ScreenShown::kLatestStatus : ScreenShown::kPositions;
  const int first = status ? st.lists.first_status : st.lists.first_positions;
  const std::string_view text =
      status ? st.tables.status[static_cast<size_t>(std::clamp(index, 0, kStatusSlots - 1))].view()
             : st.tables.lines[static_cast<size_t>(std::clamp(index, 0, kStationSlots - 1))].view();
  // The index is used unclamped here, so an entry above the page gives a row below kFirstRow and
  // is not drawn in the list.
  const int row = index - first + kFirstRow;
  if (st.core.current_screen == list && row >= kFirstRow && row < st.core.rows - 2) {
    screen.PutText(row, 1, text, st.settings.text_fg);
    return;
  }
  const int color = status ? 10 : 11;
  const int prompt_row = st.core.rows - 1;
  // The prompt row is drawn once for a batch of lines, by the last (the screen draws it before
  // anything reads or draws over it).
  if (st.core.current_screen == ScreenShown::kView) {
    common::FrameTextLater(screen, prompt_row, 1, 80, color);
    return;
  }
  // kind + ":" + the line, put together without a heap text (this runs for every frame).
  std::array<char, 96> shown{};
  // At most 16 characters of kind, the colon and 74 of the line make 91, which fits the 96 of the
  // buffer.
  size_t n = kind.copy(shown.data(), 16);
  shown[n++] = ':';
  n += text.substr(0, 74).copy(shown.data() + n, 74);
  common::ShowInFrameLater(screen, prompt_row, 1, 80, std::string_view(shown.data(), n),
                           st.settings.text_fg, color);
}

// Sorting changes which entry each index stands for, so a status or positions list on screen is
// redrawn afterwards to match what the row cursor will select.
void OrderLists(Station& st) {
  SortStatusByTime(st);
  SortStationsByTime(st);
  const ScreenShown screen = st.core.current_screen;
  if (screen == ScreenShown::kLatestStatus) ShowLatestStatus(st);
  if (screen == ScreenShown::kPositions) ShowPositions(st);
}

}  // namespace vexa

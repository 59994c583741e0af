// The list screens: layout and first rows, paging, JUST selections, the line refresh and the
// ordering of the lists.
#include <gtest/gtest.h>

#include <string>

#include "platform/Keys.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/maps/MapList.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

namespace scan = platform::scan;

// Runs the list code on a test platform and checks what it leaves in the text rows, the station
// tables and the print targets. ListRig owns the platform and the Station built on it, fixes the
// two time stamps and fills the tables. A test then changes records directly, calls a list
// function and reads rows back from the active page. Index 0 is the own station, so on the first
// page of the positions list index i stands on row 6 + i. Keys that JustMenu reads must be queued
// with Type before the call.
struct ListRig {
  ListRig() {
    tp.screen.SetMode(9);
    st.core.zulu_stamp = "241830z";
    st.core.local_stamp = "241330 ";
    st.tables.lines[0] = StationLine("N0CALL   !241830z3858.00N/07630.00W-own station");
  }
  // Station i with a position and symbol, and a status text.
  void AddStations(int n, char table = '/', char symbol = '>') {
    // The latitude grows by 0.01 degree, or 0.6 minute, per station: station 1 lies at 39.01,
    // written 3900.60N, and this text is expected on the positions screen.
    for (int i = 1; i <= n; ++i) {
      StationLine line(Call(i));
      line.Set(11, "@241820z");
      line.Set(19, WritePosition(39 + i * 0.01, 77).view());
      // The position text covers columns 19 to 36, so it also writes column 27. The table
      // character has to be set after it or it would be lost.
      line.SetChar(27, table);
      line.SetChar(37, symbol);
      st.tables.lines[static_cast<size_t>(i)] = line;
    }
    // The count is the highest index in use and leaves out the own station: with n = 3, indices 0
    // to 3 hold records.
    st.tables.count = n;
  }
  static std::string Call(int i) {
    // Padded to the nine columns of the call field, so that the result can be compared directly
    // with the first nine characters of a row.
    std::string call = "K3S" + std::to_string(i);
    call.resize(9, ' ');
    return call;
  }
  std::string Row(int row) const { return tp.screen.RowTextOn(tp.screen.active_page(), row); }

  // Members are constructed in the order they are declared, and st takes tp.platform, so tp must
  // stay first.
  testing_support::TestPlatform tp;
  Station st{tp.platform};
};

TEST(ListScreens, TitleHeadingRuleAndFirstRows) {
  ListRig rig;
  rig.AddStations(3);
  rig.st.tables.status[1] = StatusLine("K3S1      241325 >on the air");
  rig.st.tables.status_count = 1;
  // The ALL page draws from the chronological list and not from the latest status of each station,
  // so the record has to be in both.
  rig.st.tables.chrono[1] = rig.st.tables.status[1];
  rig.st.tables.chrono_count = 1;
  rig.st.tables.headers[1] = HeaderLine("*K3S1>APVX,WIDE1*,WIDE2-1:");
  // The hour row: 1 o'clock, midnight (hour 0 is a number, not an empty count) and 23.
  rig.st.tables.hourly[0] = HourlyCounts(std::string{char(32 + 1), char(32 + 0), char(32 + 23)});
  // Counts are stored as the character 32 + n, so a blank is zero. In a station's row a zero shows
  // as a dot, while the same byte in the hour row above shows as 0.
  rig.st.tables.hourly[1] = HourlyCounts(std::string{' ', char(32 + 1)});
  // Record 1 is expected on row 7 because index 0 takes row 6. The ALL page has no such entry and
  // starts with record 1 on row 6.
  const struct {
    const char* key;
    ScreenShown screen;
    const char* title;  // row 2 from column 2
    const char* heading;
    const char* rule;
    int row;  // a row to check, and its start
    const char* first;
  } cases[] = {
      {"P", ScreenShown::kPositions, " POSITIONS  (80 yard Pos filter is on)  ",
       "CALL/NAME @241830z  LAT      LONG    CSE SPD Comments ",
       "--------- -------z--------T---------$--- ---", 7, "K3S1      @241820z3900.60N/07700.00W>"},
      {"L", ScreenShown::kLatestStatus, " LATEST STATUS PACKET from each station ",
       "CALL/NAME RECVED @241830zSTATUS TEXT ", "--------- ------ ------", 7,
       "K3S1      241325 >on the air"},
      {"A", ScreenShown::kAllTexts, " ALL NEW STATUS, MSGS and BLTNS Chronologically",
       "CALL/NAME RECVED @241830z", "--------- ------ ------", 6, "K3S1      241325 >on the air"},
      {"D", ScreenShown::kDigisUsed, " DIGIPEATERS USED (raw packet headers) ",
       "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:", "----------", 7,
       "*K3S1     >APVX,WIDE1*,WIDE2-1:"},
      {"H", ScreenShown::kHeardPerHour, " HEARD @241830z (per hr for last 23 hrs) ",
       "Time(Hrs)  1  0 23", "-----", 7, "K3S1       .  1  ."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ShowListByKey(rig.st, c.key);
    EXPECT_EQ(rig.st.core.current_screen, c.screen);
    EXPECT_EQ(rig.Row(2).substr(1, std::string(c.title).size()), c.title);
    EXPECT_EQ(rig.Row(4).substr(0, std::string(c.heading).size()), c.heading);
    EXPECT_EQ(rig.Row(5).substr(0, std::string(c.rule).size()), c.rule);
    EXPECT_EQ(rig.Row(c.row).substr(0, std::string(c.first).size()), c.first);
    EXPECT_EQ(rig.Row(5).find("Pg"), std::string::npos);  // one page only
  }
  // The notices of the positions screen and the ALL page.
  ShowListByKey(rig.st, "P");
  EXPECT_EQ(rig.Row(2).substr(51, 27), "Use J cmd for symbol groups");
  EXPECT_EQ(rig.Row(3).substr(1, 5), "KEY=P");
  EXPECT_EQ(rig.Row(23).substr(0, 10), " @= VEXA, ");
  EXPECT_EQ(rig.Row(24).substr(64, 13), " Track Mem 0%");
  rig.st.settings.fixed = kOff;
  ShowPositions(rig.st);
  EXPECT_EQ(rig.Row(2).substr(51, 28), "*** !Fixed Filter is off ***");
  ShowListByKey(rig.st, "A");
  EXPECT_EQ(rig.Row(4).substr(32, 15), "[ LOG is off.  ");
  ShowListByKey(rig.st, "H");
  EXPECT_EQ(rig.Row(6).substr(0, 10), "QUERIES   ");
  EXPECT_EQ(rig.Row(23).substr(60, 17), "ID's this Hour: 0");
}

TEST(ListScreens, PagingFiguresAndWrapping) {
  ListRig rig;  // 25 rows: 16 entries a page
  // A page shows rows 6 to 22, which is 17 entries, but paging moves by 16. Index 16 therefore
  // closes the first page and opens the second.
  rig.AddStations(45);
  EXPECT_EQ(ListRowsPerPage(rig.st), 16);
  // With 20 entries a page, 45 entries make 20 + 20 + 5, hence three pages.
  EXPECT_EQ(PageFigures(0, 45, 20), "Pg 1 of 3 ");
  ShowPositions(rig.st);
  EXPECT_EQ(rig.Row(5).substr(70, 10), "Pg 1 of 3 ");
  EXPECT_EQ(rig.Row(6).substr(0, 6), "N0CALL");
  EXPECT_EQ(rig.Row(22).substr(0, 9), ListRig::Call(16));  // 0..16: the last index is included
  // Each step starts from the page the step before it left, so the order matters. From 32 a
  // further page would start at 48, beyond index 45, and the list wraps to 0.
  const struct {
    int key;
    int first;
    const char* figures;
  } steps[] = {
      {scan::kPgDn, 16, "Pg 2 of 3 "},
      {scan::kPgDn, 32, "Pg 3 of 3 "},
      {scan::kPgDn, 0, "Pg 1 of 3 "},   // past the last page: the first
      {scan::kPgUp, 32, "Pg 3 of 3 "},  // before the first page: the last
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(ListPageKey(rig.st, s.key));
    EXPECT_EQ(rig.st.lists.first_positions, s.first);
    EXPECT_EQ(rig.Row(5).substr(70, 10), s.figures);
  }
  // The row cursor moving past the bottom pages down; on the map the keys are not the list's.
  rig.st.lists.first_positions = 0;
  // Row 22 is the last list row, so one step down turns the page and puts the cursor on row 6;
  // going up from there turns back.
  rig.st.lists.cursor_row = 22;
  MoveRowCursor(rig.st, 1);
  EXPECT_EQ(rig.st.lists.first_positions, 16);
  EXPECT_EQ(rig.st.lists.cursor_row, 6);
  MoveRowCursor(rig.st, -2);
  EXPECT_EQ(rig.st.lists.first_positions, 0);
  rig.st.core.current_screen = ScreenShown::kMap;
  EXPECT_FALSE(ListPageKey(rig.st, scan::kPgDn));
}

TEST(JustSelection, SymbolsShownOrNot) {
  ListRig rig;
  // The code is the table character followed by the symbol, and both count: DoD takes \_ but not
  // /_, which belongs to DoW. An empty selection takes the station, and a selection that is itself
  // a code must match in both characters.
  const struct {
    const char* selection;
    const char* code;
    bool shown;
  } cases[] = {
      {"DoD", "/#", true},  {"DoD", "\\_", true}, {"DoD", "/_", false}, {"DoD", "\\&", true},
      {"DoW", "/_", true},  {"DoW", "/I", false}, {"DoW", "\\W", true}, {"DoM", "/>", true},
      {"DoM", "\\>", true}, {"DoM", "/-", false}, {"DoN", "/_", true},  {"DoN", "/-", false},
      {"", "/-", true},     {"/-", "/-", true},   {"/-", "\\-", false},
  };
  for (const auto& c : cases) {
    StationLine line(ListRig::Call(1));
    line.SetChar(27, c.code[0]);
    line.SetChar(37, c.code[1]);
    EXPECT_EQ(JustSelects(rig.st, c.selection, line), c.shown) << c.selection << " " << c.code;
  }
  // Latest: a station older than the fade time is not selected.
  StationLine old_one(ListRig::Call(2));
  // Against the clock at 241830z this station was heard 210 minutes ago and the fresh one 5
  // minutes ago; the default fade time lies between the two.
  old_one.Set(11, "@241500z");
  StationLine fresh(ListRig::Call(3));
  fresh.Set(11, "@241825z");
  EXPECT_FALSE(JustSelects(rig.st, "DoL", old_one));
  EXPECT_TRUE(JustSelects(rig.st, "DoL", fresh));
}

TEST(JustSelection, PagesContinueWithTheNextMatch) {
  ListRig rig;
  rig.AddStations(40, '/', '#');
  rig.st.tables.lines[5].SetChar(37, '-');  // one station that is no digipeater
  ShowPositions(rig.st);
  rig.tp.Type("D");
  JustMenu(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kJustPage);
  EXPECT_EQ(rig.Row(6).substr(0, 9), ListRig::Call(1));
  // Left-out stations leave no gap: rows 6 to 9 hold stations 1 to 4, and row 10 already holds
  // station 6.
  EXPECT_EQ(rig.Row(10).substr(0, 9), ListRig::Call(6));  // K3S5 left out
  EXPECT_EQ(rig.st.lists.just_next, 18);                  // 16 listed from 1..17
  bool ends = false;
  for (int row = 20; row <= 25; ++row)
    ends |= rig.Row(row).find(" JUST SELECTED STATIONS through page 1 .") == 0;
  EXPECT_TRUE(ends);
  // The menu resumes at just_next. This page takes the 16 stations 18 to 33, which leaves only 34
  // to 40 for the third; it runs out of stations and resets just_next to 0.
  rig.tp.Type("D");
  JustMenu(rig.st);
  EXPECT_EQ(rig.Row(6).substr(0, 9), ListRig::Call(18));
  rig.tp.Type("D");
  JustMenu(rig.st);  // the last page: the next "J" starts again
  EXPECT_EQ(rig.st.lists.just_next, 0);
}

// Print to a file name adds each page's lines to that file; the printer gets them only with
// LPT1 (the empty answer).
TEST(JustSelection, PrintTargetTakesTheListedLines) {
  struct Case {
    const char* answer;
    const char* file;  // where the lines must go ("" the printer)
  };
  const Case cases[] = {{"JUST.TXT", "JUST.TXT"}, {"", ""}, {"LPT1", ""}};
  for (const Case& c : cases) {
    ListRig rig;
    rig.AddStations(2, '/', '#');
    rig.st.tables.lines[2].Set(38, "Digi on the hill   ");
    // The file starts with a line of its own, so the check can tell adding from overwriting, and
    // also shows that printing to the printer leaves the file alone.
    rig.tp.dir.Write("JUST.TXT", "kept\r\n");
    ShowPositions(rig.st);
    rig.tp.Type(std::string("P") + c.answer + "{Enter}D");
    JustMenu(rig.st);
    // The lines go out as stored records without their trailing blanks, each ended by CR LF, and
    // not as the screen rows.
    const std::string lines = std::string(rig.st.tables.lines[1].Trimmed()) + "\r\n" +
                              std::string(rig.st.tables.lines[2].Trimmed()) + "\r\n";
    const bool to_file = *c.file != '\0';
    EXPECT_EQ(rig.tp.dir.Read("JUST.TXT"), to_file ? "kept\r\n" + lines : "kept\r\n") << c.answer;
    EXPECT_EQ(rig.tp.printer.printed, to_file ? "" : lines) << c.answer;
  }
}

TEST(JustSelection, OnTheMapTheSelectionFiltersTheStations) {
  ListRig rig;
  testing_support::CopyInstallation(rig.tp.dir.path());
  ReadMapList(rig.st);
  // The current screen decides what the menu does: on the map the choice is stored as a symbol
  // filter instead of opening a list page.
  rig.st.core.current_screen = ScreenShown::kMap;
  rig.tp.Type("W");
  JustMenu(rig.st);
  EXPECT_EQ(rig.st.symbols.show_all, kOff);
  EXPECT_EQ(rig.st.symbols.filter_text, "DoW");
  rig.tp.Type("A");
  JustMenu(rig.st);
  EXPECT_EQ(rig.st.symbols.show_all, kOn);
}

TEST(LineRefresh, InPlaceOnItsScreenElseOnThePromptLine) {
  ListRig rig;
  rig.AddStations(2);
  rig.st.tables.status[1] = StatusLine("K3S1      241325 >first");
  rig.st.tables.status_count = 1;
  ShowLatestStatus(rig.st);
  // Only the stored record changes here. The screen still shows the old text, so the new one can
  // reach row 7 only through RefreshLine.
  rig.st.tables.status[1].Set(18, ">second");
  RefreshLine(rig.st, 1, " Bcn");
  EXPECT_EQ(rig.Row(7).substr(17, 7), ">second");
  EXPECT_EQ(rig.Row(24).find(" Bcn:"), std::string::npos);
  ShowPositions(rig.st);
  // The label tells which list the index belongs to. Index 1 would fit on this page, but a status
  // line has no place on the positions screen and goes to row 24.
  RefreshLine(rig.st, 1, " Bcn");
  EXPECT_EQ(rig.Row(24).substr(0, 22), " Bcn:K3S1      241325 ");
  rig.st.tables.lines[2].Set(38, "new comment");
  RefreshLine(rig.st, 2, " Pos");
  EXPECT_EQ(rig.Row(8).substr(37, 11), "new comment");
  // Past the rows of the page the line goes to the prompt line instead.
  rig.st.lists.first_positions = 0;
  rig.st.core.current_screen = ScreenShown::kPositions;
  // Index 30 would need row 36, well below the last list row.
  RefreshLine(rig.st, 30, " Pos");
  EXPECT_EQ(rig.Row(24).substr(0, 5), " Pos:");
}

TEST(OrderLists, LatestLast) {
  ListRig rig;
  rig.AddStations(3);
  // Station 2 keeps 241820z, so the times run 25, 20, 05 and sorting has to reverse the three.
  // OrderLists also redraws the current list, as row 7 is checked without another call.
  rig.st.tables.lines[1].Set(12, "241825z");
  rig.st.tables.lines[3].Set(12, "241805z");
  rig.st.core.current_screen = ScreenShown::kPositions;
  OrderLists(rig.st);
  EXPECT_EQ(rig.st.tables.lines[1].Mid(1, 9), ListRig::Call(3));
  EXPECT_EQ(rig.st.tables.lines[3].Mid(1, 9), ListRig::Call(1));
  EXPECT_EQ(rig.Row(7).substr(0, 9), ListRig::Call(3));
}

}  // namespace
}  // namespace vexa

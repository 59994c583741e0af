// The status table and the chronological list: capacity, the full flag, printing and Morse.
#include <gtest/gtest.h>

#include <string>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// A fresh platform and Station for each test, so no list line carries over from one test to the
// next.
class CompanionTablesTest : public ::testing::Test {
 protected:
  CompanionTablesTest() { st.core.local_stamp = "150800 "; }

  // Pads the call to nine columns, leaves column 10 blank and puts the stamp in 11 to 17, so the
  // text starts at column 18.
  static std::string ListLine(int n, std::string_view text = ">status") {
    std::string call = "C" + std::to_string(n);
    call.resize(9, ' ');
    return call + " 150800 " + std::string(text);
  }

  // Declared before st because st takes tp.platform in its initializer and members are built in
  // order of declaration.
  testing_support::TestPlatform tp;
  Station st{tp.platform};
};

TEST_F(CompanionTablesTest, StatusTableDropsItsOldestEntryAt79) {
  for (int i = 1; i <= 78; ++i) AddStatus(st, CallKey("C" + std::to_string(i)));
  EXPECT_EQ(st.tables.status_count, 78);
  EXPECT_EQ(FindStatus(st, CallKey("C1")), 1);

  // The 79th call pushes out C1 and the others move down one, so the new entry lands on index 78
  // again.
  EXPECT_EQ(AddStatus(st, CallKey("NEW")), 78);
  EXPECT_EQ(st.tables.status_count, 78);
  EXPECT_EQ(st.tables.status[1].Mid(1, 9), "C2       ");
  EXPECT_EQ(st.tables.status[78].Trimmed(), "NEW       150800");
  EXPECT_EQ(st.tables.current_status, 78);
  EXPECT_EQ(FindStatus(st, CallKey("C1")), -1);
  EXPECT_EQ(st.tables.current_status, -1);
}

TEST_F(CompanionTablesTest, AFullListIsFlaggedOnlyWhenUnsavedLinesWouldBeLost) {
  struct Case {
    int mark;  // the list line the last save remembered; 0: never saved
    // Outcome of the 79th append. With mark 2 the remembered line has moved to index 1 and the
    // flag is still raised; with mark 40 it has moved to 39 and the flag stays off.
    bool full;
  } cases[] = {{0, true}, {1, true}, {2, true}, {40, false}};
  for (const Case& c : cases) {
    st.tables.chrono_count = 0;
    st.tables.chrono_full = false;
    st.tables.chrono_save_mark.Blank(1);
    for (int i = 1; i <= 78; ++i) AppendChrono(st, ListLine(i));
    // The mark is the text of the line, not its index, so it still identifies the line after the
    // list has shifted.
    if (c.mark > 0) st.tables.chrono_save_mark = st.tables.chrono[c.mark];
    EXPECT_FALSE(st.tables.chrono_full);

    AppendChrono(st, ListLine(79));
    EXPECT_EQ(st.tables.chrono_full, c.full) << "mark " << c.mark;
    EXPECT_EQ(st.tables.chrono_count, 78);
    EXPECT_EQ(st.tables.chrono[1].Mid(1, 3), "C2 ");
    EXPECT_EQ(st.tables.chrono[78].Mid(1, 3), "C79");
  }
}

TEST_F(CompanionTablesTest, PrintModeBitsChooseTheListLinesPrinted) {
  struct Case {
    // Bit 8 covers status and position lines, bit 2 messages but not bulletins; mode 10 sets both
    // and a T# line still is not printed.
    int mode;
    const char* text;
    bool printed;
  } cases[] = {
      {8, ">status", true},        {8, "@151200z4903.50N", true}, {8, "/151200z", true},
      {8, ":N0CALL   :hi", false}, {2, ":N0CALL   :hi", true},    {2, ":BLN1     :news", false},
      {2, ">status", false},       {10, "T#MIC,001", false},
  };
  for (const Case& c : cases) {
    st.settings.print_mode = static_cast<float>(c.mode);
    tp.printer.printed.clear();
    AppendChrono(st, ListLine(1, c.text));
    EXPECT_EQ(!tp.printer.printed.empty(), c.printed) << c.mode << " " << c.text;
  }
  st.settings.print_mode = 8;
  tp.printer.printed.clear();
  AppendChrono(st, ListLine(5, ">on the air"));
  EXPECT_EQ(tp.printer.printed, "C5        150800 >on the air\r\n");
}

TEST_F(CompanionTablesTest, APercentWordIsSoundedInMorse) {
  AppendChrono(st, ListLine(1, ">no mark here"));
  AppendChrono(st, ListLine(1, ">50% off"));  // a mark follows a blank
  EXPECT_TRUE(tp.speaker.tones().empty());
  // No format string is involved, so %% is two plain characters; the word after the blank, %E, is
  // the one sounded.
  AppendChrono(st, ListLine(1, ">call 5%% %E now"));
  // "E" is one dot at 800 Hz, then the element gap and the character gap.
  ASSERT_FALSE(tp.speaker.tones().empty());
  int dots = 0;
  for (const auto& tone : tp.speaker.tones()) dots += tone.frequency_hz > 0 ? 1 : 0;
  EXPECT_EQ(dots, 1);
}

TEST_F(CompanionTablesTest, AnnouncementShowsTheLineAndReplacesJunk) {
  st.settings.cw_enabled = kOff;
  AppendChrono(st, ListLine(1, ">hello"));
  AnnounceChrono(st);
  EXPECT_TRUE(tp.speaker.tones().empty()) << "no announcement with CW mode off";

  st.settings.cw_enabled = kOn;
  AnnounceChrono(st);
  EXPECT_EQ(tp.screen.RowText(st.core.rows).substr(5, 23), "C1        150800 >hello");
  EXPECT_FALSE(tp.speaker.tones().empty());

  st.settings.junk = kOn;
  AppendChrono(st, ListLine(2, ">bad\x01text"));
  AnnounceChrono(st);
  // The notice overwrites the stored list line itself, index 2 being the second append.
  EXPECT_EQ(st.tables.chrono[2].Trimmed(), "Embedded Ctrl-Chars.  Packet not displayed");
}

}  // namespace
}  // namespace vexa

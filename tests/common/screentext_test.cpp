// The typed-line editor: answers longer than the room left on the row scroll within it; file
// names listed in columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ScreenText.h"
#include "support/TestPlatform.h"

namespace {

TEST(ReadTypedLine, LongAnswersScrollWithinTheRow) {
  struct Case {
    int col;           // where typing starts
    const char* keys;  // ends with Enter or Esc
    size_t max_length;
    const char* answer;
    const char* field;  // the row from the start column at the end
  };
  const Case cases[] = {
      {10, "abc{Enter}", 255, "abc", "abc"},
      // 26 characters where 20 columns are left: the last 19 stay in view, the cursor in the
      // last column.
      {61, "\\VEXA\\MAPLISTS\\MAPLIST.WLD{Enter}", 255, "\\VEXA\\MAPLISTS\\MAPLIST.WLD",
       "APLISTS\\MAPLIST.WLD"},
      // Backspace brings the characters before the field back into view.
      {61, "\\VEXA\\MAPLISTS\\MAPLIST.WLD{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Enter}", 255,
       "\\VEXA\\MAPLISTS\\MAPL", "\\VEXA\\MAPLISTS\\MAPL"},
      // Esc leaves the prompt with an empty answer, the scrolled field cleared.
      {61, "\\VEXA\\MAPLISTS\\MAPLIST.WLD{Esc}", 255, "", ""},
      {75, "1234567890{Enter}", 255, "1234567890", "67890"},
      {10, "1234567890{Enter}", 4, "1234", "1234"},
  };
  for (const Case& c : cases) {
    testing_support::TestPlatform tp;
    tp.screen.SetMode(9);
    tp.screen.PutText(5, 1, std::string(c.col - 1, '?'), 15);
    tp.screen.Locate(5, c.col);
    tp.Type(c.keys);
    common::LineInputOptions options;
    options.max_length = c.max_length;
    EXPECT_EQ(common::ReadTypedLine(tp.platform, options).text, c.answer) << c.keys;
    const std::string row = tp.screen.RowText(5);
    EXPECT_EQ(row.substr(0, c.col - 1), std::string(c.col - 1, '?')) << c.keys;
    EXPECT_EQ(row.substr(c.col - 1), common::PadTo(c.field, 81 - c.col)) << c.keys;
  }
}

TEST(PutFileColumns, FiveNamesARowUpToTheLastRow) {
  struct Case {
    int names;
    int last_row;
    int next_row;       // what it returns
    const char* row4;   // the second row written (from row 3), its first 40 columns
    int last_name_row;  // the row of the last name written, 0 for none
  };
  const Case cases[] = {
      {0, 10, 3, "", 0},
      {5, 10, 4, "", 3},
      // A part row counts as written.
      {7, 10, 5, "F6.MAP          F7.MAP", 4},
      // No room below row 4: names 11 and 12 are left out.
      {12, 4, 5, "F6.MAP          F7.MAP          F8.MAP", 4},
  };
  for (const Case& c : cases) {
    testing_support::TestPlatform tp;
    tp.screen.SetMode(9);
    std::vector<std::string> names;
    for (int i = 1; i <= c.names; ++i) names.push_back("F" + std::to_string(i) + ".MAP");
    EXPECT_EQ(common::PutFileColumns(tp.screen, names, 3, c.last_row, 15), c.next_row) << c.names;
    EXPECT_EQ(tp.screen.RowText(4).substr(0, 40), common::PadTo(c.row4, 40)) << c.names;
    for (int row = 3; row <= 6; ++row) {
      const bool written = row <= c.last_name_row;
      EXPECT_EQ(tp.screen.RowText(row).find_first_not_of(' ') != std::string::npos, written)
          << c.names << " row " << row;
    }
  }
}

}  // namespace

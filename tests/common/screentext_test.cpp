// The typed-line editor: answers longer than the room left on the row scroll within it.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace

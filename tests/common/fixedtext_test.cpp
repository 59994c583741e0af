// Fixed-width records keep their width whatever is written into them.
#include <gtest/gtest.h>

#include <string>

#include "common/FixedText.h"

namespace {
using Line = common::FixedText<80>;

TEST(FixedText, ColumnsCountFromOneAndWritesAreCut) {
  Line l("N0CALL   >");
  EXPECT_EQ(l.view().size(), 80u);
  EXPECT_EQ(l.At(1), 'N');
  EXPECT_EQ(l.At(10), '>');
  EXPECT_EQ(l.At(0), ' ');
  EXPECT_EQ(l.At(81), ' ');
  EXPECT_EQ(l.Mid(1, 6), "N0CALL");
  EXPECT_EQ(l.Mid(79, 10).size(), 2u);
  EXPECT_EQ(l.Mid(81, 5), "");
  l.Set(78, "ABCDEF");
  EXPECT_EQ(l.Mid(78), "ABC");
  l.Set(-1, "XYZ");  // columns before 1 are dropped
  EXPECT_EQ(l.Mid(1, 3), "Z0C");
  l.Blank(2);
  EXPECT_EQ(l.Trimmed(), "Z");
  Line long_one(std::string(100, 'q'));
  EXPECT_EQ(long_one.Trimmed().size(), 80u);
}

// A record written from a part of itself: a text from further right moves left as it reads; a
// text from further left is copied forwards a character at a time and repeats, as it always
// did.
TEST(FixedText, WritesFromTheRecordItselfCopyForwards) {
  struct Case {
    int col, from, len;
    const char* want;
  } cases[] = {
      {1, 3, 5, "CDEFGFGHIJ"},  // from the right
      {3, 1, 5, "ABABABAHIJ"},  // from the left, overlapping: the pattern repeats
      {6, 1, 5, "ABCDEABCDE"},  // from the left, not overlapping
      {8, 1, 5, "ABCDEFGABC"},  // cut at the end
      {4, 4, 3, "ABCDEFGHIJ"},  // onto itself
  };
  for (const Case& c : cases) {
    common::FixedText<10> t("ABCDEFGHIJ");
    t.Set(c.col, t.Mid(c.from, c.len));
    EXPECT_EQ(t.view(), c.want) << c.col << " " << c.from;
  }
  common::FixedText<10> t("ABCDEFGHIJ");
  t.Set(11, "X");
  t.Set(1, "");
  t.Blank(9, 20);
  t.Blank(0, 1);
  t.Blank(5, 4);
  EXPECT_EQ(t.view(), " BCDEFGH  ");
  EXPECT_EQ(t.Trimmed(), " BCDEFGH");
  EXPECT_EQ(common::FixedText<17>("A").Trimmed(), "A");
  EXPECT_EQ(common::FixedText<17>(std::string(9, 'x')).Trimmed(), "xxxxxxxxx");
  EXPECT_TRUE(common::FixedText<16>().IsBlank());
}

}  // namespace

// Fixed-width records keep their width whatever is written into them.
#include <gtest/gtest.h>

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

}  // namespace

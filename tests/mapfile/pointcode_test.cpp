// The three-character point code.
#include <gtest/gtest.h>

#include "mapfile/PointCode.h"

namespace {
using mapfile::DecodePoint;
using mapfile::EncodePoint;

std::string Codes(int a, int b, int c) {
  return {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
}

TEST(PointCodeTest, EncodesAndDecodesKnownPoints) {
  struct Case {
    int x, y;
    std::string code;
  };
  const Case cases[] = {
      {95, 17, Codes(32, 29, 148)},       // a point line that begins with a blank
      {3600, 1800, Codes(252, 252, 27)},  // the corner of the editor's box
      {1, 0, Codes(27, 27, 35)},
      {3663, 1831, Codes(255, 255, 154)},  // the largest the code holds
  };
  for (const Case& c : cases) {
    const auto code = EncodePoint(c.x, c.y);
    ASSERT_TRUE(code) << c.x << "," << c.y;
    EXPECT_EQ(*code, c.code) << c.x << "," << c.y;
    const auto p = DecodePoint(c.code);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, c.x);
    EXPECT_EQ(p->y, c.y);
  }
}

TEST(PointCodeTest, RefusesWhatTheCodeCannotHold) {
  EXPECT_FALSE(EncodePoint(3664, 0));
  EXPECT_FALSE(EncodePoint(0, 1832));
  EXPECT_FALSE(EncodePoint(-1, 5));
  EXPECT_FALSE(DecodePoint("ab"));
  EXPECT_FALSE(DecodePoint("abcd"));
  EXPECT_FALSE(DecodePoint(Codes(26, 40, 40)));  // below 27: not a code character
}

}  // namespace

// The small text helpers: overwriting a string in place.
#include <gtest/gtest.h>

#include <string>

#include "common/Text.h"

namespace {

// Whatever room the string has, and even from a part of itself, the text is what was given.
TEST(AssignText, GivesTheTextWhateverTheRoomAndSource) {
  struct Case {
    const char* held;
    const char* text;
  } cases[] = {
      {"Finished RcvPkt", "In DoRcvPkt"},
      {"To?", "Add:"},
      {"Add:", ""},
      {"", "a text longer than any small buffer holds"},
  };
  for (const Case& c : cases) {
    std::string s = c.held;
    common::AssignText(s, c.text);
    EXPECT_EQ(s, c.text) << c.held;
  }
  std::string s = "0123456789";
  common::AssignText(s, std::string_view(s).substr(3, 4));
  EXPECT_EQ(s, "3456");
  s.reserve(40);
  s = "0123456789";
  common::AssignText(s, std::string_view(s).substr(0, 3));
  EXPECT_EQ(s, "012");
  common::AssignText(s, std::string(20, 'x'));
  EXPECT_EQ(s, std::string(20, 'x'));
  // Every short length, from further on in the string itself.
  for (size_t n = 0; n <= 17; ++n) {
    std::string held = "abcdefghijklmnopqrstuvwxyz";
    common::AssignText(held, std::string_view(held).substr(5, n));
    EXPECT_EQ(held, std::string("fghijklmnopqrstuvwxyz").substr(0, n)) << n;
  }
}

}  // namespace

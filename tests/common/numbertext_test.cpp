// Number text, printed numbers and the numeric reading that never fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/NumberText.h"

namespace {
using common::NumDigits;
using common::NumText;
using common::PrintedNum;
using common::Val;

// Checks both directions between numbers and text: the printed forms against a table, and Val
// against a table of odd inputs and against strtod on generated decimals. The tables fix the edge
// cases, such as where the exponent form begins and what unreadable text gives, and the generated
// texts check exact rounding.
TEST(NumberText, ShortestFormWithSevenSignificantDigits) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {1800, " 1800"},
      {-.25, "-.25"},
      {.5, " .5"},
      {0, " 0"},
      {-1, "-1"},
      {38.5, " 38.5"},
      {240, " 240"},
      {0.1, " .1"},
      {1.0 / 3, " .3333333"},
      {-76.6, "-76.6"},
      {1234567, " 1234567"},
      {1234567.8, " 1234568"},
      {12345678, " 1.234568E+07"},
      {1e7, " 1E+07"},
      {0.0001, " .0001"},
      {1.0 / 3000, " 3.333333E-04"},
      {39.2904, " 39.2904"},
      {125, " 125"},
      {-0.000001, "-.000001"},
      {1e-8, " 1E-08"},
      {99.99999, " 99.99999"},
  };
  // The first character is the sign's place, blank for zero and above. Eight digits no longer fit,
  // so 12345678 is rounded to 1.234568E+07.
  for (const auto& c : cases) EXPECT_EQ(NumText(c.v), c.text) << c.v;
  EXPECT_EQ(NumDigits(1800), "1800");
  EXPECT_EQ(NumDigits(-.25), "-.25");
  // PrintedNum adds a blank behind the number, while NumDigits above drops the one in front.
  EXPECT_EQ(PrintedNum(1800), " 1800 ");
  EXPECT_EQ(PrintedNum(-3), "-3 ");
}

TEST(NumberText, ValReadsTheNumericPrefix) {
  struct Case {
    const char* text;
    double v;
  } cases[] = {
      {"1800", 1800}, {" 12 34", 1234},  {"-.25", -.25}, {"3.5E2", 350}, {"2d1", 20},
      {"12abc", 12},  {"abc", 0},        {"", 0},        {"+7", 7},      {"-", 0},
      {".", 0},       {"1e", 1},         {"&H1F", 31},   {"&HFFFF", -1}, {"&O17", 15},
      {"0008", 8},    {"39.29N", 39.29}, {"1.5.5", 1.5}, {"\t4\n2", 42}, {"1e999", 1.701412e38},
      {"- 5", -5},    {"5-", 5},         {"--5", 0},     {"1 . 5", 1.5}, {"-0", 0},
      {"07", 7},      {"99", 99},        {" 5", 5},      {"5 ", 5},      {"5x", 5},
      {"-5", -5},     {".5", .5},        {"1.", 1},      {"/9", 0},      {"9:", 9},
  };
  // Blanks inside a number are skipped, &HFFFF reads as a signed 16-bit value, and 1e999 stops at
  // the largest value instead of becoming infinite.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.v) << c.text;
  EXPECT_FLOAT_EQ(common::ValSingle("38.1"), 38.1f);
}

// Decimal texts of up to 15 digits and more read to the same bit pattern as the C library's
// correctly rounded conversion, with and without blanks among the digits.
TEST(NumberText, ValRoundsDecimalsExactlyAsTheLibrary) {
  // A fixed seed gives the same 20000 texts on every run, so a failure can be repeated.
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; i < 20000; ++i) {
    std::string text = (next() % 4 == 0) ? "-" : "";
    const int digits = 1 + static_cast<int>(next() % 18);
    // May equal `digits`, which the loop never reaches; the text then has no point.
    const int point = static_cast<int>(next() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + next() % 10);
    }
    std::string spaced = text;
    if (spaced.size() > 2) spaced.insert(2, " ");
    const double want = std::strtod(text.c_str(), nullptr);
    // Exact equality, where the table test above tolerates a few units in the last place.
    EXPECT_EQ(Val(text), want) << text;
    EXPECT_EQ(Val(spaced), want) << spaced;
  }
}

}  // namespace

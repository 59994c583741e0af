// The command line of the programs: numbers that are not finite or do not fit are refused with
// a message, not run; a passcode is refused without being shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Frontend.h"

namespace frontend {
namespace {

TEST(Options, RunForTakesOnlySecondsThatFit) {
  struct Case {
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"60", true},     {"0.5", true},  {"0", true},
                        {"nan", false},   {"inf", false}, {"-1", false},
                        {"1e300", false}, {"12s", false}, {"", false}};
  for (const Case& c : cases) {
    Options o;
    std::string error;
    const bool ok = ParseOptions({"--headless", "--run-for", c.value}, &o, &error);
    EXPECT_EQ(ok, c.ok) << c.value;
    if (!c.ok) {
      EXPECT_NE(error.find("--run-for"), std::string::npos) << c.value;
    }
  }
}

TEST(Options, PortTakesAssignmentsAndNoPasscode) {
  struct Case {
    const char* value;
    bool ok;
  };
  const Case cases[] = {{"COM1=net:server.example:14580:m/50", true},
                        {"PASSCODE=12345", false},
                        {"passcode 12345", false},
                        {"COM5=null", false}};
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_EQ(ParseOptions({"--port", c.value}, &o, &error), c.ok) << c.value;
    EXPECT_EQ(error.find("12345"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace frontend

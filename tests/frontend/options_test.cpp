// The command line of the programs: numbers that are not finite or do not fit are refused with
// a message, not run.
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

}  // namespace
}  // namespace frontend

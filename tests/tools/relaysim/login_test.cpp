// The relay server stand-in's conventions: the passcode of a call, the login line and the q
// construct added to the frames it takes in.
#include <gtest/gtest.h>

#include "Login.h"

namespace relaysim {
namespace {

TEST(Passcode, OfTheCallWithoutItsSsidInAnyCase) {
  const std::pair<const char*, int> cases[] = {
      {"N0CALL", 13023}, {"n0call-9", 13023},  // the SSID and the case do not count
      {"N3XQA-9", 9344}, {"W1AW", 25988},      // an even number of characters
      {"K1ABC", 14993},  {"A", 13026},         // an odd one: the last alone, shifted
      {"", 29666},                             // nothing XORed in: the start, 15 bits
  };
  for (const auto& [call, code] : cases) EXPECT_EQ(LoginPasscode(call), code) << call;
}

TEST(LoginLine, IsReadWithItsSoftwareAndFilterAndVerifiedByThePasscode) {
  struct Case {
    const char* line;
    bool login;
    const char* call = "";
    const char* software = "";
    const char* filter = "";
    bool verified = false;
  };
  const Case cases[] = {
      {"user N3XQA-9 pass 9344 vers VEXA 808 filter m/50", true, "N3XQA-9", "VEXA 808", "m/50",
       true},
      {"user n3xqa-9 pass -1 vers VEXA 808 filter r/38.9/-76.5/100 t/p", true, "N3XQA-9",
       "VEXA 808", "r/38.9/-76.5/100 t/p", false},  // receive only; the filter with blanks
      {"user N3XQA-9 pass 9345 vers VEXA 808", true, "N3XQA-9", "VEXA 808", "", false},
      {"USER K1ABC PASS 14993", true, "K1ABC", "", "", true},
      {"user K1ABC pass 14993 vers tester filter m/10", true, "K1ABC", "tester", "m/10", true},
      {"user K1ABC pass 14993 filter  b/K1*", true, "K1ABC", "", " b/K1*", true},
      {"user K1ABC pass", false},
      {"user K1ABC pass 12x45", false},
      {"user K1ABC pass 123456", false},
      {"user K1ABC>APVX pass 14993", false},
      {"user K1ABC pass 14993 vers", false},
      {"user K1ABC pass 14993 vers VEXA 808 extra words", false},
      {"K1ABC>APVX,TCPIP*:>a frame, no login", false},
  };
  for (const Case& c : cases) {
    const std::optional<Login> login = ParseLogin(c.line);
    ASSERT_EQ(login.has_value(), c.login) << c.line;
    if (!login) continue;
    EXPECT_EQ(login->call, c.call) << c.line;
    EXPECT_EQ(login->software, c.software) << c.line;
    EXPECT_EQ(login->filter, c.filter) << c.line;
    EXPECT_EQ(login->verified(), c.verified) << c.line;
  }
}

TEST(GatedLine, GetsTheQConstructOfHowItCameIn) {
  struct Case {
    const char* line;
    const char* gated;
  };
  const Case cases[] = {
      {"N3XQA-9>APVX,TCPIP*:>own frame", "N3XQA-9>APVX,TCPIP*,qAC,RELAYSIM:>own frame"},
      {"N3XQA-9>APVX,TCPXX*:>own frame", "N3XQA-9>APVX,TCPXX*,qAX,RELAYSIM:>own frame"},
      {"K1ABC>APVX,WIDE1-1*,WIDE2-1:>gated", "K1ABC>APVX,WIDE1-1*,WIDE2-1,qAR,N3XQG-10:>gated"},
      {"K1ABC>APVX:>gated: direct", "K1ABC>APVX,qAR,N3XQG-10:>gated: direct"},
      {"K1ABC>APVX,qAS,OTHER:>kept", "K1ABC>APVX,qAS,OTHER:>kept"},
      {"no header here", ""},
      {">APVX:no source", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GatedLine(c.line, "N3XQG-10", "RELAYSIM"), c.gated) << c.line;
}

}  // namespace
}  // namespace relaysim

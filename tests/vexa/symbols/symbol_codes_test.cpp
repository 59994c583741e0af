// The symbol code space: overlay values and the symbol a station gets without one.
#include <gtest/gtest.h>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/symbols/SymbolCodes.h"

namespace vexa {
namespace {

TEST(OverlayValue, LettersDigitsBackslashAndTheRest) {
  const struct {
    char table;
    int value;
  } cases[] = {{'A', 11}, {'G', 17}, {'Z', 36}, {'1', 1},  {'9', 9}, {'0', 10},
               {'\\', 0}, {'/', -1}, {'a', -1}, {' ', -1}, {'#', -1}};
  for (const auto& c : cases) EXPECT_EQ(OverlayValue(c.table), c.value) << c.table;
}

class SymbolFromStationTest : public ::testing::Test {
 protected:
  // Station 1 with `call`; its status entry (index 1) holds `status` from column 18.
  void Heard(const std::string& call, const std::string& status = "") {
    st.tables.count = 1;
    st.tables.lines[1] = StationLine();
    st.tables.lines[1].Set(1, call);
    st.tables.lines[1].Set(11, "@150800z3900.00N/07700.00W>");
    if (!status.empty()) {
      st.tables.status_count = 1;
      st.tables.status[1] = StatusLine();
      st.tables.status[1].Set(1, call);
      st.tables.status[1].Set(11, "150800");
      st.tables.status[1].Set(18, status);
    }
  }

  testing_support::TestPlatform tp;
  Station st{tp.platform};
};

TEST_F(SymbolFromStationTest, SsidPicksAPrimarySymbol) {
  const struct {
    const char* call;
    const char* code;
  } cases[] = {{"N0CALL-15", "/v"}, {"N0CALL-9", "/>"}, {"N0CALL-1", "/a"},
               {"N0CALL-0", "/0"},  {"N0CALL", "/0"},   {"N0CALL-16", "/0"}};
  for (const auto& c : cases) {
    Heard(c.call);
    EXPECT_EQ(SymbolFromStation(st, 1, "APVX"), c.code) << c.call;
  }
}

TEST_F(SymbolFromStationTest, BracedStatusNamesTheSymbol) {
  Heard("N0CALL-9", "{k}rest of text");
  EXPECT_EQ(SymbolFromStation(st, 1, "APVX"), "/k");
  Heard("N0CALL-9", "{\\_}weather");
  EXPECT_EQ(SymbolFromStation(st, 1, "APVX"), "\\_");
  Heard("N0CALL-9", "no brace here");
  EXPECT_EQ(SymbolFromStation(st, 1, "APVX"), "/>");
}

TEST_F(SymbolFromStationTest, GpsAndSymDestinationsMapTheirFifthCharacter) {
  Heard("N0CALL-9");
  const struct {
    const char* destination;
    const char* code;
  } cases[] = {
      {"GPSMV", "/>"},   // group M: V - 24
      {"GPSBB", "/!"},   // group B: B - 33
      {"SYMLZ", "/z"},   // group L: Z + 32
      {"GPSJ1", "/{"},   // group J: 1 + 74
      {"GPSOB", "\\!"},  // groups from O on are of the alternate table
      {"GPSAV3", "3V"},  // a sixth character is the overlay
      {"GPSC12", "/>"},  // "C" is no group: the earlier result stays
      {"GPS", "/>"},     // no fourth character
      {"GPS-1", "/>"},   // an SSID digit or "-" is no group either
      {"GPSB ", "/>"},   // a blank fifth character gives no printable symbol
      {"APVX", "/>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SymbolFromStation(st, 1, c.destination), c.code) << c.destination;
}

TEST_F(SymbolFromStationTest, TheOwnStationKeepsItsOwnSymbol) {
  st.tables.lines[0] = "N0CALL-9  @150800z3900.00N\\07700.00Wk";
  EXPECT_EQ(SymbolFromStation(st, 0, "GPSMV"), "\\k");
}

TEST_F(SymbolFromStationTest, LeavesTheCurrentStatusEntryAlone) {
  Heard("N0CALL-9", "{k}");
  st.tables.current_status = -1;
  SymbolFromStation(st, 1, "APVX");
  EXPECT_EQ(st.tables.current_status, -1);
}

}  // namespace
}  // namespace vexa

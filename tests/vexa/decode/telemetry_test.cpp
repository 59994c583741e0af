// The telemetry screen: rows of "T#" texts through the channel equations and bit senses, the
// definitions stations send, and the screen drawn and redrawn by the intake.
#include "vexa/decode/Telemetry.h"

#include <gtest/gtest.h>

#include <string>

#include "AirRig.h"
#include "common/Text.h"
#include "vexa/stations/StationTable.h"

namespace vexa::decode_test {
namespace {

// A chronological list line: call, local stamp, text from column 18.
ChronoLine ListLine(std::string_view call, std::string_view local, std::string_view text) {
  ChronoLine line(CallKey(call).view());
  line.Set(11, local);
  line.Set(18, text);
  return line;
}

TEST(TelemetryRows, GoThroughTheEquationsAndBitSenses) {
  TelemetryDefinitions defs = DefaultTelemetryDefinitions();
  const ChronoLine plain = ListLine("K1ABC-11", "150812 ", "T#005,199,000,255,073,123,01101001");
  // call (6), serial, hour and minute; then each channel in its width + 1, a blank, the bits.
  EXPECT_EQ(TelemetryRowText(defs, plain),
            "K1ABC- 005 0812"
            "  199     0      255   73    123 "
            "...   Bit2 Bit ... Bit ......Z  ");

  // A channel scaled, one offset, one squared; the bit senses turned round for the first four.
  ASSERT_TRUE(
      ApplyTelemetryDefinition(defs, "K1ABC       EQNS.0,.1,0,0,1,0,0,1,-32,0,1,0,.01,0,0{12", 13));
  ASSERT_TRUE(ApplyTelemetryDefinition(defs, "K1ABC       BITS.00001111,Weather Shack{12", 13));
  EXPECT_EQ(TelemetryRowText(defs, plain),
            "K1ABC- 005 0812"
            "  19.9    0      223   73    151 "  // 151.29 cut to the width
            "Bit 1 ...  ... Bit Bit ......Z  ");

  // Mic-E telemetry: "MIC" for the serial, "---" reads as nothing, no bits.
  defs = DefaultTelemetryDefinitions();
  EXPECT_EQ(TelemetryRowText(defs, ListLine("W2XYZ-9", "150901 ", "T#MIC,012,---,034,---,---")),
            "W2XYZ- MIC 0901"
            "  12      0      34    0     0   "
            "...   ...  ... ... ... .........");
}

TEST(TelemetryDefinitionsTest, ComeFromMessagesFieldByField) {
  TelemetryDefinitions defs = DefaultTelemetryDefinitions();
  EXPECT_EQ(defs.names[0], "Battery");
  EXPECT_EQ(defs.units[2], "Deg F");
  EXPECT_EQ(defs.bits, "11111111,the VEXA Mic-Encoder");

  // Empty fields are allowed, missing ones are empty, the message number is left out.
  ASSERT_TRUE(ApplyTelemetryDefinition(defs, "W2XYZ       PARM.Volts,,Temp{7", 13));
  EXPECT_EQ(defs.names[0], "Volts");
  EXPECT_EQ(defs.names[1], "");
  EXPECT_EQ(defs.names[2], "Temp");
  EXPECT_EQ(defs.names[12], "");
  // The own outgoing lines hold the name one column later.
  ASSERT_TRUE(ApplyTelemetryDefinition(defs, "W2XYZ        UNIT.V,,F", 14));
  EXPECT_EQ(defs.units[2], "F");

  EXPECT_FALSE(ApplyTelemetryDefinition(defs, "W2XYZ       HELLO there", 13));
  EXPECT_FALSE(ApplyTelemetryDefinition(defs, "short", 13));
  EXPECT_TRUE(ApplyTelemetryDefinition(defs, "W2XYZ       BITS", 13));  // nothing after it
  EXPECT_EQ(defs.bits, "");
}

class TelemetryScreen : public ::testing::Test {
 protected:
  std::string Row(int row) { return std::string(common::TrimRight(rig.Row(row))); }
  AirRig rig;
};

TEST_F(TelemetryScreen, ShowsTheNewestTelemetryFirst) {
  AppendChrono(rig.st, ListLine("K1ABC", "150812 ", "T#005,199,000,255,073,123,01101001").view());
  AppendChrono(rig.st, ListLine("K1ABC", "150815 ", ">Just a status").view());
  AppendChrono(rig.st, ListLine("W2XYZ-9", "150901 ", "T#MIC,012,---,034,---,---").view());
  ShowTelemetryScreen(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kTelemetry);
  EXPECT_EQ(Row(2), "   VEXA TELEMETRY FOR the VEXA Mic-Encoder");
  EXPECT_EQ(Row(4),
            "CALL   SER TIME Battery DIGI>1 Temp  Rate  AD-4 Bit 1 Bit2 Bit Bit Bit X  Y  Z");
  EXPECT_EQ(Row(5), "                .1volts SSID=0 Deg F Pot   unit");
  EXPECT_EQ(Row(6),
            "------ --- ---- ------- ------ ----- ----- ---- ----- ---- --- --- --- -- -- --");
  EXPECT_EQ(Row(7).substr(0, 15), "W2XYZ- MIC 0901");
  EXPECT_EQ(Row(8).substr(0, 15), "K1ABC  005 0812");
  EXPECT_EQ(Row(9), "");
}

TEST_F(TelemetryScreen, KeepsNineRowsFreeAndIsRedrawnByTheIntake) {
  for (int i = 0; i < 20; ++i) {
    const std::string serial = (i < 10 ? "00" : "0") + std::to_string(i);
    AppendChrono(rig.st,
                 ListLine("K1ABC", "150812 ", "T#" + serial + ",1,2,3,4,5,00000000").view());
  }
  ShowTelemetryScreen(rig.st);
  EXPECT_EQ(Row(7).substr(0, 10), "K1ABC  019");
  EXPECT_EQ(Row(22).substr(0, 10), "K1ABC  004");  // 25 - 9 = 16 rows
  EXPECT_EQ(Row(23), "");

  rig.Run("W2XYZ>APVX:T#042,100,050,000,000,000,10000000");
  EXPECT_EQ(Row(7).substr(0, 15), "W2XYZ  042 0800");
}

}  // namespace
}  // namespace vexa::decode_test

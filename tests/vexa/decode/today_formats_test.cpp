// Position forms of today's senders beside the older ones: the compressed form with four
// digits to each coordinate (course/speed, range and altitude bytes) told apart from the older
// three-digit form, and Mic-E with custom messages, ambiguity, altitude and device bytes.
#include <gtest/gtest.h>

#include <string>

#include "DecodeRig.h"

namespace vexa::decode_test {
namespace {

struct FormCase {
  const char* name;
  const char* line;
  const char* out;  // the new StationLine, trailing blanks removed
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.line;
}

class CompressedForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(CompressedForms, LandAtTheirPositions) {
  DecodeRig rig;
  const Outcome o = rig.Run(GetParam().line);
  EXPECT_EQ(o.tag, "Pos:");
  EXPECT_EQ(o.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompressedForms,
    ::testing::Values(
        // Today's form: 49 30 N, 72 45 W, course 88, 36 knots.
        FormCase{"CourseSpeed", "K1ABC>APVX:=/5L!!<*e7>7P[",
                 "K1ABC     =151200z4930.00N/07245.00W>088/036"},
        FormCase{"BangWithoutTimeIsStamped", "K1ABC>APVX:!/5L!!<*e7>7P[ comment",
                 "K1ABC     !151200z4930.00N/07245.00W>088/036 comment"},
        FormCase{"TimeStamped", "K1ABC>APVX:@092345z/5L!!<*e7>7P[",
                 "K1ABC     @092345z4930.00N/07245.00W>088/036"},
        // The type byte says GGA: the two data bytes are the altitude, 10004 feet.
        FormCase{"Altitude", "K1ABC>APVX:!/5L!!<*e7OS]S",
                 "K1ABC     !151200z4930.00N/07245.00WO/A=010004"},
        FormCase{"Range", "K1ABC>APVX:!/5L!!<*e7>{?!",
                 "K1ABC     !151200z4930.00N/07245.00W>RNG0020"},
        FormCase{"NoDataBytes", "K1ABC>APVX:!\\5L!!<*e7>  !Home",
                 "K1ABC     !151200z4930.00N\\07245.00W>Home"},
        FormCase{"OverlayLetterAndDigit", "K1ABC>APVX:!b5L!!<*e7#7P[",
                 "K1ABC     !151200z4930.00N107245.00W#088/036"},
        FormCase{"SouthAndEast", "K1ABC>APVX:!/_Xxjtak'>7P[",
                 "K1ABC     !151200z3352.12S/15112.55E>088/036"},
        // "$" is also today's third longitude digit here: the "AP" destination decides.
        FormCase{"DollarDigitToAnApDestination", "K1ABC>APVX:!/:lWX;0$&>7P[",
                 "K1ABC     !151200z3853.99N/07628.60W>088/036"},
        // The older form, as the older program sends it: "$" after the six digits, then the
        // symbol and a comment that would read as today's data bytes.
        FormCase{"OlderFormWithCourse", "W4XQR-7>VEXA,WIDE2-1:=/aqTaWj$>205/051 Route 13",
                 "W4XQR-7   =151200z3821.60N/07536.00W>205/051 Route 13"},
        FormCase{"OlderFormWithOverlay", "K1ABC>APVX:@092345zcgP!`q8$-Compressed",
                 "K1ABC     @092345z4930.00N207245.00W-Compressed"},
        FormCase{"OlderFormDollarDigitElsewhere", "K1ABC>VEXA:@092345z/:lWX;0$&>7P[",
                 "K1ABC     @092345z3854.00S/03844.77W&>7P["}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CompressedForms, DigitsOffTheGlobeAreStatusText) {
  DecodeRig rig;
  // "{" digits everywhere: a latitude beyond the pole.
  const Outcome o = rig.Run("K1ABC>APVX:!/{{{{{{{{>7P[");
  EXPECT_FALSE(o.position);
}

class MicEToday : public ::testing::TestWithParam<FormCase> {};

TEST_P(MicEToday, LandAtTheirPositions) {
  DecodeRig rig;
  const Outcome o = rig.Run(GetParam().line);
  EXPECT_EQ(o.tag, "Pos:");
  EXPECT_EQ(o.out, GetParam().out);
  EXPECT_EQ(rig.st.tables.chrono_count, 0) << "no telemetry read from device bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MicEToday,
    ::testing::Values(
        FormCase{"CustomMessage", "K1ABC>D32U6T:`d0](<O>/",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/C3/Custom-3.."},
        FormCase{"MixedMessageBitsAreUnknown", "K1ABC>D3RU6T:`d0](<O>/",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M?/Unknown..."},
        FormCase{"AmbiguityBlanksBothCoordinates", "K1ABC>S32ULZ:`d0](<O>/",
                 "K1ABC     /151200z3325.  N/07220.  W>251/123/Mic-E/M3/Returning."},
        FormCase{"AmbiguousLWithItsFlag", "K1ABC>S32U6L:`d0](<O>/",
                 "K1ABC     /151200z3325.6 N/07220.6 E>251/123/Mic-E/M3/Returning."},
        FormCase{"AltitudeAndMarkAfterGrave", "K1ABC>S32U6T:`d0](<O>/`\"4T}Hello_%",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning./A=000200 Hello"},
        FormCase{"AltitudeWithoutTypeByte", "K1ABC>S32U6T:`d0](<O>/\"4T}",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning./A=000200"},
        FormCase{"BelowSeaLevel", "K1ABC>S32U6T:`d0](<O>/]\"3o}=",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning./A=-00010"},
        FormCase{"TypeByteAndMarkAfterIt", "K1ABC>S32U6T:`d0](<O>/>Going home^",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Mic-E/M3/Returning. Going home"},
        FormCase{"ApostropheTypeAndMark", "K1ABC>S32U6T:'d0](<O>/'Tracker|3",
                 "K1ABC     /151200z3325.64N/07220.65W>251/123/Old-E/M3/Returning. Tracker"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MicEToday, CustomPriorityIsNoAlarm) {
  DecodeRig rig;
  // Custom 6 has the bit pattern of the standard "PRIORITY": only the standard one alarms.
  rig.Run("K1ABC>AA2U6T:`d0](<O>/");
  const int index = rig.IndexOf("K1ABC");
  ASSERT_GT(index, 0);
  EXPECT_NE(rig.st.tables.lines[static_cast<size_t>(index)].At(10), 'A');
  EXPECT_NE(rig.st.tables.alert, index);
}

}  // namespace
}  // namespace vexa::decode_test

// Decoding as today's air needs it: destinations beginning "AP" under the beacon filter,
// ambiguity blanks read as the corner of their box, four-character locators as destinations,
// and a burst of new stations that never waits for the speaker.
#include <gtest/gtest.h>

#include <string>

#include "DecodeRig.h"
#include "vexa/core/Positions.h"
#include "vexa/stations/StationTable.h"

namespace vexa::decode_test {
namespace {

TEST(Destinations, TodaysProgramsAreDecodedInEachFilterState) {
  struct Case {
    const char* line;
    bool decoded_with_bcns;  // "Other/BCNS" in its BCNS state
  };
  const Case cases[] = {
      {"K1ABC>APN391:!3859.12N/07629.45W#digi", true},
      {"K1ABC>APDW16:!3859.12N/07629.45W-home", true},
      {"K1ABC>APX219:=3859.12N/07629.45W-home", true},
      {"K1ABC>BEACON:!3859.12N/07629.45W-home", true},
      {"K1ABC>ABCDEF:!3859.12N/07629.45W-home", false},
      {"K1ABC>XPN391:!3859.12N/07629.45W-home", false},
  };
  for (const Case& c : cases) {
    for (const bool bcns : {false, true}) {
      DecodeRig rig;
      rig.st.settings.other_bcns = bcns ? kOn : kOff;
      const Outcome o = rig.Run(c.line);
      EXPECT_EQ(o.position, bcns ? c.decoded_with_bcns : true)
          << c.line << (bcns ? " BCNS" : " OTHR") << " tag " << o.tag;
    }
  }
}

TEST(Ambiguity, BlankDigitsReadAsTheCornerOfTheirBox) {
  struct Case {
    const char* text;
    double lat, lon;
  };
  const Case cases[] = {
      {"3859.12N/07629.45W", 38 + 59.12 / 60, 76 + 29.45 / 60},
      {"3859.1 N/07629.4 W", 38 + 59.1 / 60, 76 + 29.4 / 60},   // one blank digit
      {"3859.  N/07629.  W", 38 + 59.0 / 60, 76 + 29.0 / 60},   // two
      {"385 .  N/0762 .  W", 38 + 50.0 / 60, 76 + 20.0 / 60},   // three
      {"38  .  N/076  .  W", 38.0, 76.0},                       // four
      {"871 .  S/0001 .  E", -(87 + 10.0 / 60), -(10.0 / 60)},  // south and east
  };
  for (const Case& c : cases) {
    const LatLon p = ReadPositionText(c.text);
    EXPECT_NEAR(p.lat, c.lat, 1e-9) << c.text;
    EXPECT_NEAR(p.lon, c.lon, 1e-9) << c.text;
  }
}

TEST(Ambiguity, TheStoredTextKeepsItsBlanks) {
  DecodeRig rig;
  const Outcome o = rig.Run("K1ABC>APVX:!385 .  N/0762 .  W-area");
  ASSERT_TRUE(o.position);
  EXPECT_EQ(o.out.substr(18, 18), "385 .  N/0762 .  W");
}

TEST(GridSquares, AFourCharacterDestinationIsItsSquare) {
  DecodeRig rig;
  rig.st.settings.space = kOn;
  const Outcome four = rig.Run("K1ABC>FN42:hello");
  const Outcome six = rig.Run("K1ABC>FN42AB:hello");
  ASSERT_TRUE(four.position);
  EXPECT_EQ(four.out.substr(10, 8), "[FN42]  ") << four.out;
  // The square is read whole: 42 to 43 N, 70 to 72 W, with minutes left blank.
  const LatLon p = ReadPositionText(four.out.substr(18, 18));
  EXPECT_GT(p.lat, 42);
  EXPECT_LT(p.lat, 43);
  EXPECT_GT(p.lon, 70);
  EXPECT_LT(p.lon, 72);
  EXPECT_EQ(four.out.substr(22, 3), ".  ");
  EXPECT_EQ(six.out.substr(10, 8), "[FN42AB]");
}

TEST(NewStations, ABurstReachesTheTableWithoutWaitingForTheSpeaker) {
  DecodeRig rig;
  rig.st.settings.beeps = kOff;  // signals on
  rig.st.settings.cw_enabled = kOn;
  const int64_t start = rig.tp.clock.Micros();
  for (int i = 0; i < 150; ++i) {
    const std::string call = "K" + std::to_string(100 + i);
    rig.Run(call + ">APVX:!3859.12N/07629.45W-x");
  }
  EXPECT_EQ(rig.st.tables.count, kMaxStations) << "the table filled and pushed out the oldest";
  EXPECT_GT(FindStation(rig.st, CallKey("K249")), 0) << "the last line of the burst is in";
  EXPECT_FALSE(rig.tp.speaker.tones().empty()) << "every new station is still announced";
  // The announcements are queued: they run on after the burst, not before its last line.
  EXPECT_LT(rig.tp.clock.Micros() - start, 1'000'000);
  EXPECT_GT(rig.tp.speaker.queue_end_s() * 1e6, static_cast<double>(rig.tp.clock.Micros()));
}

}  // namespace
}  // namespace vexa::decode_test

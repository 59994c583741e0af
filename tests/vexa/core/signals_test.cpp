// The speaker signals: the beep table, the "Beeps" and blanked-screen rules, and the Morse
// sender's timing and speed floor.
#include <gtest/gtest.h>

#include "support/CoreRig.h"
#include "vexa/core/Signals.h"

namespace vexa {
namespace {
using core_test::CoreRig;
using Tones = std::vector<platform::RecordedTone>;

Tones Repeat(int times, const Tones& notes) {
  Tones out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), notes.begin(), notes.end());
  return out;
}

TEST(Beep, SignalTable) {
  const std::pair<int, Tones> cases[] = {
      {1, {{700, 1}}},
      {2, {{700, 1}}},
      {7, {{1000, 1}, {1500, 1}, {2250, 1}}},
      {8, {{200, 3}, {700, 3}, {1500, 3}}},
      {9, Repeat(3, {{200, 3}, {700, 3}, {1500, 3}})},
      {10, Repeat(5, {{800, 3}, {1600, 3}})},
      {11, {{1200, 4}, {2200, 5}, {700, 4}}},
      {12, {{800, 2}, {1900, 2}, {500, 2}}},
      {13, {{3000, 1}}},
      {14, Repeat(8, {{2000, 1}, {0, 1.82}})},  // each followed by a 0.1 second pause
      {3, {}},
      {99, {}},
  };
  for (const auto& [code, tones] : cases) {
    CoreRig rig;
    Beep(rig.st, code);
    ASSERT_EQ(rig.tp.speaker.tones().size(), tones.size()) << code;
    for (size_t i = 0; i < tones.size(); ++i) {
      EXPECT_EQ(rig.tp.speaker.tones()[i].frequency_hz, tones[i].frequency_hz) << code;
      EXPECT_NEAR(rig.tp.speaker.tones()[i].ticks, tones[i].ticks, 1e-9) << code;
    }
  }
}

TEST(Beep, BeepsOnLeavesOnlyAClick) {
  CoreRig rig;
  rig.st.settings.beeps = kOn;
  Beep(rig.st, 13);  // "Sending to TNC" is silent
  Beep(rig.st, 9);
  EXPECT_TRUE(rig.tp.speaker.tones().empty());
  Beep(rig.st, 1);
  EXPECT_EQ(rig.tp.speaker.tones(), (Tones{{700, 0.3}}));
  SendCw(rig.st, "EH");
  EXPECT_EQ(rig.tp.speaker.tones().size(), 1u);
}

TEST(Beep, BlankedScreenIsSilent) {
  CoreRig rig;
  rig.st.core.doz = true;
  Beep(rig.st, 1);
  SendCw(rig.st, "SOS");
  EXPECT_TRUE(rig.tp.speaker.tones().empty());
}

TEST(SendCw, ElementsAndGaps) {
  CoreRig rig;
  rig.st.settings.cw_speed = 15;  // a dot of one tick
  SendCw(rig.st, "A");
  EXPECT_EQ(rig.tp.speaker.tones(), (Tones{{800, 1}, {0, 1}, {800, 3}, {0, 1}, {0, 3}}));
  EXPECT_EQ(rig.Row(1).substr(60, 19), std::string(19, ' '));  // no notice for short texts

  rig.tp.speaker.Clear();
  SendCw(rig.st, "E E");  // the word gap is 15 dots of silence
  double silence = 0;
  for (const auto& t : rig.tp.speaker.tones())
    if (t.frequency_hz == 0) silence += t.ticks;
  EXPECT_EQ(silence, 4 + 15 + 4);

  rig.tp.speaker.Clear();
  SendCw(rig.st, "e~");  // lower case is sent, characters without a code are skipped
  EXPECT_EQ(rig.tp.speaker.tones(), (Tones{{800, 1}, {0, 1}, {0, 3}}));
}

TEST(SendCw, KnownCharacters) {
  EXPECT_EQ(MorseCode('Q'), "--.-");
  EXPECT_EQ(MorseCode('0'), "-----");
  EXPECT_EQ(MorseCode('.'), ".-.-.-");
  EXPECT_EQ(MorseCode(','), "--..--");
  EXPECT_EQ(MorseCode('='), "-...-");
  EXPECT_EQ(MorseCode('/'), "-..-.");
  EXPECT_EQ(MorseCode('?'), "..--..");
  EXPECT_EQ(MorseCode('!'), "");
}

TEST(SendCw, SpeedBelowFiveIsRaisedAndKept) {
  CoreRig rig;
  rig.st.settings.cw_speed = 2;
  SendCw(rig.st, "TEST");
  EXPECT_EQ(rig.st.settings.cw_speed, 5);
  // At 5 words per minute a dot is 3 ticks and a dash 9.
  EXPECT_EQ(rig.tp.speaker.tones()[0], (platform::RecordedTone{800, 9}));
  EXPECT_EQ(rig.tp.speaker.tones()[1], (platform::RecordedTone{0, 3}));
  EXPECT_EQ(rig.Row(1).substr(60, 19), "Paused - Sending CW");
}

}  // namespace
}  // namespace vexa

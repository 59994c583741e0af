// The two prompt forms: where and how they show, what they return and what they keep.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "support/CoreRig.h"
#include "vexa/core/Prompts.h"

namespace vexa {
namespace {
using core_test::CoreRig;

TEST(MenuKey, ShowsOnTheBottomLineAndUpperCases) {
  CoreRig rig;
  rig.tp.Type("q");
  // One key is enough, without Enter. The upper-cased key is both returned and kept in last_key.
  EXPECT_EQ(MenuKey(rig.st, "Quit? (Y/N)"), "Q");
  EXPECT_EQ(rig.st.core.last_key, "Q");
  EXPECT_EQ(rig.Row(25), std::string(80, ' '));  // cleared afterwards
}

// A keyboard that looks at one screen row when the prompt first asks for a key, then gives
// `key` every time.
class PeekKeyboard : public platform::Keyboard {
 public:
  PeekKeyboard(const platform::Screen& screen, int row, std::string key)
      : screen_(screen), row_(row), key_(std::move(key)) {}
  // The first call takes the snapshot, so the prompt must be drawn before the keyboard is polled.
  // Later calls find row_text filled and leave it alone, which keeps the picture from the time of
  // waiting even after the prompt is cleared.
  bool KeyWaiting() override {
    if (row_text.empty()) {
      row_text = screen_.RowText(row_);
      // A pixel on the left edge, three lines below the top of the row, gives the frame colour: 14
      // while a prompt waits, 12 at rest.
      frame_color = screen_.Point(0, screen_.RowTop(row_) + 3);
    }
    return true;
  }
  std::string ReadKey() override { return key_; }
  std::string row_text;
  int frame_color = -1;

 private:
  const platform::Screen& screen_;
  int row_;
  std::string key_;
};

// A station whose keyboard is a PeekKeyboard.
struct PeekRig {
  // Members are built in the order they are declared: keys needs the screen of tp, p needs keys,
  // and st needs p. Changing that order would hand out objects not yet built.
  PeekRig(int row, std::string key) : keys(tp.screen, row, std::move(key)) { tp.screen.SetMode(9); }
  testing_support::TestPlatform tp;
  PeekKeyboard keys;
  platform::Platform p{tp.screen, keys,  tp.mouse,   tp.speaker, tp.clock,
                       tp.serial, tp.fs, tp.printer, tp.shell};
  Station st{p};
};

TEST(MenuKey, PromptBoxWhileWaiting) {
  PeekRig rig(25, "y");
  EXPECT_EQ(MenuKey(rig.st, "Quit? (Y/N)"), "Y");
  EXPECT_EQ(rig.keys.row_text, core_test::PadTo(" Quit? (Y/N) ? _"));
  EXPECT_EQ(rig.keys.frame_color, 14);

  PeekRig hit(25, "y");
  // "H" is a short form that MenuKey replaces with the full "Hit any key" text.
  MenuKey(hit.st, "H");
  EXPECT_EQ(hit.keys.row_text, core_test::PadTo(" Hit any key to continue... ? _"));
}

TEST(PromptLine, PromptBoxWhileWaiting) {
  // The keyboard repeats Enter, so the prompt ends at once with an empty answer.
  PeekRig rig(24, "\r");
  std::string answer;
  float value = 0;
  PromptLine(rig.st, answer, value, "Enter Time Zone (-5 if EST, -8 if PST etc)");
  EXPECT_EQ(rig.keys.row_text, core_test::PadTo(" Enter Time Zone (-5 if EST, -8 if PST etc)? "));
  EXPECT_EQ(rig.keys.frame_color, 14);
}

TEST(MenuKey, EnterAndTimeOutGiveEmpty) {
  CoreRig rig;
  rig.tp.Type("{Enter}");
  EXPECT_EQ(MenuKey(rig.st, "H"), "");
  const int64_t before = rig.tp.clock.Micros();
  // The first call used up the only typed key, so this one waits 30 seconds on the test clock and
  // then gives the same empty result as Enter. A caller cannot tell the two apart.
  EXPECT_EQ(MenuKey(rig.st, "Band HF or VHF [VHF]"), "");  // no key at all
  EXPECT_NEAR(static_cast<double>(rig.tp.clock.Micros() - before) / 1e6, 30, 0.05);
  EXPECT_EQ(rig.st.core.last_key, "");
}

TEST(MenuKey, ExtendedKeysPassUnchanged) {
  CoreRig rig;
  rig.tp.Type("{F1}");
  EXPECT_EQ(MenuKey(rig.st, "H"), platform::ExtKey(platform::scan::kF1));
}

TEST(PromptLine, KeepsTheAnswerAsTypedAndUpperCasesIt) {
  CoreRig rig;
  std::string answer;
  // Starting at 7 shows that the value is really replaced. The number is read from the front of
  // "12.5 Miles" and the word after it is ignored.
  float value = 7;
  rig.tp.Type("12.5 Miles{Enter}");
  PromptLine(rig.st, answer, value, "Set Proximity radar range in miles");
  EXPECT_EQ(answer, "12.5 MILES");
  EXPECT_EQ(rig.st.core.prompt_text, "12.5 Miles");
  EXPECT_FLOAT_EQ(value, 12.5f);
  EXPECT_EQ(rig.Row(24), std::string(80, ' '));
  // At rest the prompt line is framed in red again.
  EXPECT_EQ(rig.tp.screen.Point(0, rig.tp.screen.RowTop(24) + 3), 12);
}

TEST(PromptLine, AnAnswerLongerThanTheRoomLeftIsTakenWhole) {
  CoreRig rig;
  std::string answer;
  float value = 0;
  // The answer starts in column 58: the field scrolls past the end of the row.
  rig.tp.Type("c:\\wx\\reports\\Metar0615.txt{Enter}");
  PromptLine(rig.st, answer, value, "Enter filename for METAR text if other than METAR.TXT");
  EXPECT_EQ(answer, "C:\\WX\\REPORTS\\METAR0615.TXT");
  EXPECT_EQ(rig.st.core.prompt_text, "c:\\wx\\reports\\Metar0615.txt");
}

TEST(PromptLine, EmptyAnswerLeavesTheValue) {
  CoreRig rig;
  // The answer is emptied but the number stays 7, so a caller that needs to know whether something
  // was typed must look at the answer.
  std::string answer = "old";
  float value = 7;
  rig.tp.Type("{Enter}");
  PromptLine(rig.st, answer, value, "Enter cycle period");
  EXPECT_EQ(answer, "");
  EXPECT_EQ(value, 7);
  EXPECT_EQ(rig.st.core.prompt_text, "");
}

TEST(PromptLine, XOnlyShowsThePrompt) {
  CoreRig rig;
  // "X" on entry is a switch: PromptLine shows the text without a question mark, reads no key and
  // leaves the row and its yellow frame standing.
  std::string answer = "X";
  float value = 0;
  PromptLine(rig.st, answer, value, "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
  EXPECT_EQ(rig.Row(24).substr(0, 51), " *** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED! ");
  EXPECT_EQ(rig.tp.screen.Point(0, rig.tp.screen.RowTop(24) + 3), 14);  // the yellow box
  EXPECT_EQ(answer, "X");
}

}  // namespace
}  // namespace vexa

// The TNC link: paced waits, received lines, the command-mode check and serial errors.
#include <gtest/gtest.h>

#include "RadioRig.h"

namespace vexa::radio_test {
namespace {

constexpr double kTickS = 1 / 18.2;

struct PauseCase {
  const char* baud;
  float t;
  float waited_s;
  bool sends_cr;
};

class TncPauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(TncPauseTest, WaitsTheBaudScaledTime) {
  const PauseCase& c = GetParam();
  RadioRig rig;
  rig.st.settings.tnc_baud = c.baud;
  auto& port = rig.Open();
  const double start = rig.Seconds();
  EXPECT_FLOAT_EQ(TncPause(rig.st, c.t), c.waited_s);
  // TIMER moves in clock ticks, so the wait is measured to within a tick.
  EXPECT_NEAR(rig.Seconds() - start, c.waited_s, kTickS + 0.011);
  EXPECT_EQ(port.written, c.sends_cr ? "\r" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Bauds, TncPauseTest,
    ::testing::Values(PauseCase{"4800", 0.05f, 0.2f, true}, PauseCase{"2400", 0.05f, 0.4f, true},
                      PauseCase{"1200", 0.05f, 0.8f, true}, PauseCase{"9600", 0.05f, 0.2f, true},
                      // Deliberate: the rate is compared as text, so 300 baud counts as fast.
                      PauseCase{"300", 0.05f, 0.2f, true}, PauseCase{"4800", 0.02f, 0.08f, false},
                      PauseCase{"1200", 0.1f, 0.2f, false}, PauseCase{"4800", 1.1f, 2.2f, false},
                      PauseCase{"4800", 4, 8, false}));

TEST(TncPause, MidnightRestartsTheWaitInsteadOfStalling) {
  RadioRig rig;
  rig.Open();
  rig.tp.clock.Set({2026, 6, 15, 23, 59, 59, 0.9});
  const double start = rig.Seconds();
  TncPause(rig.st, 1.1f);
  // The wait starts again from midnight: a little more than 2.2 seconds in all.
  EXPECT_GT(rig.Seconds() - start, 2.2);
  EXPECT_LT(rig.Seconds() - start, 2.2 + 1.0);
}

TEST(ReadTncLine, RestWithinOneSecondMakesOneLine) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("N3XQB>VEXA:>first half ");
  port.Feed("and the rest\r", 0.5);
  EXPECT_EQ(ReadTncLine(rig.st), "N3XQB>VEXA:>first half and the rest");
}

TEST(ReadTncLine, RestAfterOneSecondComesAsASecondLine) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("N3XQB>VEXA:>first half ");
  port.Feed("and the rest\r", 1.5);
  EXPECT_EQ(ReadTncLine(rig.st), "N3XQB>VEXA:>first half ");
  EXPECT_EQ(ReadTncLine(rig.st), "and the rest");
}

TEST(ReadTncLine, TakesLinesOneAtATimeFromOneRead) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("N3XQB>VEXA:one\rN3XQC>VEXA:two\rpart");
  EXPECT_EQ(ReadTncLine(rig.st), "N3XQB>VEXA:one");
  EXPECT_EQ(ReadTncLine(rig.st), "N3XQC>VEXA:two");
  EXPECT_EQ(rig.st.radio.rx_buffer, "part");
}

// A backlog many times the receive buffer: the buffer refills from the port and moves its
// partial line to the front without losing or splitting a line.
TEST(ReadTncLine, ABacklogLargerThanTheBufferComesOutWholeAndInOrder) {
  RadioRig rig;
  auto& port = rig.Open();
  std::string backlog;
  for (int i = 0; i < 5000; ++i)
    backlog += "N3XQB>VEXA:>line " + std::to_string(i) + " of the backlog\r";
  ASSERT_GT(backlog.size(), 3 * RxBuffer::kCapacity);
  port.Feed(backlog);
  for (int i = 0; i < 5000; ++i)
    ASSERT_EQ(ReadTncLine(rig.st), "N3XQB>VEXA:>line " + std::to_string(i) + " of the backlog");
  EXPECT_TRUE(rig.st.radio.rx_buffer.empty());
}

TEST(ReadTncLine, StripsLeadingControlCharactersButKeepsStx) {
  struct Case {
    const char* fed;
    const char* line;
  };
  const Case cases[] = {
      {"\nN3XQB>VEXA:x\r", "N3XQB>VEXA:x"},            // the LF after the previous CR
      {"\n\x01\x1b N3XQB>VEXA:x\r", " N3XQB>VEXA:x"},  // a blank is printable: it stays
      {"\n\x02N3XQB>VEXA:x\r", "\x02N3XQB>VEXA:x"},
      {"\x02\nN3XQB>VEXA:x\r", "\x02\nN3XQB>VEXA:x"},  // stripping stops at the STX
      {"N3XQB>VEXA:x\n\r", "N3XQB>VEXA:x\n"},          // only the front is stripped
  };
  for (const Case& c : cases) {
    RadioRig rig;
    auto& port = rig.Open();
    port.Feed(c.fed);
    EXPECT_EQ(ReadTncLine(rig.st), c.line) << c.fed;
  }
}

TEST(ReadTncLine, SilentPortGivesAnEmptyLineAfterOneSecond) {
  RadioRig rig;
  rig.Open();
  const double start = rig.Seconds();
  EXPECT_EQ(ReadTncLine(rig.st), "");
  EXPECT_NEAR(rig.Seconds() - start, 1.0, 2 * kTickS);
}

TEST(ReadTncLine, OverflowRaisesError69AndLosesTheLine) {
  RadioRig rig;
  auto& port = rig.Open();
  // A line was begun when the receive buffer overflowed: its middle is gone, so its start is
  // not spliced to what follows.
  rig.st.radio.rx_buffer = "N3XQB>VEXA:lo";
  port.overflow = true;
  port.Feed("st half\rN3XQC>VEXA:whole\r");
  EXPECT_EQ(ReadTncLine(rig.st), "st half");
  EXPECT_EQ(rig.st.errors.last_error, 69);
  EXPECT_NE(rig.Row(1).find("Comm-buffer-overflow"), std::string::npos);
  EXPECT_EQ(ReadTncLine(rig.st), "N3XQC>VEXA:whole");
}

TEST(FlushTnc, DiscardsWhatWaits) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("N3XQB>VEXA:old\r");
  FlushTnc(rig.st);
  EXPECT_EQ(port.Waiting(), 0);
}

TEST(EnterCommandMode, PromptAfterAnEmptyFirstLineMeansAlive) {
  RadioRig rig;
  auto& port = rig.Open();
  // A TNC-2 answers Ctrl-C with CR and the prompt; the empty line brings more prompts.
  port.Feed("\rcmd:", 0.05);
  port.Feed("cmd:cmd:", 1.3);
  EXPECT_TRUE(EnterCommandMode(rig.st));
  EXPECT_EQ(port.written, std::string("\x03") + "\r\n\r");
  EXPECT_EQ(rig.Row(1).find("TNC not responding"), std::string::npos);
}

TEST(EnterCommandMode, SilentTncIsReported) {
  RadioRig rig;
  rig.Open();
  EXPECT_FALSE(EnterCommandMode(rig.st));
  EXPECT_NE(rig.Row(1).find("TNC not responding "), std::string::npos);
}

TEST(EnterCommandMode, OtherTextIsNotThePrompt) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("N3XQB>VEXA:cmd: in a frame\r", 0.05);
  EXPECT_FALSE(EnterCommandMode(rig.st));
}

}  // namespace
}  // namespace vexa::radio_test

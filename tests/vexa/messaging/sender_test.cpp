// The sender: sequential delivery to each addressee, lines to several addressees in one pass,
// the persistent retry schedule and the lines that are never sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageRig.h"
#include "common/ScreenText.h"

namespace vexa::messaging_test {
namespace {

using Lines = std::vector<std::string>;

// Sent() returns just what went out since the previous call, which is why an empty list here means
// silence and not a cleared record. One queue is driven through first send, retry, ack, repeated
// ack and next ack.
TEST(MessageSender, OnlyTheOldestLineToAnAddresseeIsOnTheAirUntilItsAck) {
  MessageRig rig;
  AddOutgoing(rig.st, "To ", "N3XQB", "First line here", "0");
  AddOutgoing(rig.st, "To ", "N3XQB", "Second line here", "1");
  AddOutgoing(rig.st, "To ", "N3XQB", "Third line here", "2");
  MessageSender(rig.st, "");
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :First line here{0"});
  // Retried on its schedule; the later lines wait.
  rig.tp.clock.Advance(rig.st.messaging.retry_interval[1] + 1);
  MessageSender(rig.st, "");
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :First line here{0"});
  // The ack marks the line and sends the next one at once.
  rig.Hear("N3XQB>VEXA:N0CALL   :ack0");
  // The mark takes the place of the line's first word; the rest of the text and the number after
  // "{" stay.
  EXPECT_EQ(rig.Out(1), "To N3XQB    *ACK*  line here{0");
  // No MessageSender call stands between the ack and this check, so the second line goes out from
  // the handling of the ack itself.
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :Second line here{1"});
  // A repeated ack for the same number matches nothing more.
  rig.Hear("N3XQB>VEXA:N0CALL   :ack0");
  EXPECT_EQ(rig.Sent(), Lines{});
  rig.Hear("N3XQB>VEXA:N0CALL   :ack1");
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :Third line here{2"});
}

TEST(MessageSender, LinesToDifferentAddresseesGoInOnePass) {
  MessageRig rig;
  const char* calls[] = {"N3XQB", "N3XQC", "N3XQD", "N3XQE", "N3XQF", "N3XQG",
                         "N3XQH", "N3XQI", "N3XQJ", "N3XQK", "N3XQL", "N3XQM"};
  Lines expected;
  for (const char* call : calls) {
    // The numbers 0 and 1 repeat for each addressee, so the sender has to hold back the second
    // line by addressee and not by number.
    AddOutgoing(rig.st, "To ", call, "Net at eight tonight", "0");
    AddOutgoing(rig.st, "To ", call, "Bring the antenna", "1");
    expected.push_back(common::PadTo(call, 9) + ":Net at eight tonight{0");
  }
  // Twelve addressees: the eleventh and twelfth are served like the first ten.
  MessageSender(rig.st, "");
  EXPECT_EQ(rig.Sent(), expected);
}

TEST(MessageSender, StoredOnlyLinesModesAndTheTransmitSwitch) {
  MessageRig rig;
  AddOutgoing(rig.st, "To ", "LOG", "Kept in the log only", "0");
  AddOutgoing(rig.st, "To ", "MSG", "Note to self", "1");
  AddOutgoing(rig.st, "To ", "BLN1", "Swap meet Saturday", "2");
  AddOutgoing(rig.st, "To ", "N3XQB", "Hello there", "3");
  MessageSender(rig.st, "M");
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :Hello there{3"});
  MessageSender(rig.st, "B");
  EXPECT_EQ(rig.Sent(), Lines{"BLN1     :Swap meet Saturday{2"});
  // ASSERT rather than EXPECT, because the next check reads entry 1, the first one used.
  ASSERT_EQ(rig.st.messaging.bulletin_count, 1) << "an own bulletin is kept as it is sent";
  EXPECT_EQ(rig.st.messaging.bulletins[1].Trimmed(), "N0CALL> BLN1:Swap meet Saturday");
  rig.st.settings.xmt = kOff;
  // Long enough for the retries to fall due, so the switch alone accounts for the silence.
  rig.tp.clock.Advance(2000);
  MessageSender(rig.st, "");
  EXPECT_EQ(rig.Sent(), Lines{}) << "nothing while transmitting is off";
  rig.st.radio.immediate = true;  // the transmit menu sends at once, without a schedule step
  // Index 4 is the fourth line added, the one to N3XQB; the lists count from 1.
  const float interval = rig.st.messaging.retry_interval[4];
  MessageSender(rig.st, "M");
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :Hello there{3"});
  EXPECT_EQ(rig.st.messaging.retry_interval[4], interval);
}

TEST(MessageSender, RetryIntervalGrowsToTheCeilingOfThePath) {
  struct Case {
    const char* path;
    // The ceiling is the smaller of this setting and a limit that depends on the path: RELAY,WIDE
    // gives 900 under a max_gap of 1800, but 700 under one of 700.
    float max_gap;
    const char* addressee;
    float ceiling;  // 0: no ceiling
  };
  const Case cases[] = {
      {" VIA RELAY,WIDE", 1800, "N3XQB", 900},
      {" VIA WIDE", 1800, "N3XQB", 600},
      {"", 1800, "N3XQB", 600},
      {" VIA RELAY,WIDE,WIDE", 1200, "N3XQB", 1200},
      {" VIA RELAY,WIDE", 700, "N3XQB", 700},
      {" VIA RELAY,WIDE", 1800, "BLN3", 0},  // a numbered bulletin keeps growing
  };
  for (const Case& c : cases) {
    MessageRig rig;
    rig.st.settings.unproto_path = c.path;
    rig.st.radio.tnc_path = rig.st.radio.next_path = c.path;
    rig.st.settings.max_gap = c.max_gap;
    AddOutgoing(rig.st, "To ", c.addressee, "Retried until acknowledged", "0");
    MessageState& m = rig.st.messaging;
    float previous = m.retry_interval[1];
    bool reached = false;
    for (int send = 0; send < 14; ++send) {
      MessageSender(rig.st, "");
      // Stops at a missed send, since every later bound is worked out from the interval before it.
      ASSERT_EQ(rig.Sent().size(), 1u) << c.path << " send " << send;
      const float interval = m.retry_interval[1];
      // The growth varies between these bounds: after an interval of 100 the next lies from 137 to
      // 187.
      const float low = 2 + 1.35f * previous, high = 2 + 1.85f * previous;
      // With a ceiling of 600, a previous interval of 443 gives a low of 600.05, so the result
      // must be exactly 600. After 400 the range is 542 to 742: a result below 600 is checked
      // against the bounds, and one already cut to 600 is left to later sends.
      if (c.ceiling > 0 && low >= c.ceiling) {
        EXPECT_EQ(interval, c.ceiling) << c.path;
        reached = true;
      } else if (c.ceiling == 0 || interval < c.ceiling) {
        EXPECT_GE(interval, low - 0.01f) << c.path << " send " << send;
        EXPECT_LT(interval, high + 0.01f) << c.path << " send " << send;
      }
      EXPECT_NEAR(m.next_send[1], rig.Now() + interval, 0.05) << c.path;
      // The common due time may not be later than this line's own, or SendMessagesWhenDue would
      // wake too late for it.
      EXPECT_LE(m.next_msg_time, m.next_send[1] + 0.01f);
      previous = interval;
      rig.tp.clock.Advance(interval + 1);
    }
    // Without this, a case that never grew as far as its ceiling would pass unnoticed.
    if (c.ceiling > 0)
      EXPECT_TRUE(reached) << c.path;
    else
      EXPECT_GT(previous, 1800) << "beyond any ceiling";
  }
}

TEST(MessageSender, DueWhenTheNextMessageTimeHasPassedAndResetAtMidnight) {
  MessageRig rig;
  AddOutgoing(rig.st, "To ", "N3XQB", "Hello there", "0");
  SendMessagesWhenDue(rig.st);
  EXPECT_EQ(rig.Sent().size(), 1u);
  SendMessagesWhenDue(rig.st);
  EXPECT_EQ(rig.Sent(), Lines{}) << "not due again before its retry";
  ResetMessageTimesAtMidnight(rig.st);
  // The due time becomes the bare interval, as if the line had been sent at time zero; one based
  // on the old day's clock would lie far ahead once the clock restarts.
  EXPECT_EQ(rig.st.messaging.next_send[1], rig.st.messaging.retry_interval[1]);
}

}  // namespace
}  // namespace vexa::messaging_test

// Received messages: what each kind of line leaves in the tables and what goes back on the air.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageRig.h"

namespace vexa::messaging_test {
namespace {

using Lines = std::vector<std::string>;

// Monitor lines are fed to a simulated station, and the tests check where they are stored, which
// frames go back on the air and which page comes up. A line for this station or one of its groups
// lands in the received lines, a line between others in the traffic ring, and a bulletin in its
// own table. ReceiveCase holds one input with its expected results for the table-driven test; the
// later tests follow sequences in which earlier lines matter. Sent hands over the frames since its
// last call, so a test calls it to drop earlier frames before checking new ones.
struct ReceiveCase {
  const char* what;
  std::string line;
  Lines received;   // the received lines afterwards
  Lines sent;       // frames sent to the TNC
  int traffic = 0;  // the traffic head afterwards
  int bulletins = 0;
};

// The reply copies the form of the query line: a colon before the addressee brings one before the
// acknowledgement. In the last case the number lies beyond the 67 characters kept, yet ack1 is
// still sent, so the number has to be read before the text is cut.
TEST(MessageReceive, EachKindOfLineEndsInItsTable) {
  const ReceiveCase cases[] = {
      {"numbered message",
       "N3XQB>VEXA:N0CALL   :Hello there{3",
       {"N3XQB    :Hello there{3"},
       {"N3XQB    :ack3"}},
      {"leading colon, answered with one",
       "N3XQB>VEXA::N0CALL   :Hi again{12",
       {"N3XQB    :Hi again{12"},
       {":N3XQB    :ack12"}},
      {"leading colon, addressee without blanks", "N3XQB>VEXA::N0CALL-12:Full width{4", {}, {}, 1},
      {"no number: stored, never acknowledged",
       "N3XQB>VEXA:N0CALL   :No number here",
       {"N3XQB    :No number here"},
       {}},
      {"addressee in lower case",
       "N3XQB-7>VEXA:n0call   :lower{5",
       {"N3XQB-7  :lower{5"},
       {"N3XQB-7  :ack5"}},
      {"group message: stored without ack",
       "N3XQB>VEXA:CQ       :Anyone around{5",
       {"CQ:N3XQB    :Anyone around{5"},
       {}},
      // Deliberate: a part of a group name is taken for the group.
      {"part of a group name", "N3XQB>VEXA:QS       :Partial{6", {"QS:N3XQB    :Partial{6"}, {}},
      {"ack that matches nothing", "N3XQB>VEXA:N0CALL   :ack7", {}, {}},
      {"rejection of nothing", "N3XQB>VEXA:N0CALL   :rej7", {}, {}},
      {"traffic between others", "N3XQB>VEXA:N3XQC-7  :Lunch at noon{2", {}, {}, 1},
      {"ack between others is not traffic", "N3XQC-7>VEXA:N3XQB    :ack2", {}, {}, 0},
      {"rejection between others is traffic", "N3XQC-7>VEXA:N3XQB    :rej2", {}, {}, 1},
      {"bulletin", "N3XQB>VEXA:BLN1     :Net tonight at 8", {}, {}, 0, 1},
      {"empty text", "N3XQB>VEXA:N0CALL   :", {"N3XQB    :"}, {}},
      {"brace without a number", "N3XQB>VEXA:N0CALL   :Hi{", {"N3XQB    :Hi{"}, {}},
      {"text cut at 67 characters, still acknowledged",
       "N3XQB>VEXA:N0CALL   :" + std::string(100, 'x') + "{1",
       {"N3XQB    :" + std::string(67, 'x')},
       {"N3XQB    :ack1"}},
  };
  for (const ReceiveCase& c : cases) {
    // A new rig for each case starts the tables empty, so the traffic head, 0 or 1 here, serves as
    // a count.
    MessageRig rig;
    EXPECT_EQ(rig.Hear(c.line), "Msg:") << c.what;
    const MessageState& m = rig.st.messaging;
    Lines received;
    // Received lines are numbered from 1, so in_count is itself the index of the newest.
    for (int i = 1; i <= m.in_count; ++i) received.push_back(rig.In(i));
    EXPECT_EQ(received, c.received) << c.what;
    EXPECT_EQ(rig.Sent(), c.sent) << c.what;
    EXPECT_EQ(m.traffic_head, c.traffic) << c.what;
    EXPECT_EQ(m.bulletin_count, c.bulletins) << c.what;
  }
}

TEST(MessageReceive, StoredMessageGoesToTheChronologicalListWithoutItsNumber) {
  MessageRig rig;
  rig.Hear("N3XQB>VEXA:N0CALL   :Hello there{3");
  ASSERT_EQ(rig.st.tables.chrono_count, 1);
  // The sender is padded to ten columns before the day and time. The stamp 150800 is four hours
  // behind the 151200z in the radiogram receipt below.
  EXPECT_EQ(rig.st.tables.chrono[1].Trimmed(), "N3XQB     150800 :Hello there");
  // The stored acknowledgement begins with a colon even though the message came without one and
  // was answered without one.
  EXPECT_EQ(rig.st.messaging.last_ack, ":N3XQB    :ack3");
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMessages)
      << "a new message brings up the page";
}

// The store step notes the last acknowledgement for group messages too, so that LastACK can
// send it; a group message heard again marks it a duplicate's.
TEST(MessageReceive, GroupMessageBecomesTheLastAcknowledgement) {
  // The two effects of a numbered message are separate here: the group line replaces ack3 as the
  // last acknowledgement, but no frame goes out for it, neither the first time nor when it is
  // repeated.
  MessageRig rig;
  rig.st.settings.message_groups = "ALL, CQ";
  rig.Hear("N3XQB>VEXA:N0CALL   :Hello there{3");
  rig.Hear("N3XQC>VEXA:CQ       :Anyone around{5");
  EXPECT_EQ(rig.st.messaging.last_ack, ":N3XQC    :ack5");
  EXPECT_FALSE(rig.st.messaging.last_ack_duplicate);
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :ack3"}) << "a group message is not acknowledged";
  rig.Hear("N3XQC>VEXA:CQ       :Anyone around{5");
  EXPECT_TRUE(rig.st.messaging.last_ack_duplicate);
  EXPECT_EQ(rig.Sent(), Lines{});
}

TEST(MessageReceive, TrafficLineKeepsSenderAndTheEndOfTheAddressee) {
  MessageRig rig;
  rig.Hear("N3XQB>VEXA:N3XQC-7  :Lunch at noon{2");
  rig.Hear("N3XQB>VEXA:N3XQC-7  :Lunch at noon{2");  // heard again: kept once
  rig.Hear("N3XQB-12>VEXA:N3XQC-7  :Second");
  const MessageState& m = rig.st.messaging;
  EXPECT_EQ(m.traffic_head, 2);
  EXPECT_EQ(m.traffic[1].Trimmed(), "N3XQB>XQC-7:Lunch at noon{2");
  // N3XQB-12 takes eight of the ten characters shared by both calls, so just the last two of the
  // addressee, -7, remain.
  EXPECT_EQ(m.traffic[2].Trimmed(), "N3XQB-12>-7:Second");
}

TEST(MessageReceive, DuplicatesAreCountedAcknowledgedAgainAndWarnedAfterThree) {
  MessageRig rig;
  const char* line = "N3XQB>VEXA:N0CALL   :Hello{3";
  rig.Hear(line);
  // Drops the acknowledgement of the first copy, so the next check sees the one for the duplicate
  // alone.
  rig.Sent();
  EXPECT_EQ(rig.Hear(line), "DUPE[ 1] N3XQB    :Hello{3");
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :ack3"}) << "each copy is acknowledged again";
  EXPECT_TRUE(rig.st.messaging.last_ack_duplicate);
  // These are the second and third duplicates. The warning needs more than three, so it comes with
  // the fifth hearing of the line, DUPE[ 4].
  rig.Hear(line);
  rig.Hear(line);
  const int prompt_row = rig.st.core.rows - 1;
  EXPECT_EQ(rig.Row(prompt_row).find("Your ACKS"), std::string::npos) << "three: no warning yet";
  EXPECT_EQ(rig.Hear(line), "DUPE[ 4] N3XQB    :Hello{3");
  EXPECT_NE(rig.Row(prompt_row).find(" Your ACKS to N3XQB    may not be routed correctly."),
            std::string::npos);
  EXPECT_EQ(rig.st.messaging.in_count, 1);
}

TEST(MessageReceive, FullTablesRejectTheMessage) {
  MessageRig rig;
  MessageState& m = rig.st.messaging;
  // Own lines count against the room for received ones: beside 20 own lines, 19 received lines fit
  // and the next is refused with rej and its number instead of ack, and is not stored.
  for (int i = 0; i < 20; ++i) AddOutgoing(rig.st, "To ", "LOG", "kept " + std::to_string(i), "0");
  // The numbers repeat after ten lines, but the texts differ, so none is dropped as a duplicate:
  // the same sender and number are not enough for that.
  for (int i = 0; i < 19; ++i)
    rig.Hear("N3XQC>VEXA:N0CALL   :filler " + std::to_string(i) + "{" + std::to_string(i % 10));
  ASSERT_EQ(m.in_count, 19);
  rig.Sent();
  rig.Hear("N3XQB>VEXA:N0CALL   :One too many{4");
  EXPECT_EQ(rig.Sent(), Lines{"N3XQB    :rej4"});
  EXPECT_EQ(m.in_count, 19);
}

// The signature line NS completes the radiogram. It adds a third received line that nobody sent,
// an NR receipt with the sender's call padded to nine columns and the time, and it brings up the
// form with the number on row 5 and the signature on row 19.
TEST(MessageReceive, RadiogramSignatureBringsAnAutomaticReceipt) {
  MessageRig rig;
  rig.Hear("N3XQB>VEXA:N0CALL   :N#\\12\\R\\\\N3XQB\\   12\\ANNAPOLIS\\1200\\DEC 24\\{010");
  rig.Hear("N3XQB>VEXA:N0CALL   :NS\\JOHN{011");
  const MessageState& m = rig.st.messaging;
  ASSERT_EQ(m.in_count, 3);
  EXPECT_EQ(rig.In(3), "N3XQB    :NR\\N3XQB    \\151200z");
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kNtsForm);
  EXPECT_NE(rig.Row(5).find("12     R"), std::string::npos) << rig.Row(5);
  EXPECT_NE(rig.Row(19).find("JOHN"), std::string::npos);
}

// The line to REPLY acts as a template: its text goes to the sender of the incoming message, after
// the acknowledgement and with the line's own number 0.
TEST(MessageReceive, ReplyLineAnswersEveryIncomingMessage) {
  MessageRig rig;
  AddOutgoing(rig.st, "To ", "REPLY", "Away until Monday", "0");
  rig.Hear("N3XQB>VEXA:N0CALL   :Are you there{1");
  EXPECT_EQ(rig.Sent(), (Lines{"N3XQB    :ack1", "N3XQB    :Away until Monday{0"}));
  // Runs the ordinary sending of own lines, a different path from the answer above, to show that
  // it passes over the REPLY line.
  MessageSender(rig.st, "");
  EXPECT_EQ(rig.Sent(), Lines{}) << "a REPLY line is never sent to a station of that name";
}

}  // namespace
}  // namespace vexa::messaging_test

// The operator's message commands: compose with its default addressee, numbers, path kinds and
// line copy; the clean-up and the full buffer; erase and kill.
#include <gtest/gtest.h>

#include <string>

#include "MessageRig.h"

namespace vexa::messaging_test {
namespace {

void Compose(MessageRig& rig, const char* last_key, const char* keys) {
  rig.st.core.last_key = last_key;
  rig.tp.Type(keys);
  ComposeMessage(rig.st);
}

TEST(MessageCompose, NumbersRunZeroToNineThenZeroAndRestartWithATypedAddressee) {
  MessageRig rig;
  rig.Hear("N3XQB>VEXA:N0CALL   :Hi{1");
  // F2 answers the newest received line without asking for the addressee.
  for (int i = 0; i < 11; ++i) {
    const std::string text = "Answer number " + std::to_string(i);
    Compose(rig, "", (text + "{Enter}").c_str());
    ASSERT_EQ(rig.st.messaging.out_count, i + 1);
    EXPECT_EQ(rig.Out(i + 1), "To N3XQB    :" + text + "{" + std::to_string(i % 10));
  }
  Compose(rig, "S", "n3xqc{Enter}Fresh start{Enter}");
  EXPECT_EQ(rig.Out(12), "To N3XQC    :Fresh start{0");
  // After "S" an empty answer keeps the last line's addressee, and its numbers go on.
  Compose(rig, "S", "{Enter}Same again{Enter}");
  EXPECT_EQ(rig.Out(13), "To N3XQC    :Same again{1");
  EXPECT_EQ(rig.st.tables.chrono[rig.st.tables.chrono_count].Trimmed(),
            ">N3XQC    150800 :Same again{1");
}

TEST(MessageCompose, DefaultAddresseeFromTheHookedStationOrTheLastBulletin) {
  MessageRig rig;
  rig.Hear("N3XQD-7>VEXA:>status");
  rig.st.tables.hooked = 1;
  Compose(rig, "", "Seen you on the map{Enter}");
  EXPECT_EQ(rig.Out(1), "To N3XQD-7  :Seen you on the map{0");
  EXPECT_EQ(rig.st.tables.hooked, -1) << "unhooked once used";
  Compose(rig, "S", "bln9{Enter}Ninth bulletin{Enter}");
  Compose(rig, "S", "{Enter}Next bulletin{Enter}");
  EXPECT_EQ(rig.Out(3).substr(0, 13), "To BLNA     :") << "after 9 comes A";
}

TEST(MessageCompose, PathKindAndCopyOfALine) {
  MessageRig rig;
  Compose(rig, "S", " n3xqb/rw{Enter}Check the path{Enter}");
  EXPECT_EQ(rig.Out(1), "RW N3XQB    :Check the path{0");
  Compose(rig, "S", "{Enter}1{Enter} and more{Enter}");
  EXPECT_EQ(rig.Out(2), "RW N3XQB    :Check the path and more{1");
  // An acknowledged line is not copied: the digit is the text.
  rig.Hear("N3XQB>VEXA:N0CALL   :ack0");
  Compose(rig, "S", "{Enter}1{Enter}");
  EXPECT_EQ(rig.Out(3), "RW N3XQB    :1    {2");
}

TEST(MessageCompose, CancelLockAndFullBuffer) {
  MessageRig rig;
  Compose(rig, "S", "n3xqb{Enter}{Enter}");
  EXPECT_EQ(rig.st.messaging.out_count, 0) << "an empty text cancels";
  rig.st.settings.lock = kOn;
  Compose(rig, "S", "");
  EXPECT_EQ(rig.st.messaging.out_count, 0) << "nothing while locked";
  rig.st.settings.lock = kOff;

  for (int i = 0; i < 22; ++i)
    AddOutgoing(rig.st, "To ", "N3XQB", "Line " + std::to_string(i), "0");
  rig.Hear("N3XQB>VEXA:N0CALL   :ack0");  // the first line is acknowledged
  // On the messages page the acknowledged line makes room.
  rig.st.core.current_screen = ScreenShown::kMessages;
  Compose(rig, "S", "n3xqc{Enter}Room again{Enter}");
  EXPECT_EQ(rig.st.messaging.out_count, 22);
  EXPECT_EQ(rig.Out(1).substr(0, 17), "To N3XQB    :Line");
  EXPECT_EQ(rig.Out(22), "To N3XQC    :Room again{0");
  // Nothing to clean up: the buffer is full.
  Compose(rig, "S", "");
  EXPECT_EQ(rig.st.messaging.out_count, 22);
  EXPECT_NE(rig.Row(rig.st.core.rows - 1).find("*** MESSAGE buffer full!"), std::string::npos);
}

TEST(MessageCompose, EraseAndKill) {
  MessageRig rig;
  AddOutgoing(rig.st, "To ", "N3XQB", "First", "0");
  AddOutgoing(rig.st, "To ", "N3XQC", "Second", "1");
  rig.tp.Type("1{Enter}");
  EraseMessageCommand(rig.st);
  ASSERT_EQ(rig.st.messaging.out_count, 1);
  EXPECT_EQ(rig.Out(1), "To N3XQC    :Second    {1");
  rig.tp.Type("7{Enter}");
  EraseMessageCommand(rig.st);
  EXPECT_EQ(rig.st.messaging.out_count, 1) << "a line that does not exist changes nothing";

  rig.Hear("N3XQB>VEXA:N0CALL   :Oldest");
  rig.Hear("N3XQB>VEXA:N0CALL   :Newest");
  rig.st.core.current_screen = ScreenShown::kBulletins;
  KillOldestMessage(rig.st);
  EXPECT_EQ(rig.st.messaging.in_count, 2) << "away from the messages page K only shows it";
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMessages);
  KillOldestMessage(rig.st);
  ASSERT_EQ(rig.st.messaging.in_count, 1);
  EXPECT_EQ(rig.In(1), "N3XQB    :Newest");
}

}  // namespace
}  // namespace vexa::messaging_test

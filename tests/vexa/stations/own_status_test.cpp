// The own status text: the operator's entry, the rewrite of OwnStatus and its schedule.
#include "vexa/stations/OwnStatus.h"

#include <gtest/gtest.h>

#include <string>

#include "common/Text.h"
#include "vexa/decode/AirRig.h"

namespace vexa::decode_test {
namespace {

// Checks how a new own status text is stored, listed and scheduled. The fixture starts with an old
// text, a 600 s interval and a distant next time, so a change to one of them shows. Each test then
// enters a text through the prompt or SetOwnStatus and reads the tables and settings back.
class OwnStatusEntry : public ::testing::Test {
 protected:
  OwnStatusEntry() {
    rig.st.tables.status[0] = "N0CALL    150700 >150700zNONE";
    rig.st.settings.status_interval_s = 600;
    rig.st.radio.next_status_time = 80000;
  }
  AirRig rig;
};

TEST_F(OwnStatusEntry, TheTextAsTypedIsDueNowAndListed) {
  rig.tp.Type("Net at 8pm on 147.03{Enter}");
  InputMyStatus(rig.st);
  // The record is built anew with the local time in front of the > and the zulu stamp behind it;
  // the typed text follows from column 26.
  EXPECT_EQ(rig.st.tables.status[0].Trimmed(), "N0CALL    150800 >151200zNet at 8pm on 147.03");
  EXPECT_EQ(rig.st.settings.own_status, rig.st.tables.status[0]);
  EXPECT_FLOAT_EQ(rig.st.settings.status_interval_s, 8);
  EXPECT_FLOAT_EQ(rig.st.radio.next_status_time, rig.Now());
  ASSERT_EQ(rig.st.tables.chrono_count, 1);
  EXPECT_EQ(rig.st.tables.chrono[1], rig.st.tables.status[0]);
  EXPECT_EQ(common::TrimRight(rig.Row(rig.st.core.rows - 2)),
            " Status Text is: Net at 8pm on 147.03");
}

TEST_F(OwnStatusEntry, ALongTextIsCutTo53Characters) {
  SetOwnStatus(rig.st, std::string(60, 'x'));
  // Columns 26 to 80 hold 55 characters, so a text cut to 53 leaves two blanks.
  EXPECT_EQ(rig.st.tables.status[0].Mid(26), std::string(53, 'x') + "  ");
}

TEST_F(OwnStatusEntry, AnEmptyAnswerOrTheLockChangesNothing) {
  const StatusLine before = rig.st.tables.status[0];
  rig.tp.Type("{Enter}");
  InputMyStatus(rig.st);
  rig.st.settings.lock = kOn;
  rig.tp.Type("Locked out{Enter}");
  InputMyStatus(rig.st);
  EXPECT_EQ(rig.st.tables.status[0], before);
  EXPECT_EQ(rig.st.tables.chrono_count, 0);
  EXPECT_FLOAT_EQ(rig.st.settings.status_interval_s, 600);
}

}  // namespace
}  // namespace vexa::decode_test

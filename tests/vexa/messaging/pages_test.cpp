// The messages, traffic and radiogram screens, and the radiogram composer.
#include <gtest/gtest.h>

#include <string>

#include "MessageRig.h"
#include "common/Text.h"

namespace vexa::messaging_test {
namespace {

// The tests feed monitor lines or typed keys into a simulated station and then read the screen
// rows, so they pin the layout of the pages as well as the choice of page. Received lines go in
// through Hear and own lines through AddOutgoing; both change the station state from which
// MessagesPage, TrafficPage, BulletinsPage and NewTrafficPage draw. What N opens depends on the
// screen shown at that moment, so the order of calls, or a screen set by hand, is part of the
// test. The composer tests work the other way round: keys are queued first, then NtsComposer turns
// them into numbered own lines.
TEST(MessagePages, MessagesPageShowsHelpThenOwnAndReceivedLines) {
  MessageRig rig;
  rig.st.settings.message_groups = "ALL, CQ";
  AddOutgoing(rig.st, "To ", "N3XQC", "Meet at the hamfest", "4");
  rig.Hear("N3XQB>VEXA:N0CALL   :Hello there{3");  // brings the page up
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMessages);
  EXPECT_EQ(rig.Row(1).substr(0, 43), " MESSAGES TO/FROM YOU and MSGgroups ALL, CQ");
  EXPECT_EQ(rig.Row(2).substr(0, 44), "You have one full page for FROM/TO messages.");
  EXPECT_EQ(common::TrimRight(rig.Row(17)),
            "Hit N to see NTS traffic and ALT-N to send NTS traffic.");
  // 25 rows: the two lines stand at rows 21 and 22, without their numbers.
  EXPECT_EQ(common::TrimRight(rig.Row(21)), "To N3XQC    :Meet at the hamfest");
  EXPECT_EQ(common::TrimRight(rig.Row(22)), "Fm N3XQB    :Hello there");
}

// The 40 slots form a ring. With the head at 2, the 23 rows start 22 slots back at slot 20, run to
// 40 at row 21, then wrap to slots 1 and 2 at rows 22 and 23.
TEST(MessagePages, TrafficPageRunsFromTheOldestToTheNewest) {
  MessageRig rig;
  rig.Hear("N3XQB>VEXA:N3XQC-7  :Lunch at noon{2");
  rig.Hear("N3XQC-7>VEXA:N3XQB    :See you there{7");
  TrafficPage(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kTraffic);
  // 23 of the 40 slots fit; the newest is last, empty slots show their numbers.
  EXPECT_EQ(common::TrimRight(rig.Row(1)), "20");
  EXPECT_EQ(common::TrimRight(rig.Row(21)), "40");
  // Sender and addressee share ten characters, and the addressee loses its front: N3XQB takes
  // five, which leaves the last five of N3XQC-7, XQC-7.
  EXPECT_EQ(common::TrimRight(rig.Row(22)), "N3XQB>XQC-7:Lunch at noon{2");
  EXPECT_EQ(common::TrimRight(rig.Row(23)), "N3XQC-7>XQB:See you there{7");
  // While the page is shown new traffic comes on the bottom line.
  rig.Hear("N3XQD>VEXA:N3XQE    :Third{1");
  EXPECT_EQ(common::TrimRight(rig.Row(25).substr(5)), "N3XQD>N3XQE:Third{1");
}

// The same key has three outcomes: the radiogram form from the bulletins or messages page, the
// bulletins page from the map while a new bulletin waits, and otherwise the messages page.
TEST(MessagePages, NKeyOpensTheRadiogramViewOnTheMessageAndBulletinPages) {
  MessageRig rig;
  // The doubled backslash after P in the received text is an empty field. It stays blank on the
  // form, so the later fields keep their places.
  rig.Hear("N3XQB>VEXA:BLN1     :N#\\7\\P\\\\N3XQB\\   4\\BALTIMORE\\0900\\DEC 23\\");
  rig.Hear("N3XQB>VEXA:BLN2     :NT\\CHECK YOUR STATIONS NOW");
  BulletinsPage(rig.st);
  NewTrafficPage(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kNtsForm);
  EXPECT_EQ(rig.Row(5).substr(0, 18), " 7      P         ");
  EXPECT_EQ(rig.Row(5).substr(71, 6), "DEC 23");
  EXPECT_EQ(common::TrimRight(rig.Row(13)), "        CHECK YOUR STATIONS NOW");
  MessagesPage(rig.st);
  NewTrafficPage(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kNtsForm);
  rig.st.core.current_screen = ScreenShown::kMap;
  rig.Hear("N3XQC>VEXA:BLN3     :Another one");
  NewTrafficPage(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kBulletins)
      << "a waiting bulletin comes first";
  // The call before has shown the waiting bulletin, so the same key pressed on the map now falls
  // through to the messages page.
  rig.st.core.current_screen = ScreenShown::kMap;
  NewTrafficPage(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMessages);
}

// The short line arrives between two radiogram lines, so the form has to step over it and still
// find both neighbours. The texts are shorter than a radiogram tag with its backslash; "{3" is a
// bare number, and "N#{4" has the tag letters but no fields.
TEST(MessagePages, ShortTextsWithANumberLeaveTheRadiogramViewWhole) {
  for (const char* text : {"Hi{1", "73{2", "{3", "N#{4"}) {
    MessageRig rig;
    rig.Hear("N3XQB>VEXA:N0CALL   :N#\\12\\R\\\\N3XQB\\   12\\ANNAPOLIS\\1200\\DEC 24\\{010");
    rig.Hear(std::string("N3XQB>VEXA:N0CALL   :") + text);
    rig.Hear("N3XQB>VEXA:N0CALL   :NT\\ARRIVING MONDAY{012");
    // N acts on the screen shown, and received lines can change that, so the page is set just
    // before the key.
    rig.st.core.current_screen = ScreenShown::kMessages;
    NewTrafficPage(rig.st);  // N on the messages page
    EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kNtsForm) << text;
    EXPECT_EQ(rig.Row(5).substr(0, 9), " 12     R") << text;
    EXPECT_EQ(rig.Row(13).substr(8, 15), "ARRIVING MONDAY") << text;
    // The line number is split from the text and stands in its own columns at offset 75.
    EXPECT_EQ(rig.Row(13).substr(75, 4), "{012") << text;
  }
}

TEST(NtsComposer, RadiogramBecomesNumberedLinesWithTheWordCountAsCheck) {
  MessageRig rig;
  // The answers follow the order of the prompts, so a missing or extra Enter shifts the later
  // ones. An empty answer leaves a field blank, ends the address lines or ends the text lines,
  // depending on where it falls.
  rig.tp.Type(
      "n3xqb/rw{Enter}"
      "12{Enter}R{Enter}{Enter}N0CALL{Enter}{Enter}ANNAPOLIS{Enter}1200{Enter}DEC 24{Enter}"
      "JOHN DOE{Enter}123 MAIN ST{Enter}{Enter}"
      "{Enter}"
      "HAPPY HOLIDAYS TO ALL{Enter}SEE YOU AT THE  NET{Enter} TUESDAY NIGHT 73{Enter}{Enter}"
      "BOB{Enter}"
      "{Enter}{Enter}"
      "{Enter}");
  NtsComposer(rig.st);
  const MessageState& m = rig.st.messaging;
  // The empty fifth field of the first line is filled with the word count of the text: 4 + 5 + 3 =
  // 12, the double space before NET counting as one gap. That line stands first although its count
  // needs the whole text. The short signature line gets four blanks before its number, and the
  // closing line to LOG takes the next number, 007.
  const std::string expected[] = {
      "RW N3XQB    :N#\\12\\R\\\\N0CALL\\   12\\ANNAPOLIS\\1200\\DEC 24\\{000",
      "RW N3XQB    :NA\\JOHN DOE{001",
      "RW N3XQB    :NA\\123 MAIN ST{002",
      "RW N3XQB    :NT\\HAPPY HOLIDAYS TO ALL{003",
      "RW N3XQB    :NT\\SEE YOU AT THE  NET{004",
      "RW N3XQB    :NT\\ TUESDAY NIGHT 73{005",
      "RW N3XQB    :NS\\BOB    {006",
      "To LOG      :NR\\\\\\151200z{007",
  };
  ASSERT_EQ(m.out_count, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rig.Out(i + 1), expected[i]);
  EXPECT_EQ(m.radiogram_number, 1);
  // Like every own line: only the first to the addressee goes out until its ack.
  EXPECT_EQ(rig.Sent().size(), 1u);
}

TEST(NtsComposer, WordsAndFullBuffer) {
  // Runs of blanks count as one separator, and blanks at either end add no word.
  const std::pair<const char*, int> words[] = {
      {"", 0}, {"ONE", 1}, {"  TWO  WORDS ", 2}, {"A B C", 3}};
  for (const auto& [text, count] : words) EXPECT_EQ(CountWords(text), count) << text;
  MessageRig rig;
  // With 22 own lines there is no room left. No keys are queued for the composer, which reports
  // the full buffer on row 24, the row above the bottom one, and leaves the lines as they were.
  for (int i = 0; i < 22; ++i) AddOutgoing(rig.st, "To ", "N3XQB", "Line", "0");
  NtsComposer(rig.st);
  EXPECT_EQ(rig.st.messaging.out_count, 22);
  EXPECT_NE(rig.Row(24).find("*** SEND/RCV buffer full!"), std::string::npos);
}

}  // namespace
}  // namespace vexa::messaging_test

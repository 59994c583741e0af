// Bulletins: the sorted table with repeats, replacements, groups and a full table; the page;
// and an own bulletin's way from one station's sender into another station's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageRig.h"
#include "common/Text.h"

namespace vexa::messaging_test {
namespace {

using Lines = std::vector<std::string>;

// The table is read from slot 1 up to and including bulletin_count; slot 0 is not part of it.
// Trailing blanks are trimmed so that the expected strings need no padding.
Lines Table(const MessageRig& rig) {
  Lines out;
  for (int i = 1; i <= rig.st.messaging.bulletin_count; ++i)
    out.emplace_back(rig.st.messaging.bulletins[static_cast<size_t>(i)].Trimmed());
  return out;
}

TEST(Bulletins, SortedTableWithRepeatsReplacementsAndGroups) {
  // The steps run in order on one rig, so each expected table is the state built up by all the
  // lines so far.
  struct Step {
    const char* line;
    const char* groups;
    Lines table;
    bool qst;  // "QST" sounded for this line (new stations sound too, so its time is read)
  };
  // The colon stands in column 13 of every entry, whatever the length of the call: "N3XQB> BLN1 :"
  // but "N3XQB-12>BNA:". N3XQB-12 comes before N3XQB because the entries differ first at '-'
  // against '>', and '-' is the lower character. A trailing "{2" does not reach the table.
  const Step steps[] = {
      {"N3XQB>VEXA:BLN1     :Net tonight", "", {"N3XQB> BLN1 :Net tonight"}, true},
      {"N3XQB>VEXA:BLN1     :Net tonight", "", {"N3XQB> BLN1 :Net tonight"}, false},
      {"N3XQB>VEXA:BLN1     :Net moved to 9{2", "", {"N3XQB> BLN1 :Net moved to 9"}, false},
      {"AA3B>VEXA:BLN2     :Sorts first",
       "",
       {"AA3B> BLN2  :Sorts first", "N3XQB> BLN1 :Net moved to 9"},
       false},  // within 10 seconds of the last QST
      {"N3XQB-12>VEXA:BLNA     :Long call",
       "",
       {"AA3B> BLN2  :Sorts first", "N3XQB-12>BNA:Long call", "N3XQB> BLN1 :Net moved to 9"},
       false},
      {"N3XQC>VEXA:BLN1WX   :Storm warning",
       "",
       {"AA3B> BLN2  :Sorts first", "N3XQB-12>BNA:Long call", "N3XQB> BLN1 :Net moved to 9"},
       false},
      {"N3XQC>VEXA:BLN1WX   :Storm warning",
       "ARES, WX",
       {"AA3B> BLN2  :Sorts first", "N3XQB-12>BNA:Long call", "N3XQB> BLN1 :Net moved to 9",
        "N3XQC>1WX   :Storm warning"},
       false},
  };
  MessageRig rig;
  for (const Step& s : steps) {
    // The groups must be set before the line is heard: the same BLN1WX line leaves the table alone
    // under "" and is added under "ARES, WX".
    rig.st.settings.bulletin_groups = s.groups;
    const float qst_time = rig.st.messaging.qst_time;
    rig.Hear(s.line);
    EXPECT_EQ(Table(rig), s.table) << s.line;
    EXPECT_EQ(rig.st.messaging.qst_time != qst_time, s.qst) << s.line;
  }
  EXPECT_TRUE(rig.st.commands.new_bulletin);
  // This list still holds the first text heard, although the bulletin table has since replaced it
  // with "Net moved to 9".
  EXPECT_EQ(rig.st.tables.chrono[1].Trimmed(), "N3XQB> BLN1      :Net tonight");
}

TEST(Bulletins, FullTableDropsTheLastSortingEntry) {
  MessageRig rig;
  for (int i = 0; i < 40; ++i) {
    // The calls run from N3XA0 (i = 0) to N3XD9 (i = 39), so they arrive already in sorting order.
    const std::string call = "N3X" + std::string(1, static_cast<char>('A' + i / 10)) +
                             std::string(1, static_cast<char>('0' + i % 10));
    rig.Hear(call + ">VEXA:BLN1     :Bulletin " + std::to_string(i));
  }
  ASSERT_EQ(rig.st.messaging.bulletin_count, 40);
  rig.Hear("AA3B>VEXA:BLN1     :The forty-first");
  const Lines table = Table(rig);
  ASSERT_EQ(table.size(), 40u);
  EXPECT_EQ(table.front(), "AA3B> BLN1  :The forty-first");
  EXPECT_EQ(table.back(), "N3XD8> BLN1 :Bulletin 38") << "N3XD9 sorted last and dropped out";
}

TEST(Bulletins, OwnBulletinTravelsToTheOtherStationsPage) {
  MessageRig sender, receiver("N3XQB");
  AddOutgoing(sender.st, "To ", "BLN1", "Swap meet Saturday", "0");
  MessageSender(sender.st, "");
  const Lines frames = sender.Sent();
  // An assertion that stops the test, since frames[0] is used below. The addressee is padded to
  // nine characters before the colon.
  ASSERT_EQ(frames, Lines{"BLN1     :Swap meet Saturday{0"});
  // The sender's own table has the entry too, without any line having been heard.
  EXPECT_EQ(Table(sender), Lines{"N0CALL> BLN1:Swap meet Saturday"});

  // The written frame carries no header, so the sender's call and a path are put in front, as a
  // monitor would show it.
  receiver.Hear("N0CALL>VEXA,WIDE:" + frames[0]);
  EXPECT_EQ(Table(receiver), Lines{"N0CALL> BLN1:Swap meet Saturday"});
  EXPECT_EQ(receiver.Sent(), Lines{}) << "bulletins are not acknowledged";
  // Checked before the page is drawn, so that the cleared flag afterwards can only come from
  // BulletinsPage.
  ASSERT_TRUE(receiver.st.commands.new_bulletin);
  BulletinsPage(receiver.st);
  EXPECT_FALSE(receiver.st.commands.new_bulletin);
  EXPECT_EQ(receiver.st.core.current_screen, ScreenShown::kBulletins);
  EXPECT_NE(receiver.Row(1).find(" BULLETINS OF GENERAL INTEREST"), std::string::npos);
  EXPECT_EQ(receiver.Row(2).substr(46, 27), " alt-E to ERASE, N for NTS ");
  EXPECT_EQ(receiver.Row(4).substr(0, 31), "N0CALL> BLN1:Swap meet Saturday");
  EXPECT_NE(receiver.Row(24).find("Use INPUT-MY-BLNgrps"), std::string::npos);

  // Another sender's entry stands after an empty row.
  receiver.Hear("W3XYZ>VEXA:BLN2     :Second sender");
  BulletinsPage(receiver.st);
  EXPECT_EQ(common::TrimRight(receiver.Row(5)), "");
  EXPECT_EQ(receiver.Row(6).substr(0, 26), "W3XYZ> BLN2 :Second sender");

  EraseBulletins(receiver.st);
  EXPECT_EQ(receiver.st.messaging.bulletin_count, 0);
  // The page is not called again here: EraseBulletins itself takes the entries off the screen.
  EXPECT_EQ(receiver.Row(4).find("N0CALL"), std::string::npos);
}

}  // namespace
}  // namespace vexa::messaging_test

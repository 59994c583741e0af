// Objects and items heard on the air, and the own objects: where they stand in the station
// table, their owner mark, moves and kills, and the frames that only look like objects.
#include <gtest/gtest.h>

#include <string>

#include "AirRig.h"
#include "common/NumberText.h"
#include "vexa/decode/Objects.h"
#include "vexa/loop/OwnObjects.h"
#include "vexa/loop/PositionEntry.h"
#include "vexa/loop/StateDump.h"
#include "vexa/stations/StationTable.h"

namespace vexa::decode_test {
namespace {

struct ObjectCase {
  const char* name;
  const char* line;
  const char* key;     // the entry the frame must make
  const char* stored;  // its line from column 11 (before the owner mark)
  const char* owner;   // the owner mark at columns 75-80
};

void PrintTo(const ObjectCase& c, std::ostream* os) {
  *os << c.line;
}

class ObjectLines : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(ObjectLines, StandAtTheirPositionsWithTheirOwner) {
  AirRig rig;
  const ObjectCase& c = GetParam();
  rig.Hear(c.line);
  EXPECT_EQ(rig.Tag(), "Pos:");
  EXPECT_EQ(rig.Stored(c.key), ObjectEntry(c.key, c.stored, c.owner));
  // The sender is in the table too, but only the object carries the position.
  EXPECT_EQ(rig.st.tables.count, 2);
  EXPECT_EQ(rig.st.tables.status_count, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ObjectLines,
    ::testing::Values(
        ObjectCase{"Live", "K1ABC>APVX,WIDE2-1:;LEADER   *092345z4903.50N/07201.75W>088/036",
                   "LEADER", "*092345z4903.50N/07201.75W>088/036", "<1ABC>"},
        ObjectCase{"Killed", "K1ABC>APVX:;LEADER   _092345z4903.50N/07201.75W>", "LEADER",
                   "-092345z4903.50N/07201.75W>", "<1ABC>"},
        ObjectCase{"NineCharacterName", "W2XYZ-7>APVX:;ABCDEFGHI*111111z4000.00S\\15000.00E/",
                   "ABCDEFGHI", "*111111z4000.00S\\15000.00E/", "<YZ-7>"},
        ObjectCase{"OlderForm", "K1ABC>APVX:EVENT    *092345z4903.50N/07201.75W/Fair", "EVENT",
                   "*092345z4903.50N/07201.75W/Fair", "<1ABC>"},
        ObjectCase{"OlderFormKilled", "K1ABC>APVX:EVENT    _092345z4903.50N/07201.75W/", "EVENT",
                   "-092345z4903.50N/07201.75W/", "<1ABC>"},
        ObjectCase{"ItemOfThreeCharacters", "K1ABC>APVX:)AID!4903.50N/07201.75WA", "AID",
                   "*151200z4903.50N/07201.75WA", "<1ABC>"},
        ObjectCase{"ItemOfNineCharacters", "K1ABC>APVX:)FIRSTAID9!4903.50N/07201.75WAtent",
                   "FIRSTAID9", "*151200z4903.50N/07201.75WAtent", "<1ABC>"},
        ObjectCase{"Compressed", "K1ABC>APVX:;CAR      *092345z/g;_``^ >Mobile", "CAR",
                   "*092345z4903.49N/07201.74W>Mobile", "<1ABC>"},
        // Today's compressed form is written out 6 characters longer, and 7 more with its
        // course and speed.
        ObjectCase{"CompressedWithCourseAndSpeed",
                   "W3AAA>APVX:;CAR      *092345z/5L!!<*e7>7P[Mobile", "CAR",
                   "*092345z4930.00N/07245.00W>088/036Mobile", "<3AAA>"},
        ObjectCase{"CompressedWithoutData", "W3AAA>APVX:;CAR      *092345z/5L!!<*e7> sTMobile",
                   "CAR", "*092345z4930.00N/07245.00W>Mobile", "<3AAA>"},
        ObjectCase{"AreaObject", "K1ABC>APVX:;FLOOD    *092345z3900.00N\\07630.00Wl412/520Zone A",
                   "FLOOD", "*092345z3900.00N\\07630.00Wl412/520Zone A", "<1ABC>"},
        // A three-character sender fills four of the mark's places.
        ObjectCase{"ShortSender", "W1X>APVX:;LEADER   *092345z4903.50N/07201.75W>", "LEADER",
                   "*092345z4903.50N/07201.75W>", "<W1X>"},
        // The mark stands at columns 75-80 even over a long comment.
        ObjectCase{
            "LongComment",
            "K1ABC>APVX:;LEADER   *092345z4903.50N/07201.75W>"
            "088/036 a comment that runs on well past the owner mark",
            "LEADER",
            "*092345z4903.50N/07201.75W>088/036 a comment that runs on well past the owner mark",
            "<1ABC>"}),
    [](const auto& p) { return std::string(p.param.name); });

// Frames that only look like objects stay the sender's status text.
struct NotObjectCase {
  const char* name;
  const char* line;
  const char* status;  // the sender's status text from column 18
};

void PrintTo(const NotObjectCase& c, std::ostream* os) {
  *os << c.line;
}

class NotObjects : public ::testing::TestWithParam<NotObjectCase> {};

TEST_P(NotObjects, BecomeStatusText) {
  AirRig rig;
  const NotObjectCase& c = GetParam();
  rig.Hear(c.line);
  EXPECT_EQ(rig.Tag(), "New:");
  EXPECT_EQ(rig.st.tables.count, 1);  // only the sender
  ASSERT_EQ(rig.st.tables.status_count, 1);
  EXPECT_EQ(rig.st.tables.status[1].Mid(18).substr(0, std::string_view(c.status).size()), c.status);
  EXPECT_EQ(rig.st.tables.chrono_count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotObjects,
    ::testing::Values(
        // "*" at information character 10, and no hemisphere at 25.
        NotObjectCase{"StarAtTen", "K1ABC>APVX:>Net 8pm *QST", ">Net 8pm *QST"},
        // The kill mark the intake noted goes back into the text.
        NotObjectCase{"KillMarkAtTen", "K1ABC>APVX:>Net 8pm _QST", ">Net 8pm _QST"},
        NotObjectCase{"OlderFormWithoutHemisphere",
                      "K1ABC>APVX:EVENT    *092345z4903.50X/07201.75W/", "EVENT    *092345z"},
        // An object may not take the own station's name: the own line stays as it is.
        NotObjectCase{"NamedLikeThisStation", "K1ABC>APVX:;N0CALL   *092345z4903.50N/07201.75W>",
                      ";N0CALL   *"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NotObjects, LeaveTheOwnLineAlone) {
  AirRig rig;
  const std::string own(rig.st.tables.lines[0].view());
  rig.Hear("K1ABC>APVX:;N0CALL   *092345z4903.50N/07201.75W>");
  rig.Hear("K1ABC>APVX:N0CALL    *092345z4903.50N/07201.75W>");
  EXPECT_EQ(rig.st.tables.lines[0].view(), own);
}

TEST(HeardObjects, MoveWithTheirOwnerAndKeepOneEntryForTwoOwners) {
  AirRig rig;
  rig.Hear("K1ABC>APVX:;LEADER   *092345z4903.50N/07201.75W>");
  rig.Hear("K1ABC>APVX:;LEADER   *092350z4904.10N/07202.00W>");
  EXPECT_EQ(rig.Stored("LEADER"), ObjectEntry("LEADER", "*092350z4904.10N/07202.00W>", "<1ABC>"));
  EXPECT_EQ(rig.st.tables.track_count, 2);  // heard at both places

  rig.Hear("W2XYZ>APVX:;LEADER   *092355z4904.10N/07202.00W>");
  EXPECT_EQ(rig.st.tables.count, 3);  // K1ABC, LEADER, W2XYZ
  EXPECT_EQ(rig.Stored("LEADER"), ObjectEntry("LEADER", "*092355z4904.10N/07202.00W>", "<2XYZ>"));
}

TEST(HeardObjects, AKillFromAnotherStationKeepsTheEntryKilled) {
  AirRig rig;
  rig.Hear("K1ABC>APVX:;LEADER   *092345z4903.50N/07201.75W>");
  const int index = rig.IndexOf("LEADER");
  const HeaderLine header = rig.st.tables.headers[static_cast<size_t>(index)];
  rig.Hear("W2XYZ>APVX,WIDE1*:;LEADER   _092400z4903.50N/07201.75W>");
  EXPECT_EQ(rig.IndexOf("LEADER"), index);
  EXPECT_EQ(rig.Stored("LEADER"), ObjectEntry("LEADER", "-092400z4903.50N/07201.75W>", "<2XYZ>"));
  // A killed frame leaves the stored header as it was.
  EXPECT_EQ(rig.st.tables.headers[static_cast<size_t>(index)], header);
}

TEST(HeardObjects, CountForTheirSender) {
  AirRig rig;
  rig.Hear("K1ABC>APVX:;LEADER   *092345z4903.50N/07201.75W>");
  rig.Hear("K1ABC>APVX:)AID!4903.50N/07201.75WA");
  EXPECT_EQ(FramesInColumn(rig.st.tables.hourly[static_cast<size_t>(rig.IndexOf("K1ABC"))], 1), 2);
}

// ---- Own objects -------------------------------------------------------------------------

class OwnObjects : public ::testing::Test {
 protected:
  OwnObjects() {
    rig.st.core.current_screen = ScreenShown::kMap;
    rig.st.view.cursor_lat = 38.975;
    rig.st.view.cursor_lon = 76.49;
  }
  // The keys of an object added at the cursor: latitude and longitude kept, the name, then
  // symbol, course, speed, comment and time kept and the edit confirmed.
  static std::string Keys(std::string_view name) {
    return "{Enter}{Enter}" + std::string(name) + "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}y";
  }
  int Interval(std::string_view name) {
    return rig.st.tables.object_interval[static_cast<size_t>(rig.IndexOf(name))];
  }
  float Due(std::string_view name) {
    return rig.st.tables.object_xmt_time[static_cast<size_t>(rig.IndexOf(name))];
  }
  AirRig rig;
};

// The answers of the editor alone: symbol, course, speed, comment and time kept, then "y".
constexpr const char* kKeepAndConfirm = "{Enter}{Enter}{Enter}{Enter}{Enter}y";

TEST_F(OwnObjects, AddObjectTakesTheNameAsTypedAtTheCursor) {
  rig.tp.clock.Advance(100);
  rig.tp.Type(Keys("Race HQ"));
  InputAddObject(rig.st);
  // The editor stamps the object with the time of the entry, 100 s after the start.
  EXPECT_EQ(rig.Stored("Race HQ"), "Race HQ   +151201z3858.50N/07629.40W/object");
  EXPECT_EQ(Interval("Race HQ"), 8);
  EXPECT_FLOAT_EQ(Due("Race HQ"), rig.Now());
  EXPECT_EQ(DumpObjectSection(rig.st),
            "OBJECTS 1\n1 Race HQ   + 8 " + common::NumDigits(Due("Race HQ")) + "\n");
}

TEST_F(OwnObjects, AddObjectIsCancelledOrRefused) {
  rig.tp.Type("{Enter}{Enter}{Enter}");
  InputAddObject(rig.st);  // empty name
  rig.tp.Type("{Enter}{Enter}N0CALL{Enter}");
  InputAddObject(rig.st);  // the own call
  rig.tp.Type("{Enter}{Enter}EVENT{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}n");
  InputAddObject(rig.st);  // not confirmed
  rig.st.core.current_screen = ScreenShown::kPositions;
  InputAddObject(rig.st);  // not on the map
  EXPECT_EQ(rig.st.tables.count, 0);
  EXPECT_EQ(rig.st.tables.lines[0].At(11), '@');
}

TEST_F(OwnObjects, AddObjectTakesOverAHeardObject) {
  rig.Hear("K1ABC>APVX:;LEADER   *092345z4903.50N/07201.75W>");
  rig.tp.Type(Keys("LEADER"));
  InputAddObject(rig.st);
  EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(rig.IndexOf("LEADER"))].Mid(11, 8), "+151200z");
  EXPECT_EQ(rig.st.tables.count, 2);
}

TEST_F(OwnObjects, SavedPositionsAreNamedByTheCallAndANumber) {
  rig.st.tables.lines[0] = "N3XQA-9   @151200z3858.50N/07629.40W>045/030/Mobile";
  SaveOwnPosition(rig.st, false);
  SaveOwnPosition(rig.st, true);
  EXPECT_EQ(rig.Stored("XQA1"), "XQA1      *151200z3858.50N/07629.40W>045/000/Mobile");
  EXPECT_EQ(rig.Stored("XQA2"), "XQA2      +151200z3858.50N/07629.40W>045/000/Mobile");
  EXPECT_EQ(Interval("XQA2"), 8);
  EXPECT_FLOAT_EQ(Due("XQA2"), rig.Now());
  // Only the uplinked one is sent.
  EXPECT_EQ(DumpObjectSection(rig.st).substr(0, 12), "OBJECTS 1\n2 ");

  // A free name is found past one already taken; a comment without speed stays whole.
  rig.st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
  rig.st.objects.saved_position_number = 0;
  AddStation(rig.st, CallKey("ALL1"));
  SaveOwnPosition(rig.st, false);
  EXPECT_EQ(rig.Stored("ALL2"), "ALL2      *151200z4000.00N/07500.00W-Own station");
}

TEST_F(OwnObjects, AnEditMakesTheEntryDueWithInterval5) {
  rig.tp.Type(Keys("EVENT"));
  InputAddObject(rig.st);
  const int index = rig.IndexOf("EVENT");
  rig.tp.clock.Advance(50);
  rig.tp.Type(kKeepAndConfirm);
  EditStation(rig.st, index, PositionText("3900.00N/07630.00W"));
  EXPECT_EQ(rig.Stored("EVENT"), "EVENT     +151200z3900.00N/07630.00W/object");
  EXPECT_EQ(Interval("EVENT"), 5);
  EXPECT_FLOAT_EQ(Due("EVENT"), rig.Now());

  // The own station: its symbol table character stays, and the position report is due now.
  rig.st.tables.lines[0] = "N0CALL    @151200z4000.00N\\07500.00W-Own station";
  rig.st.settings.pos_interval_s = 600;
  rig.tp.Type(kKeepAndConfirm);
  EditStation(rig.st, 0, PositionText("3900.00N/07630.00W"));
  // The editor adds the program's mark to the own comment.
  EXPECT_EQ(rig.st.tables.lines[0].Trimmed(),
            "N0CALL    @151200z3900.00N\\07630.00W-Own station-808-");
  EXPECT_FLOAT_EQ(rig.st.settings.pos_interval_s, 5);
  EXPECT_FLOAT_EQ(rig.st.radio.next_pos_time, rig.Now());
}

TEST_F(OwnObjects, UplinkTogglesBetweenSentAndKept) {
  rig.Hear("K1ABC>APVX:;LEADER   *092345z4903.50N/07201.75W>");
  const int index = rig.IndexOf("LEADER");
  rig.st.tables.object_interval[static_cast<size_t>(index)] = 600;
  UplinkObject(rig.st, index);
  EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(index)].At(11), '+');
  EXPECT_EQ(Interval("LEADER"), 8);
  UplinkObject(rig.st, index);
  EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(index)].At(11), '*');
  UplinkObject(rig.st, 0);  // never the own station
  EXPECT_EQ(rig.st.tables.lines[0].At(11), '@');
}

TEST_F(OwnObjects, AKilledObjectStaysInTheDump) {
  rig.tp.Type(Keys("EVENT"));
  InputAddObject(rig.st);
  rig.tp.Type("y");
  DeleteStation(rig.st, rig.IndexOf("EVENT"));
  const std::string killed = "OBJECTS 1\n1 EVENT     _ 8 ";
  EXPECT_EQ(DumpObjectSection(rig.st).substr(0, killed.size()), killed);
}

}  // namespace
}  // namespace vexa::decode_test

// The position entry and the position editor, typed through the prompts.
#include <gtest/gtest.h>

#include "../loop/DispatchRig.h"
#include "vexa/core/OwnStation.h"
#include "vexa/loop/PositionEntry.h"

namespace vexa::dispatch_test {
namespace {

TEST(EnterPosition, ShortAnswersKeepTheZerosAndTheHemisphere) {
  struct Case {
    const char* before;
    const char* keys;
    const char* after;
  } cases[] = {
      {"3900.00N/07700.00W", "38{Enter}{Enter}", "3800.00N/07700.00W"},
      {"3900.00N/07700.00W", "{Enter}076{Enter}", "3900.00N/07600.00W"},
      // Deliberate: a typed hemisphere lands where the answer ends; the old one stays behind it.
      {"3900.00N/07700.00W", "3854.1s{Enter}1234.5e{Enter}", "3854.1SN/1234.5E0W"},
      {"3900.00N/07700.00W", "3854.12S{Enter}01234.56E{Enter}", "3854.12S/01234.56E"},
  };
  for (const Case& c : cases) {
    DispatchRig rig(false);
    PositionText p(c.before);
    rig.tp.Type(c.keys);
    EnterPosition(rig.st, p);
    EXPECT_EQ(p.view(), c.after) << c.keys;
  }
}

TEST(EnterPosition, LongitudeFromTwoHundredIsRefusedAndAskedAgain) {
  DispatchRig rig(false);
  PositionText p("3900.00N/07700.00W");
  rig.tp.Type("{Enter}20000.00E{Enter}{Enter}077{Enter}");
  const float start = rig.tp.clock.Timer();
  EnterPosition(rig.st, p);
  EXPECT_GE(rig.tp.clock.Timer() - start, 4);
  // The refused answer stays in the text: the next question offers it.
  EXPECT_TRUE(rig.keys.ShowedPrompt("Longitude [20000.00E]"));
  EXPECT_EQ(p.view(), "3900.00N/07700.00E");
}

// The editor on a station line: the keys answer symbol (Enter keeps it), course or area,
// comment, time and the final question.
struct EditRig : DispatchRig {
  EditRig() : DispatchRig(false) { tp.clock.Set({2026, 6, 15, 12, 0, 0}); }
  std::string Edit(StationLine& line, std::string_view script) {
    tp.Type(script);
    std::string answer;
    EditPositionLine(st, line, answer);
    return answer;
  }
};

TEST(EditPositionLine, CourseAndSpeedAsThreeDigits) {
  EditRig rig;
  StationLine line("W3ABC    *@151200z3854.12N/07702.45W>Old comment");
  EXPECT_EQ(rig.Edit(line, "{Enter}45{Enter}5{Enter}{Enter}{Enter}y"), "Y");
  EXPECT_EQ(line.Mid(38, 8), "045/005/");
  // The comment kept, now from column 46 (the course did not eat its first characters);
  // column 10 marks the whole tail as new.
  EXPECT_EQ(line.Mid(46, 11), "Old comment");
  EXPECT_EQ(line.At(10), '%');
  EXPECT_EQ(line.Mid(12, 7), "151200z");
  EXPECT_TRUE(rig.keys.ShowedPrompt("Enter new COURSE [000]"));
}

TEST(EditPositionLine, CommentOfTheOwnStationGetsTheVersionMarkOnce) {
  EditRig rig;
  rig.st.tables.lines[0] = StationLine("N0CALL-9  @151200z3854.12N/07702.45W>090/035/mobile-808-");
  StationLine line = rig.st.tables.lines[0];
  rig.Edit(line, "{Enter}{Enter}{Enter}{Enter}{Enter}y");
  EXPECT_EQ(std::string(line.Mid(38)).substr(0, 20), "090/035/mobile-808- ");
  rig.Edit(line, "{Enter}{Enter}{Enter}On the road{Enter}{Enter}y");
  EXPECT_EQ(std::string(line.Mid(46)).substr(0, 17), "On the road-808- ");
}

// A direction finder's bearing entered in the editor keeps its "DFreport" tag as the comment
// when the comment is left as it is; a typed comment replaces it.
TEST(EditPositionLine, DfBearingKeepsItsReportTag) {
  struct Case {
    const char* comment_keys;
    const char* comment;
  } cases[] = {{"{Enter}", "DFreport"}, {"Fox hunt{Enter}", "Fox hunt"}};
  for (const Case& c : cases) {
    EditRig rig;
    StationLine line("W3ABC    *@151200z3854.12N/07702.45W\\Hilltop station");
    const std::string keys =
        std::string("{Enter}{Enter}{Enter}90{Enter}{Enter}") + c.comment_keys + "{Enter}y";
    ASSERT_EQ(rig.Edit(line, keys), "Y") << c.comment;
    EXPECT_EQ(line.Mid(45, 4), "/090") << c.comment;
    EXPECT_EQ(std::string(line.Mid(54).substr(0, 20)), common::PadTo(c.comment, 20));
  }
}

TEST(EditPositionLine, TimeAnswers) {
  struct Case {
    const char* time_keys;
    const char* stamp;
  } cases[] = {
      {"211530z{Enter}", "211530z"}, {"211530{Enter}", "211530 "}, {"1530{Enter}", "001530 "},
      {"s{Enter}", "101010z"},       {"{Enter}", "151200z"},
  };
  for (const Case& c : cases) {
    EditRig rig;
    StationLine line("W3ABC    *@101010z3854.12N/07702.45W>");
    rig.Edit(line, std::string("{Enter}{Enter}{Enter}{Enter}") + c.time_keys + "y");
    EXPECT_EQ(line.Mid(12, 7), c.stamp) << c.time_keys;
  }
}

TEST(EditPositionLine, OnlyYOrNEndsTheQuestion) {
  EditRig rig;
  StationLine line("W3ABC    *@101010z3854.12N/07702.45W>");
  const StationLine before = line;
  rig.tp.speaker.Clear();
  EXPECT_EQ(rig.Edit(line, "{Enter}90{Enter}{Enter}{Enter}{Enter}qxn"), "N");
  EXPECT_EQ(line, before);                       // "N" leaves the line as it was
  EXPECT_EQ(rig.tp.speaker.tones().size(), 2u);  // one signal for each other key
}

TEST(EditPositionLine, AreaObjects) {
  struct Case {
    double dlat, dlon;  // cursor minus map centre, degrees
    const char* keys;
    const char* field;
  } cases[] = {
      // Sizes floor(sqrt(d * 1500 + 1)): 0.1 gives 12 and 0.27 gives 20.
      {0.1, -0.27, "BY{Enter}", "912/520"},
      {0.1, -0.27, "CN12{Enter}", "0121220"},
      {0.1, -0.27, "T{Enter}3{Enter}", "312/320"},
      {0.1, 0.27, "L5{Enter}{Enter}", "612/520"},  // the cursor west of the centre
      {0.1, -0.27, "L{Enter}{Enter}", "112/520"},
  };
  for (const Case& c : cases) {
    EditRig rig;
    rig.st.settings.map_lat = 39;
    rig.st.settings.map_lon = 77;
    rig.st.view.cursor_lat = 39 + c.dlat;
    rig.st.view.cursor_lon = 77 + c.dlon;
    StationLine line("AREA1    *@101010z3854.12N\\07702.45Wlcomment");
    rig.Edit(line, std::string("{Enter}") + c.keys + "{Enter}{Enter}y");
    EXPECT_EQ(line.Mid(38, 7), c.field) << c.keys;
  }
  // The half-width goes in front of the comment.
  EditRig rig;
  rig.st.settings.map_lat = 39;
  rig.st.settings.map_lon = 77;
  rig.st.view.cursor_lat = 39.1;
  rig.st.view.cursor_lon = 76.73;
  StationLine line("AREA1    *@101010z3854.12N\\07702.45Wlcomment");
  rig.Edit(line, "{Enter}L7{Enter}{Enter}{Enter}{Enter}y");
  EXPECT_EQ(line.Mid(38, 21), "112/520 {007}comment ");
}

TEST(EditPositionLine, AreaTooLargeIsCutWithAWarning) {
  EditRig rig;
  rig.st.settings.map_lat = 39;
  rig.st.view.cursor_lat = 49;  // 10 degrees: more than size 99
  StationLine line("AREA1    *@101010z3854.12N\\07702.45Wl");
  rig.Edit(line, "{Enter}B{Enter}{Enter}{Enter}{Enter}y");
  EXPECT_TRUE(rig.keys.ShowedPrompt("WARNING:  Size truncated to 400 miles."));
  EXPECT_EQ(line.Mid(38, 7), "499/501");
}

TEST(InputMyPosition, TheOwnPositionTypedFromTheCursorIsStoredAndSentNow) {
  DispatchRig rig;
  rig.st.view.cursor_lat = 39.5;
  rig.st.view.cursor_lon = 76.5;
  rig.st.settings.pos_interval_s = 600;
  rig.tp.clock.Advance(50);
  rig.Keys(
      "IMP"
      "3854.12{Enter}07702.45{Enter}"
      "{Enter}"
      "90{Enter}10{Enter}"
      "{Enter}{Enter}"
      "y");
  const StationLine& own = rig.st.tables.lines[0];
  EXPECT_EQ(own.Mid(19, 18), "3854.12N/07702.45W");
  EXPECT_EQ(own.Mid(38, 8), "090/010/");
  EXPECT_EQ(rig.st.commands.vehicle_heading, 90);
  EXPECT_EQ(rig.st.settings.pos_interval_s, 5);
  EXPECT_NEAR(rig.st.radio.next_pos_time, rig.tp.clock.Timer(), 2);
  EXPECT_TRUE(rig.keys.ShowedPrompt("Latitude [3930.00N]"));
}

}  // namespace
}  // namespace vexa::dispatch_test

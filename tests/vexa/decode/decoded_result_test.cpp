// The decoded result of a line: DoRcvPkt names what it found and sends, stores and merges
// nothing of it; ApplyDecoded carries it out.
#include <gtest/gtest.h>

#include <string>

#include "AirRig.h"
#include "vexa/stations/StationTable.h"

namespace vexa::decode_test {
namespace {

struct ResultCase {
  const char* name;
  std::string line;
  FrameAction action;
  LineReach reach;
  const char* tag_decoded;  // the tag DoRcvPkt leaves
  const char* tag_applied;  // the tag after ApplyDecoded (the handler's own)
  const char* station;      // the report's record, trailing blanks removed; "" none
  bool sends;               // ApplyDecoded sends a frame (an ack)
  int messages;             // messages stored once applied
  int status_texts;         // status texts stored once applied
};

void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.line;
}

class DecodedResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(DecodedResults, NameWhatWasFoundAndTakeEffectWhenApplied) {
  const ResultCase& c = GetParam();
  AirRig rig;
  Decoded found;
  DoRcvPkt(rig.st, c.line, found);
  EXPECT_EQ(found.action, c.action);
  EXPECT_EQ(found.reach, c.reach);
  EXPECT_EQ(found.tag, c.tag_decoded);
  EXPECT_EQ(found.position, *c.station != '\0');
  if (found.position) {
    EXPECT_EQ(found.station.Trimmed(), c.station);
  }
  const int index = rig.IndexOf("K1ABC");
  if (c.reach == LineReach::kDispatched) {
    EXPECT_EQ(found.index, index);
  }
  // Nothing of the frame's answer, store or report has happened yet.
  EXPECT_TRUE(rig.Frames().empty());
  EXPECT_EQ(rig.st.messaging.in_count, 0);
  EXPECT_EQ(rig.st.tables.status_count, 0);
  EXPECT_EQ(FramesInColumn(rig.st.tables.hourly[kQueryRow], 1), 0);
  if (index > 0) {
    EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(index)].Mid(19, 26), kNoPosition);
  }

  ApplyDecoded(rig.st, found);
  EXPECT_EQ(found.tag, c.tag_applied);
  EXPECT_EQ(!rig.Frames().empty(), c.sends);
  EXPECT_EQ(rig.st.messaging.in_count, c.messages);
  EXPECT_EQ(rig.st.tables.status_count, c.status_texts);
  // A query is counted when it is answered (a general one is answered by a report brought
  // forward, not at once).
  EXPECT_EQ(FramesInColumn(rig.st.tables.hourly[kQueryRow], 1),
            c.action == FrameAction::kQuery ? 1 : 0);
  if (found.position) {
    EXPECT_EQ(rig.Stored("K1ABC"), c.station);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodedResults,
    ::testing::Values(
        ResultCase{"MessageWithAck", "K1ABC>APVX::N0CALL   :Hello there{12", FrameAction::kMessage,
                   LineReach::kDispatched, "Add:", "Msg:", "", true, 1, 0},
        ResultCase{"Query", "K1ABC>APVX:?VEXA?", FrameAction::kQuery, LineReach::kDispatched,
                   "Add:", "Add:", "", false, 0, 0},
        ResultCase{"StatusText", "K1ABC>APVX:>Net tonight", FrameAction::kReport,
                   LineReach::kDispatched, "VEX:", "New:", "", false, 0, 1},
        ResultCase{"Position", "K1ABC>APVX:!3859.12N/07629.45W-x", FrameAction::kReport,
                   LineReach::kDispatched, "Pos:", "Pos:", "K1ABC     !151200z3859.12N/07629.45W-x",
                   false, 0, 0},
        ResultCase{"NoHeader", "K1ABC APVX hello", FrameAction::kNone, LineReach::kTagged,
                   "No>:", "No>:", "", false, 0, 0},
        ResultCase{"TooLong", "K1ABC>APVX:>" + std::string(150, 'x'), FrameAction::kNone,
                   LineReach::kTagged, "Long", "Long", "", false, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vexa::decode_test

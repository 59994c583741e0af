// Queries: what a general or directed query brings forward, the frames answered at once, and
// the own query prompt.
#include "vexa/messaging/Queries.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "vexa/decode/AirRig.h"
#include "vexa/stations/StationTable.h"

namespace vexa::decode_test {
namespace {

using Frames = std::vector<std::string>;

class Queries : public ::testing::Test {
 protected:
  Queries() {
    // This station at 38.975 N, 76.49 W; the due times far ahead.
    rig.st.tables.lines[0] = "N0CALL    @151200z3858.50N/07629.40W-Own station";
    rig.st.radio.next_pos_time = kFar;
    rig.st.radio.next_status_time = kFar;
  }

  // A directed query as the message handler hands it over: the colon placed before the
  // addressee of ":" + addressee + ":" + text.
  void Directed(const std::string& monitor_line) {
    const WorkLine line(monitor_line);
    int colon = line.Find(':', 7);
    if (line.At(colon + 1) == ':') ++colon;
    const CallKey querier(line.Left(line.Find('>', 4) - 1));
    RespondToQuery(rig.st, line, colon, querier, false);
  }

  // An entry with a stored header.
  int Heard(std::string_view call, std::string_view header, bool direct,
            std::string_view line = {}) {
    const int index = AddStation(rig.st, CallKey(call));
    if (!line.empty()) rig.st.tables.lines[static_cast<size_t>(index)] = line;
    StoreHeader(rig.st, index, header, direct);
    return index;
  }

  // An own object due at `due`.
  int OwnObject(std::string_view name, float due) {
    const int index = AddStation(rig.st, CallKey(name));
    rig.st.tables.lines[static_cast<size_t>(index)].SetChar(11, '+');
    rig.st.tables.object_xmt_time[static_cast<size_t>(index)] = due;
    return index;
  }

  static constexpr float kFar = 80000;
  AirRig rig;
};

TEST_F(Queries, DirectedKindsBringForwardOnlyTheirItem) {
  struct Case {
    const char* query;
    bool hf;
    float pos, status;  // seconds from now; kFar: untouched
  };
  const Case cases[] = {
      {"K1ABC>APVX::N0CALL   :?VEXAP", false, 5, kFar},
      {"K1ABC>APVX::N0CALL   :?VEXAP", true, 10, kFar},
      {"K1ABC>APVX::N0CALL   :?VEXAS", false, kFar, 9},
      {"K1ABC>APVX::N0CALL   :?VEXAM", false, kFar, kFar},
      {"K1ABC>APVX:N0CALL   :?VEXAP{3", false, 5, kFar},  // older form, with a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    rig.tp.clock.Advance(61);  // past the quiet minute of the query before
    rig.st.radio.next_pos_time = kFar;
    rig.st.radio.next_status_time = kFar;
    rig.st.settings.hf_mode = c.hf ? kOn : kOff;
    const float now = rig.Now();
    Directed(c.query);
    EXPECT_FLOAT_EQ(rig.st.radio.next_pos_time, c.pos == kFar ? kFar : now + c.pos);
    EXPECT_FLOAT_EQ(rig.st.radio.next_status_time, c.status == kFar ? kFar : now + c.status);
    EXPECT_TRUE(rig.Frames().empty());
  }
  EXPECT_EQ(FramesInColumn(rig.st.tables.hourly[kQueryRow], 1), 5);
}

TEST_F(Queries, ObjectsComeForwardOneAfterAnother) {
  const int late1 = OwnObject("EVENT1", kFar);
  const int soon = OwnObject("EVENT2", 0);
  const int late2 = OwnObject("EVENT3", kFar);
  const int heard = AddStation(rig.st, CallKey("OTHER"));  // not an own object
  rig.st.tables.lines[static_cast<size_t>(heard)].SetChar(11, '*');
  rig.st.tables.object_xmt_time[static_cast<size_t>(heard)] = kFar;
  const float now = rig.Now();
  rig.st.tables.object_xmt_time[static_cast<size_t>(soon)] = now + 3;
  Directed("K1ABC>APVX::N0CALL   :?VEXAO");
  // 5 seconds, 4 more after the status slot, then 2 per object.
  EXPECT_FLOAT_EQ(rig.st.tables.object_xmt_time[static_cast<size_t>(late1)], now + 9);
  EXPECT_FLOAT_EQ(rig.st.tables.object_xmt_time[static_cast<size_t>(soon)], now + 3);
  EXPECT_FLOAT_EQ(rig.st.tables.object_xmt_time[static_cast<size_t>(late2)], now + 13);
  EXPECT_FLOAT_EQ(rig.st.tables.object_xmt_time[static_cast<size_t>(heard)], kFar);
  EXPECT_FLOAT_EQ(rig.st.radio.next_pos_time, kFar);
}

TEST_F(Queries, AMessagesQueryBringsTheOutgoingLinesForwardInTheirOrder) {
  MessageState& m = rig.st.messaging;
  m.out_count = 3;
  const float now = rig.Now();
  m.next_send[1] = kFar;
  m.next_send[2] = now + 2;  // already due sooner: stays
  m.next_send[3] = kFar;
  Directed("K1ABC>APVX::N0CALL   :?VEXAM");
  // The delay of 5 s has grown by the 4 s the status step adds.
  EXPECT_FLOAT_EQ(m.next_send[1], now + 9 + 1);
  EXPECT_FLOAT_EQ(m.next_send[2], now + 2);
  EXPECT_FLOAT_EQ(m.next_send[3], now + 9 + 3);
}

TEST_F(Queries, ADirectedQueryHeardOnTheAirIsAnswered) {
  // Through the intake and the message handler, as a message to this station.
  rig.Hear("K1ABC>APVX::N0CALL   :?VEXAD");
  EXPECT_EQ(rig.Frames(), Frames{"K1ABC    :Dir="});
}

TEST_F(Queries, DirectsAreAnsweredWithTheStationsHeardDirect) {
  Directed("K1ABC>APVX::N0CALL   :?VEXAD");
  EXPECT_EQ(rig.Frames(), Frames{"K1ABC    :Dir="});  // nothing heard direct yet
  rig.tp.clock.Advance(61);

  Heard("W2XYZ", "W2XYZ>APVX:", true);
  Heard("K3DEF", "K3DEF>APVX,WIDE1*:", false);
  Heard("KB1ABCD-12", "KB1ABCD-12>APVX:", true);
  Heard("LEADER", "LEADER    >APVX:", true, "LEADER    *092345z4903.50N/07201.75W>");
  for (int i = 0; i < 8; ++i)
    Heard("W9AA-" + std::to_string(i), "W9AA-" + std::to_string(i) + ">APVX:", true);
  Directed("K1ABC>APVX::N0CALL   :?VEXAD");
  EXPECT_EQ(rig.Frames(), Frames{"K1ABC    :Dir= W2XYZ KB1ABCD- W9AA-0 W9AA-1 W9AA-2 W9AA-3 W9AA"});
}

TEST_F(Queries, HeardAnswersEveryMatchingStationAsAnObjectWithItsCounts) {
  const int a = Heard("W2XYZ", "W2XYZ>APVX:", true, "W2XYZ     @151155z4903.50N/07201.75W-Home");
  const int b =
      Heard("W2XYZ-7", "W2XYZ-7>APVX:", true, "W2XYZ-7   /151150z4904.00N/07202.00W>090/020");
  Heard("K3DEF", "K3DEF>APVX:", true, "K3DEF     @151100z4000.00N/07500.00W-");
  rig.st.tables.hourly[static_cast<size_t>(a)] = "#\"" + std::string(10, ' ') + "!!!";
  rig.st.tables.hourly[static_cast<size_t>(b)] = "!";
  Directed("K1ABC>APVX::N0CALL   :?VEXAH W2XYZ");
  EXPECT_EQ(rig.Frames(), (Frames{
                              "W2XYZ    *151155z4903.50N/07201.75W-Home",
                              "K1ABC    :Hrd W2XYZ #\"",
                              "W2XYZ-7  *151150z4904.00N/07202.00W>090/020",
                              "K1ABC    :Hrd W2XYZ !",
                          }));
  // Without a call nothing goes out (it would be every station).
  rig.tp.clock.Advance(61);
  Directed("K1ABC>APVX::N0CALL   :?VEXAH ");
  EXPECT_TRUE(rig.Frames().empty());
}

TEST_F(Queries, TraceAnswersWithThePathOfTheQueryItself) {
  // The querier's stored header is an older one; the answer gives this frame's path.
  Heard("K1ABC", "K1ABC>APVX:", true);
  Directed("K1ABC>APVX,WIDE1*,WIDE2-1::N0CALL   :?VEXAT");
  EXPECT_EQ(rig.Frames(), Frames{":K1ABC    :PATH= *K1ABC>APVX,WIDE1*,WIDE2-1:"});
  // A querier heard only through digipeaters has no direct mark.
  Directed("W2XYZ>APVX,WIDE1*::N0CALL   :?VEXAT");
  EXPECT_EQ(rig.Frames(), Frames{":W2XYZ    :PATH=  W2XYZ>APVX,WIDE1*:"});
}

TEST_F(Queries, GeneralQueriesAnswerInsideTheirArea) {
  struct Case {
    const char* info;
    bool hf;
    float c;    // cosine of the map centre latitude
    float pos;  // seconds from now; 0: not answered; -1: after a random delay
  };
  const Case cases[] = {
      {"?VEXA? 38.97,-76.49 , 5", false, 1, 5},
      {"?VEXA? 38.97,-76.49 , 5", true, 1, 10},
      {"?vexa? 38.97,-76.49 , 5", false, 1, 5},  // any case
      {"?VEXA? 38.97,-76.55 , 5", false, 1, 5},  // 0.06 degrees west, within 5 miles
      // Deliberate: the longitude window is the radius times the cosine, so the same query
      // misses with the map centred far north.
      {"?VEXA? 38.97,-76.55 , 5", false, 0.5, 0},
      {"?VEXA? 45.00,-76.49 , 100", false, 1, 0},  // far outside
      {"?VEXA? 38.97,-76.49 , 100", false, 1, -1},
      {"?VEXA?", false, 1, -1},  // no area: everybody answers
  };
  AddStation(rig.st, CallKey("K1ABC"));  // heard before: no "new station" Morse in between
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    rig.tp.clock.Advance(61);
    rig.st.radio.next_pos_time = kFar;
    rig.st.radio.next_status_time = kFar;
    rig.st.settings.hf_mode = c.hf ? kOn : kOff;
    rig.st.view.scale.c = c.c;
    const float now = rig.Now();
    rig.Run(std::string("K1ABC>APVX:") + c.info);
    const float pos = rig.st.radio.next_pos_time;
    if (c.pos == 0) {
      EXPECT_FLOAT_EQ(pos, kFar);
      EXPECT_FLOAT_EQ(rig.st.radio.next_status_time, kFar);
      continue;
    }
    if (c.pos > 0) {
      EXPECT_FLOAT_EQ(pos, now + c.pos);
    } else {
      EXPECT_GE(pos, now + 5);
      EXPECT_LT(pos, now + 65);
      EXPECT_FLOAT_EQ(pos, std::floor(pos - now) + now);  // whole seconds
    }
    EXPECT_FLOAT_EQ(rig.st.radio.next_status_time, pos + 4);
  }
  // Every query is counted, answered or not; none is kept as status text.
  EXPECT_EQ(FramesInColumn(rig.st.tables.hourly[kQueryRow], 1), 8);
  EXPECT_EQ(rig.st.tables.status_count, 0);
}

// The same query from the same station is answered once a minute at most; another kind, or
// another station, is answered meanwhile (a sound guard for a shared channel).
TEST_F(Queries, TheSameQueryFromTheSameStationIsAnsweredOnceAMinute) {
  struct Step {
    double after_s;  // seconds after the step before
    const char* query;
    size_t frames;  // frames sent at once
    bool forward;   // the position brought forward
  } steps[] = {
      {0, "K1ABC>APVX::N0CALL   :?VEXAD", 1, false},
      {5, "K1ABC>APVX::N0CALL   :?VEXAD", 0, false},
      {0, "W2XYZ>APVX::N0CALL   :?VEXAD", 1, false},  // another station
      {0, "K1ABC>APVX::N0CALL   :?VEXAT", 1, false},  // another kind
      {0, "K1ABC>APVX::N0CALL   :?VEXAP", 0, true},
      {10, "K1ABC>APVX::N0CALL   :?VEXAP", 0, false},
      {40, "K1ABC>APVX::N0CALL   :?VEXAD", 0, false},  // 55 seconds after the first
      {6, "K1ABC>APVX::N0CALL   :?VEXAD", 1, false},   // 61
      {60, "K1ABC>APVX::N0CALL   :?VEXAP", 0, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.query);
    rig.tp.clock.Advance(s.after_s);
    rig.st.radio.next_pos_time = kFar;
    Directed(s.query);
    EXPECT_EQ(rig.Frames().size(), s.frames);
    EXPECT_EQ(rig.st.radio.next_pos_time != kFar, s.forward);
  }
  // A general query, answered or not, is counted with the others.
  for (int i = 0; i < 2; ++i) {
    rig.st.radio.next_pos_time = kFar;
    rig.Run("K1ABC>APVX:?VEXA? 38.97,-76.49 , 5");
    EXPECT_EQ(rig.st.radio.next_pos_time != kFar, i == 0);
  }
  EXPECT_EQ(FramesInColumn(rig.st.tables.hourly[kQueryRow], 1), 11);
}

TEST_F(Queries, TheOwnQueryPrompt) {
  struct Case {
    const char* keys;
    const char* path;
    bool hf;
    const char* query;  // nullptr: no query pending
  };
  const Case cases[] = {
      {"{Enter}", " VIA RELAY", false, "?VEXA? 38.97,-76.49 , 64"},
      {"{Enter}", " VIA RELAY", true, "?VEXA? 38.97,-76.49 , 4096"},
      {"500{Enter}", " VIA RELAY", false, "?VEXA? 38.97,-76.49 , 500"},
      {"5{Enter}", " VIA RELAY", false, "?VEXA? 38.97,-76.49 , 5"},
      {"{Enter}", " VIA GATE,WIDE", false, nullptr},  // no general query through a gateway
      {"0008{Enter}P", " VIA RELAY", false, "0008     :?VEXAP"},
      {"k1abc{Enter}D", " VIA GATE,WIDE", false, "K1ABC    :?VEXAD"},
      {"K1ABC{Enter}m", " VIA RELAY", false, "K1ABC    :?VEXAM"},
      {"K1ABC{Enter}A", " VIA RELAY", false, "K1ABC    :?VEXA?"},
      {"K1ABC{Enter}Hw2xyz-7{Enter}", " VIA RELAY", false, "K1ABC    :?VEXAH W2XYZ-7"},
      {"K1ABC{Enter}H{Enter}", " VIA RELAY", false, nullptr},
      {"K1ABC{Enter}Z", " VIA RELAY", false, nullptr},
  };
  rig.st.view.cursor_lat = 38.975;
  rig.st.view.cursor_lon = 76.49;
  int counted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    rig.st.settings.unproto_path = c.path;
    rig.st.settings.hf_mode = c.hf ? kOn : kOff;
    rig.st.settings.query_text = "?VEXA?";
    rig.st.core.pending_query = false;
    rig.tp.Type(c.keys);
    XmtQuery(rig.st);
    ++counted;
    EXPECT_EQ(rig.st.core.pending_query, c.query != nullptr);
    if (c.query != nullptr) {
      EXPECT_EQ(rig.st.settings.query_text, c.query);
    }
  }
  EXPECT_EQ(FramesInColumn(rig.st.tables.hourly[kQueryRow], 1), counted);
}

TEST(GeneralQueryText, PutsTheFieldsWhereTheResponderReadsThem) {
  EXPECT_EQ(GeneralQueryText(38.975, 76.49, 64), "?VEXA? 38.97,-76.49 , 64");
  EXPECT_EQ(GeneralQueryText(-33.865, -151.209, 500), "?VEXA?-33.86, 151.20, 500");
  // Deliberate: a short latitude text moves the later fields, as receivers have always read.
  EXPECT_EQ(GeneralQueryText(5, 0.5, 64), "?VEXA? 5,-.5  , 64");
}

}  // namespace
}  // namespace vexa::decode_test

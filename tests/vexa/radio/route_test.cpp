// The route of a frame: the digipeaters apart from the internet marks (TCPIP, TCPXX, the q
// constructs and the calls after them) and the no-gate words, and what the station keeps of it.
#include <gtest/gtest.h>

#include <string>

#include "vexa/decode/DecodeRig.h"
#include "vexa/radio/Route.h"

namespace vexa::decode_test {
namespace {

TEST(Route, LeavesOutWhatIsNoDigipeaterAndSaysWhereTheInternetCarriedTheFrame) {
  struct Case {
    const char* header;
    const char* kept;
    bool digipeated;
    bool from_net;
  };
  const Case cases[] = {
      // On the radio.
      {"K1ABC>APVX,RELAY*,WIDE:", "K1ABC>APVX,RELAY*,WIDE:", true, false},
      {"K1ABC>APVX:", "K1ABC>APVX:", false, false},
      {"K1ABC>APVX,NOGATE,WIDE2-1*:", "K1ABC>APVX,WIDE2-1*:", true, false},
      {"K1ABC>APVX,RFONLY:", "K1ABC>APVX:", false, false},
      {"K1ABC>APVX,QAR:", "K1ABC>APVX,QAR:", false, false},       // an alias, no q construct
      {"K1ABC>DIGI1*>APVX:", "K1ABC>DIGI1*>APVX:", true, false},  // a ">"-chained path
      // Through a gate: the digipeaters on the way to it count, the gate is named.
      {"K1ABC-9>APZ001,WIDE1-1*,WIDE2-1,qAR,N3XQG-10:",
       "K1ABC-9>APZ001,WIDE1-1*,WIDE2-1: via net N3XQG-10", true, true},
      {"K1ABC>APVX,WIDE1-1,qAR,N3XQG-10:", "K1ABC>APVX,WIDE1-1: via net N3XQG-10", false, true},
      {"K1ABC>APVX,qAO,N3XQG-10:", "K1ABC>APVX: via net N3XQG-10", false, true},
      // From a client of a server.
      {"K1ABC>APVX,TCPIP*,qAC,RELAYSIM:", "K1ABC>APVX: via net RELAYSIM", false, true},
      {"K1ABC>APVX,TCPXX*,qAX,RELAYSIM:", "K1ABC>APVX: via net RELAYSIM", false, true},
      {"K1ABC>APVX,TCPIP*,qAI,SERVER1,SERVER2:", "K1ABC>APVX: via net SERVER1", false, true},
      // Put on the radio by a gate (as a relayed frame is unwrapped): the gate was heard.
      {"W2XYZ>APVX,TCPIP,GATE1*:", "W2XYZ>APVX,GATE1*: via net", true, true},
      // No header to read: kept as it is.
      {"NOHEADER:", "NOHEADER:", false, false},
      // Cut to what the record holds.
      {"VE3ABC-15>APZ001,WIDE1-1*,WIDE2-1,qAR,VA3XYZ-10:",
       "VE3ABC-15>APZ001,WIDE1-1*,WIDE2-1: via net VA3XYZ", true, true},
  };
  for (const Case& c : cases) {
    const FrameRoute route = ReadRoute(c.header);
    EXPECT_EQ(route.kept.Trimmed(), c.kept) << c.header;
    EXPECT_EQ(route.digipeated, c.digipeated) << c.header;
    EXPECT_EQ(route.from_net, c.from_net) << c.header;
    EXPECT_EQ(route.heard_direct(), !c.digipeated && !c.from_net) << c.header;
  }
}

TEST(Route, TheOwnFrameBackFromTheInternetCountsOnlyWhenADigipeaterHadRepeatedIt) {
  struct Case {
    const char* line;
    bool counted;  // as heard digipeated: the digipeat check is satisfied, "CONGRATS" shown
  };
  const Case cases[] = {
      {"N0CALL>APVX,RELAY*:>from me", true},
      {"N0CALL>APVX,TCPIP*,qAC,RELAYSIM:>from me", false},
      {"N0CALL>APVX,WIDE1-1,qAR,N3XQG-10:>from me", false},  // the gate heard it direct
      {"N0CALL>APVX,WIDE1-1*,WIDE2-1,qAR,N3XQG-10:>from me", true},
  };
  for (const Case& c : cases) {
    DecodeRig rig;
    rig.st.settings.space = kOn;
    const Outcome o = rig.Run(c.line);
    EXPECT_EQ(rig.st.decode.own_heard_time == rig.tp.clock.Timer(), c.counted) << c.line;
    EXPECT_EQ(rig.Row(24).find("CONGRATS") != std::string::npos, c.counted) << c.line;
    EXPECT_EQ(o.tag, "My:") << c.line;
  }
}

TEST(Route, AFrameFromTheInternetIsKeptWithItsGateAndNeverAsHeardDirect) {
  DecodeRig rig;
  rig.Run("K1ABC>APVX,qAR,N3XQG-10:>no digipeater, yet not heard here");
  const int i = rig.IndexOf("K1ABC");
  ASSERT_GT(i, 0);
  EXPECT_EQ(rig.st.tables.headers[static_cast<size_t>(i)].Trimmed(),
            " K1ABC>APVX: via net N3XQG-10");
  rig.Run("K1ABC>APVX:>heard on the radio");
  EXPECT_EQ(rig.st.tables.headers[static_cast<size_t>(i)].Trimmed(), "*K1ABC>APVX:");
}

}  // namespace
}  // namespace vexa::decode_test

// The demo traffic the TNC stand-in replays: every line read from the port as the station reads
// it, and every station that reports a plain, compressed or Mic-E position placed on the bay.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "RadioRig.h"
#include "vexa/core/Positions.h"
#include "vexa/decode/Intake.h"
#include "vexa/stations/StationTable.h"

namespace vexa::radio_test {
namespace {

// The replay file's lines with the tokens the stand-in fills in when it plays them.
std::vector<std::string> DemoLines() {
  std::ifstream f(testing_support::SourceDir() / "tools/tncsim/demo/CHESBAY.RPL");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("LOOP ", 0) == 0) continue;
    line = line.substr(line.find(' ') + 1);
    for (const auto& [token, value] : {std::pair<std::string, std::string>{"{{DHM}}", "151200"},
                                       {"{{HMS}}", "120000"},
                                       {"{{DMY}}", "150626"}}) {
      for (size_t at = line.find(token); at != std::string::npos; at = line.find(token))
        line.replace(at, token.size(), value);
    }
    if (const size_t cs = line.find("{{CS}}"); cs != std::string::npos) {
      unsigned sum = 0;
      for (size_t i = line.find('$') + 1; i < cs - 1; ++i)
        sum ^= static_cast<unsigned char>(line[i]);
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02X", sum);
      line.replace(cs, 6, hex);
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(DemoTraffic, EveryStationWithAPositionLandsOnTheBay) {
  const std::vector<std::string> lines = DemoLines();
  ASSERT_GT(lines.size(), 150u);
  RadioRig rig;
  rig.st.settings.other_bcns = kOff;  // every destination, as a demo operator would watch
  auto& port = rig.Open();
  std::set<std::string> sources;
  for (const std::string& line : lines) {
    sources.insert(line.substr(0, line.find('>')));
    port.Feed(line + "\r");
    ReceiveFrames(rig.st);
    EXPECT_EQ(rig.st.decode.view.Line((rig.st.decode.view.next + 12) % 13), line);
  }
  EXPECT_GE(sources.size(), 20u);
  EXPECT_LE(sources.size(), 40u);
  // Digipeaters and homes (plain and compressed), mobiles (plain, time-stamped, compressed,
  // and both kinds of Mic-E).
  for (const char* call :
       {"N3XQD-1", "W3XQB-1", "W3XQS-1", "W4XQN-1",  "N3XQK-1", "KB3XQE",   "N3XQF",
        "W3XQG",   "KC3XQH",  "W4XQI",   "KD4XQJ",   "N4XQK",   "W3XQL",    "K3XQM",
        "N3XQN",   "W3XQO",   "N3XQM-9", "KB3XQP-9", "W4XQR-7", "K3XQT-14", "KC3XQV-8"}) {
    const int index = FindStation(rig.st, CallKey(call));
    ASSERT_GE(index, 1) << call;
    const PositionReading p = ReadPosition(rig.st.tables.lines[static_cast<size_t>(index)]);
    EXPECT_TRUE(p.lat > 36.5 && p.lat < 39.5 && p.lon > 75 && p.lon < 77.5)
        << call << " at " << p.lat << " " << p.lon << ": "
        << rig.st.tables.lines[static_cast<size_t>(index)].view();
  }
}

}  // namespace
}  // namespace vexa::radio_test

// The state dump: section titles, one line per index with the record exactly as stored.
#include "vexa/loop/StateDump.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestPlatform.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// Builds a small station state through the normal table functions, dumps it to a file and compares
// the whole text, so section order, padding and line ends all count. Records are written at full
// width with their trailing blanks. A final call checks the result when the folder is missing.
TEST(StateDumpTest, WritesEverySectionWithRecordsAtFullWidth) {
  testing_support::TestPlatform tp;
  Station st{tp.platform};
  // The stamps must be set before the records are added, because AddStation and AddStatus write
  // them into the new records.
  st.core.zulu_stamp = "151200z";
  st.core.local_stamp = "150800 ";
  st.tables.lines[0] = "OWN       @151200z4903.50N/07201.75W-";
  AddStation(st, CallKey("N0CALL"));
  StoreHeader(st, 1, "N0CALL>APVX:", true);
  CountHeard(st, 1);
  AddStatus(st, CallKey("N0CALL"));
  AppendChrono(st, "N0CALL    150800 >hi");
  AppendTrack(st, st.tables.lines[1]);

  const std::string path = (tp.dir.path() / "state.txt").string();
  ASSERT_TRUE(DumpState(st, path));
  const std::string text = tp.dir.Read("state.txt");

  const std::string blank80(80, ' ');
  auto pad = [](std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
  };
  // The number after a title is the highest index, not the number of lines: RAIN 30 is followed by
  // 31 lines, 0 to 30.
  std::string rain = "RAIN 30\n";
  for (int i = 0; i <= 30; ++i) rain += std::to_string(i) + " 0\n";
  const std::string expected =
      "STATIONS 1\n"
      "0 " +
      pad("OWN       @151200z4903.50N/07201.75W-", 80) + "\n" + "1 " +
      pad("N0CALL    @151200z0000.00N/00000.00W/000/000", 80) + "\n" +
      "HEADERS 1\n"
      "0 " +
      std::string(50, ' ') + "\n" + "1 " + pad("*N0CALL>APVX:", 50) + "\n" +
      "HOURLY 1\n"
      "0 " +
      std::string(23, ' ') + "\n" + "1 " + pad("!", 23) + "\n" + "145 " + std::string(23, ' ') +
      "\n" +
      "STATUS 1\n"
      "0 " +
      blank80 + "\n" + "1 " + pad("N0CALL    150800", 80) + "\n" +
      "CHRONO 1\n"
      "0 " +
      blank80 + "\n" + "1 " + pad("N0CALL    150800 >hi", 80) + "\n" +
      "TRACKS 1\n"
      "0 " +
      blank80 + "\n" + "1 " + pad("N0CALL    @151200z0000.00N/00000.00W/000/000", 80) + "\n";
  const std::string charts = "CHARTS 0\n0 " + std::string(24, ' ') + "\n";
  // These two sections are produced by their own dump functions, so the test proves their place in
  // the file but not their content.
  EXPECT_EQ(text, expected + DumpDigiPathSection(st) + charts + "OBJECTS 0\n" + rain +
                      DumpMessagingSections(st));

  EXPECT_FALSE(DumpState(st, (tp.dir.path() / "missing" / "state.txt").string()));
}

}  // namespace
}  // namespace vexa

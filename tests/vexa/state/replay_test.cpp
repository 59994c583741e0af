// The replay: a history file drawn on the map, the station records of a backup file, the
// track memory with a callsign filter, pause and quit, and the files that cannot be replayed.
#include "vexa/state/Replay.h"

#include <gtest/gtest.h>

#include <string>

#include "../loop/DispatchRig.h"
#include "vexa/core/Projection.h"
#include "vexa/stations/StationTable.h"

namespace vexa::dispatch_test {
namespace {

// Pixels that differ between two moments in the box of `half` pixels around (x, y).
struct Box {
  // The box covers 2 * half + 1 pixels each way, 13 by 13 by default, stored row by row as one
  // character a pixel. Two boxes can be compared only if they were taken with the same centre and
  // size.
  Box(const platform::Screen& screen, double x, double y, int half = 6) {
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx)
        pixels += static_cast<char>(
            screen.VisiblePoint(static_cast<int>(x) + dx, static_cast<int>(y) + dy));
  }
  std::string pixels;
};

// Each record is exactly 44 characters long, which is the length the tests cut from the bottom
// row. The station moves north and east, so the last record has a place of its own on the map.
constexpr const char* kTrip[] = {
    "W3ABC-9   @151130z3856.00N/07701.00W>090/035",
    "W3ABC-9   @151135z3857.00N/07659.00W>090/035",
    "W3ABC-9   @151140z3858.00N/07657.00W>090/035",
};

TEST(Replay, AHistoryFileIsDrawnOnTheMapRecordByRecord) {
  DispatchRig rig;
  std::string file;
  for (const char* line : kTrip) file += std::string(line) + "\r\n";
  rig.tp.dir.Write("HSTS/TRIP.HST", file);
  // The own station is put far from the trip, so its symbol cannot account for a change in the
  // box.
  rig.st.tables.lines[0] = "N0CALL-9  @151700z0000.00N/00000.00W>";
  RedrawView(rig.st);
  // The position is that of kTrip[2], with 3858.00N and 07657.00W turned from degrees and minutes
  // into degrees; west counts as positive. The view must be drawn first, because the projection
  // depends on it.
  const ScreenPoint last = Project(rig.st, 38 + 58.0 / 60, 76 + 57.0 / 60);
  const Box before(rig.tp.screen, last.x, last.y);

  rig.tp.Type("trip{Enter}{Enter}");
  ReplayFile(rig.st);

  const Box after(rig.tp.screen, last.x, last.y);
  EXPECT_NE(after.pixels, before.pixels) << "the last record is drawn where it was";
  EXPECT_EQ(rig.Row(rig.st.core.rows).substr(0, 44), kTrip[2]);
  EXPECT_EQ(rig.st.saved.replay.last_name, "TRIP");
  EXPECT_TRUE(rig.keys.ShowedPrompt("Enter Track File, or .BK or .DOS []"));
  EXPECT_FALSE(rig.st.symbols.dot_mode);
  EXPECT_EQ(rig.st.settings.dr, kOn) << "dead reckoning comes back";
  // The replay draws from the scratch line only.
  EXPECT_EQ(rig.st.tables.count, 0);
  EXPECT_EQ(rig.st.tables.track_count, 0);

  // The next replay offers the same name.
  rig.tp.Type("{Enter}{Enter}");
  ReplayFile(rig.st);
  EXPECT_TRUE(rig.keys.ShowedPrompt("Enter Track File, or .BK or .DOS [TRIP]"));
  EXPECT_EQ(rig.Row(rig.st.core.rows).substr(0, 44), kTrip[2]);
}

TEST(Replay, ABackupReplaysItsStationRecordsOnly) {
  DispatchRig rig;
  // Lines before the first p line are skipped, and the a line after the second ends the replay, so
  // kTrip[2] is never reached. A saved backup keeps its p lines together and loses nothing by
  // this.
  rig.tp.dir.Write("BAKS/B17.BK", "c, 38.9 , 77.04 , 64 \r\nl,N0CALL-9  151200 >x\r\np," +
                                      std::string(kTrip[0]) + "\r\np," + kTrip[1] +
                                      "\r\na,W3ABC-9   151130 >not a station\r\np," + kTrip[2] +
                                      "\r\n");
  rig.tp.Type("b17.bk{Enter}{Enter}");
  ReplayFile(rig.st);
  EXPECT_EQ(rig.Row(rig.st.core.rows).substr(0, 44), kTrip[1])
      << "the first line after the station records ends the replay";
}

TEST(Replay, ARawNmeaFileFromTheDriveRootBecomesRecords) {
  DispatchRig rig;
  rig.tp.dir.Write("GPS.DOS",
                   "$GPGGA,121500,3856.00,N,07701.00,W,1,05,1.5,100,M,,,,*00\r\n"
                   "$GPRMC,121600,A,3857.00,N,07659.00,W,035,090,150626,,*00\r\n");
  rig.tp.Type("gps.dos{Enter}{Enter}");
  ReplayFile(rig.st);
  const std::string bottom = rig.Row(rig.st.core.rows);
  // The sentences carry no callsign, so the record starts with ten blanks where the callsign would
  // be. The bottom row shows the second sentence, the last one replayed.
  EXPECT_EQ(bottom.substr(0, 11), "          @") << bottom;
  EXPECT_NE(bottom.find("3857.00N"), std::string::npos) << bottom;
}

TEST(Replay, TheTrackMemoryWithAFilterFollowsTheStation) {
  DispatchRig rig;
  Station& st = rig.st;
  for (const char* line : kTrip) AppendTrack(st, StationLine(line));
  // Far away, beyond the view: the view follows it.
  AppendTrack(st, StationLine("W3ABC-9   @151145z4030.00N/07400.00W>090/035"));
  AppendTrack(st, StationLine("K3XYZ     @151146z3856.00N/07701.00W>090/035"));
  const float lat_before = st.settings.map_lat;
  rig.tp.Type("w3{Enter}");
  ReplayTracks(st);
  EXPECT_EQ(rig.Row(st.core.rows).substr(0, 10), "W3ABC-9   ") << "K3XYZ is not shown";
  EXPECT_GT(st.settings.map_lat, lat_before) << "the view followed";
  EXPECT_EQ(st.tables.track_count, 5) << "the memory is not changed";

  // One character shows its records but leaves the view.
  const float lat_now = st.settings.map_lat;
  rig.tp.Type("K{Enter}");
  ReplayTracks(st);
  EXPECT_EQ(rig.Row(st.core.rows).substr(0, 10), "K3XYZ     ");
  EXPECT_EQ(st.settings.map_lat, lat_now);

  // A record whose position no map has ("5D901" minutes read as infinity) is drawn, and the view
  // stays where it is (found by fuzzing: the view went to a centre of no number).
  st.tables.track_count = 0;
  AppendTrack(st, StationLine("W3ABC-9   @151150z385D901.N/07630W>090/035"));
  rig.tp.Type("w3{Enter}");
  ReplayTracks(st);
  EXPECT_EQ(st.settings.map_lat, lat_now);
}

TEST(Replay, PauseHoldsTheRecordAndQuitEndsIt) {
  DispatchRig rig;
  Station& st = rig.st;
  for (int i = 1; i <= 40; ++i)
    AppendTrack(st, StationLine("S" + std::to_string(i) + " @151130z3856.00N/07701.00W>"));
  // The Enter leaves the filter empty so that all 40 records count; P, F and Q are then waiting
  // when the first record is shown.
  rig.tp.Type("{Enter}pfq");
  ReplayTracks(st);
  EXPECT_NE(rig.Row(st.core.rows).substr(0, 3), "S40") << "paused before the end";
  // P, F and Q were all read on the one record the pause holds.
  const std::vector<std::string>& bottom = rig.keys.bottom;
  ASSERT_GE(bottom.size(), 3u);
  // The rig notes the bottom row at each key read, so the last three entries belong to P, F and Q.
  // Equal text in the first and last of them means that no record was drawn in between.
  EXPECT_EQ(bottom[bottom.size() - 1], bottom[bottom.size() - 3]);
  EXPECT_EQ(bottom.back().substr(0, 1), "S");
  EXPECT_FALSE(st.saved.replay.running);
  EXPECT_FLOAT_EQ(st.saved.replay.delay_s, 0.1f);

  // The banner and the command line of the replay keys.
  ReplayKeys(st, "S");
  EXPECT_NE(rig.Row(1).find(kReplayBanner), std::string::npos);
  EXPECT_EQ(rig.Row(st.core.rows - 1).substr(0, kReplayCommands.size()), kReplayCommands);
  EXPECT_FLOAT_EQ(st.saved.replay.delay_s, 1.6f);
  // C switches the callsigns over, so the test compares with the earlier state and needs no
  // particular starting value.
  const bool calls = st.view.features.calls;
  ReplayKeys(st, "C");
  EXPECT_NE(st.view.features.calls, calls);
}

TEST(Replay, FilesThatCannotBeReplayedSaySo) {
  struct Case {
    const char* answer;
    bool nmea_log_open;
    const char* notice;
  } cases[] = {
      {"nosuch{Enter}", false, "FILE ERROR!"},
      {"trip{Enter}", true, "Close NMEA LOG first."},
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    rig.st.commands.nmea_log_open = c.nmea_log_open;
    // TRIP.HST exists in both cases, so the second one is refused because of the open log and not
    // for want of a file.
    rig.tp.dir.Write("HSTS/TRIP.HST", std::string(kTrip[0]) + "\r\n");
    rig.tp.Type(c.answer);
    ReplayFile(rig.st);
    EXPECT_TRUE(rig.keys.ShowedPrompt(c.notice)) << c.answer;
    EXPECT_FALSE(rig.st.saved.replay.running);
  }
}

}  // namespace
}  // namespace vexa::dispatch_test

// Station table: adding with push-out, deleting and the indices that follow, the movement
// test and the track memory, the merge of a new line, sorting, Zero and the hourly counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/Menus.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// Fixture for the table tests. Each test gets a fresh Station, so the table starts empty and the
// first station added gets index 1. The tests drive the table through its free functions and read
// or set up records directly in st.tables.
class StationTableTest : public ::testing::Test {
 protected:
  // Fixed stamps make the expected lines exact: a new station takes the zulu stamp, a status
  // record and the hour check take the local one. Both are seven characters long, hence the
  // trailing blank.
  StationTableTest() {
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
  }

  // Columns count from 1. The call goes in at 1 and the report text at 11, so column 10, the flag,
  // stays blank. Text index n lands in column 11 + n: the stamp at 12-18, latitude at 19-26, table
  // at 27, longitude at 28-36, symbol at 37 and comment from 38.
  static StationLine Report(std::string_view call, std::string_view info) {
    StationLine line;
    line.Set(1, call);
    line.Set(11, info);
    return line;
  }

  // A report heard from `call`: found or added, then merged.
  int Heard(std::string_view call, std::string_view info) {
    // The index returned is good only until the next push-out, deletion or sort moves the record.
    const CallKey key(call);
    int index = FindStation(st, key);
    if (index < 0) index = AddStation(st, key);
    UpdateStation(st, index, Report(call, info));
    return index;
  }

  // On an empty table and with n up to 142, station "S<i>" ends up at index i; the push-out and
  // deletion tests rely on this.
  void AddNumbered(int n) {
    for (int i = 1; i <= n; ++i) AddStation(st, CallKey("S" + std::to_string(i)));
  }

  // Gives the call with its trailing blanks, all nine characters, so expected values must be
  // padded too.
  std::string CallAt(int index) const {
    return std::string(st.tables.lines[index].Mid(1, 9).substr(0, 9));
  }

  // Must stay declared before st: members are built in this order and destroyed in reverse, and
  // the Station is constructed from tp.platform.
  testing_support::TestPlatform tp;
  Station st{tp.platform};
};

TEST_F(StationTableTest, NewEntryCarriesTheNoPositionLineAndIsCurrent) {
  const int index = AddStation(st, CallKey("N0CALL-9"));
  EXPECT_EQ(index, 1);
  std::string tag = "VEX:";
  MarkAdded(tag);
  EXPECT_EQ(tag, "Add:");
  EXPECT_EQ(st.core.current_station, 1);
  // Two blanks follow the eight-character call: column 9 pads the key and column 10 is the empty
  // flag. "@" then stands in column 11.
  EXPECT_EQ(st.tables.lines[1].Trimmed(), "N0CALL-9  @151200z0000.00N/00000.00W/000/000");
  EXPECT_EQ(st.tables.object_interval[1], 8);
  EXPECT_FALSE(tp.speaker.tones().empty()) << "a new station is announced with N";
  EXPECT_EQ(FindStation(st, CallKey("N0CALL-9")), 1);
  EXPECT_EQ(FindStation(st, CallKey("N0CALL")), -1) << "keys compare all nine characters";
  // The failed lookup just above also cleared the current station, so FindStation changes state
  // even when it finds nothing.
  EXPECT_EQ(st.core.current_station, -1);
}

TEST_F(StationTableTest, The143rdStationPushesOutIndexOne) {
  // Fills indices 1 to 142. Index 0 is the own line and is not part of the count.
  AddNumbered(142);
  st.tables.hourly[2] = "#";  // the counts move with their station
  st.tables.headers[2] = "*S2>APVX:";
  // The 142 adds sounded their own tones; without this the last check would see those.
  tp.speaker.Clear();

  // S1 drops out and the rest move down by one: S2 from 2 to 1, S142 from 142 to 141, which frees
  // 142 for the new station.
  EXPECT_EQ(AddStation(st, CallKey("NEW")), 142);
  EXPECT_EQ(st.tables.count, 142);
  EXPECT_EQ(CallAt(1), "S2       ");
  EXPECT_EQ(st.tables.hourly[1].At(1), '#');
  EXPECT_EQ(st.tables.headers[1].Trimmed(), "*S2>APVX:");
  EXPECT_EQ(CallAt(141), "S142     ");
  EXPECT_EQ(CallAt(142), "NEW      ");
  // The slot belonged to S142 before the shift, so its counts must be wiped or the new station
  // would inherit them.
  EXPECT_TRUE(st.tables.hourly[142].IsBlank());
  EXPECT_TRUE(tp.speaker.tones().empty()) << "no N when the table was full";
}

// A long stream of new stations: the table keeps the newest 142 in the order heard, each with
// its own records, and the count rows that belong to no station stay as they were.
TEST_F(StationTableTest, AStreamOfNewStationsKeepsTheNewestInOrder) {
  st.tables.hourly[0] = "clock hours";
  st.tables.hourly[kQueryRow] = "queries";
  for (int i = 1; i <= 1000; ++i) {
    // From the 142nd add on the index stays at 142, so header and interval are written to the last
    // slot and reach lower ones only by the shifting.
    const int index = AddStation(st, CallKey("S" + std::to_string(i)));
    st.tables.headers[index] = "H" + std::to_string(i);
    st.tables.object_interval[index] = i;
  }
  ASSERT_EQ(st.tables.count, 142);
  for (int k = 1; k <= 142; ++k) {
    // Index 1 holds station 859 and index 142 holds station 1000.
    const int n = 1000 - 142 + k;
    EXPECT_EQ(CallAt(k), CallKey("S" + std::to_string(n)).view()) << k;
    EXPECT_EQ(st.tables.headers[k].Trimmed(), "H" + std::to_string(n)) << k;
    EXPECT_EQ(st.tables.object_interval[k], n) << k;
  }
  EXPECT_EQ(st.tables.hourly[0].Trimmed(), "clock hours");
  EXPECT_EQ(st.tables.hourly[kQueryRow].Trimmed(), "queries");
}

TEST_F(StationTableTest, ATrackedSecondOldestMovesToTheNewestEndOnPushOut) {
  AddNumbered(142);
  // A "T" in column 10 marks S2 as tracked. When S1 is pushed out, S2 would be next to go, so it
  // is moved behind S142 and just ahead of the new entry.
  st.tables.lines[2].SetChar(10, 'T');
  st.tables.wx_display = 2;

  AddStation(st, CallKey("NEW"));
  EXPECT_EQ(CallAt(1), "S3       ");
  EXPECT_EQ(CallAt(140), "S142     ");
  EXPECT_EQ(CallAt(141), "S2       ");
  EXPECT_EQ(CallAt(142), "NEW      ");
  EXPECT_EQ(st.tables.wx_display, 141) << "the weather display stays on its station";
}

TEST_F(StationTableTest, DeletingKeepsTheWeatherDisplayOnItsStation) {
  AddNumbered(5);
  st.tables.hooked = 4;
  st.tables.wx_display = 3;
  st.tables.gps_second = 5;
  // Stations 3 to 5 move down by one, and so do the weather display (3 to 2) and gps_second (5 to
  // 4). The hooked index is cleared instead of shifted, although its station is still there.
  DeleteStation(st, 2);  // below the displayed station
  EXPECT_EQ(st.tables.count, 4);
  EXPECT_EQ(st.tables.wx_display, 2);
  EXPECT_EQ(CallAt(2), "S3       ");
  EXPECT_EQ(st.tables.gps_second, 4);
  EXPECT_EQ(st.tables.hooked, -1);
  EXPECT_TRUE(st.tables.lines[5].IsBlank());

  // S3 now stands at index 2, so this removes the very station the weather display follows and the
  // display index becomes -1.
  DeleteStation(st, 2);  // the displayed station itself
  EXPECT_EQ(st.tables.wx_display, -1);

  // Neither call changes anything: 0 is the own line and 9 lies beyond the count of 3.
  DeleteStation(st, 0);  // the own station is never removed
  DeleteStation(st, 9);
  EXPECT_EQ(st.tables.count, 3);
}

TEST_F(StationTableTest, DeletingAnOwnObjectAsksWhetherToKillIt) {
  AddNumbered(3);
  // "+" in column 11 makes the record an own object, which is what triggers the question.
  st.tables.lines[2].SetChar(11, '+');
  st.tables.object_interval[2] = 100;

  // The answer is queued first because DeleteStation reads the key during the call.
  tp.Type("y");
  DeleteStation(st, 2);
  EXPECT_EQ(st.tables.count, 3) << "a killed object stays to send its kill";
  EXPECT_EQ(st.tables.lines[2].At(11), '_');
  // The interval falls from 100 back to 8, the value a new entry starts with.
  EXPECT_EQ(st.tables.object_interval[2], 8);

  // The kill turned the type into "_", so "+" is put back to get the question again. Enter then
  // removes the object without a kill.
  st.tables.lines[2].SetChar(11, '+');
  tp.Type("{Enter}");
  DeleteStation(st, 2);
  EXPECT_EQ(st.tables.count, 2);
  EXPECT_EQ(CallAt(2), "S3       ");

  st.tables.lines[1].SetChar(11, '+');
  DeleteStation(st, kDeleteOldest);  // the oldest goes without a question
  EXPECT_EQ(st.tables.count, 1);
}

// One second report and whether it adds a track line. pos_fltr chooses the finer threshold;
// second_report is text from column 11 on.
struct MoveCase {
  const char* name;
  bool pos_fltr;
  const char* second_report;
  bool enters_track_memory;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class MovementTest : public StationTableTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovementTest, OnlyMovesBeyondTheThresholdEnterTheTrackMemory) {
  const MoveCase& c = GetParam();
  st.settings.pos_fltr = c.pos_fltr ? kOn : kOff;
  // Text index 26 is column 37. The first report borrows the symbol, so the two reports never
  // differ in it and only position, comment and stamp can decide.
  const char symbol = c.second_report[26];  // column 37
  // The first report moves the station away from the no-position line.
  Heard("N0CALL", std::string("@151200z4903.50N/07201.75W") + symbol + "       comment");
  // The jump away from 0000.00N/00000.00W is itself a move, so the baseline is one track and a
  // counted second report makes two.
  ASSERT_EQ(st.tables.track_count, 1);
  Heard("N0CALL", c.second_report);
  EXPECT_EQ(st.tables.track_count, c.enters_track_memory ? 2 : 1);
}

// The differences are in minutes: 4903.50 to 4903.53 is 0.03, too little for the coarse test but
// enough for the fine one, while 0.05 passes the coarse one. In WeatherFine only the stamp
// differs, and the report still enters with pos_fltr on.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovementTest,
    ::testing::Values(
        MoveCase{"LatBy003", false, "@151205z4903.53N/07201.75W>       comment", false},
        MoveCase{"LatBy003Fine", true, "@151205z4903.53N/07201.75W>       comment", true},
        MoveCase{"LatBy005", false, "@151205z4903.55N/07201.75W>       comment", true},
        MoveCase{"LonBy005", false, "@151205z4903.50N/07201.80W>       comment", true},
        MoveCase{"LonBy001", false, "@151205z4903.50N/07201.76W>       comment", false},
        MoveCase{"LonBy001Fine", true, "@151205z4903.50N/07201.76W>       comment", true},
        MoveCase{"CommentChanged", false, "@151205z4903.50N/07201.75W>       changed", true},
        MoveCase{"WeatherCommentNoLog", false, "@151205z4903.50N/07201.75W_       changed", false},
        MoveCase{"WeatherFine", true, "@151205z4903.50N/07201.75W_       comment", true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(StationTableTest, WeatherCommentChangeCountsWithTheWeatherLog) {
  // With this off, the same kind of change adds no track line (WeatherCommentNoLog above).
  st.settings.log_wx = kOn;
  Heard("WX1", "@151200z4903.50N/07201.75W_       t050");
  Heard("WX1", "@151205z4903.50N/07201.75W_       t051");
  EXPECT_EQ(st.tables.track_count, 2);
}

// Reports merged one after the other into a new entry (whose placeholder line ends
// "0000.00N/00000.00W/000/000"): a comment replaces the whole stored comment, a report without
// one keeps the stored tail, a "%" weather line replaces everything after column 10.
TEST_F(StationTableTest, MergeOfReportPairsIntoTheStoredLine) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;  // nullptr: only the first report
    bool weather_mark;   // the second report carries "%" in column 10
    const char* stored;
  };
  const Case cases[] = {
      {"first report", "@151200z4903.50N/07201.75W-Stn 1", nullptr, false,
       "N0CALL    @151200z4903.50N/07201.75W-Stn 1"},
      {"first short comment", "=151200z4903.50N/07201.75W-house", nullptr, false,
       "N0CALL    =151200z4903.50N/07201.75W-house"},
      {"no invented course", "@151200z4903.50N/07201.75W>12", nullptr, false,
       "N0CALL    @151200z4903.50N/07201.75W>12"},
      {"shorter comment", "@151200z4903.50N/07201.75W>Long comment text",
       "@151205z4903.50N/07201.75W>Short", false, "N0CALL    @151205z4903.50N/07201.75W>Short"},
      {"weather without comment", "@151200z4903.50N/07201.75W_090/005g010t068",
       "@151205z4903.60N/07201.75W_", false,
       "N0CALL    @151205z4903.60N/07201.75W_090/005g010t068"},
      {"percent weather", "@151200z4903.50N/07201.75W_090/005g010t068 long",
       "@151210z4903.50N/07201.75W_Short", true, "N0CALL    @151210z4903.50N/07201.75W_Short"},
  };
  for (const Case& c : cases) {
    // With a count of 0 the lookup misses the record of the previous case, so Heard adds the
    // station afresh at index 1 and each case starts from the placeholder line.
    st.tables.count = 0;
    const int index = Heard("N0CALL", c.first);
    if (c.second) {
      StationLine line = Report("N0CALL", c.second);
      // The stored text expected for this case has a blank in column 10: the mark steers the merge
      // but is not kept.
      if (c.weather_mark) line.SetChar(10, '%');
      UpdateStation(st, index, line);
    }
    EXPECT_EQ(st.tables.lines[index].Trimmed(), c.stored) << c.name;
  }
}

TEST_F(StationTableTest, TheFlagInColumnTenIsNeverTakenFromTheNewLine) {
  const int index = Heard("N0CALL", "@151200z4903.50N/07201.75W>x");
  // The stored "S" must survive a merge whose line carries "%" in the same column.
  st.tables.lines[index].SetChar(10, 'S');
  StationLine weather = Report("N0CALL", "@151210z4903.50N/07201.75W_Short");
  weather.SetChar(10, '%');
  UpdateStation(st, index, weather);
  EXPECT_EQ(st.tables.lines[index].At(10), 'S');
}

TEST_F(StationTableTest, LinesWithAmpersandOrPercentInThePositionAreRejected) {
  const int index = Heard("N0CALL", "@151200z4903.50N/07201.75W>ok");
  const StationLine before = st.tables.lines[index];
  // The bad characters stand in columns 23, 33, 11 and 36, between type and end of longitude. The
  // whole line is compared, so even the newer stamp 151205z must not get in.
  for (const char* bad : {"@151205z4903&50N/07201.75W>x", "@151205z4903.50N/07201%75W>x",
                          "&151205z4903.50N/07201.75W>x", "@151205z4903.50N/07201.75%>x"}) {
    UpdateStation(st, index, Report("N0CALL", bad));
    EXPECT_EQ(st.tables.lines[index], before) << bad;
  }
  // Column 37, the symbol, and the comment from 38 on are outside the rejected range.
  Heard("N0CALL", "@151205z4903.50N/07201.75W>50% off");  // a "%" in the comment is fine
  EXPECT_EQ(st.tables.lines[index].Mid(38, 7), "50% off");
  Heard("N0CALL", "@151206z4903.50N/07201.75W&");  // and so is an "&" symbol
  EXPECT_EQ(st.tables.lines[index].Mid(12, 7), "151206z");
}

TEST_F(StationTableTest, ProximityAndAlarmFlagsRaiseTheAlertStation) {
  Heard("OWN", "@151200z4900.00N/07200.00W>");
  // Merging into index 0 is what sets the own position; the same call at index 1 is an ordinary
  // station. West longitude counts as positive, so 07200.00W gives 72.0.
  UpdateStation(st, 0, Report("OWN", "@151200z4900.00N/07200.00W>"));  // the own line
  EXPECT_NEAR(st.tables.own_lat, 49.0, 1e-9);
  EXPECT_NEAR(st.tables.own_lon, 72.0, 1e-9);

  // FAR is 30 minutes, or 0.5 degree, from the own position. NEAR is 3 minutes, or 0.05 degree,
  // off in each coordinate, so 0.1 separates them.
  st.tables.proximity_radius = 0.1F;
  const int far = Heard("FAR", "@151200z4930.00N/07200.00W>");
  EXPECT_EQ(st.tables.alert, -1);
  const int near = Heard("NEAR", "@151200z4903.00N/07203.00W>");
  EXPECT_EQ(st.tables.alert, near);
  EXPECT_EQ(st.tables.lines[near].At(10), 'A');

  // Cleared so that the next alert can come only from FAR. Its move to 4931.00N leaves it outside
  // the radius, so the "A" flag alone must raise it.
  st.tables.alert = -1;
  st.tables.lines[far].SetChar(10, 'A');
  Heard("FAR", "@151205z4931.00N/07200.00W>");
  EXPECT_EQ(st.tables.alert, far) << "an alarm-flagged station that moved";
}

TEST_F(StationTableTest, PrintModeSelectsWhichMovesArePrinted) {
  struct Case {
    int mode;
    const char* report;
    bool printed;
  } cases[] = {
      {64, "@151205z4910.00N/07201.75W>moved", true},
      {32, "@151210z4920.00N/07201.75W_", true},
      {32, "@151215z4930.00N/07201.75W>moved", false},
      {0, "@151220z4940.00N/07201.75W>moved", false},
  };
  // The cases share one station and must run in order: each report lies ten minutes of latitude
  // from the last, so each is a move and only mode and symbol decide. Mode 64 prints a plain move,
  // 32 a weather symbol only, 0 neither.
  for (const Case& c : cases) {
    st.settings.print_mode = static_cast<float>(c.mode);
    tp.printer.printed.clear();
    Heard("N0CALL", c.report);
    EXPECT_EQ(!tp.printer.printed.empty(), c.printed) << c.mode << " " << c.report;
  }
  // The last case ran with mode 0 and left the buffer empty, so the exact comparison below sees
  // one line only.
  EXPECT_EQ(tp.printer.printed, "");
  st.settings.print_mode = 64;
  Heard("N0CALL", "@151225z4950.00N/07201.75W>last");
  EXPECT_EQ(tp.printer.printed, "N0CALL    @151225z4950.00N/07201.75W>last\r\n");
}

TEST_F(StationTableTest, AFullTrackMemoryIsEmptiedBeforeTheNextLine) {
  StationLine line = Report("N0CALL", "@151200z4903.50N/07201.75W>");
  for (int i = 0; i < kMaxTracks; ++i) AppendTrack(st, line);
  EXPECT_EQ(st.tables.track_count, 198);
  // A different comment tells this line from the identical ones before it; otherwise tracks[1]
  // would match even if nothing had been stored.
  line.Set(38, "next");
  AppendTrack(st, line);
  // The count goes from 198 to 1, not to 199 or 198: the memory is dropped as a whole, and entries
  // start at 1.
  EXPECT_EQ(st.tables.track_count, 1);
  EXPECT_EQ(st.tables.tracks[1], line);
}

TEST_F(StationTableTest, AutoTrackRecentresOnlyTheCoordinateThatLeftTheView) {
  double lat = 0;
  double lon = 0;
  // Range 50: latitude limit 0.7 degrees, longitude limit 1 degree at the equator.
  EXPECT_FALSE(AutoTrackCentre(0, 0, 50, 0.6, -0.9, lat, lon));
  // Latitude 1.0 is past the 0.7 limit, so the new centre lies 0.8 of the limit beyond the
  // station, at 1.56. Longitude 0.5 is inside its limit and becomes the station's 0.5, not the old
  // centre's 0.
  ASSERT_TRUE(AutoTrackCentre(0, 0, 50, 1.0, 0.5, lat, lon));
  EXPECT_NEAR(lat, 1.0 + 0.8 * 0.7, 1e-9);
  EXPECT_NEAR(lon, 0.5, 1e-9) << "the station's own coordinate where it stayed inside";
  // At 60 degrees the cosine is 0.5, so the limit doubles to 2.0. The station is 2.5 away, and the
  // centre goes to 12.5 + 1.6 = 14.1.
  ASSERT_TRUE(AutoTrackCentre(60, 10, 50, 60, 12.5, lat, lon));
  EXPECT_NEAR(lon, 12.5 + 0.8 * 2.0, 1e-6) << "the longitude limit widens with latitude";
}

TEST_F(StationTableTest, SortByTimeMovesAllFiveRecordsTogether) {
  // S2 and S4 agree in their six digits and differ only in the seventh character. That one is not
  // compared, so they keep their order; by plain text "/" would come before "z".
  const char* stamps[] = {"151230z", "140900z", "151200z", "140900/"};
  for (int i = 0; i < 4; ++i) {
    const int index = AddStation(st, CallKey("S" + std::to_string(i + 1)));
    st.tables.lines[index].Set(12, stamps[i]);
    st.tables.headers[index] = "H" + std::to_string(i + 1);
    // Each of the five records gets a value derived from the station number, so one left behind by
    // the sort shows up.
    st.tables.hourly[index] = std::string(1, static_cast<char>('!' + i));
    st.tables.object_xmt_time[index] = static_cast<float>(i + 1);
    st.tables.object_interval[index] = 10 + i;
  }
  st.tables.wx_display = 1;
  st.tables.hooked = 2;

  SortStationsByTime(st);
  const char* order[] = {"S2", "S4", "S3", "S1"};  // on columns 12-17, as text
  for (int i = 0; i < 4; ++i) {
    // n is the station's number and its index before the sort, so the interval 10 + i set above
    // reads 9 + n here.
    const int n = order[i][1] - '0';
    const int index = i + 1;
    EXPECT_EQ(CallAt(index).substr(0, 2), order[i]);
    EXPECT_EQ(st.tables.headers[index].Trimmed(), "H" + std::to_string(n));
    EXPECT_EQ(st.tables.hourly[index].At(1), '!' + n - 1);
    EXPECT_EQ(st.tables.object_xmt_time[index], static_cast<float>(n));
    EXPECT_EQ(st.tables.object_interval[index], 9 + n);
  }
  // The weather display follows S1 from index 1 to 4, while the hooked index is dropped.
  EXPECT_EQ(st.tables.wx_display, 4);
  EXPECT_EQ(st.tables.hooked, -1);
}

TEST_F(StationTableTest, StatusSortUsesTheLocalStampColumns) {
  const char* stamps[] = {"151230 ", "140900 ", "151200 "};
  for (const char* stamp : stamps) {
    st.core.local_stamp = stamp;
    // The first and third stamps both give the key "C12". AddStatus appends without looking for an
    // existing key, so there are still three records to sort.
    AddStatus(st, CallKey(std::string("C") + stamp[0] + stamp[3]));
  }
  SortStatusByTime(st);
  EXPECT_EQ(st.tables.status[1].Mid(11, 7), "140900 ");
  EXPECT_EQ(st.tables.status[2].Mid(11, 7), "151200 ");
  EXPECT_EQ(st.tables.status[3].Mid(11, 7), "151230 ");
}

TEST_F(StationTableTest, ZeroEmptiesTheTablesAndSetsTheLoadKey) {
  Heard("N0CALL", "@151200z4903.50N/07201.75W>");
  CountHeard(st, 1);
  AddStatus(st, CallKey("N0CALL"));
  AppendChrono(st, "N0CALL    150800 >status");
  st.tables.wx_display = 1;
  ZeroTables(st);
  EXPECT_EQ(st.tables.count, 0);
  EXPECT_EQ(st.tables.status_count, 0);
  EXPECT_EQ(st.tables.chrono_count, 0);
  EXPECT_TRUE(st.tables.lines[1].IsBlank());
  // Row 1 held one count, so this shows that the hourly counts are emptied along with the lines.
  EXPECT_EQ(FramesInColumn(st.tables.hourly[1], 1), 0);
  EXPECT_EQ(st.tables.wx_display, -1);
  EXPECT_EQ(st.core.last_key, "L");
}

TEST_F(StationTableTest, CountsStopAt95AndAgeOutAfter23Hours) {
  // Row 7 has no station behind it: counting goes by row index alone.
  for (int i = 0; i < 100; ++i) CountHeard(st, 7);
  EXPECT_EQ(FramesInColumn(st.tables.hourly[7], 1), 95);
  // A count is stored as the character 32 + count, so a blank means 0 and 95 gives 127, where it
  // stops.
  EXPECT_EQ(st.tables.hourly[7].At(1), 127);

  CountHeard(st, kQueryRow);
  st.tables.id_beacons_hour = 4;
  // The hour starts at 08 from the fixture, and 9 to 30 taken modulo 24 give 22 changes, through
  // midnight to 06. The day stays 15, as the hour digits are enough to signal a change.
  for (int hour = 9; hour < 9 + 22; ++hour) {
    st.core.local_stamp =
        "15" + std::string(hour % 24 < 10 ? "0" : "") + std::to_string(hour % 24) + "00 ";
    ASSERT_TRUE(HourChanged(st));
    HourlyTick(st);
    // HourlyTick must record the new hour, or the same hour would shift the columns again.
    EXPECT_FALSE(HourChanged(st));
  }
  EXPECT_EQ(st.tables.id_beacons_hour, 0);
  // Each tick moves the counts one column on, so those from column 1 are in column 23, the last,
  // after 22 ticks.
  EXPECT_EQ(FramesInColumn(st.tables.hourly[7], 23), 95)
      << "22 hour changes: still in the oldest column";
  EXPECT_EQ(FramesInColumn(st.tables.hourly[kQueryRow], 23), 1);
  // Row 0 holds the clock hour of each column in the same 32 + value form, the newest hour in
  // column 1.
  EXPECT_EQ(st.tables.hourly[0].At(1), 32 + 6);  // hour 30 % 24
  EXPECT_EQ(st.tables.hourly[0].At(2), 32 + 5);

  st.core.local_stamp = "160700 ";
  HourlyTick(st);
  EXPECT_TRUE(st.tables.hourly[7].IsBlank()) << "the 23rd hour change drops the first hour";
  EXPECT_EQ(FramesInColumn(st.tables.hourly[kQueryRow], 23), 0);
}

TEST_F(StationTableTest, HeaderKeepsTheDirectMarkOnceHeardDirect) {
  AddNumbered(1);
  StoreHeader(st, 1, "S1>APVX,WIDE:", true);
  EXPECT_EQ(st.tables.headers[1].Trimmed(), "*S1>APVX,WIDE:");
  // The star after RELAY belongs to the path. The one in front is the direct mark, kept from the
  // first header although this one was not heard directly.
  StoreHeader(st, 1, "S1>APVX,RELAY*:", false);
  EXPECT_EQ(st.tables.headers[1].Trimmed(), "*S1>APVX,RELAY*:");
  // A shorter header must leave nothing of the longer one behind it.
  StoreHeader(st, 1, "S1>ID:", false);
  EXPECT_EQ(st.tables.headers[1].Trimmed(), "*S1>ID:");
}

// The finders scan the records in memory order and place a match by its slot: after every kind
// of rearrangement (adds with push-outs, deletions, sorts, keys written in place as a load or
// an edit writes them, duplicates and blank keys) they give what a plain walk in index order
// gives.
TEST_F(StationTableTest, FindersAgreeWithAPlainWalkAfterEveryRearrangement) {
  StationTables& t = st.tables;
  // The reference answer: the lowest index wins among duplicates, index 0 is included, and -1
  // means not found.
  auto walk = [](const auto& records, int last, const CallKey& key) {
    for (int i = 0; i <= last; ++i)
      if (records[i].Mid(1, 9) == key.view()) return i;
    return -1;
  };
  // The empty key matches records whose call was blanked, "OWN" the record at index 0. The loop
  // adds every seventh of the 400 station names to keep each check short.
  std::vector<CallKey> probes = {CallKey(""), CallKey("OWN")};
  for (int n = 0; n < 400; n += 7) probes.emplace_back("S" + std::to_string(n));
  // A failed ASSERT returns from this lambda only, so the steps go on after it; the step number in
  // the message shows where the finders first disagreed.
  auto check = [&](int step) {
    for (const CallKey& key : probes) {
      ASSERT_EQ(FindStation(st, key), walk(t.lines, t.count, key)) << step << key.view();
      ASSERT_EQ(st.core.current_station, walk(t.lines, t.count, key));
      ASSERT_EQ(FindStatus(st, key), walk(t.status, t.status_count, key)) << step << key.view();
    }
  };
  t.lines[0] = "OWN";
  // A fixed seed makes each run go through the same steps. The unsigned arithmetic may wrap, and
  // pick uses the upper bits because the low bits of such a generator repeat quickly.
  unsigned seed = 2812;
  auto pick = [&](int n) {
    seed = seed * 1103515245 + 12345;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  for (int step = 0; step < 1500; ++step) {
    const CallKey key("S" + std::to_string(pick(400)));
    // Values 5 to 7 fall to the default, so adds outnumber deletions. With 400 names for 142 slots
    // the table fills up and push-outs occur.
    switch (pick(8)) {
      case 0:
        // The count check above is needed because pick(0) would divide by zero. Added records have
        // type "@", so no kill question waits for a key.
        if (t.count > 0) DeleteStation(st, 1 + pick(t.count));
        break;
      case 1:
        // Writes the call straight into the record, past AddStation, so a finder that relied on
        // keys noted at add time would go wrong here.
        if (t.count > 0) t.lines[1 + pick(t.count)].Set(1, key.view());  // a duplicate key
        break;
      case 2:
        if (t.count > 0) t.lines[1 + pick(t.count)].Blank(1, 9);
        break;
      case 3:
        if (pick(20) == 0) {
          // Changes the first digit of one stamp; added stations all carry 151200z, so without
          // this the sort would have nothing to move. The slot may lie beyond the count.
          t.lines[1 + pick(kMaxStations)].Set(12, std::to_string(pick(9)));
          SortStationsByTime(st);
          SortStatusByTime(st);
        }
        break;
      case 4:
        if (FindStatus(st, key) < 0) AddStatus(st, key);
        break;
      default:
        if (FindStation(st, key) < 0) AddStation(st, key);
        break;
    }
    check(step);
    // Now and then the tables are emptied, so later steps also cover finders on an empty and
    // refilling table.
    if (pick(300) == 0) ZeroTables(st);
  }
}

// The tag is edited in place. The fourth character is ":" in "VEX:", so it becomes "Add:"; in
// "Mic-E" it is "-", so the tag stays.
TEST(MarkAddedTest, AddTagUnlessTheFourthCharacterIsADash) {
  std::string tag = "VEX:";
  MarkAdded(tag);
  EXPECT_EQ(tag, "Add:");
  tag = "Mic-E";
  MarkAdded(tag);
  EXPECT_EQ(tag, "Mic-E");
}

}  // namespace
}  // namespace vexa

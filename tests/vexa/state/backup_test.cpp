// The backup file: the round trip over a filled picture, append, the own-station test, the
// capacities and older forms, damaged files, the name rules and the companion files.
#include "vexa/state/Backup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CoreRig.h"
#include "vexa/core/Files.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/StateDump.h"
#include "vexa/maps/MapList.h"
#include "vexa/messaging/Messages.h"
#include "vexa/state/BackupNames.h"
#include "vexa/stations/CompanionFiles.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using core_test::CoreRig;

// The callsign field is ten characters wide, blanks included, and the text behind it starts with
// the time. Tests that put this line in status[0] make the loader the same station as the one that
// saved the file, which decides whether a load takes the file's messages.
constexpr const char* kOwnStatus = "N0CALL-9  151200 >On the road to the hamfest";

// A station on the shipped installation with the map list read, so that a load can show
// the map.
struct Rig : CoreRig {
  Rig() : CoreRig(true) {
    UseMapList();
    ReadMapList(st);
  }
};

// A station with something in every table the backup holds.
void Fill(Station& st) {
  StationTables& t = st.tables;
  st.settings.map_lat = 38.95f;
  st.settings.map_lon = 76.5f;
  st.settings.map_range = 8;
  t.lines[0] = "N0CALL-9  @151700z3854.12N/07702.45W>090/035/VEXA 808 mobile";
  t.status[0] = kOwnStatus;
  t.status[1] = "W3ABC     151130 >Net tonight at 8";
  t.status[2] = "K3XYZ-7   151145 >QRV 146.52, \"quoted\", commas";
  t.status_count = 2;
  t.lines[1] = "W3ABC     @151130z3858.00N/07630.00W-PHG5130/home";
  t.lines[2] = "K3XYZ-7  T/151145z3900.50N/07700.25W>180/040";
  t.lines[3] = "OBJ1      *151150z3855.00N/07650.00W/Field day site";
  t.count = 3;
  t.headers[1] = "*W3ABC>APVX,WIDE2-2:";
  t.headers[2] = " K3XYZ-7>APVX,RELAY*:";
  t.headers[3] = " N0CALL-9>APVX:";
  // An hour's count is one character, 32 plus the count, so these two are 12 and 11 and print as
  // ",+". In the same way "# !" below is 3, 0, 1 and "%" is 5. A comma can therefore be a count,
  // and the counts of an n line must not be split at commas.
  t.hourly[0] = std::string(1, static_cast<char>(32 + 12)) + static_cast<char>(32 + 11);
  t.hourly[1] = "# !";
  t.hourly[2] = "%";
  t.chrono[1] = "W3ABC     151130 >Net tonight at 8";
  t.chrono[2] = "K3XYZ-7   151145 :N0CALL-9 :hello there{12";
  t.chrono_count = 2;
  MessageState& m = st.messaging;
  m.outgoing[1] = "   W3ABC    :See you at the net{1";
  m.outgoing[2] = "   K3XYZ-7  :*ACK* QSL  {2";
  m.out_count = 2;
  m.received[1] = "K3XYZ-7  :Thanks for the relay";
  m.in_count = 1;
  // The ring has 40 slots and traffic_head names the newest. With the head at 1 the order in time
  // is 39, 40, 1, so a save has to cross the wrap to write these three lines in the right order.
  m.traffic[39] = "W3ABC>K3XYZ:Meet at 8";
  m.traffic[40] = "TIME * TICK:06-15-2026 11:00:00";
  m.traffic[1] = "K3XYZ>W3ABC:OK";
  m.traffic_head = 1;
  m.bulletins[1] = "W3ABC    BLN1:Club meeting Tuesday";
  m.bulletin_count = 1;
}

// The files a directory of the installation holds (its placeholder left out).
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != ".keep") names.push_back(e.path().filename().string());
  return names;
}

// Every table a backup holds; the send times of the messages are made anew by a load.
std::string Tables(const Station& st) {
  std::string messages = DumpMessagingSections(st);
  const size_t times = messages.find("OUTTIMES");
  // The cut runs from the OUTTIMES heading up to, but not including, RECEIVED. It needs both
  // headings in the dump and in this order: without OUTTIMES the erase throws, and with the order
  // reversed the length would wrap round and take the rest of the text.
  messages.erase(times, messages.find("RECEIVED") - times);
  return DumpStationSection(st) + DumpHeaderSection(st) + DumpHourlySection(st) +
         DumpStatusSection(st) + DumpChronoSection(st) + messages;
}

// Saves `st` without a question under `name` and returns the file's text.
std::string SaveAs(CoreRig& rig, const std::string& name) {
  // SaveBackup takes its target from errors.current_file, so the name has to be set before the
  // call. Only the standing backup's name is turned into a path with a forward slash for reading;
  // tests that save under another name copy the file from the directory and leave the returned
  // text unused.
  rig.st.errors.current_file = name;
  SaveBackup(rig.st, SaveQuestion::kNoQuestion);
  return rig.tp.dir.Read(name == "BAKS\\BACKUP.BK" ? "BAKS/BACKUP.BK" : name);
}

// Mode "L" replaces what the station holds and "A" adds to it. The name may be short: "T" is
// completed to BAKS\T.BK by the load. Keys for a question or notice must be queued before this
// call.
void Load(CoreRig& rig, const std::string& name, const std::string& mode) {
  rig.st.errors.current_file = name;
  LoadBackup(rig.st, mode);
}

TEST(Backup, WritesEveryKindInOrderAsTaggedLines) {
  Rig rig;
  Fill(rig.st);
  const std::string text = SaveAs(rig, "BAKS\\BACKUP.BK");
  // The ring oldest first: the slots after the head, then the head.
  std::string ring;
  for (int slot = 2; slot <= 38; ++slot) ring += "r,\r\n";
  ring += "r,W3ABC>K3XYZ:Meet at 8\r\nr,TIME * TICK:06-15-2026 11:00:00\r\nr,K3XYZ>W3ABC:OK\r\n";
  EXPECT_EQ(text,
            "c, 38.95 , 76.5 , 8 \r\n"
            "l,N0CALL-9  151200 >On the road to the hamfest\r\n"
            "l,W3ABC     151130 >Net tonight at 8\r\n"
            "l,K3XYZ-7   151145 >QRV 146.52, \"quoted\", commas\r\n"
            "d,*W3ABC>APVX,WIDE2-2:\r\n"
            "d, K3XYZ-7>APVX,RELAY*:\r\n"
            "d, N0CALL-9>APVX:\r\n"
            "s,   W3ABC    :See you at the net{1\r\n"
            "s,   K3XYZ-7  :*ACK* QSL  {2\r\n"
            "t,K3XYZ-7  :Thanks for the relay\r\n"
            "p,W3ABC     @151130z3858.00N/07630.00W-PHG5130/home\r\n"
            "p,K3XYZ-7  T/151145z3900.50N/07700.25W>180/040\r\n"
            "p,OBJ1      *151150z3855.00N/07650.00W/Field day site\r\n"
            "a,W3ABC     151130 >Net tonight at 8\r\n"
            "a,K3XYZ-7   151145 :N0CALL-9 :hello there{12\r\n" +
                ring +
                "b,W3ABC    BLN1:Club meeting Tuesday\r\n"
                "n,N0CALL-9 ,+\r\n"
                "n,W3ABC    # !\r\n"
                "n,K3XYZ-7  %\r\n"
                "n,OBJ1     \r\n");
  // A centre below one degree is written without its zero.
  rig.st.settings.map_lat = 0.5f;
  rig.st.settings.map_lon = -1.25f;
  EXPECT_EQ(WriteBackupText(rig.st).substr(0, 17), "c, .5 ,-1.25 , 8 ");
}

TEST(Backup, SaveThenLoadGivesTheSameTables) {
  Rig saver;
  Fill(saver.st);
  const std::string text = SaveAs(saver, "BAKS\\BACKUP.BK");

  Rig loader;
  loader.st.tables.status[0] = kOwnStatus;
  // The file carries no record for slot 0, so the loader gets the saver's own line by hand;
  // otherwise the two stations would differ in something a load cannot restore.
  loader.st.tables.lines[0] = saver.st.tables.lines[0];
  // Whatever the loader held before goes.
  AddStation(loader.st, CallKey("OLDONE"));
  AddStatus(loader.st, CallKey("OLDONE"));
  AppendChrono(loader.st, "OLDONE    150900 >old");
  loader.tp.dir.Write("BAKS/BACKUP.BK", text);
  Load(loader, "BACKUP.BK", "L");

  // The ring comes back in its order, the head at its last slot.
  MessageState& m = saver.st.messaging;
  // A load fills the ring from slot 1 in file order, so the saver's slot 2 arrives in slot 1, 39
  // in 38, 40 in 39 and 1 in 40. The contents have moved by one slot, and the saver's ring is
  // overwritten with the loader's so that Tables can compare the rest. The two slot checks that
  // follow are what tests the ring's contents.
  for (int slot = 1; slot <= 40; ++slot) m.traffic[slot] = loader.st.messaging.traffic[slot];
  m.traffic_head = 40;
  EXPECT_EQ(loader.st.messaging.traffic[40].Trimmed(), "K3XYZ>W3ABC:OK");
  EXPECT_EQ(loader.st.messaging.traffic[38].Trimmed(), "W3ABC>K3XYZ:Meet at 8");
  EXPECT_EQ(Tables(loader.st), Tables(saver.st));
  // Reloaded messages go out again within a minute and retry every two minutes.
  const float now = loader.tp.clock.Timer();
  for (int i = 1; i <= 2; ++i) {
    EXPECT_GE(loader.st.messaging.next_send[i], now);
    EXPECT_LE(loader.st.messaging.next_send[i], now + 60);
    EXPECT_EQ(loader.st.messaging.retry_interval[i], 120);
  }
  // Exact comparison of floats works here because the decimal text "38.95" reads back to the same
  // single-precision value.
  EXPECT_EQ(loader.st.settings.map_lat, 38.95f);
  EXPECT_EQ(loader.st.settings.map_lon, 76.5f);
  EXPECT_EQ(loader.st.settings.map_range, 8);
  EXPECT_FALSE(loader.st.saved.last_load_damaged);
  // The standing backup's stations are old: fading waits.
  EXPECT_EQ(loader.st.settings.fade_minutes, 0);
  // And saving again gives the same file.
  EXPECT_EQ(WriteBackupText(loader.st), text);
}

// Bytes heard on the air never make the file unreadable: a Ctrl-Z (the DOS end of a text) in a
// status text or an object name is read back as the byte it is, the file is read to its end,
// and a line end inside a text is written as a blank, so it cannot start a record of its own.
TEST(Backup, BytesHeardOnTheAirNeverCutTheFile) {
  struct Case {
    const char* what;
    std::string status;       // status line 1 as heard
    std::string object;       // station record 3 as heard
    std::string status_back;  // status line 1 after the load
  } cases[] = {
      {"a Ctrl-Z in a status text", "W3ABC     151130 >Net\x1a tonight",
       "OBJ1      *151150z3855.00N/07650.00W/Field day site", "W3ABC     151130 >Net\x1a tonight"},
      {"a Ctrl-Z in an object name", "W3ABC     151130 >Net tonight",
       "OB\x1aJ1     *151150z3855.00N/07650.00W/Field day site", "W3ABC     151130 >Net tonight"},
      {"a line end that would start a record", "W3ABC     151130 >Net\np,EVIL      @x\r",
       "OBJ1      *151150z3855.00N/07650.00W/Field day site",
       "W3ABC     151130 >Net p,EVIL      @x"},
  };
  for (const Case& c : cases) {
    Rig saver;
    Fill(saver.st);
    saver.st.tables.status[1] = c.status;
    saver.st.tables.lines[3] = c.object;
    const std::string text = SaveAs(saver, "BAKS\\BACKUP.BK");
    for (const std::string& file : {text, text + "\x1a"}) {
      Rig loader;
      loader.st.tables.status[0] = kOwnStatus;
      loader.tp.dir.Write("BAKS/BACKUP.BK", file);
      Load(loader, "BACKUP.BK", "L");
      const StationTables& t = loader.st.tables;
      EXPECT_FALSE(loader.st.saved.last_load_damaged) << c.what;
      ASSERT_EQ(t.count, 3) << c.what;
      EXPECT_EQ(t.status[1].Trimmed(), c.status_back) << c.what;
      EXPECT_EQ(t.lines[3], StationLine(c.object)) << c.what;
      EXPECT_EQ(t.lines[1], saver.st.tables.lines[1]) << c.what;
      EXPECT_EQ(loader.st.messaging.received[1], saver.st.messaging.received[1]) << c.what;
    }
  }
}

TEST(Backup, AnotherStationsFileKeepsItsOwnLineAsAStatusLine) {
  Rig saver;
  Fill(saver.st);
  SaveAs(saver, "BAKS\\OTHER.BK");
  Rig loader;
  // A different callsign in status[0] makes the loaded file another station's. The loader keeps
  // this line, and the file's first l line, which would otherwise be its own, moves to status[1].
  loader.st.tables.status[0] = "KB1ZZZ    151200 >Mine";
  fs::copy_file(saver.tp.dir.path() / "BAKS/OTHER.BK", loader.tp.dir.path() / "BAKS/OTHER.BK");
  Load(loader, "OTHER", "L");
  const StationTables& t = loader.st.tables;
  // Three l lines are in the file and all become ordinary status lines: the saver's own one and
  // the two Fill counts.
  ASSERT_EQ(t.status_count, 3);
  EXPECT_EQ(t.status[0], StatusLine("KB1ZZZ    151200 >Mine"));
  EXPECT_EQ(t.status[1], StatusLine(kOwnStatus));
  EXPECT_EQ(loader.st.messaging.out_count, 0) << "none of its messages";
  EXPECT_EQ(loader.st.messaging.in_count, 0);
  EXPECT_EQ(loader.st.messaging.traffic_head, 40) << "the ring is loaded all the same";
  EXPECT_EQ(loader.st.settings.fade_minutes, 120) << "only BACKUP.BK stops the fading";
}

TEST(Backup, AppendAddsStationsBehindAndLeavesCountsAlone) {
  Rig saver;
  Fill(saver.st);
  SaveAs(saver, "BAKS\\B17.BK");

  Rig rig;
  Station& st = rig.st;
  st.tables.status[0] = "KB1ZZZ    151200 >Mine";
  // One station with a header, counts, a status line and a log line is in place before the append,
  // so each table can show that the file's entries go behind it and do not replace it.
  AddStation(st, CallKey("KB1ZZZ-1"));
  StoreHeader(st, 1, "KB1ZZZ-1>APVX:", true);
  st.tables.hourly[1] = "*";
  AddStatus(st, CallKey("KB1ZZZ-1"));
  AppendChrono(st, "KB1ZZZ-1  150900 >first");
  // The chained assignment sets the own counts and keeps a copy. The file has ",+" for its own
  // station, so a load that took those counts over would be noticed.
  const HourlyCounts own_hours = st.tables.hourly[0] = "+";
  fs::copy_file(saver.tp.dir.path() / "BAKS/B17.BK", rig.tp.dir.path() / "BAKS/B17.BK");
  Load(rig, "B17", "A");

  const StationTables& t = st.tables;
  // One station was present and three come from the file, so the file's slot n lands in slot n +
  // 1. Lines and headers must move together: K3XYZ-7, slot 2 in the file, has both its record and
  // its header in slot 3.
  ASSERT_EQ(t.count, 4);
  EXPECT_EQ(t.lines[1].Mid(1, 9), "KB1ZZZ-1 ");
  EXPECT_EQ(t.lines[2].Mid(1, 9), "W3ABC    ");
  EXPECT_EQ(t.lines[4].Mid(1, 9), "OBJ1     ");
  EXPECT_EQ(t.headers[1].Trimmed(), "*KB1ZZZ-1>APVX:");
  EXPECT_EQ(t.headers[3].Trimmed(), " K3XYZ-7>APVX,RELAY*:");
  // The file's own line is an ordinary status line here.
  ASSERT_EQ(t.status_count, 4);
  EXPECT_EQ(t.status[2], StatusLine(kOwnStatus));
  ASSERT_EQ(t.chrono_count, 3);
  EXPECT_EQ(t.chrono[1].Trimmed(), "KB1ZZZ-1  150900 >first");
  EXPECT_EQ(t.hourly[0], own_hours);
  EXPECT_EQ(t.hourly[1].Trimmed(), "*");
  EXPECT_TRUE(t.hourly[2].IsBlank()) << "appended stations bring no counts";
  EXPECT_EQ(st.settings.map_range, 8) << "the view is the file's";
  EXPECT_EQ(st.messaging.traffic_head, 0) << "the ring stays as it was";
  EXPECT_EQ(st.messaging.bulletin_count, 0);
}

// Files written by hand: one case a rule of the reader.
TEST(Backup, ReadsOlderFormsAndKeepsItsCapacities) {
  struct Case {
    const char* what;
    std::string file;
    int stations;
    int index;             // a station whose record or counts are checked
    std::string expected;  // its record (trimmed), or counts when `counts`
    bool counts = false;
  };
  std::string many;
  // The table takes 142 stations. Records 1 to 141 keep their places and each later one is written
  // over slot 142, so S142 to S149 are replaced in turn and S150 remains.
  for (int i = 1; i <= 150; ++i) many += "p,S" + std::to_string(i) + "\r\n";
  // The callsign field takes characters 1 to 10, the seven digits 11 to 17, and the "@" stands at
  // 18. Taking the seven out moves the "@" back to 11, where the present layout has it.
  const std::string old_record =
      "W3ABC     1234567@151130z3858.00N/07630.00W-old";  // seven more characters
  // Two rows need arithmetic. In "h,A,5,0,2,990,7" each count is put in front of the earlier ones:
  // 5 gives "%", 0 gives " %", 2 gives "\" %", and neither 990 nor the 7 behind it leaves a
  // character. In "h,A,400" the sum 32 + 400 is past 127, so the character stays at \x7f, a count
  // of 95. The first h line, like the first n line, is the own station's, so a file with one
  // station has two of them.
  const Case cases[] = {
      {"150 stations keep 142, the last being the file's last", many, 142, 142, "S150"},
      {"record 141 is the file's 141st", many, 142, 141, "S141"},
      {"an own object comes back as an ordinary one", "p,OBJ2      +151150z\r\nn,\r\nn,\r\n", 1, 1,
       "OBJ2      *151150z"},
      {"older layout loses characters 11 to 17", "p," + old_record + "\r\n", 1, 1,
       "W3ABC     @151130z3858.00N/07630.00W-old"},
      {"older counts go in front, oldest first", "p,A\r\nh,OWN,1,2,3\r\nh,A,5,0,2,990,7\r\n", 1, 1,
       "\" %", true},
      {"a count past one character stays at the ceiling", "p,A\r\nh,OWN\r\nh,A,400\r\n", 1, 1,
       "\x7f", true},
      {"other kinds are passed over", "x,junk\r\nno comma\r\np,A\r\nn,\r\nn,\r\n", 1, 1, "A"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.tp.dir.Write("BAKS/T.BK", c.file);
    if (c.counts) rig.tp.Type("{Enter}");  // the older-form notice waits for a key
    Load(rig, "T", "L");
    const StationTables& t = rig.st.tables;
    EXPECT_EQ(t.count, c.stations) << c.what;
    if (c.counts) {
      EXPECT_EQ(t.hourly[c.index].Trimmed(), c.expected) << c.what;
    } else {
      EXPECT_EQ(t.lines[c.index].Trimmed(), c.expected) << c.what;
    }
  }
}

TEST(Backup, ADamagedFileKeepsItsWholeRecordsAndSaysSo) {
  Rig saver;
  Fill(saver.st);
  const std::string text = SaveAs(saver, "BAKS\\BACKUP.BK");
  // The offset of the third station's record is the reference for two of the cuts: everything
  // before it ends with the second record's complete line.
  const size_t third = text.find("p,OBJ1");
  ASSERT_NE(third, std::string::npos);
  // Adding 12 keeps "p,OBJ1" and six blanks, so the callsign is whole but its record has not
  // begun. The cut at the line end leaves no half line at all, and the load must still see that
  // the rest is missing. Taking four characters off the end removes the last line end and two
  // blanks of OBJ1's n line, which harms no station record, so all three stay.
  struct Case {
    const char* what;
    std::string file;
    int stations;
  } cases[] = {
      {"cut inside a station record", text.substr(0, third + 12), 2},
      {"cut at a line end", text.substr(0, third), 2},
      {"cut inside the counts", text.substr(0, text.size() - 4), 3},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.st.tables.status[0] = kOwnStatus;
    rig.tp.dir.Write("BAKS/BACKUP.BK", c.file);
    Load(rig, "BACKUP.BK", "L");
    const StationTables& t = rig.st.tables;
    EXPECT_TRUE(rig.st.saved.last_load_damaged) << c.what;
    EXPECT_EQ(t.count, c.stations) << c.what;
    // Comparing with the saver's records, not just counting them, shows that a cut record is
    // dropped and not kept in shortened form.
    for (int i = 1; i <= t.count; ++i)
      EXPECT_EQ(t.lines[i], saver.st.tables.lines[i]) << c.what << ": no half record";
    EXPECT_NE(rig.Row(rig.st.core.rows - 1).find("BAKS\\BACKUP.BK is damaged"), std::string::npos)
        << c.what << ": " << rig.Row(rig.st.core.rows - 1);
  }
}

// A view no map can show is left out and the range in use stays (found by fuzzing: a range of
// 1E-50 became a single-precision 0 that divided the projection by zero).
TEST(Backup, AViewOutsideTheMapRangesIsLeftOut) {
  // The centre is valid in each case, so only the range can cause the refusal. "nan" compares
  // false with any limit: a test that asks whether the range is too small or too large would let
  // it pass, while one that asks whether it lies inside the limits refuses it.
  for (const char* range : {"1E-50", "0", "-8", "nan", "16384", "1e9"}) {
    Rig rig;
    rig.st.tables.status[0] = kOwnStatus;
    // 64 differs from all the ranges in the list, so finding it afterwards shows that the file's
    // value was not taken.
    rig.st.settings.map_range = 64;
    rig.tp.dir.Write("BAKS/BACKUP.BK", std::string("c, 38.9 , 77.04 , ") + range + " \r\n");
    Load(rig, "BACKUP.BK", "L");
    EXPECT_EQ(rig.st.settings.map_range, 64) << range;
  }
}

TEST(Backup, AMissingFileChangesNothing) {
  Rig rig;
  Fill(rig.st);
  const std::string before = Tables(rig.st);
  // Mode "L" clears the tables for the new contents, so the file has to be found before anything
  // is cleared. The notice shows the completed name, not the typed one.
  Load(rig, "NOSUCH", "L");
  EXPECT_EQ(Tables(rig.st), before);
  EXPECT_NE(rig.Row(1).find("BAKS\\NOSUCH.BK-NotFound"), std::string::npos) << rig.Row(1);
}

TEST(FileNames, CompleteTheTypedName) {
  // A name with a drive or a backslash keeps its own place; others get the directory in front. The
  // extension is added unless a "." stands after the first two characters, which is why "..\OLD"
  // still gets ".BK" and "A." ends with two dots.
  struct Case {
    const char *name, *dir, *ext, *expected;
  } cases[] = {
      {"B17", "BAKS", "BK", "BAKS\\B17.BK"},
      {"A:OLD", "BAKS", "BK", "A:OLD.BK"},
      {"..\\OLD", "BAKS", "BK", "..\\OLD.BK"},
      {"\\TRIP", "HSTS", "HST", "\\TRIP.HST"},
      {"BACKUP.BK", "BAKS", "BK", "BAKS\\BACKUP.BK"},
      {"GPS.DOS", "", "DOS", "\\GPS.DOS"},
      {"C:\\VEXA\\BACKUP.BK", "BAKS", "BK", "C:\\VEXA\\BACKUP.BK"},
      // A "." in the first two characters is not an extension.
      {"A.", "HSTS", "HST", "HSTS\\A..HST"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixFileName(c.name, c.dir, c.ext), c.expected) << c.name;
}

TEST(FileNames, SaveAnswersChooseTheFile) {
  struct Case {
    const char* answer;
    const char* written;  // "" for nothing at all
  } cases[] = {
      {"{Enter}", "BAKS/BACKUP.BK"},
      {"b17{Enter}", "BAKS/B17.BK"},
      {"n{Enter}", ""},
  };
  for (const Case& c : cases) {
    Rig rig;
    Fill(rig.st);
    // One track record gives the save something to write and to clear, so track_count tells a save
    // that ran (0) from one that was declined (1).
    AppendTrack(rig.st, rig.st.tables.lines[1]);
    rig.tp.Type(c.answer);
    rig.st.errors.current_file = "BACKUP.BK";
    SaveBackup(rig.st, SaveQuestion::kAskWithPresentName);
    size_t files = 0;
    // The count covers the backup directory and both companion directories, so a companion written
    // after the answer NONE would show up too.
    for (const char* dir : {"BAKS", "HSTS", "LOGS"})
      files += FilesIn(rig.tp.dir.path() / dir).size();
    if (std::string(c.written).empty()) {
      EXPECT_EQ(files, 0u) << c.answer << ": NONE saves nothing, no companion either";
      EXPECT_EQ(rig.st.tables.track_count, 1);
    } else {
      EXPECT_TRUE(fs::exists(rig.tp.dir.path() / c.written)) << c.answer;
      EXPECT_EQ(rig.st.tables.track_count, 0) << "every save empties the track memory";
    }
  }
}

TEST(CompanionFiles, AnyOtherNameForcesThemWithLoggingOff) {
  Rig rig;
  Station& st = rig.st;
  Fill(st);
  // Only the six digits go into the names; the trailing blank of the stamp does not. The same
  // stamp gives BK, TK and BL names that belong together.
  st.core.local_stamp = "151234 ";
  AppendTrack(st, st.tables.lines[1]);
  AppendTrack(st, st.tables.lines[2]);
  rig.tp.Type("{Enter}");
  SaveBackup(st, SaveQuestion::kAskWithTimestamp);
  EXPECT_TRUE(fs::exists(rig.tp.dir.path() / "BAKS/BK151234.BK"));
  EXPECT_EQ(rig.tp.dir.Read("HSTS/TK151234.HST"),
            "W3ABC     @151130z3858.00N/07630.00W-PHG5130/home\r\n"
            "K3XYZ-7  T/151145z3900.50N/07700.25W>180/040\r\n");
  EXPECT_EQ(rig.tp.dir.Read("LOGS/BL151234.LOG"),
            "W3ABC     151130 >Net tonight at 8\r\n"
            "K3XYZ-7   151145 :N0CALL-9 :hello there{12\r\n");
  EXPECT_EQ(st.tables.chrono_count, 2) << "the log is kept";
  // The mark holds the text of slot 1, the oldest line in memory at the time of the save.
  EXPECT_EQ(st.tables.chrono_save_mark, st.tables.chrono[1]);

  // The standing backup writes them only with logging on.
  Rig quiet;
  Fill(quiet.st);
  AppendTrack(quiet.st, quiet.st.tables.lines[1]);
  SaveAs(quiet, "BAKS\\BACKUP.BK");
  EXPECT_TRUE(FilesIn(quiet.tp.dir.path() / "HSTS").empty());
  EXPECT_TRUE(FilesIn(quiet.tp.dir.path() / "LOGS").empty());
  // The tracks are cleared even though no history was written, so with logging off a standing
  // backup discards them.
  EXPECT_EQ(quiet.st.tables.track_count, 0);
}

TEST(CompanionFiles, AFullTrackMemoryIsWrittenBeforeItEmpties) {
  Rig rig;
  Station& st = rig.st;
  st.settings.log = kOn;
  st.core.local_stamp = "151300 ";
  // This appends one record more than the memory holds. S0 to S197 fill it, and S198 forces the
  // history out and becomes the only record left.
  for (int i = 0; i <= kMaxTracks; ++i) AppendTrack(st, StationLine("S" + std::to_string(i)));
  EXPECT_EQ(st.tables.track_count, 1);
  EXPECT_EQ(st.tables.tracks[1].Trimmed(), "S198");
  const std::string history = rig.tp.dir.Read("HSTS/TK151300.HST");
  EXPECT_EQ(history.substr(0, 8), "S0\r\nS1\r\n");
  // The size proves that all 198 records were written, each with its two-character line end: 10
  // lines of 4 characters (S0 to S9), 90 of 5 (S10 to S99) and 98 of 6 (S100 to S197), 1078 in
  // all.
  EXPECT_EQ(history.size(), std::string("S0\r\n").size() * 10 + 5 * 90 + 6 * 98);

  // A second history in the same minute goes behind the first.
  AppendTrack(st, StationLine("LAST"));
  SaveTrackHistory(st, false);
  const std::string both = rig.tp.dir.Read("HSTS/TK151300.HST");
  EXPECT_EQ(both.substr(0, history.size()), history);
  EXPECT_EQ(both.substr(history.size()), "S198\r\nLAST\r\n");

  // Without its directory the history cannot be written: the memory keeps all but the oldest.
  fs::remove_all(rig.tp.dir.path() / "HSTS");
  // 199 records for 198 places, with no way to write them out: T0 is given up and T1 to T198 stay
  // in order.
  for (int i = 0; i <= kMaxTracks; ++i) AppendTrack(st, StationLine("T" + std::to_string(i)));
  EXPECT_EQ(st.tables.track_count, kMaxTracks);
  EXPECT_EQ(st.tables.tracks[1].Trimmed(), "T1");
  EXPECT_EQ(st.tables.tracks[kMaxTracks].Trimmed(), "T198");
  EXPECT_NE(rig.Row(1).find("ERROR! Check"), std::string::npos) << rig.Row(1);
}

// The traffic log's signal sounds whether or not the log could be written; a history that
// could not be written stops before its signal.
TEST(CompanionFiles, TheLogSignalSoundsEvenWhenTheWriteFails) {
  const platform::RecordedTone signal{700, 1};
  for (const bool written : {true, false}) {
    Rig rig;
    Station& st = rig.st;
    Fill(st);
    st.settings.log = kOn;
    if (!written) fs::remove_all(rig.tp.dir.path() / "LOGS");
    SaveTrafficLog(st, false);
    ASSERT_FALSE(rig.tp.speaker.tones().empty()) << written;
    EXPECT_EQ(rig.tp.speaker.tones().back(), signal) << written;
    EXPECT_EQ(st.tables.chrono_save_mark.Trimmed(), written ? st.tables.chrono[1].Trimmed() : "")
        << written;
  }
}

TEST(CompanionFiles, TheHousekeepingSavesAFullLogOnce) {
  Rig rig;
  Station& st = rig.st;
  st.settings.log = kOn;
  // Going one line past the capacity raises the flag. AppendChrono itself writes no file; that is
  // left to Housekeeping, which clears the flag after saving.
  for (int i = 1; i <= kMaxChrono + 1; ++i)
    AppendChrono(st, "W3ABC     151130 >line " + std::to_string(i));
  ASSERT_TRUE(st.tables.chrono_full);
  Housekeeping(st);
  EXPECT_FALSE(st.tables.chrono_full);
  // This test sets no stamp, so the log's name is not known beforehand and is taken from the
  // directory.
  const std::vector<std::string> logs = FilesIn(rig.tp.dir.path() / "LOGS");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(rig.tp.dir.Read("LOGS/" + logs[0]).find(">line 79"), std::string::npos);
  // The mark keeps the next line from flagging the saved log again.
  AppendChrono(st, "W3ABC     151130 >line 80");
  EXPECT_FALSE(st.tables.chrono_full);
}

// A save that runs out of room (the file size limit here, as on a full disk) leaves the earlier
// file whole and no copy behind, and says why; a copy another program left beside the file is
// neither in the way nor touched.
TEST(CompanionFiles, AFailedSaveLeavesTheEarlierFileWhole) {
  Rig rig;
  Fill(rig.st);
  rig.tp.dir.Write("BAKS/BACKUP.BK", "c, 1 , 2 , 4 \r\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    rig.st.errors.current_file = "BAKS\\BACKUP.BK";
    rig.tp.Type("{Enter}");  // the error box
    try {
      SaveBackup(rig.st, SaveQuestion::kNoQuestion);
    } catch (const ResumeMainLoop&) {
    }
    const bool said =
        rig.st.errors.last_error == 0 && rig.st.errors.reason == "file too large" &&
        rig.Row(15).find("OOOPS! ERR number  61 (file too large)") != std::string::npos;
    _exit(said ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the box names the reason";
  EXPECT_EQ(rig.tp.dir.Read("BAKS/BACKUP.BK"), "c, 1 , 2 , 4 \r\n");
  EXPECT_EQ(FilesIn(rig.tp.dir.path() / "BAKS"), std::vector<std::string>{"BACKUP.BK"});

  // Copies another program left, of the names they could have: not in the way, left alone.
  rig.tp.dir.Write("BAKS/BACKUP.BK.new~", "another program's copy");
  fs::create_directory(rig.tp.dir.path() / "BAKS/BACKUP.BK.tmp~");
  SaveAs(rig, "BAKS\\BACKUP.BK");
  EXPECT_EQ(rig.tp.dir.Read("BAKS/BACKUP.BK"), WriteBackupText(rig.st));
  EXPECT_EQ(rig.tp.dir.Read("BAKS/BACKUP.BK.new~"), "another program's copy");
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST(HourlyTick, StampsTheRingButNeverThreeTimesInARow) {
  // The text has to agree with the time of the test platform's clock, since HourlyTick builds its
  // stamp from that.
  const std::string stamp = "TIME * TICK:06-15-2026 12:00:00";
  struct Case {
    const char* what;
    int head;
    // Only the listed slots are filled; the others stay empty. The rule needs two of them at most,
    // the head and the slot before it, and for head 1 the slot before is 40. If both hold stamps
    // the head stays where it is, otherwise it moves on by one, from 40 to 1.
    std::vector<std::pair<int, std::string>> slots;
    int new_head;
  } cases[] = {
      {"an empty ring starts at slot 1", 0, {}, 1},
      {"after a message the next slot", 3, {{3, "W3ABC>K3XYZ:hi"}}, 4},
      {"one stamp is followed by a second", 2, {{1, "W3ABC>K3XYZ:hi"}, {2, stamp}}, 3},
      {"two stamps: the newer is written over", 2, {{1, stamp}, {2, stamp}}, 2},
      {"the head wraps from 40 to 1", 40, {{40, "W3ABC>K3XYZ:hi"}}, 1},
      {"two stamps across the wrap", 1, {{40, stamp}, {1, stamp}}, 1},
  };
  for (const Case& c : cases) {
    testing_support::TestPlatform tp;
    Station st(tp.platform);
    MessageState& m = st.messaging;
    m.traffic_head = c.head;
    for (const auto& [slot, text] : c.slots) m.traffic[slot] = text;
    HourlyTick(st);
    EXPECT_EQ(m.traffic_head, c.new_head) << c.what;
    EXPECT_EQ(m.traffic[c.new_head].Trimmed(), stamp) << c.what;
  }
}

}  // namespace
}  // namespace vexa

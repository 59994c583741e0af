// Acting on stations from the lists and the map: hooking, the hooked-station display, the row
// commands, find, the print mode and the channel load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/loop/KeyDispatch.h"
#include "vexa/loop/ListCommands.h"
#include "vexa/loop/Menus.h"
#include "vexa/maps/Hooking.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapMouse.h"
#include "vexa/stations/ChannelLoad.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

struct ActionRig {
  ActionRig() {
    tp.screen.SetMode(9);
    st.core.zulu_stamp = "241830z";
    st.core.local_stamp = "241330 ";
    st.settings.map_lat = 39;
    st.settings.map_lon = 77;
    st.settings.map_range = 64;
    st.maps.label_threshold = 64;
    ReadMapList(st);
    ComputeViewScale(st);
    Put(0, "N0CALL   ", 38.9, 77.1, '-');
  }
  void Put(int i, const std::string& call, double lat, double lon, char symbol = '>') {
    StationLine line(call);
    line.Set(11, "@241820z");
    line.Set(19, WritePosition(lat, lon).view());
    line.SetChar(37, symbol);
    st.tables.lines[static_cast<size_t>(i)] = line;
    st.tables.count = std::max(st.tables.count, i);
  }
  std::string Row(int row) const { return tp.screen.RowTextOn(tp.screen.active_page(), row); }

  testing_support::TestPlatform tp{true};
  Station st{tp.platform};
};

TEST(Hooking, NearestStationWithTheHigherIndexOnATie) {
  ActionRig rig;
  rig.Put(1, "K3A      ", 39.1, 77);
  rig.Put(2, "K3B      ", 39, 77.1);  // as near as K3A to the cursor at 39 N 77 W
  rig.Put(3, "K3C      ", 39.5, 77);
  EXPECT_EQ(NearestStation(rig.st, 39, 77), 2);
  EXPECT_EQ(NearestStation(rig.st, 39.4, 77), 3);

  rig.st.core.current_screen = ScreenShown::kMap;
  rig.st.view.cursor_lat = 39;
  rig.st.view.cursor_lon = 77;
  HookNearest(rig.st);
  EXPECT_EQ(rig.st.tables.hooked, 2);
  EXPECT_EQ(rig.Row(22).substr(0, 17), " Hooked K3B      ");
  EXPECT_EQ(rig.Row(23).substr(0, 13), " Pos:@241820z");
  EXPECT_EQ(rig.Row(24), std::string(80, ' '));  // no status text
  EXPECT_EQ(rig.Row(25).substr(0, 10), " HOOKED:  ");
  // The cursor now stands on K3B: Enter there releases the hook.
  rig.st.tables.alert = 2;
  HookNearest(rig.st);
  EXPECT_EQ(rig.st.tables.hooked, -1);
  EXPECT_EQ(rig.st.tables.alert, -1);
  EXPECT_EQ(rig.Row(22).substr(0, 8), " Cursr@ ");
}

// The cursor at rest on a station (within half a cursor step) shows it as " Cursr@ ", moved
// there by the cursor keys or by the mouse once the pointer stops.
TEST(Hooking, CursorAtRestOnAStationShowsIt) {
  struct Case {
    const char* name;
    double steps_off;  // cursor steps north of K3A
    int hooked;
    bool shown;
  };
  const Case cases[] = {
      {"on it", 0, -1, true},
      {"within half a step", 0.4, -1, true},
      {"a step away", 1, -1, false},
      {"a station hooked", 0, 0, false},
  };
  for (const Case& c : cases) {
    for (const bool mouse : {false, true}) {
      ActionRig rig;
      rig.Put(1, "K3A      ", 39.1, 77);
      rig.st.core.current_screen = ScreenShown::kMap;
      rig.st.tables.hooked = c.hooked;
      const double step = CursorStepDegrees(rig.st.view.scale);
      const double lat = 39.1 + c.steps_off * step;
      if (mouse) {
        const ScreenPoint p = Project(rig.st, lat, 77);
        const int x = static_cast<int>(p.x), y = static_cast<int>(std::lround(p.y));
        MapMouse(rig.st, {0, x, y});
        EXPECT_EQ(rig.Row(22).substr(0, 8), std::string(8, ' ')) << "the pointer still moves";
        MapMouse(rig.st, {0, x, y});
      } else {
        rig.st.view.cursor_lat = lat;
        rig.st.view.cursor_lon = 77;
        CursorRested(rig.st);
      }
      const std::string what = std::string(c.name) + (mouse ? " (mouse)" : " (keys)");
      EXPECT_EQ(rig.Row(22).substr(0, 17), c.shown ? " Cursr@ K3A      " : std::string(17, ' '))
          << what;
      if (c.shown) {
        EXPECT_EQ(rig.Row(23).substr(0, 13), " Pos:@241820z") << what;
        EXPECT_DOUBLE_EQ(rig.st.view.cursor_lat, 39.1) << what;
      }
    }
  }
}

TEST(Hooking, DisplayShowsStatusPathAndHeardCounts) {
  ActionRig rig;
  rig.Put(1, "K3A      ", 39.1, 77);
  rig.st.tables.status[1] = StatusLine("K3A       241325 >mobile on I-95");
  rig.st.tables.status_count = 1;
  rig.st.tables.headers[1] = HeaderLine("*K3A>APVX,WIDE1*:");
  rig.st.tables.hourly[1] = HourlyCounts(std::string{char(32 + 3), ' ', char(32 + 12)});
  ShowHookedStation(rig.st, 1, true);
  EXPECT_EQ(rig.Row(24).substr(0, 20), " Bcn:>mobile on I-95");
  EXPECT_EQ(rig.Row(22).substr(7, 1), "*");
  EXPECT_EQ(rig.Row(22).substr(17, 16), ">APVX,WIDE1*:   ");
  EXPECT_EQ(rig.Row(22).substr(53, 17), " Heard:  3  . 12 ");
}

TEST(Hooking, StepSkipsStationsOffTheScreen) {
  ActionRig rig;
  rig.Put(1, "K3A      ", 39.1, 77);
  rig.Put(2, "FAR      ", 45, 77);  // off the screen at range 64
  rig.Put(3, "K3C      ", 38.8, 76.8);
  rig.st.core.current_screen = ScreenShown::kMap;
  rig.st.tables.hooked = 1;
  HookStep(rig.st, 1);
  EXPECT_EQ(rig.st.tables.hooked, 3);
  HookStep(rig.st, -1);
  EXPECT_EQ(rig.st.tables.hooked, 1);
}

TEST(RowCommands, FlagsTypeAndDeleteOnThePositionsList) {
  ActionRig rig;
  rig.Put(1, "K3A      ", 39.1, 77);
  rig.Put(2, "OBJ1     ", 39.2, 77);
  rig.st.tables.lines[2].SetChar(11, '*');
  const struct {
    int index;
    const char* key;
    int col;
    char after;
  } cases[] = {
      {1, "A", 10, 'A'}, {1, "A", 10, ' '}, {1, "S", 10, 'S'},
      {1, "T", 10, 'T'}, {2, "U", 11, '+'}, {2, "U", 11, '*'},
  };
  ShowPositions(rig.st);
  for (const auto& c : cases) {
    PositionCommand(rig.st, c.index, c.key);
    EXPECT_EQ(rig.st.tables.lines[static_cast<size_t>(c.index)].At(c.col), c.after) << c.key;
  }
  // Uplink with "Uplnks" on starts the object at once.
  PositionCommand(rig.st, 2, "U");
  EXPECT_EQ(rig.st.tables.object_interval[2], 8);
  // Clearing the alarm flag releases the alert station.
  PositionCommand(rig.st, 1, "A");
  rig.st.tables.alert = 1;
  PositionCommand(rig.st, 1, "A");
  EXPECT_EQ(rig.st.tables.alert, -1);
  // Delete: not the own station; another one goes and the list is drawn again.
  PositionCommand(rig.st, 0, "D");
  EXPECT_EQ(rig.st.tables.count, 2);
  PositionCommand(rig.st, 1, "D");
  EXPECT_EQ(rig.st.tables.count, 1);
  EXPECT_EQ(rig.st.tables.lines[1].Mid(1, 4), "OBJ1");
  EXPECT_EQ(rig.Row(7).substr(0, 4), "OBJ1");
}

TEST(RowCommands, EditGoesThroughThePositionEditor) {
  ActionRig rig;
  rig.Put(1, "K3A      ", 39.1, 77);
  ShowPositions(rig.st);
  rig.st.lists.cursor_row = 7;
  // E, the latitude typed, the longitude kept, then symbol, course, speed, comment and time
  // kept and the edit confirmed.
  rig.tp.Type("E3901.00N{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}y");
  ListEnter(rig.st);
  EXPECT_EQ(rig.st.tables.lines[1].Mid(19, 18), "3901.00N/07700.00W");
  EXPECT_EQ(rig.Row(7).substr(18, 8), "3901.00N");
}

TEST(RowCommands, EnterOnTheStatusListActsOnTheRowUnderTheCursor) {
  ActionRig rig;
  rig.Put(1, "K3A      ", 39.1, 77);
  rig.st.tables.status[1] = StatusLine("K3A       241325 >one");
  rig.st.tables.status[2] = StatusLine("W3Z       241326 >two");
  rig.st.tables.status_count = 2;
  rig.st.tables.chrono[1] = rig.st.tables.status[1];
  rig.st.tables.chrono[2] = rig.st.tables.status[2];
  rig.st.tables.chrono_count = 2;
  ShowLatestStatus(rig.st);
  rig.st.lists.cursor_row = 8;  // W3Z
  rig.tp.Type("A");
  ListEnter(rig.st);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kAllTexts);
  EXPECT_EQ(rig.Row(6).substr(0, 3), "W3Z");
  EXPECT_EQ(rig.Row(7).substr(0, 3), "   ");  // K3A's line is filtered out
  // Delete: later entries move up; the own status entry stays.
  ShowLatestStatus(rig.st);
  StatusCommand(rig.st, 1, "D");
  EXPECT_EQ(rig.st.tables.status_count, 1);
  EXPECT_EQ(rig.st.tables.status[1].Mid(1, 3), "W3Z");
  StatusCommand(rig.st, 0, "D");
  EXPECT_EQ(rig.st.tables.status_count, 1);
  // Create posit for a call not in the station table adds it and hooks it.
  StatusCommand(rig.st, 1, "C");
  EXPECT_EQ(rig.st.tables.count, 2);
  EXPECT_EQ(rig.st.tables.hooked, 2);
  EXPECT_EQ(rig.st.tables.lines[2].Mid(1, 3), "W3Z");
}

TEST(Find, PartialCallFindsTheLastStationAndGridSquaresCentreTheMap) {
  ActionRig rig;
  rig.Put(1, "K3ABC    ", 39.1, 77);
  rig.Put(2, "K3ABD    ", 39.2, 77);
  rig.Put(3, "W3XYZ    ", 39.3, 77);
  rig.st.core.current_screen = ScreenShown::kMap;
  rig.tp.Type("k3ab{Enter}");
  FindCommand(rig.st);
  EXPECT_EQ(rig.st.tables.hooked, 2);
  rig.tp.Type("NOBODY{Enter}");
  FindCommand(rig.st);
  EXPECT_EQ(rig.Row(24).substr(0, 25), "STATION NOBODY NOT FOUND!");
  rig.st.settings.map_range = 8;
  rig.tp.Type("[FM19ma{Enter}");
  FindCommand(rig.st);
  EXPECT_NEAR(rig.st.settings.map_lat, 39.0, 0.05);
  EXPECT_NEAR(rig.st.settings.map_lon, 77.0, 0.1);
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 64);
}

TEST(PrintMode, KeysToggleAndSetBits) {
  const struct {
    int before;
    const char* key;
    int after;
  } cases[] = {
      {0, "B", 1},  {1, "B", 0},  {0, "M", 2},  {0, "O", 4},  {0, "S", 8},   {0, "T", 16},
      {0, "P", 64}, {64, "P", 0}, {5, "A", 23}, {0, "W", 35}, {127, "N", 0}, {9, "X", 9},
  };
  for (const auto& c : cases) {
    ActionRig rig;
    rig.st.settings.print_mode = static_cast<float>(c.before);
    rig.tp.Type(c.key);
    PrintMenu(rig.st);
    EXPECT_FLOAT_EQ(rig.st.settings.print_mode, static_cast<float>(c.after))
        << c.before << " " << c.key;
  }
  // The device screen is drawn again: the clock, the Timesync notice and the mode box.
  ActionRig rig;
  rig.st.gps.timesync_requested = true;
  rig.tp.Type("B");
  PrintMenu(rig.st);
  EXPECT_EQ(rig.Row(1).substr(55, 4), "1200");
  EXPECT_NE(rig.Row(1).find("WAITING FOR NEXT GPS TIME..."), std::string::npos) << rig.Row(1);
  EXPECT_NE(rig.Row(2).find("PRINT Blns"), std::string::npos) << rig.Row(2);
}

TEST(ChannelLoad, ShownAboveThirtyPercentInItsColour) {
  ActionRig rig;
  TakeChannelSample(rig.st);  // the start of the count
  for (int i = 0; i < 3; ++i) CountChannelFrame(rig.st);
  rig.tp.clock.Advance(15);
  TakeChannelSample(rig.st);  // 3 frames in 15 s: 40 %
  EXPECT_EQ(rig.st.lists.channel_load, 40);
  EXPECT_EQ(rig.Row(25).substr(55, 24), " Channel Load is at 40% ");
  EXPECT_EQ(rig.st.lists.channel_frames, 0);
  rig.tp.clock.Advance(15);
  TakeChannelSample(rig.st);
  EXPECT_EQ(rig.st.lists.channel_load, 0);
}

TEST(TrackedStation, KeyGShowsTheLastTrackedStation) {
  ActionRig rig;
  rig.Put(1, "K3A      ", 39.1, 77);
  rig.Put(2, "K3B      ", 39.2, 77);
  rig.st.tables.lines[1].SetChar(10, 'T');
  rig.st.core.current_screen = ScreenShown::kPositions;
  rig.st.settings.map_range = 256;
  RunKey(rig.st, "G");
  EXPECT_EQ(rig.st.core.current_station, 1);
  EXPECT_FLOAT_EQ(rig.st.settings.map_range, 32);
  EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kMap);
  EXPECT_NEAR(rig.st.settings.map_lat, 39.1, 1e-4);
  // On the map G keeps the centre and only the cursor goes to the station.
  rig.st.tables.lines[2].SetChar(10, 'T');
  RunKey(rig.st, "G");
  EXPECT_NEAR(rig.st.settings.map_lat, 39.1, 1e-4);
  EXPECT_NEAR(rig.st.view.cursor_lat, 39.2, 1e-4);
  EXPECT_EQ(rig.Row(22).substr(0, 17), " Hooked K3B      ");
}

}  // namespace
}  // namespace vexa

#include "vexa/stations/WindFlow.h"

namespace vexa {
namespace {

TEST(WindFlow, TheWindOfOneStationAtEveryGridPoint) {
  ActionRig rig;
  rig.st.settings.map_lat = 39;
  rig.st.settings.map_lon = 77;
  ComputeViewScale(rig.st);
  rig.Put(0, "N0CALL   ", 0, 0, '-');  // no position: never counts
  rig.Put(1, "WX1      ", 39, 77, '_');
  rig.st.tables.lines[1].Set(38, "000/010g015t045");
  rig.Put(2, "CAR      ", 39.2, 77.2, '>');  // no weather symbol
  WindFlow(rig.st);
  platform::Screen& s = rig.tp.screen;
  // 9 ln 12 = 22.4 pixels straight up from each grid point, far ones included.
  EXPECT_EQ(s.Point(320, 150), 7);
  EXPECT_EQ(s.Point(620, 290), 7);
  EXPECT_NE(s.Point(335, 150), 7);  // straight up: nothing beside it
  EXPECT_EQ(s.Point(21, 16), 9);    // the grid point's mark
}

}  // namespace
}  // namespace vexa

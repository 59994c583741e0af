// Edits on a small fixture map of three features: points added, moved and deleted at the ends
// and in the middle of a feature, splits, removed features, new features, the marker, the
// stepping keys, the point search, labels, and edits refused when the tables are full.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "korvel/Commands.h"
#include "korvel/Drawing.h"
#include "korvel/Editing.h"
#include "korvel/Files.h"
#include "korvel/KorvelRig.h"
#include "korvel/View.h"

namespace korvel_test {
namespace {
using korvel::EditorMap;

constexpr const char* kFixture =
    " 39 ,\r\n 77 ,\r\n 240 ,Pixels per degree\r\n 38 ,LAT of CENTER\r\n 76.5 ,LON of CENTER\r\n"
    " 64 ,Map range from center\r\n 1 ,Reserved\r\nASCII\r\n"
    "0,0\r\n 4 ,A\r\n10,10\r\n20,20\r\n30,30\r\n"
    "0,0\r\n 7 ,B\r\n40,40\r\n50,50\r\n"
    "0,0\r\n 3 ,C\r\n60,60\r\n70,70\r\n80,80\r\n"
    " 0,-1\r\n0,Labels follow\r\nONE,38.5,76.5,64\r\nTWO,38.52,76.52,8\r\n";

// The features as "name colour:points|...", and the trailing name after a "/".
std::string Describe(const EditorMap& m) {
  std::string out;
  int k = 0;
  for (int i = 1; i < m.entry_count; ++i) {
    if (m.IsSeparator(i)) {
      if (k > 0) out += "|";
      ++k;
      out += m.Name(k) + std::to_string(m.Y(i)) + ":";
      continue;
    }
    if (out.back() != ':') out += " ";
    out += std::to_string(m.X(i)) + "," + std::to_string(m.Y(i));
  }
  out += "/" + m.Name(m.feature_count);
  EXPECT_EQ(k + 1, m.feature_count);
  EXPECT_TRUE(m.IsSeparator(m.entry_count));
  return out;
}

constexpr const char* kWhole =
    "A4:10,10 20,20 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow";

struct Fixture : KorvelRig {
  Fixture() {
    tp.dir.Write("MAPS/FIX.MAP", kFixture);
    Run("FIX{Enter}", [&] { korvel::LoadMap(ed); });
    korvel::CentreAndRedraw(ed);
  }
  void CursorAt(int X, int Y) {
    korvel::ComputeScales(ed);
    korvel::CursorToPoint(ed, X, Y);
  }
  std::string Map() const { return Describe(ed.map); }
};

TEST(KorvelEditing, FixtureLoads) {
  Fixture f;
  EXPECT_EQ(f.Map(), kWhole);
  EXPECT_EQ(f.ed.map.label_count, 2);
}

TEST(KorvelEditing, DeletePointsAtTheEndsAndInTheMiddle) {
  struct Case {
    int point;
    const char* after;
    int current;
  };
  const Case cases[] = {
      {2, "A4:20,20 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow", 2},
      {3, "A4:10,10 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow", 3},
      {4, "A4:10,10 20,20|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow", 3},
      // One of the two points of a feature: the whole feature and its name go.
      {6, "A4:10,10 20,20 30,30|C3:60,60 70,70 80,80/Labels follow", 3},
      {7, "A4:10,10 20,20 30,30|C3:60,60 70,70 80,80/Labels follow", 3},
      {11, "A4:10,10 20,20 30,30|B7:40,40 50,50|C3:60,60 70,70/Labels follow", 10},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.ed.state.current_point = c.point;
    korvel::DeletePoints(f.ed, 1);
    EXPECT_EQ(f.Map(), c.after) << c.point;
    EXPECT_EQ(f.ed.state.current_point, c.current) << c.point;
    EXPECT_EQ(f.ed.map.modifications, 1);
  }
}

TEST(KorvelEditing, AddAndMovePointsAtTheCursor) {
  struct Case {
    int point;
    bool add;
    const char* after;
  };
  const Case cases[] = {
      {2, true, "A4:10,10 15,16 20,20 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow"},
      {4, true, "A4:10,10 20,20 30,30 15,16|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow"},
      {11, true, "A4:10,10 20,20 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80 15,16/Labels follow"},
      {3, false, "A4:10,10 15,16 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow"},
      {6, false, "A4:10,10 20,20 30,30|B7:15,16 50,50|C3:60,60 70,70 80,80/Labels follow"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.ed.state.current_point = c.point;
    f.CursorAt(15, 16);
    if (c.add) {
      korvel::AddPoint(f.ed);
      EXPECT_EQ(f.ed.state.current_point, c.point + 1);
    } else {
      EXPECT_TRUE(korvel::MovePoint(f.ed));
    }
    EXPECT_EQ(f.Map(), c.after) << c.point;
    EXPECT_EQ(f.ed.map.modifications, 1);
  }
}

TEST(KorvelEditing, PointOnTheOriginColumnIsRefused) {
  Fixture f;
  f.ed.state.current_point = 3;
  f.CursorAt(0, 25);
  korvel::AddPoint(f.ed);
  EXPECT_FALSE(korvel::MovePoint(f.ed));
  EXPECT_EQ(f.Map(), kWhole);
  EXPECT_EQ(f.ed.map.modifications, 0);
  EXPECT_NE(f.Row(42).find("X=0!!!"), std::string::npos);
}

TEST(KorvelEditing, FeaturesAreSplitRemovedAndAppended) {
  struct Case {
    int point;
    const char* op;
    const char* after;
  };
  const Case cases[] = {
      {3, "split",
       "A4:10,10 20,20|A14:20,20 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow"},
      {10, "split",
       "A4:10,10 20,20 30,30|B7:40,40 50,50|C3:60,60 70,70|C14:70,70 80,80/Labels follow"},
      {7, "remove", "A4:10,10 20,20 30,30|C3:60,60 70,70 80,80/Labels follow"},
      {2, "remove", "B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow"},
      {10, "remove", "A4:10,10 20,20 30,30|B7:40,40 50,50/Labels follow"},
      // A new feature goes to the end wherever the current point is.
      {3, "begin",
       "A4:10,10 20,20 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80|NEW5:15,16/Labels follow"},
      {3, "marker",
       "A4:10,10 20,20 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80|Ref Point14:15,16 15,15 17,15 "
       "17,16 15,16 15,15/Labels follow"},
  };
  for (const Case& c : cases) {
    Fixture f;
    // A view where one map unit is several pixels, so the marker's corners are distinct.
    f.ed.state.display_range = 8;
    f.ed.state.centre_lat = 39 - 16.0 / 240;
    f.ed.state.centre_lon = 77 - 15.0 / 240;
    korvel::RedrawMap(f.ed);
    f.ed.state.current_point = c.point;
    f.CursorAt(15, 16);
    const std::string op = c.op;
    if (op == "split") korvel::SplitFeature(f.ed);
    if (op == "remove") korvel::RemoveFeature(f.ed);
    if (op == "begin") {
      ASSERT_TRUE(korvel::BeginFeature(f.ed, "NEW", 5));
      korvel::MovePoint(f.ed);
    }
    if (op == "marker") korvel::PlaceMarker(f.ed);
    EXPECT_EQ(f.Map(), c.after) << op << " " << c.point;
  }
}

TEST(KorvelEditing, NewFeatureAsksNameAndColour) {
  struct Case {
    const char* keys;
    const char* after;
  };
  const Case cases[] = {
      {"river{Enter}11{Enter}", "|RIVER11:15,16/Labels follow"},
      {"{Enter}", "/Labels follow"},                // no name: nothing
      {"river{Enter}16{Enter}", "/Labels follow"},  // no such colour: nothing
      {"river{Enter}x{Enter}", "/Labels follow"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.CursorAt(15, 16);
    f.Run(c.keys, [&] { korvel::NewFeature(f.ed, false); });
    EXPECT_EQ(f.Map(), std::string(kWhole).substr(0, std::string(kWhole).find('/')) + c.after);
  }
}

TEST(KorvelEditing, ColoursChangeOneFeatureOrAll) {
  Fixture f;
  f.ed.state.current_point = 7;
  f.Run("12{Enter}", [&] { korvel::RecolorFeature(f.ed); });
  f.Run("4{Enter}9{Enter}", [&] { korvel::RecolorAll(f.ed); });
  EXPECT_EQ(f.Map(), "A9:10,10 20,20 30,30|B12:40,40 50,50|C3:60,60 70,70 80,80/Labels follow");
  EXPECT_EQ(f.ed.map.modifications, 2);
}

TEST(KorvelEditing, SteppingStaysInsideTheTable) {
  struct Case {
    int point, feature;
    std::string key;
    int after_point, after_feature;
    int beeps;
  };
  const Case cases[] = {
      {4, 1, "+", 6, 2, 0},    // from the last point of a feature onto the next one's first
      {11, 3, "+", 11, 3, 1},  // at entry count - 1
      {2, 1, "-", 2, 1, 1},   {6, 2, "-", 4, 1, 0},  {10, 3, "N", 11, 3, 1},  // in the last feature
      {3, 1, "N", 6, 2, 0},   {3, 1, "P", 2, 1, 1},  // in the first feature
      {10, 3, "P", 7, 2, 0},  {10, 3, "R", 2, 1, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.ed.state.current_point = c.point;
    f.ed.state.current_feature = c.feature;
    const size_t tones = f.tp.speaker.tones().size();
    korvel::DoKey(f.ed, c.key);
    EXPECT_EQ(f.ed.state.current_point, c.after_point) << c.key << c.point;
    EXPECT_EQ(f.ed.state.current_feature, c.after_feature) << c.key << c.point;
    EXPECT_EQ(f.tp.speaker.tones().size() - tones, static_cast<size_t>(c.beeps))
        << c.key << c.point;
  }
}

TEST(KorvelEditing, SearchFindsTheFirstNearestAndCtrlEnterTheNext) {
  Fixture f;
  // (20,20) is now also the first point of B: both lie 2 units from the cursor.
  f.ed.map.Set(6, 20, 20);
  f.CursorAt(21, 21);
  korvel::DoKey(f.ed, "\r");
  EXPECT_EQ(f.ed.state.current_point, 3);
  EXPECT_EQ(f.ed.state.current_feature, 1);
  korvel::DoKey(f.ed, "\n");
  EXPECT_EQ(f.ed.state.current_point, 6);
  EXPECT_EQ(f.ed.state.current_feature, 2);
  // Near the origin no separator is ever taken.
  f.CursorAt(1, 1);
  korvel::DoKey(f.ed, "\r");
  EXPECT_EQ(f.ed.state.current_point, 2);
}

// The fixture with a mouse; a click is a press and a release at one place.
struct MouseFixture : Fixture {
  MouseFixture() { ed.state.mouse_present = true; }
  void Click(int buttons, korvel::ScreenPos at) {
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    for (int b : {buttons, 0}) {
      tp.mouse.Set({b, x, y});
      Run("", [&] { korvel::CommandPass(ed); });
    }
    tp.clock.Advance(0.5);
  }
  korvel::ScreenPos At(int X, int Y, double dx = 0) const {
    korvel::ScreenPos p = korvel::MapToScreen(ed, X, Y);
    p.x += dx;
    return p;
  }
};

TEST(KorvelEditing, LeftClickAwayFromEveryPointKeepsTheFeatureBeingDrawn) {
  MouseFixture f;
  f.CursorAt(400, 400);
  f.Run("NROAD{Enter}4{Enter}", [&] { korvel::EditMenu(f.ed); });
  const int first = f.ed.state.current_point;
  // 25 pixels right of C's last point, nearer to C than to the new feature.
  const korvel::ScreenPos beside = f.At(80, 80, 25);
  f.Click(1, beside);
  EXPECT_EQ(f.ed.state.current_point, first);
  EXPECT_EQ(f.ed.state.current_feature, 4);
  EXPECT_EQ(f.Row(43).substr(0, 29), " No MAPpoint under the mouse.");
  // The right button then adds the point to the new feature.
  f.Click(2, beside);
  int X = 0, Y = 0;
  korvel::ScreenToMap(f.ed, std::lround(beside.x), std::lround(beside.y), &X, &Y);
  EXPECT_EQ(f.Map(), std::string(kWhole).substr(0, std::string(kWhole).find('/')) +
                         "|ROAD4:400,400 " + std::to_string(X) + "," + std::to_string(Y) +
                         "/Labels follow");
  // On a point the left button selects it, as ENTER does.
  f.Click(1, f.At(50, 50));
  EXPECT_EQ(f.ed.state.current_point, 7);
  EXPECT_EQ(f.ed.state.current_feature, 2);
  // A label being moved goes where the click is, point or not.
  f.ed.state.current_label = 1;
  korvel::MoveLabel(f.ed);
  f.Click(1, beside);
  EXPECT_FALSE(f.ed.state.label_move_pending);
  EXPECT_FLOAT_EQ(f.ed.map.Label(1).label.lat, static_cast<float>(f.ed.state.cursor_lat));
}

TEST(KorvelEditing, LabelsAreAddedSelectedMovedAndKilled) {
  Fixture f;
  f.ed.state.display_range = 64;
  // Within 0.064 degrees of both labels: the first in the table wins.
  f.ed.state.cursor_lat = 38.55;
  f.ed.state.cursor_lon = 76.55;
  korvel::SelectLabel(f.ed);
  EXPECT_EQ(f.ed.state.current_label, 1);
  f.ed.state.cursor_lat = 38.575;
  korvel::SelectLabel(f.ed);
  EXPECT_EQ(f.ed.state.current_label, 2);
  f.ed.state.cursor_lat = 38.7;
  korvel::SelectLabel(f.ed);
  EXPECT_EQ(f.ed.state.current_label, 0);
  // The name is kept as typed, a comma made a blank; an empty range takes the display range.
  f.Run("Glen, Burnie{Enter}{Enter}", [&] { korvel::AddLabel(f.ed); });
  ASSERT_EQ(f.ed.map.label_count, 3);
  EXPECT_EQ(f.ed.map.Label(3).label.name, "Glen  Burnie");
  EXPECT_FLOAT_EQ(f.ed.map.Label(3).label.range, 64);
  EXPECT_FLOAT_EQ(f.ed.map.Label(3).label.lat, 38.7f);
  f.ed.state.current_label = 1;
  korvel::MoveLabel(f.ed);
  EXPECT_TRUE(f.ed.state.label_move_pending);
  f.ed.state.cursor_lat = 38.25;
  korvel::DoKey(f.ed, "\r");  // moves the label, then searches the nearest point
  EXPECT_FALSE(f.ed.state.label_move_pending);
  EXPECT_FLOAT_EQ(f.ed.map.Label(1).label.lat, 38.25f);
  korvel::KillLabel(f.ed);
  EXPECT_EQ(f.ed.map.label_count, 2);
  EXPECT_EQ(f.ed.map.Label(1).label.name, "TWO");
  const size_t tones = f.tp.speaker.tones().size();
  korvel::KillLabel(f.ed);  // none selected: a beep
  EXPECT_EQ(f.tp.speaker.tones().size(), tones + 1);
  EXPECT_EQ(f.ed.map.modifications, 3);
}

TEST(KorvelEditing, EditLockActsWithoutTheMenu) {
  Fixture f;
  f.Run("L", [&] { korvel::EditMenu(f.ed); });
  EXPECT_TRUE(f.ed.state.edit_lock);
  f.ed.state.current_point = 3;
  f.CursorAt(25, 25);
  korvel::DoKey(f.ed, "a");
  EXPECT_EQ(f.Map(),
            "A4:10,10 20,20 25,25 30,30|B7:40,40 50,50|C3:60,60 70,70 80,80/Labels follow");
  korvel::DoKey(f.ed, "D");
  EXPECT_EQ(f.Map(), kWhole);
  korvel::DoKey(f.ed, "L");
  EXPECT_FALSE(f.ed.state.edit_lock);
}

TEST(KorvelEditing, FullTablesRefuseTheEdit) {
  Fixture f;
  EditorMap& m = f.ed.map;
  // Fill the point table: feature C runs on to the last entry.
  for (int i = 11; i < korvel::kMaxEntries; ++i) m.Set(i, 80, 80);
  m.entry_count = korvel::kMaxEntries;
  m.Set(m.entry_count, 0, 0);
  f.ed.state.current_point = 3;
  f.CursorAt(15, 16);
  korvel::AddPoint(f.ed);
  EXPECT_EQ(m.entry_count, korvel::kMaxEntries);
  EXPECT_FALSE(korvel::BeginFeature(f.ed, "X", 4));
  korvel::SplitFeature(f.ed);
  EXPECT_EQ(m.entry_count, korvel::kMaxEntries);
  EXPECT_EQ(m.feature_count, 4);
  EXPECT_NE(f.Row(40).find("TABLE IS FULL"), std::string::npos);
  EXPECT_EQ(m.modifications, 0);
}

}  // namespace
}  // namespace korvel_test

// The bulk tasks on small fixture maps: clean-up, joining, the slope filter, the trim, the
// origin and scale conversion, import and overlay, and the GPS track lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvel/Commands.h"
#include "korvel/Drawing.h"
#include "korvel/Files.h"
#include "korvel/KorvelRig.h"
#include "korvel/Tasks.h"
#include "korvel/View.h"

namespace korvel_test {
namespace {
using korvel::EditorMap;

// Runs the editor's bulk tasks on small maps built as text and checks the result as text. Features
// go through MapText into a map file, which TaskRig writes and loads before a test calls a task,
// with scripted keys answering its prompts. Describe then turns the edited map back into one line,
// so each expected string shows names, colours and points together. Later tests cover track
// records and the border view, the latter with a plain KorvelRig and a second one to compare
// against.
struct Feature {
  std::string name;
  int colour;
  std::vector<std::pair<int, int>> points;
};

// The header fixes the centre at 38.5, 76.5. With the default origin 39, 77 and 240 units per
// degree it lies at X = (77 - 76.5) * 240 = 120 and Y = (39 - 38.5) * 240 = 120. West longitudes
// count as positive, so X grows to the east and Y to the south.
std::string MapText(const std::vector<Feature>& features,
                    const std::vector<std::string>& labels = {}, int ppd = 240,
                    const char* origin = " 39 ,\r\n 77 ,\r\n") {
  std::string t = std::string(origin) + " " + std::to_string(ppd) +
                  " ,Pixels per degree\r\n 38.5 ,LAT of CENTER\r\n 76.5 ,LON of CENTER\r\n"
                  " 16 ,Map range from center\r\n 1 ,Reserved\r\nASCII\r\n";
  for (const Feature& f : features) {
    // A 0,0 line starts a feature and the next line gives its colour and name, so a feature
    // without points still leaves both lines.
    t += "0,0\r\n " + std::to_string(f.colour) + " ," + f.name + "\r\n";
    for (const auto& [x, y] : f.points) t += std::to_string(x) + "," + std::to_string(y) + "\r\n";
  }
  // The 0,-1 line ends the points. The name after it is counted as one more feature, which
  // Describe and the clean-up test rely on.
  t += " 0,-1\r\n0,Labels follow\r\n";
  for (const std::string& l : labels) t += l + "\r\n";
  return t;
}

// Gives text such as "A4:10,10 20,20|B7:30,30". Entries count from 1 and the first must be a
// separator, as it puts the first colon into the text.
std::string Describe(const EditorMap& m) {
  std::string out;
  int k = 0;
  for (int i = 1; i < m.entry_count; ++i) {
    if (m.IsSeparator(i)) {
      if (k > 0) out += "|";
      ++k;
      // A separator entry holds the colour in its Y.
      out += m.Name(k) + std::to_string(m.Y(i)) + ":";
      continue;
    }
    if (out.back() != ':') out += " ";
    out += std::to_string(m.X(i)) + "," + std::to_string(m.Y(i));
  }
  // The closing "Labels follow" name is in feature_count but not in k, hence the one. A task that
  // removes points but leaves the count behind fails here.
  EXPECT_EQ(k + 1, m.feature_count);
  return out;
}

struct TaskRig : KorvelRig {
  explicit TaskRig(const std::string& text) {
    // The file must exist before LoadMap asks for a name; the typed T stands for MAPS/T.MAP.
    tp.dir.Write("MAPS/T.MAP", text);
    Run("T{Enter}", [&] { korvel::LoadMap(ed); });
    korvel::CentreAndRedraw(ed);
  }
  std::string Map() const { return Describe(ed.map); }
};

TEST(KorvelTasks, ClearSinglePointsRemovesEmptyAndOnePointFeatures) {
  TaskRig rig(MapText({{"A", 4, {{10, 10}, {20, 20}}},
                       {"B", 4, {{30, 30}}},
                       {"C", 4, {}},
                       {"D", 0, {{40, 40}, {50, 50}}},
                       {"E", 7, {{60, 60}, {60, 60}, {60, 60}, {70, 70}}},
                       {"F", 3, {{80, 80}}}}));
  korvel::ClearSinglePoints(rig.ed);
  // B, C and F go, having one point or none. D was written with colour 0 and comes back as 15. Of
  // the three equal points in E one pass removes one, leaving two.
  EXPECT_EQ(rig.Map(), "A4:10,10 20,20|D15:40,40 50,50|E7:60,60 60,60 70,70");
  EXPECT_EQ(rig.ed.map.Name(rig.ed.map.feature_count), "Labels follow");
  korvel::ClearSinglePoints(rig.ed);
  // The second pass takes the next repeat, so 60,60 now stands once.
  EXPECT_EQ(rig.Map(), "A4:10,10 20,20|D15:40,40 50,50|E7:60,60 70,70");
  EXPECT_GT(rig.ed.map.modifications, 0);
}

TEST(KorvelTasks, JoinFeaturesThatContinueOneAnother) {
  struct Case {
    int second_colour;
    const char* after;
  };
  const Case cases[] = {
      {4, "SECOND4:50,50 100,200 150,250"},
      {7, "FIRST4:50,50 100,200|SECOND7:100,200 150,250"},
  };
  for (const Case& c : cases) {
    TaskRig rig(MapText({{"FIRST", 4, {{50, 50}, {100, 200}}},
                         {"SECOND", c.second_colour, {{100, 200}, {150, 250}}}}));
    // FIRST ends at 100,200, where SECOND starts. With equal colours they merge, the shared point
    // is kept once and the name of the second feature survives; with colours 4 and 7 both stay as
    // they were.
    korvel::JoinFeatures(rig.ed);
    EXPECT_EQ(rig.Map(), c.after);
  }
  // A chain of three becomes one.
  TaskRig chain(MapText(
      {{"A", 4, {{1, 1}, {2, 2}}}, {"B", 4, {{2, 2}, {3, 3}}}, {"C", 4, {{3, 3}, {4, 4}}}}));
  korvel::JoinFeatures(chain.ed);
  // The last name wins along the chain too, and 2,2 and 3,3 each appear once.
  EXPECT_EQ(chain.Map(), "C4:1,1 2,2 3,3 4,4");
}

TEST(KorvelTasks, SlopeFilterThinsStraightRuns) {
  TaskRig rig(MapText({{"A", 4, {{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}}},
                       {"B", 4, {{10, 100}, {20, 100}, {30, 140}}}}));
  rig.ed.state.display_range = 8;
  korvel::RedrawMap(rig.ed);
  rig.Run("{Enter}", [&] { korvel::SlopeFilter(rig.ed); });
  // The five points of A lie on one diagonal, yet only 30,30 goes, so the filter thins a straight
  // run and does not reduce it to its ends. B turns at 20,100, from slope 0 to slope 4, and keeps
  // its corner.
  EXPECT_EQ(rig.Map(), "A4:10,10 20,20 40,40 50,50|B4:10,100 20,100 30,140");
  EXPECT_EQ(rig.ed.map.modifications, 1);
}

TEST(KorvelTasks, TrimRemovesWhatLiesOutsideTheRangeBox) {
  // The range box around the centre (38.5, 76.5) with range 16: 64 units high, 115 wide.
  const int yc = 120, xc = 120;
  TaskRig rig(
      MapText({{"IN", 4, {{xc, yc}, {xc + 10, yc}, {xc + 20, yc}, {xc + 30, yc}}},
               {"OUT", 4, {{xc, yc}, {xc + 10, yc}, {xc + 500, yc}, {xc + 600, yc}}},
               {"MID", 4, {{xc, yc}, {xc + 500, yc}, {xc + 600, yc}, {xc + 20, yc}, {xc + 30, yc}}},
               {"PAD", 4, {{xc, yc}, {xc, yc}, {xc, yc}, {xc, yc}, {xc, yc}}}},
              {"NEAR,38.51,76.51,8", "FAR,37,76.5,8", "WEST,38.5,78,8"}));
  ASSERT_EQ(rig.Run("Y{Enter}", [&] { korvel::TrimToRange(rig.ed); }), "");
  // OUT loses its tail, 380 and 480 units east of its last kept point. MID loses two points from
  // its middle and stays one feature, so 120,120 is now followed by 140,120. The equal points of
  // PAD all stay, since the trim goes by position and not by repetition.
  EXPECT_EQ(rig.Map(),
            "IN4:120,120 130,120 140,120 150,120|OUT4:120,120 130,120|"
            "MID4:120,120 140,120 150,120|PAD4:120,120 120,120 120,120 120,120 120,120");
  // FAR lies 1.5 degrees south and WEST 1.5 degrees west of the centre, 360 units each. The count
  // is asserted first because Label(1) is read next.
  ASSERT_EQ(rig.ed.map.label_count, 1);
  EXPECT_EQ(rig.ed.map.Label(1).label.name, "NEAR");
  // Any answer but Y only re-centres.
  TaskRig no(MapText({{"OUT", 4, {{xc, yc}, {xc + 10, yc}, {xc + 500, yc}}}}, {"FAR,37,76.5,8"}));
  no.Run("n{Enter}", [&] { korvel::TrimToRange(no.ed); });
  // FAR is the label that a Y would have removed in the first rig.
  EXPECT_EQ(no.ed.map.label_count, 1);
  EXPECT_EQ(no.ed.map.modifications, 0);
}

TEST(KorvelTasks, ConversionToANewScaleAndBack) {
  TaskRig rig(MapText({{"A", 4, {{10, 20}, {300, 400}}}}, {"ONE,38.5,76.5,8"}));
  // The prompts come in the order scale, origin latitude, origin longitude, confirmation. An empty
  // answer keeps the current value, and at the confirmation it counts as yes. Doubling the scale
  // doubles each coordinate, 10,20 to 20,40.
  rig.Run("480{Enter}{Enter}{Enter}{Enter}", [&] { korvel::ConvertOrigin(rig.ed); });
  EXPECT_EQ(rig.Map(), "A4:20,40 600,800");
  EXPECT_FLOAT_EQ(rig.ed.map.ppd(), 480);
  EXPECT_FLOAT_EQ(rig.ed.map.centre_lat(), 38.5f);  // centre and labels stay on the earth
  EXPECT_FLOAT_EQ(rig.ed.map.Label(1).label.lat, 38.5f);
  // A new origin a quarter degree east and north: the points lie 120 units further west and
  // further south of it.
  rig.Run("{Enter}39.25{Enter}76.75{Enter}{Enter}", [&] { korvel::ConvertOrigin(rig.ed); });
  // A quarter degree at 480 units is 120: X 20 - 120 = -100 and Y 40 + 120 = 160. Negative
  // coordinates are kept.
  EXPECT_EQ(rig.Map(), "A4:-100,160 480,920");
  rig.Run("240{Enter}39{Enter}77{Enter}Y{Enter}", [&] { korvel::ConvertOrigin(rig.ed); });
  EXPECT_EQ(rig.Map(), "A4:10,20 300,400");
  // Not sure: nothing changes.
  rig.Run("480{Enter}{Enter}{Enter}N{Enter}", [&] { korvel::ConvertOrigin(rig.ed); });
  EXPECT_EQ(rig.Map(), "A4:10,20 300,400");
  // A point that would land on the origin's column becomes X = 1.
  rig.Run("{Enter}{Enter}76.9583333{Enter}{Enter}", [&] { korvel::ConvertOrigin(rig.ed); });
  // The origin moves 0.0416667 degrees, 10 units at 240, so X 300 becomes 290 and X 10 would
  // become 0. X 0 is what the separator and end lines carry in the map text, so the point takes 1
  // instead.
  EXPECT_EQ(rig.Map(), "A4:1,20 290,400");
}

TEST(KorvelTasks, ImportConvertsPointsAndKeepsWhatEntersTheBox) {
  // The other map has half the scale and the same origin: every coordinate doubles.
  const std::string other = MapText({{"INSIDE", 4, {{60, 60}, {62, 61}, {63, 62}}},
                                     {"AWAY", 5, {{900, 900}, {950, 950}, {1000, 1000}}},
                                     {"ENTERS", 6, {{10, 60}, {20, 60}, {60, 60}, {61, 60}}}},
                                    {"IN,38.5,76.52,4", "OUT,30,70,4"}, 120);
  struct Case {
    korvel::ImportMode mode;
    // The second answer picks the features, ALL or a colour number; the labels mode asks for the
    // file name alone.
    const char* keys;
    const char* after;
    // Label count afterwards, including the map's own ONE. IN is added by an import even when a
    // colour is picked, while OUT lies outside the box.
    int labels;
  };
  const Case cases[] = {
      {korvel::ImportMode::kImport, "OTHER{Enter}ALL{Enter}",
       "A4:120,120 130,120|INSIDE4:120,120 124,122 126,124|ENTERS6:20,120 40,120 120,120 122,120",
       2},
      {korvel::ImportMode::kImport, "OTHER{Enter}6{Enter}",
       "A4:120,120 130,120|ENTERS6:20,120 40,120 120,120 122,120", 2},
      {korvel::ImportMode::kOverlay, "OTHER{Enter}{Enter}", "A4:120,120 130,120", 1},
      {korvel::ImportMode::kLabels, "OTHER{Enter}", "A4:120,120 130,120", 2},
  };
  for (const Case& c : cases) {
    TaskRig rig(MapText({{"A", 4, {{120, 120}, {130, 120}}}}, {"ONE,38.5,76.5,8"}));
    rig.tp.dir.Write("MAPS/OTHER.MAP", other);
    rig.Run(c.keys, [&] { korvel::ImportMap(rig.ed, c.mode); });
    // ENTERS keeps its first points at X 20 and 40, outside the box, because a feature that enters
    // it is taken whole. AWAY doubles to 1800 and beyond and is left out. The overlay leaves the
    // map's own features and labels unchanged.
    EXPECT_EQ(rig.Map(), c.after);
    EXPECT_EQ(rig.ed.map.label_count, c.labels);
    EXPECT_EQ(rig.ed.tasks.last_import, "\\VEXA\\MAPS\\OTHER.MAP");
  }
}

TEST(KorvelTasks, TrackLinesGiveDegrees) {
  struct Case {
    std::string line;
    bool ok;
    float lat, lon;
  };
  // Latitude is in degrees and minutes, 38 + 54.50 / 60 = 38.908333, and longitude likewise, 76 +
  // 29.40 / 60 = 76.49. The hemisphere letters stand at indexes 25 and 35, which the next lines
  // overwrite.
  const std::string record = "N0CALL-9 *P241230z3854.50N/07629.40W>course";
  std::string south = record;
  south[25] = 'S';
  std::string east = record;
  east[35] = 'E';
  const Case cases[] = {
      {record, true, 38.908333f, 76.49f},
      {south, true, -38.908333f, 76.49f},
      {east, true, 38.908333f, -76.49f},
      {"1234567" + record, true, 38.908333f, 76.49f},  // the older record, seven longer
      {"short", false, 0, 0},
  };
  for (const Case& c : cases) {
    float lat = 0, lon = 0;
    EXPECT_EQ(korvel::ParseTrackLine(c.line, &lat, &lon), c.ok) << c.line;
    // A refused line promises nothing about lat and lon, so they are not compared.
    if (!c.ok) continue;
    EXPECT_NEAR(lat, c.lat, 1e-4) << c.line;
    EXPECT_NEAR(lon, c.lon, 1e-4) << c.line;
  }
}

TEST(KorvelTasks, GpsTrackLoadsFromAHistoryFile) {
  TaskRig rig(MapText({{"A", 4, {{120, 120}, {130, 120}}}}));
  rig.tp.dir.Write(
      "HSTS/TK241230.HST",
      "N0CALL-9 *P241230z3854.50N/07629.40W>\r\nN0CALL-9 *P241231z3855.00N/07630.00W>\r\n");
  rig.Run("\\VEXA\\HSTS\\TK241230{Enter}", [&] { korvel::LoadGpsTrack(rig.ed); });
  ASSERT_TRUE(rig.ed.tasks.track_loaded);
  EXPECT_EQ(rig.ed.tasks.track_count, 2);
  // Track points count from 1, so index 2 is the second record: 38 + 55.00 / 60.
  EXPECT_NEAR(rig.ed.tasks.track[2].lat, 38.916667, 1e-4);
}

}  // namespace
}  // namespace korvel_test

namespace korvel_test {
namespace {

TEST(KorvelTasks, BordersOfTheMapListAreDrawnOverTheMap) {
  KorvelRig rig;
  rig.Run("USA{Enter}", [&] { korvel::LoadMap(rig.ed); });
  korvel::CentreAndRedraw(rig.ed);
  // Taken before ShowBorders runs, so the threshold is checked against the range the map was
  // loaded with.
  const double range = rig.ed.state.display_range;
  rig.Run("{Enter}", [&] { korvel::ShowBorders(rig.ed); });
  EXPECT_TRUE(rig.ed.state.map_list_loaded);
  EXPECT_EQ(rig.ed.state.display_mode, korvel::DisplayMode::kBorders);
  EXPECT_EQ(rig.ed.state.borders_threshold, std::min(256.0, range / 2));
  EXPECT_EQ(rig.Row(43).substr(0, 25), " Displaying map borders >");
  // The next full redraw (SPACE) is the map view again: no boxes, no dimmed colours.
  KorvelRig plain;
  plain.Run("USA{Enter}", [&] { korvel::LoadMap(plain.ed); });
  korvel::CentreAndRedraw(plain.ed);
  // Both rigs get the same key, so any difference left between them comes from the border view.
  korvel::DoKey(rig.ed, " ");
  korvel::DoKey(plain.ed, " ");
  EXPECT_EQ(rig.ed.state.display_mode, korvel::DisplayMode::kMap);
  EXPECT_EQ(rig.Screen(), plain.Screen());
  const platform::Screen& a = rig.tp.screen;
  const platform::Screen& b = plain.tp.screen;
  // Compares page 1 element by element, so a single box line or dimmed colour left there fails the
  // test.
  EXPECT_TRUE(std::equal(a.PageData(1), a.PageData(1) + a.width() * a.height(), b.PageData(1)));
}

}  // namespace
}  // namespace korvel_test

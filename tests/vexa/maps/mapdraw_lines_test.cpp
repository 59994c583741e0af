// The map lines: feature classes and switches, dimming, dashed railways, the range rule and
// the key that interrupts the drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "mapdraw_rig.h"
#include "vexa/core/Projection.h"
#include "vexa/maps/MapDraw.h"

namespace vexa::mapdraw_test {
namespace {

// Checks the style chosen for a feature code, then the pixels that map drawing leaves on the
// screen. Most drawing tests load slot 0 through MapRig, change a switch or setting, compute the
// view scale and only then draw, because the scale turns map units into pixels. Results are read
// back by counting a colour, sampling points or reading the top text row. The key test instead
// builds its own platform around a scripted keyboard and draws the whole map screen.
TEST(FeatureStyle, ClassesSwitchesAndDimming) {
  struct Case {
    const char* what;
    int code;
    void (*set)(MapViewState&);
    bool visible;
    int color;
    uint16_t pattern;
  } cases[] = {
      {"bright as it is", 14, [](MapViewState&) {}, true, 14, platform::kSolid},
      {"dim lowers 14 to 6", 14, [](MapViewState& v) { v.features.dim = true; }, true, 6,
       platform::kSolid},
      {"the borders display dims too", 9, [](MapViewState& v) { v.borders_display = true; }, true,
       1, platform::kSolid},
      {"dim leaves 7 alone", 7, [](MapViewState& v) { v.features.dim = true; }, true, 7,
       platform::kSolid},
      {"roads off hides 12", 12, [](MapViewState& v) { v.features.roads = false; }, false, 12,
       platform::kSolid},
      {"roads off hides 4", 4, [](MapViewState& v) { v.features.roads = false; }, false, 4,
       platform::kSolid},
      {"water off hides 3", 3, [](MapViewState& v) { v.features.water = false; }, false, 3,
       platform::kSolid},
      {"borders off hides 6", 6, [](MapViewState& v) { v.features.borders = false; }, false, 6,
       platform::kSolid},
      {"railways shown: dashed 7", 8, [](MapViewState&) {}, true, 7, platform::kDashFF},
      {"railways not shown: dashed 8", 8, [](MapViewState& v) { v.features.railways = false; },
       true, 8, platform::kDashFF},
  };
  for (const Case& c : cases) {
    MapViewState view;
    c.set(view);
    const FeatureStyle s = StyleOfFeature(view, c.code);
    EXPECT_EQ(s.visible, c.visible) << c.what;
    EXPECT_EQ(s.color, c.color) << c.what;
    EXPECT_EQ(s.pattern, c.pattern) << c.what;
  }
}

TEST(MapLines, Ppd240IsDrawnFromRange4On) {
  EXPECT_FALSE(LinesDrawnAtRange(2, 240));  // 500 / 240 is more than 2
  EXPECT_TRUE(LinesDrawnAtRange(4, 240));
  for (float range : {2.0f, 4.0f}) {
    MapRig rig;
    // A line through the view centre (39 N, 77 W) of a map whose origin is 40 N, 78 W.
    rig.SetMap(40, 78, 240, {{13, {{200, 240}, {280, 240}}}});
    // The rig starts at range 64, so the range has to be replaced before the scale is computed.
    // One degree is 240 units here, which puts x 240 at 77 W and y 240 at 39 N.
    rig.st.settings.map_range = range;
    ComputeViewScale(rig.st);
    DrawMapLines(rig.st);
    EXPECT_EQ(rig.CountColor(13) > 100, range == 4) << range;
    // The use is counted at range 2 as well, where the range rule keeps the lines off the screen.
    EXPECT_EQ(rig.st.maps.slots[0].use_count, 1);
  }
}

TEST(MapLines, RailwaysAreDashedEightOnEightOff) {
  for (bool shown : {true, false}) {
    MapRig rig;
    rig.st.view.features.railways = shown;
    rig.SetMap(40, 78, 240, {{8, {{100, 400}, {500, 400}}}});
    ComputeViewScale(rig.st);
    DrawMapLines(rig.st);
    const int color = shown ? 7 : 8;
    // The arguments repeat the slot's origin and ppd, so the expected pixels come from the same
    // mapping as the drawn line.
    const MapTransform t = MakeMapTransform(rig.st.view.scale, 40, 78, 240, 0, 0);
    const int y = static_cast<int>(std::lround(400 * t.sy + t.y0));
    // The dash pattern is checked from the line's first pixel, so x1 must be its exact start:
    // pixels 0 to 7 are set, 8 to 15 clear, 16 to 23 set again.
    const int x1 = static_cast<int>(std::lround(100 * t.sx + t.x0));
    // From the first pixel: 8 set, 8 clear, 8 set ...
    for (int i = 0; i < 64; ++i)
      EXPECT_EQ(rig.tp.screen.Point(x1 + i, y) == color, (i / 8) % 2 == 0)
          << "shown " << shown << " pixel " << i;
  }
}

TEST(MapLines, FirstPointOfAHiddenFeatureIsStillSet) {
  // Deliberate: the first point of every feature is set as a single pixel before the switches
  // are looked at, as the program always did.
  MapRig rig;
  rig.st.view.features.roads = false;
  rig.SetMap(40, 78, 240, {{12, {{200, 240}, {280, 240}, {280, 300}}}});
  ComputeViewScale(rig.st);
  DrawMapLines(rig.st);
  // Three points would make two segments; with roads off just the pixel at (200, 240) remains.
  EXPECT_EQ(rig.CountColor(12), 1);
}

TEST(MapLines, LinesSwitchAndKeepScreenRequestDrawNothing) {
  // Pass 0 turns the lines switch off, pass 1 asks to keep the screen.
  for (int which = 0; which < 2; ++which) {
    MapRig rig;
    rig.SetMap(40, 78, 240, {{13, {{100, 240}, {500, 240}}}});
    if (which == 0)
      rig.st.view.features.lines = false;
    else
      rig.st.view.request = DrawRequest::kKeepScreen;
    ComputeViewScale(rig.st);
    DrawMapLines(rig.st);
    EXPECT_EQ(rig.CountColor(13), 0) << which;
    // The map's name is still written in the top row although no line is drawn.
    EXPECT_EQ(rig.Row(1).substr(60, 8), "TEST.MAP") << which;
  }
}

// A keyboard whose key turns up after a number of polls.
class LateKeyboard : public platform::Keyboard {
 public:
  explicit LateKeyboard(int polls_before_key) : polls_before_key_(polls_before_key) {}
  bool KeyWaiting() override {
    // The poll is counted before the comparison, so with 2 the first two polls find no key and the
    // third does.
    ++polls;
    return polls > polls_before_key_;
  }
  // Reading does not count as a poll; the text stays empty until enough polls have been made.
  std::string ReadKey() override { return polls > polls_before_key_ ? "X" : ""; }
  int polls = 0;

 private:
  int polls_before_key_;
};

TEST(MapLines, AKeyDuringDrawingSkipsTheRestAndIsKept) {
  testing_support::TestPlatform tp;
  tp.screen.SetMode(9);
  LateKeyboard keyboard(2);
  // The platform is put together by hand so that the late keyboard takes the place of the test
  // platform's own, while the other devices are shared with it.
  platform::Platform p{tp.screen, keyboard, tp.mouse,   tp.speaker, tp.clock,
                       tp.serial, tp.fs,    tp.printer, tp.shell};
  Station st(p);
  st.settings.map_lat = 39;
  st.settings.map_lon = 77;
  st.settings.map_range = 64;
  MapSlot& slot = st.maps.slots[0];
  slot.ppd = 240;
  slot.origin_lat = 40;
  slot.origin_lon = 78;
  // A different colour for each feature shows afterwards which of them were drawn.
  const int colors[] = {10, 11, 13};
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    // A feature starts with an entry of 0 and its colour, followed by its points. Entries are
    // numbered from 1, so three features of three entries end at index 9, which is also the point
    // count.
    slot.points[++n] = {0, static_cast<int16_t>(colors[i])};
    slot.points[++n] = {100, static_cast<int16_t>(200 + 50 * i)};
    slot.points[++n] = {500, static_cast<int16_t>(200 + 50 * i)};
  }
  slot.point_count = n;
  DrawMapScreen(st);
  auto count = [&](int color) {
    int c = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) c += tp.screen.Point(x, y) == color;
    return c;
  };
  EXPECT_GT(count(10), 200);
  EXPECT_GT(count(11), 200);
  // Two polls without a key let the first two features through; the key found on the third stops
  // the drawing before colour 13.
  EXPECT_EQ(count(13), 0);
  EXPECT_TRUE(st.view.interrupted);
  EXPECT_EQ(keyboard.ReadKey(), "X");  // left for the main loop's next pass
}

TEST(MapLines, LockedMapIsDrawnFromTheLockedSlotWithAWhiteFrame) {
  MapRig rig;
  rig.SetMap(40, 78, 240, {{13, {{100, 240}, {500, 240}}}});
  // Slot 1 gets a name and a ppd but no points, so any pixel of colour 13 must come from slot 0.
  rig.st.maps.slots[1].name = "OTHER.MAP";
  rig.st.maps.slots[1].ppd = 240;
  // This follows SetMap, which puts the slot in use back to 0. The two slot numbers must differ,
  // or the test could not tell the locked slot from the current one.
  rig.st.maps.slot_in_use = 1;
  rig.st.maps.locked_slot = 0;
  ComputeViewScale(rig.st);
  DrawMapLines(rig.st);
  EXPECT_GT(rig.CountColor(13), 200);
  EXPECT_EQ(rig.Row(1).substr(60, 8), "TEST.MAP");
  // The frame is sampled on the left edge, the right edge and at the top of text row 25.
  EXPECT_EQ(rig.tp.screen.Point(1, 200), 15);
  EXPECT_EQ(rig.tp.screen.Point(639, 200), 15);
  EXPECT_EQ(rig.tp.screen.Point(300, rig.tp.screen.RowTop(25)), 15);
}

}  // namespace
}  // namespace vexa::mapdraw_test

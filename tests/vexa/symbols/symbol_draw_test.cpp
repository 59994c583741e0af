// The symbol drawer: overlays, the turn, faded accents, extra strokes, area objects and the
// guarded fill.
#include <cmath>

#include "SymbolRig.h"
#include "vexa/symbols/SymbolDraw.h"
#include "vexa/symbols/SymbolFigures.h"

namespace vexa {
namespace {

using SymbolDrawTest = SymbolRig;
constexpr int kX = 200, kY = 150;

// The bounding box of the non-black pixels around (x, y).
struct Box {
  int left = 1000, right = -1000, top = 1000, bottom = -1000;
};
Box Bounds(const platform::Screen& s, int x, int y, int half = 20) {
  Box b;
  for (int j = y - half; j <= y + half; ++j)
    for (int i = x - half; i <= x + half; ++i)
      if (s.Point(i, j) != 0) {
        b.left = std::min(b.left, i - x), b.right = std::max(b.right, i - x);
        b.top = std::min(b.top, j - y), b.bottom = std::max(b.bottom, j - y);
      }
  return b;
}

TEST_F(SymbolDrawTest, PrimaryDigitIsTheCircleWithThatOverlay) {
  DrawSymbol(st, "/5", 0, 0, kX, kY, 15, 0);
  const std::string primary = Patch(kX, kY, 8);
  // A filled circle of radius 5 with a black "5" in it.
  EXPECT_GT(Count(kX, kY, 15, 6), 30);
  EXPECT_GT(Count(kX, kY, 0, 3), 5);
  screen().Cls();
  DrawSymbol(st, "50", 0, 0, kX, kY, 15, 0);  // the circle with the overlay "5"
  EXPECT_EQ(Patch(kX, kY, 8), primary);
  screen().Cls();
  DrawSymbol(st, "40", 0, 0, kX, kY, 15, 0);
  EXPECT_NE(Patch(kX, kY, 8), primary);
}

TEST_F(SymbolDrawTest, PrimaryLettersAndAmpersandBecomeOverlays) {
  const struct {
    const char* primary;
    const char* overlaid;
  } cases[] = {{"/B", "BA"}, {"/J", "JA"}, {"/&", "G&"}, {"/0", "00"}};
  for (const auto& c : cases) {
    screen().Cls();
    DrawSymbol(st, c.primary, 0, 0, kX, kY, 15, 0);
    const std::string want = Patch(kX, kY, 10);
    screen().Cls();
    DrawSymbol(st, c.overlaid, 0, 0, kX, kY, 15, 0);
    EXPECT_EQ(Patch(kX, kY, 10), want) << c.primary;
  }
}

TEST_F(SymbolDrawTest, CourseTurnsACarAndTheNextFigureIsUnturned) {
  DrawSymbol(st, "\\>", 0, 0, kX, kY, 15, 0);
  const Box north = Bounds(screen(), kX, kY);
  screen().Cls();
  DrawSymbol(st, "\\>", 90, 0, kX, kY, 15, 0);
  const Box east = Bounds(screen(), kX, kY);
  // Turned by -90 (clockwise): the car's length now runs east-west, its nose to the east.
  EXPECT_EQ(east.right - east.left, north.bottom - north.top);
  EXPECT_EQ(east.bottom - east.top, north.right - north.left);
  EXPECT_EQ(east.right, -north.top);
  EXPECT_EQ(screen().draw_angle(), 0);

  // The side-view car after the turned one is drawn as it is on a clean screen.
  screen().Cls();
  DrawSymbol(st, "/>", 0, 0, kX, kY, 15, 0);
  const std::string alone = Patch(kX, kY);
  screen().Cls();
  DrawSymbol(st, "\\>", 90, 0, 60, 60, 15, 0);
  DrawSymbol(st, "/>", 0, 0, kX, kY, 15, 0);
  EXPECT_EQ(Patch(kX, kY), alone);

  // Courses outside 0..360 give no turn.
  screen().Cls();
  DrawSymbol(st, "\\>", 400, 0, kX, kY, 15, 0);
  const Box none = Bounds(screen(), kX, kY);
  EXPECT_EQ(none.top, north.top);
  EXPECT_EQ(none.right, north.right);
}

TEST_F(SymbolDrawTest, FadedStationsGreyEveryAccent) {
  // Every code of both tables in colour 8 shows only grey (and the black of overlay
  // characters), except the fixed colours of three figures: the blue and red rings of "\a"
  // and "\c" and the police car's blue bar.
  for (int c = kFirstSymbol; c <= kLastSymbol; ++c)
    for (char table : {'/', '\\'}) {
      const std::string code{table, static_cast<char>(c)};
      if (code == "\\a" || code == "\\c" || code == "/P" || code == "\\l") continue;
      screen().Cls();
      DrawSymbol(st, code, 45, 10, kX, kY, 8, 0);
      const int half = 30;
      EXPECT_EQ(Count(kX, kY, 8, half) + Count(kX, kY, 0, half), (2 * half + 1) * (2 * half + 1))
          << code;
    }
  // The same figures in red keep their accents.
  screen().Cls();
  DrawSymbol(st, "/+", 0, 0, kX, kY, 15, 0);
  EXPECT_GT(Count(kX, kY, 12), 0);
  screen().Cls();
  DrawSymbol(st, "\\U", 0, 0, kX, kY, 15, 0);
  EXPECT_GT(Count(kX, kY, 14, 30), 0);
}

TEST_F(SymbolDrawTest, WhiteAccentTurnsYellowOnYellowSymbols) {
  DrawSymbol(st, "\\T", 0, 0, kX, kY, 12, 0);
  EXPECT_GT(Count(kX, kY, 15, 30), 0);  // the bolt
  screen().Cls();
  DrawSymbol(st, "\\T", 0, 0, kX, kY, 14, 0);
  EXPECT_EQ(Count(kX, kY, 15, 30), 0);
}

TEST_F(SymbolDrawTest, ExtraStrokesFollowTheirCodes) {
  // "/T" is a T with a bolt; "\W" carries the ring of radius 9 around its base circle.
  DrawSymbol(st, "/T", 0, 0, kX, kY, 15, 0);
  EXPECT_EQ(screen().Point(kX - 6, kY + 6), 15);
  EXPECT_EQ(screen().Point(kX - 8, kY - 6), 15);
  screen().Cls();
  DrawSymbol(st, "\\W", 0, 0, kX, kY, 9, 0);
  EXPECT_EQ(screen().Point(kX + 9, kY), 9);
  EXPECT_EQ(screen().Point(kX - 9, kY), 9);
}

TEST_F(SymbolDrawTest, ListedCodesMatchAnywhereInTheirText) {
  // Deliberate: the cloud list "\`\p\T/(\(" is searched for the code as a whole, so "T/" (an
  // overlay "T" on "/") also gets the cloud, as the drawing always did.
  DrawSymbol(st, "\\/", 0, 0, kX, kY, 15, 0);
  const int plain = Count(kX, kY, 15, 30);
  screen().Cls();
  DrawSymbol(st, "T/", 0, 0, kX, kY, 15, 0);
  EXPECT_GT(Count(kX, kY, 15, 30), plain + 20);
}

TEST_F(SymbolDrawTest, AreaObjectShapes) {
  // Station point (200, 150), second corner (180, 130), value = shape + 10 x colour 3.
  const int x2 = 180, y2 = 130;
  const struct {
    int shape;
    int px, py;  // a pixel that the shape sets
    int qx, qy;  // a pixel that it leaves
  } cases[] = {
      {0, kX + 20, kY, kX + 10, kY},  // circle of radius |x2 - x|
      {1, 190, 140, 190, 150},        // line to the corner
      {3, 160, kY, 180, 145},         // triangle outline, mirrored corner at 2 x2 - x
      {4, 190, 130, 190, 140},        // rectangle outline
      {5, kX + 10, kY, kX + 25, kY},  // filled circle
      {6, 190, 140, 190, 150},        // line (corner to the north-east)
      {8, 190, 145, 225, 145},        // filled triangle
      {9, 190, 140, 170, 140},        // filled rectangle
  };
  for (const auto& c : cases) {
    screen().Cls();
    DrawSymbol(st, "\\l", y2, x2, kX, kY, c.shape + 30, 0);
    EXPECT_EQ(screen().Point(c.px, c.py), 3) << "shape " << c.shape;
    EXPECT_EQ(screen().Point(c.qx, c.qy), 0) << "shape " << c.shape;
  }
  for (int shape : {2, 7}) {
    screen().Cls();
    DrawSymbol(st, "\\l", y2, x2, kX, kY, shape + 30, 0);
    EXPECT_EQ(Count(kX - 10, kY - 10, 3, 30), 1) << "shape " << shape;  // the point alone
  }
}

TEST_F(SymbolDrawTest, CorridorIsADashedRectangleAroundTheSegment) {
  // East-west segment: the corridor runs w / 1.219 pixels above and below it.
  DrawSymbol(st, "\\l", kY, kX - 60, kX, kY, 12, 10);
  const int dy = static_cast<int>(std::lround(10 / 1.2190475));
  int above = 0, below = 0;
  for (int i = kX - 60; i <= kX; ++i) {
    above += screen().Point(i, kY - dy) == 1;
    below += screen().Point(i, kY + dy) == 1;
  }
  EXPECT_GT(above, 20);
  EXPECT_LT(above, 50);  // dashed
  EXPECT_GT(below, 20);
  // North-south segment: the angle has no slope to take; the corridor stands east and west.
  screen().Cls();
  DrawSymbol(st, "\\l", kY - 60, kX, kX, kY, 12, 10);
  const int dx = static_cast<int>(std::lround(10 * 1.2190475));
  int east = 0, west = 0;
  for (int j = kY - 60; j <= kY; ++j) {
    east += screen().Point(kX + dx, j) == 1;
    west += screen().Point(kX - dx, j) == 1;
  }
  EXPECT_GT(east, 20);
  EXPECT_GT(west, 20);
}

TEST_F(SymbolDrawTest, OpenOutlinesAreNotFilled) {
  // A box with a gap: a fill would run out over the whole screen.
  screen().Box(190, 140, 210, 160, 15);
  screen().PSet(210, 150, 0);
  EXPECT_FALSE(FillFigure(screen(), 200, 150, 15, 15));
  EXPECT_EQ(screen().Point(200, 150), 0);
  EXPECT_EQ(screen().Point(300, 300), 0);
  screen().PSet(210, 150, 15);
  EXPECT_TRUE(FillFigure(screen(), 200, 150, 15, 15));
  EXPECT_EQ(screen().Point(200, 150), 15);
  EXPECT_EQ(screen().Point(300, 300), 0);
}

TEST_F(SymbolDrawTest, EveryCodeStaysSmallAndLeavesNoTurn) {
  // Every figure of both tables keeps within 30 pixels of its point (the weather figures with
  // their fixed extra strokes are the widest) and fills nothing beyond it.
  for (int c = kFirstSymbol; c <= kLastSymbol; ++c)
    for (char table : {'/', '\\', '3'}) {
      const std::string code{table, static_cast<char>(c)};
      if (c == 'l' && table != '/') continue;
      screen().Cls();
      DrawSymbol(st, code, 135, 0, 320, 175, 15, 0);
      EXPECT_EQ(screen().draw_angle(), 0) << code;
      const Box b = Bounds(screen(), 320, 175, 60);
      EXPECT_GE(b.left, -30) << code;
      EXPECT_LE(b.right, 30) << code;
      EXPECT_GE(b.top, -30) << code;
      EXPECT_LE(b.bottom, 30) << code;
    }
}

}  // namespace
}  // namespace vexa

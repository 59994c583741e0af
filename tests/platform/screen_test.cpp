// The screen's primitives: lines and their patterns, circles, fills, XOR images, drawing
// strings, clipping, pages and modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/raster/Screen.h"
#include "support/Golden.h"

namespace {
using platform::Screen;

int CountColor(const Screen& s, int color) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.Point(x, y) == color;
  return n;
}

// The bounding box of the pixels of one colour.
struct Bounds {
  int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
};
Bounds BoundsOf(const Screen& s, int color) {
  Bounds b;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.Point(x, y) == color) {
        b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
      }
  return b;
}

Screen Ega() {
  Screen s;
  EXPECT_TRUE(s.SetMode(9));
  return s;
}

TEST(ScreenModes, FallBackWhenAModeIsMissing) {
  Screen s(platform::DisplayCaps{.mode9 = false, .mode8 = true, .mode2 = true});
  EXPECT_FALSE(s.SetMode(9));
  EXPECT_TRUE(s.SetMode(8));
  EXPECT_EQ(s.height(), 200);
  EXPECT_EQ(s.cell_height(), 8);
  EXPECT_FALSE(s.SetTextRows(43));  // 200 lines cannot hold 43 rows
  EXPECT_TRUE(s.SetMode(2));
  EXPECT_EQ(s.colors(), 2);
  s.PSet(5, 5, 14);
  EXPECT_EQ(s.Point(5, 5), 1);  // two colours: anything lit is 1
}

TEST(ScreenModes, FortyThreeRowsAndSecondPage) {
  Screen s = Ega();
  ASSERT_TRUE(s.SetTextRows(43));
  EXPECT_EQ(s.cell_height(), 8);
  EXPECT_EQ(s.RowTop(43), 336);
  Screen single(platform::DisplayCaps{.second_page = false});
  single.SetMode(9);
  EXPECT_FALSE(single.SetPages(1, 1));
  EXPECT_TRUE(s.SetPages(1, 0));
  s.PSet(10, 10, 4);
  EXPECT_EQ(s.VisiblePoint(10, 10), 0);  // drawn on the hidden page
  s.SetPages(1, 1);
  EXPECT_EQ(s.VisiblePoint(10, 10), 4);
}

TEST(ScreenLines, PatternFF00DrawsEightOnEightOff) {
  Screen s = Ega();
  s.Line(0, 10, 63, 10, 15, platform::kDashFF);
  std::string row;
  for (int x = 0; x < 32; ++x) row += s.Point(x, 10) ? '#' : '.';
  EXPECT_EQ(row, "########........########........");
}

TEST(ScreenLines, EndpointsAndDiagonals) {
  Screen s = Ega();
  s.Line(10, 10, 20, 15, 3);
  EXPECT_EQ(s.Point(10, 10), 3);
  EXPECT_EQ(s.Point(20, 15), 3);
  EXPECT_EQ(CountColor(s, 3), 11);  // one pixel per column of the major axis
  s.Line(100, 100, 100, 100, 5);
  EXPECT_EQ(s.Point(100, 100), 5);
}

TEST(ScreenLines, FarOffScreenLinesAreClippedNotWalked) {
  Screen s = Ega();
  s.Line(-20000, 175, 20000, 175, 9);  // the projection's off-screen value
  EXPECT_EQ(CountColor(s, 9), 640);
  s.Line(-20000, -20000, -19000, -19000, 10);
  EXPECT_EQ(CountColor(s, 10), 0);
  s.Line(320, 175, 20000, 20000, 11);  // from the centre out of the bottom right
  EXPECT_EQ(s.Point(320, 175), 11);
  EXPECT_GT(CountColor(s, 11), 100);
  s.Line(INT32_MIN, 0, INT32_MAX, 349, 12);  // nothing may overflow
}

TEST(ScreenCircles, AspectSquashesTheVerticalRadius) {
  Screen s = Ega();
  s.Circle(320, 175, 20, 14, 0.5);
  const Bounds b = BoundsOf(s, 14);
  EXPECT_EQ(b.x1, 300);
  EXPECT_EQ(b.x2, 340);
  EXPECT_EQ(b.y1, 165);
  EXPECT_EQ(b.y2, 185);
  Screen t = Ega();
  t.Circle(320, 175, 20, 14, 2.0);  // above 1 the radius is vertical
  const Bounds c = BoundsOf(t, 14);
  EXPECT_EQ(c.y2 - c.y1, 40);
  EXPECT_EQ(c.x2 - c.x1, 20);
}

TEST(ScreenCircles, ArcsCoverOnlyTheirAngles) {
  Screen s = Ega();
  // The upper half: from east (0) counter-clockwise to west (pi).
  s.Arc(320, 175, 30, 12, 0, 3.14159265, 1.0);
  const Bounds b = BoundsOf(s, 12);
  EXPECT_EQ(b.y2, 175);
  EXPECT_EQ(b.y1, 145);
  Screen t = Ega();
  t.Arc(320, 175, 30, 12, -0.0001, -1.5707963, 1.0);  // negative angles draw the radii too
  EXPECT_EQ(t.Point(320, 160), 12);                   // on the radius to the north
  EXPECT_EQ(t.Point(335, 175), 12);                   // on the radius to the east
}

TEST(ScreenFill, PaintStaysInsideItsBorder) {
  Screen s = Ega();
  s.Box(100, 100, 200, 150, 4);
  s.Line(150, 100, 150, 150, 4);  // splits the box in two
  s.Paint(120, 120, 2, 4);
  EXPECT_EQ(s.Point(120, 120), 2);
  EXPECT_EQ(s.Point(149, 149), 2);
  EXPECT_EQ(s.Point(160, 120), 0);  // the other half stays empty
  EXPECT_EQ(s.Point(99, 120), 0);   // outside stays empty
  EXPECT_EQ(CountColor(s, 2), 49 * 49);
  // Painting in the border colour, as the symbol drawer does, fills a circle solid.
  Screen t = Ega();
  t.Circle(300, 200, 6, 14, 0.75);
  t.Paint(300, 199, 14, 14);
  EXPECT_EQ(t.Point(300, 200), 14);
  EXPECT_EQ(t.Point(300, 210), 0);
  // A fill that meets pixels of its own colour inside still reaches the whole area.
  Screen u = Ega();
  u.Box(10, 10, 40, 40, 4);
  u.Line(20, 11, 20, 39, 2);
  u.Paint(15, 15, 2, 4);
  EXPECT_EQ(u.Point(30, 30), 2);
}

// What a fill must leave: the 4-connected area of the pixels that are not `border` around
// (x, y), painted, on the page as it stood with all its text drawn; for a figure fill only when
// that area keeps within `reach` of (x, y) (reach < 0: any area). Returns whether it painted.
bool PlainFloodFill(std::vector<uint8_t>& px, int width, int height, int x, int y, uint8_t paint,
                    uint8_t border, int reach) {
  auto at = [&](int px_x, int px_y) { return static_cast<size_t>(px_y) * width + px_x; };
  if (px[at(x, y)] == border) return false;
  std::vector<char> in(px.size(), 0);
  std::vector<std::pair<int, int>> todo{{x, y}}, area;
  in[at(x, y)] = 1;
  while (!todo.empty()) {
    const auto [cx, cy] = todo.back();
    todo.pop_back();
    area.emplace_back(cx, cy);
    if (reach >= 0 && (std::abs(cx - x) > reach || std::abs(cy - y) > reach)) return false;
    const std::pair<int, int> next[4] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
    for (const auto& [nx, ny] : next) {
      if (nx < 0 || ny < 0 || nx >= width || ny >= height || in[at(nx, ny)] ||
          px[at(nx, ny)] == border)
        continue;
      in[at(nx, ny)] = 1;
      todo.emplace_back(nx, ny);
    }
  }
  for (const auto& [ax, ay] : area) px[at(ax, ay)] = paint;
  return true;
}

// Fills on random outlines (rings, boxes, lines crossing them, gaps) with text still to be drawn
// under and over them, in both pixel formats, one fill after another on the same screen: every
// pixel as the plain flood fill leaves it, and a figure fill made exactly when its area keeps
// within its reach.
TEST(ScreenFill, FillsAsAPlainFloodFillOnRandomOutlines) {
  for (const int mode : {9, 2}) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
      Screen s;
      ASSERT_TRUE(s.SetMode(mode));
      std::mt19937 rng(seed);
      auto any = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
      const int colors[] = {0, 4, 12, 14, 15};
      auto color = [&] { return colors[any(0, 4)]; };
      const auto map = [&](int c) { return static_cast<uint8_t>(mode == 2 ? c != 0 : c); };
      for (int fill = 0; fill < 6; ++fill) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << mode << " seed " << seed << " fill " << fill);
        const int cx = any(-10, 650), cy = any(-10, s.height() + 10);
        for (int step = any(1, 12); step > 0; --step) {
          switch (any(0, 5)) {
            case 0:
              s.Circle(cx + any(-8, 8), cy + any(-8, 8), any(2, 30), color(),
                       any(0, 1) ? 0.75 : 1.4);
              break;
            case 1:
              s.Box(cx - any(1, 30), cy - any(1, 30), cx + any(1, 30), cy + any(1, 30), color());
              break;
            case 2:
              s.Line(cx + any(-40, 40), cy + any(-40, 40), cx + any(-40, 40), cy + any(-40, 40),
                     color());
              break;
            case 3:
              s.PSet(cx + any(-30, 30), cy + any(-30, 30), color());  // a gap, or a speck
              break;
            case 4: {
              std::string text;
              for (int n = any(1, 12); n > 0; --n) text += static_cast<char>(any(32, 255));
              // In the cells around the outlines, so that the fills meet text still undrawn.
              s.PutText(std::clamp(cy / s.cell_height() + 1 + any(-2, 2), 1, s.rows()),
                        std::clamp(cx / 8 + 1 + any(-4, 2), 1, 80), text, color(),
                        any(0, 1) ? 0 : color());
              break;
            }
            default:
              s.Draw("C" + std::to_string(color()) + "BM" + std::to_string(cx) + "," +
                     std::to_string(cy) + "R" + std::to_string(any(1, 20)) + "D" +
                     std::to_string(any(1, 20)) + "L" + std::to_string(any(1, 20)));
              break;
          }
        }
        const int x = cx + any(-6, 6), y = cy + any(-6, 6);
        const int paint = color(), border = any(0, 2) ? paint : color();
        const int reach = any(0, 3) ? any(1, 24) : -1;
        // The page with its text drawn, and the plain fill on a copy of it.
        Screen drawn = s;
        const uint8_t* before = drawn.PageData(0);
        std::vector<uint8_t> want(before, before + drawn.width() * drawn.height());
        const bool on_screen = x >= 0 && y >= 0 && x < s.width() && y < s.height();
        const bool fills = on_screen && PlainFloodFill(want, s.width(), s.height(), x, y,
                                                       map(paint), map(border), reach);
        if (reach < 0)
          s.Paint(x, y, paint, border);
        else
          EXPECT_EQ(s.PaintFigure(x, y, paint, border, reach), fills);
        ASSERT_TRUE(std::equal(want.begin(), want.end(), s.PageData(0)));
        if (fills) {
          EXPECT_EQ(s.current_x(), x);
        }
      }
    }
  }
}

TEST(ScreenImages, XorTwiceRestoresTheScreen) {
  Screen s = Ega();
  s.Line(0, 0, 639, 349, 9);
  s.Circle(320, 175, 40, 7, 0.75);
  std::vector<uint8_t> before(s.PageData(0), s.PageData(0) + 640 * 350);
  Screen cursor_src = Ega();
  cursor_src.Circle(4, 3, 4, 14, 0.75);
  const platform::Image img = cursor_src.GetImage(0, 0, 8, 6);
  EXPECT_EQ(img.width, 9);
  EXPECT_EQ(img.height, 7);
  s.PutXor(316, 172, img);
  EXPECT_NE(std::memcmp(before.data(), s.PageData(0), before.size()), 0);
  s.PutXor(316, 172, img);
  EXPECT_EQ(std::memcmp(before.data(), s.PageData(0), before.size()), 0);
  s.PutXor(-5, -3, img);  // partly off screen: clipped
  s.PutXor(-5, -3, img);
  EXPECT_EQ(std::memcmp(before.data(), s.PageData(0), before.size()), 0);
}

TEST(DrawStrings, MovesPrefixesColourAndCurrentPoint) {
  Screen s = Ega();
  s.PSet(100, 100, 15);
  s.Draw("c4r10d5bl10u5");  // the last move draws again, the b move does not
  EXPECT_EQ(s.Point(110, 100), 4);
  EXPECT_EQ(s.Point(110, 105), 4);
  EXPECT_EQ(s.Point(105, 105), 0);
  EXPECT_EQ(s.Point(100, 102), 4);
  EXPECT_EQ(s.current_x(), 100);
  EXPECT_EQ(s.current_y(), 100);
  s.Draw("nr20");  // n returns to the start
  EXPECT_EQ(s.current_x(), 100);
  EXPECT_EQ(s.Point(120, 100), 4);  // the colour carried over from the last string
  s.Draw("bm+5,-4");
  EXPECT_EQ(s.current_x(), 105);
  EXPECT_EQ(s.current_y(), 96);
  s.Draw("nm150,150");  // n returns after an absolute move too
  EXPECT_EQ(s.Point(150, 150), 4);
  EXPECT_EQ(s.current_x(), 105);
  s.Draw("m200,200");
  EXPECT_EQ(s.Point(200, 200), 4);
  s.Draw("e3");
  EXPECT_EQ(s.Point(203, 197), 4);
  s.Draw("lu2ru4");  // no number means 1
  EXPECT_EQ(s.current_x(), 203);
  EXPECT_EQ(s.current_y(), 191);
}

TEST(DrawStrings, TurnsAreCounterClockwiseAndStayUntilChanged) {
  Screen s = Ega();
  s.PSet(300, 200, 15);
  s.Draw("c15ta90u10");  // up turned by 90 degrees counter-clockwise goes left
  EXPECT_EQ(s.Point(290, 200), 15);
  EXPECT_EQ(s.current_x(), 290);
  s.Draw("r10");  // still turned: right becomes up
  EXPECT_DOUBLE_EQ(s.current_y(), 190);
  s.Draw("ta-90r10");  // clockwise: right becomes down
  EXPECT_DOUBLE_EQ(s.current_y(), 200);
  s.Draw("ta0r5");
  EXPECT_DOUBLE_EQ(s.current_x(), 295);
  s.Draw("q;x! 5");  // unknown letters are passed over
}

// The figures of the symbol table, drawn as strings from their centres, against golden images.
TEST(DrawStrings, FigureTableGolden) {
  Screen s = Ega();
  const char* figures[] = {
      "d3l4u7r9d7l4",                                        // box
      "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4",               // car from above
      "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2",                 // ship
      "bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6",                   // aircraft
      "bd3l9e9f9l9",                                         // triangle
      "d2rg4lu4h4r4e4rf4r4g4d4lh5",                          // star
      "d3l2g2lh2l1u7r12f4d3l1g2lh2l4",                       // van
      "d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5",           // truck
      "l7dr14dl14r14u2l7g4l2h2r9f2r2e2m-12,-3e2r3d3u3r3f3",  // car, side view
      "bl6d6u12l2r14g5f5g4u3f3l3",                           // the extra strokes of /T
      "ta45bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4ta0",        // the car turned
  };
  int i = 0;
  for (const char* f : figures) {
    const int x = 40 + (i % 6) * 100, y = 60 + (i / 6) * 100;
    s.PSet(x, y, 15);
    s.Draw(std::string("c15") + f);
    ++i;
  }
  EXPECT_EQ(testing_support::CompareGolden(s, "platform_figures"), "");
}

TEST(ScreenText, PrintWrapsScrollsAndKeepsTheShadowGrid) {
  Screen s = Ega();
  s.SetColor(14);
  s.Locate(3, 78);
  s.Print("ABCD");
  EXPECT_EQ(s.Cell(3, 80).ch, 'C');
  EXPECT_EQ(s.Cell(4, 1).ch, 'D');
  EXPECT_EQ(s.Cell(4, 1).fg, 14);
  EXPECT_EQ(s.cursor_row(), 4);
  // Printing up to the last column of the last row does not scroll yet.
  s.Locate(25, 1);
  s.Print(std::string(80, 'x'));
  EXPECT_EQ(s.Cell(4, 1).ch, 'D');
  s.Print("y");
  EXPECT_EQ(s.Cell(3, 1).ch, 'D');  // now everything moved up one row
  EXPECT_EQ(s.Cell(25, 1).ch, 'y');
  EXPECT_EQ(s.RowText(24), std::string(80, 'x'));
  // A text window scrolls only its own rows.
  s.SetTextWindow(10, 12);
  s.Locate(12, 1);
  s.PrintLine("last");
  EXPECT_EQ(s.Cell(11, 1).ch, 'l');
  EXPECT_EQ(s.Cell(3, 1).ch, 'D');
  s.ClearRows(11, 11);
  EXPECT_EQ(s.Cell(11, 1).ch, ' ');
  s.PutText(1, 79, "XYZ", 12, 1);  // cut at column 80
  EXPECT_EQ(s.Cell(1, 80).ch, 'Y');
  EXPECT_EQ(s.Cell(1, 80).bg, 1);
}

TEST(ScreenText, GlyphsLandInTheirCells) {
  Screen s = Ega();
  s.PutText(2, 3, "\xDB", 12, 0);  // the full block fills its cell
  for (int y = 14; y < 28; ++y)
    for (int x = 16; x < 24; ++x) ASSERT_EQ(s.Point(x, y), 12) << x << "," << y;
  EXPECT_EQ(s.Point(24, 14), 0);
  ASSERT_TRUE(s.SetTextRows(43));
  s.PutText(43, 80, "\xDB", 9, 0);
  EXPECT_EQ(s.Point(639, 343), 9);
}

// Text is drawn into the pixels only when they are looked at or drawn over. Whatever is drawn,
// the picture and every pixel read must be the same as when each step is looked at at once.
TEST(ScreenText, DrawingTextLaterGivesTheSamePicture) {
  for (const int mode : {9, 2}) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      Screen eager, lazy;
      ASSERT_TRUE(eager.SetMode(mode));
      ASSERT_TRUE(lazy.SetMode(mode));
      std::mt19937 rng(seed);
      auto any = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
      std::vector<int> eager_reads, lazy_reads;
      for (int step = 0; step < 300; ++step) {
        const int kind = any(0, 21);
        const int x1 = any(-20, 660), y1 = any(-20, 360), x2 = any(-20, 660), y2 = any(-20, 360);
        const int row = any(0, 44), col = any(-3, 82), fg = any(0, 17), bg = any(0, 15);
        std::string text;
        for (int n = any(0, 90); n > 0; --n) text += static_cast<char>(any(0, 255));
        const std::string draw = "C" + std::to_string(fg) + "TA" + std::to_string(any(0, 359)) +
                                 "BM" + std::to_string(x1) + "," + std::to_string(y1) + "R" +
                                 std::to_string(any(1, 30)) + "F" + std::to_string(any(1, 20)) +
                                 "BU2P" + std::to_string(bg) + "," + std::to_string(fg);
        for (Screen* s : {&eager, &lazy}) {
          std::vector<int>& reads = s == &eager ? eager_reads : lazy_reads;
          switch (kind) {
            case 0:
            case 1:
            case 2:
              s->PutText(row, col, text, fg, bg);
              break;
            case 3:
              s->ClearRows(row, row + fg % 3);
              break;
            case 4:
              s->Locate(row, col);
              s->SetColor(fg, bg);
              s->Print(text);
              break;
            case 5:
              s->ScrollUp(row, row + 5);
              break;
            case 6:
              s->Line(x1, y1, x2, y2, fg, fg % 2 ? platform::kSolid : platform::kDashFF);
              break;
            case 7:
              s->Line(x1, y1, x2, y1, fg);
              break;
            case 8:
              s->Box(x1, y1, x2, y2, fg);
              break;
            case 9:
              s->FillBox(x1, y1, x1 + col, y1 + row, fg);
              break;
            case 10:
              s->PSet(x1, y1, fg);
              break;
            case 11:
              s->Circle(x1, y1, col, fg, 0.75);
              break;
            case 12:
              s->Arc(x1, y1, col, fg, 0.5, -2.5, 0.75);
              break;
            case 13:
              s->Paint(x1, y1, fg, bg);
              break;
            case 14:
              s->Draw(draw);
              break;
            case 15:
              s->PutXor(x2, y2, s->GetImage(x1, y1, x1 + 40, y1 + 20));
              break;
            case 16:
              s->SetPages(fg % 2, bg % 2);
              break;
            case 17:
              s->SetTextRows(row % 2 ? 43 : 25);
              break;
            case 18:  // upright lines, two close together over the same text
              s->Line(x1, y1, x1, y2, fg);
              s->Line(x1 + bg % 9 - 4, y1 + 3, x1 + bg % 9 - 4, y2, bg);
              break;
            case 19:
              s->PutText(row, col, text, fg, bg);
              s->Box(x1, y1, x2, y1 + row, fg);
              break;
            case 20:  // an upright line crossed by a row filled over it
              s->PutText(row, col, text, fg, bg);
              s->Line(x1, y1, x1, y1 + 30, fg);
              s->Line(x1 - 20, y1 + row % 30, x1 + 20, y1 + row % 30, bg);
              break;
            default:
              reads.push_back(s->Point(x1, y1));
              reads.push_back(s->VisiblePoint(x2, y2));
              break;
          }
          // The eager screen is looked at after every step.
          if (s == &eager) eager.PageData(0), eager.PageData(1);
        }
        ASSERT_EQ(eager_reads, lazy_reads) << "mode " << mode << " seed " << seed;
      }
      for (int page = 0; page < 2; ++page)
        ASSERT_EQ(0, std::memcmp(eager.PageData(page), lazy.PageData(page),
                                 static_cast<size_t>(eager.width()) * eager.height()))
            << "mode " << mode << " seed " << seed << " page " << page;
    }
  }
}

// A drawing string met again is drawn from what it did the first time: wherever it is drawn
// again, the picture, the current point and the colour are those of drawing it afresh.
TEST(DrawStrings, DrawingAStringAgainIsDrawingItAfresh) {
  const char* moves[] = {"U", "D", "L", "R", "E", "F", "G", "H", "BR", "NU", "M+"};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    auto any = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
    std::string s;
    for (int n = any(1, 20); n > 0; --n) {
      const int kind = any(0, 14);
      if (kind < 11) {
        s += moves[kind];
        s += kind == 10 ? std::to_string(any(-9, 9)) + "," + std::to_string(any(-9, 9))
                        : std::to_string(any(0, 12));
      } else if (kind == 11) {
        s += "C" + std::to_string(any(0, 15));
      } else if (kind == 12) {
        s += "P" + std::to_string(any(0, 15)) + "," + std::to_string(any(0, 15));
      } else if (kind == 13) {
        s += "S" + std::to_string(any(0, 1) ? 4 : 8);
      } else {
        s += seed % 7 == 0 ? "TA90" : ";";
      }
    }
    const int x1 = any(0, 639), y1 = any(0, 349), x2 = any(-20, 660), y2 = any(-20, 370);
    Screen again = Ega(), afresh = Ega();
    for (Screen* screen : {&again, &afresh}) {
      std::mt19937 scenery(seed);  // the same lines and text under the drawing on both
      for (int k = 0; k < 30; ++k) {
        const int a = static_cast<int>(scenery() % 640), b = static_cast<int>(scenery() % 350);
        screen->Line(a, b, a + static_cast<int>(scenery() % 60) - 30,
                     b + static_cast<int>(scenery() % 60) - 30, static_cast<int>(scenery() % 16));
        screen->PutText(static_cast<int>(scenery() % 25) + 1, static_cast<int>(scenery() % 80) + 1,
                        "WX1", 14);
      }
      screen->SetDrawColor(static_cast<int>(seed % 16));
      screen->SetCurrentPoint(x1, y1);
      screen->Draw(s);
      screen->SetCurrentPoint(x2, y2);
      // A blank makes the string new to the screen: it is read and drawn afresh.
      screen->Draw(screen == &again ? s : s + " ");
    }
    EXPECT_EQ(again.current_x(), afresh.current_x()) << s;
    EXPECT_EQ(again.current_y(), afresh.current_y()) << s;
    EXPECT_EQ(again.draw_color(), afresh.draw_color()) << s;
    ASSERT_EQ(0, std::memcmp(again.PageData(0), afresh.PageData(0),
                             static_cast<size_t>(again.width()) * again.height()))
        << "seed " << seed << ": " << s;
  }
}

// The one-pass writers leave the cells and pixels the writes they stand for leave.
TEST(ScreenText, RowAndPaddedWritesAreTheWritesTheyStandFor) {
  std::mt19937 rng(77);
  auto any = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
  for (int round = 0; round < 400; ++round) {
    const int row = any(0, 26), col = any(-90, 90), width = any(-2, 170), fg = any(0, 17);
    const int bg = any(0, 15);
    std::string text(static_cast<size_t>(any(0, 100)), 'x');
    for (char& c : text) c = static_cast<char>(any(32, 255));
    const int current = any(0, 15);
    Screen one = Ega(), steps = Ega();
    for (Screen* s : {&one, &steps}) {
      s->SetColor(current);
      s->PutText(row, 1, std::string(80, '#'), 4, 2);
      s->Line(0, 0, 639, 349, 12);
    }
    if (round % 2 == 0) {
      one.PutRow(row, col, text, fg, bg);
      steps.ClearRows(row, row);
      steps.PutText(row, col, text, fg, bg);
    } else {
      one.PutTextPadded(row, col, text, width, fg, bg);
      const size_t w = static_cast<size_t>(std::max(width, 0));
      std::string padded = text.substr(0, std::min(text.size(), w));
      padded.resize(w, ' ');
      steps.PutText(row, col, padded, fg, bg);
    }
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        ASSERT_EQ(one.CellOn(0, r, c), steps.CellOn(0, r, c)) << round << ": " << r << "," << c;
    ASSERT_EQ(0, std::memcmp(one.PageData(0), steps.PageData(0),
                             static_cast<size_t>(one.width()) * one.height()))
        << round;
  }
}

// A blanked row is the fill with 0 it stands for, whatever the colours of the moment.
TEST(ScreenText, ABlankedRowIsBackgroundZero) {
  for (const int mode : {9, 2}) {
    Screen s;
    ASSERT_TRUE(s.SetMode(mode));
    ASSERT_TRUE(s.SetTextRows(43) || mode == 2);
    s.FillBox(0, 0, 639, s.height() - 1, 12);
    s.SetColor(14, 3);
    s.PutText(5, 1, std::string(80, '\xDB'), 9, 4);
    s.ClearRows(5, 5);
    for (int y = s.RowTop(5); y < s.RowTop(6); ++y)
      for (int x = 0; x < 640; x += 7) ASSERT_EQ(s.Point(x, y), 0) << mode << ": " << x << "," << y;
    EXPECT_EQ(s.Point(0, s.RowTop(6)), mode == 2 ? 1 : 12);
  }
}

}  // namespace

// The rows drawn later (a framed row, a text row with short texts over it): whatever is drawn
// or read after them, the picture, the text, the reads and the current point are those of
// drawing them at once (rows near the bottom, where the prompt row and the received line
// meet, so that most steps touch them).
TEST(ScreenRowsLater, DrawingThemLaterGivesTheSamePicture) {
  for (const int mode : {9, 2}) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
      Screen eager, lazy;
      ASSERT_TRUE(eager.SetMode(mode));
      ASSERT_TRUE(lazy.SetMode(mode));
      std::mt19937 rng(seed);
      auto any = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
      std::vector<int> eager_reads, lazy_reads;
      for (int step = 0; step < 200; ++step) {
        const int kind = any(0, 21);
        const int rows = eager.rows();
        const int row = any(rows - 3, rows + 1), col = any(1, 3), fg = any(0, 15);
        const int x1 = any(-10, 650), x2 = any(-10, 650);
        const int y1 = eager.RowTop(rows - 3) + any(-4, 3 * eager.cell_height() + 4);
        const int y2 = y1 + any(-12, 12), radius = any(1, 20);
        std::string text;
        for (int n = any(0, 85); n > 0; --n) text += static_cast<char>(any(32, 126));
        Screen::FramedRow framed;
        framed.row = row;
        framed.col = col;
        framed.width = 81 - col;
        framed.text = kind != 1;
        framed.length = text.copy(framed.chars.data(), framed.chars.size());
        framed.fg = fg;
        framed.x1 = std::max(0, (col - 1) * 8 - 1);
        framed.x2 = 639;
        framed.y1 = std::max(0, eager.RowTop(row) - 1);
        framed.y2 = std::min(eager.height() - 1, eager.RowTop(row + 1) - 1);
        framed.frame_color = kind == 2 ? 0 : any(1, 15);
        for (Screen* s : {&eager, &lazy}) {
          std::vector<int>& reads = s == &eager ? eager_reads : lazy_reads;
          switch (kind) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
              if (s == &lazy) {
                s->PutFramedRowLater(framed);
              } else {
                if (framed.text)
                  s->PutTextPadded(row, col, text.substr(0, framed.length), framed.width, fg);
                if (framed.frame_color != 0)
                  s->Box(framed.x1, framed.y1, framed.x2, framed.y2, framed.frame_color);
              }
              break;
            case 6:
              s->PutText(row, col + 5, text, fg);
              break;
            case 7:
              s->PutRow(row - 1, 6, text, fg);
              break;
            case 8:
              s->ClearRows(row, row);
              break;
            case 9:
              s->Line(x1, y1, x2, y2, fg);
              break;
            case 10:
              s->Line(x1, y1, x1, y2, fg);  // upright, over text still to be drawn
              break;
            case 11:
              s->Draw("BM" + std::to_string(x1) + "," + std::to_string(y1) + "C" +
                      std::to_string(fg) + "R6D5L6U5");  // drawn again from what it did
              s->PaintFigure(x1 + 3, y1 + 2, fg ^ 5, fg, 8);
              break;
            case 12:
              s->Paint(x1, y1, fg, fg ^ 3);
              break;
            case 13:
              s->Circle(x1, y1, radius, fg, 0.75);
              break;
            case 14:
              s->SetPages(fg % 2, (fg / 2) % 2);
              break;
            case 15:
              s->ScrollUp(row - 2, row);
              break;
            case 18:
            case 19:
              if (s == &lazy) {
                s->PutRowLater(row, col + 3, text, fg, fg ^ 9);
              } else {
                s->PutRow(row, col + 3, text, fg, fg ^ 9);
              }
              break;
            case 20:  // a tag over the received line
              s->PutText(row, col, text.substr(0, 4 + fg), fg ^ 3, fg & 7);
              break;
            case 21:
              s->SetColor(fg, fg ^ 1);  // the colour of PutRow's blanks
              break;
            case 16: {
              const platform::TextCell c = s->CellOn(fg % 2, row, col + 2);
              reads.push_back(c.ch << 8 | c.fg << 4 | c.bg);
              reads.push_back(
                  static_cast<int>(s->RowTextOn(fg % 2, row - 1).find_first_not_of(' ')));
              break;
            }
            default:
              reads.push_back(s->Point(x1, y1));
              reads.push_back(s->VisiblePoint(x2, y2));
              break;
          }
          reads.push_back(static_cast<int>(s->current_x()) << 12 |
                          static_cast<int>(s->current_y()));
        }
        ASSERT_EQ(eager_reads, lazy_reads)
            << "mode " << mode << " seed " << seed << " step " << step;
      }
      for (int page = 0; page < 2; ++page)
        ASSERT_EQ(0, std::memcmp(eager.PageData(page), lazy.PageData(page),
                                 static_cast<size_t>(eager.width()) * eager.height()))
            << "mode " << mode << " seed " << seed << " page " << page;
    }
  }
}

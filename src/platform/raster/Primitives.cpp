// The graphics primitives of the screen: points, lines, boxes, circles and arcs, fills, and
// saved rectangles put back with exclusive-or. Everything is clipped to the screen.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "platform/raster/Screen.h"

namespace platform {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}  // namespace

// The current point moves to (x, y) even in a text mode, where no pixel is drawn. In graphics,
// SettleActive goes before Plot so that text still waiting there cannot be drawn over the new
// pixel later.
void Screen::PSet(int x, int y, int color) {
  if (graphics()) {
    SettleActive(x, y, x, y);
    Plot(x, y, static_cast<uint8_t>(MapColor(color)));
  }
  cur_x_ = x;
  cur_y_ = y;
  Touch();
}

// Both ends are included and may come in either order. Clipping comes before Cover and Row, so
// neither is given a coordinate off the screen.
void Screen::HLine(int x1, int x2, int y, uint8_t c) {
  if (y < 0 || y >= height_) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kWidth - 1);
  if (x1 > x2) return;
  Cover(x1, x2, y);
  std::fill(Row(y) + x1, Row(y) + x2 + 1, c);
}

void Screen::Line(int x1, int y1, int x2, int y2, int color, uint16_t style) {
  cur_x_ = x2;
  cur_y_ = y2;
  Touch();
  if (!graphics()) return;
  Stroke(ClampCoord(x1), ClampCoord(y1), ClampCoord(x2), ClampCoord(y2),
         static_cast<uint8_t>(MapColor(color)), style, true);
}

// The ends must be near enough for their differences to fit an int, since the subtraction is done
// before widening; Line and Box pass them through ClampCoord first. With `settle` false the caller
// answers for text still undrawn under a line that is not horizontal.
void Screen::Stroke(int x1, int y1, int x2, int y2, uint8_t c, uint16_t style, bool settle) {
  if (style == kSolid && y1 == y2) {
    HLine(x1, x2, y1, c);  // which draws the text it does not cover first
    return;
  }
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int64_t steps = std::max(adx, ady);
  // This goes ahead of SettleActive, so undrawn text under the line is left to UprightLine. Both
  // ends are on the screen here, but y1 may be greater than y2.
  if (settle && dx == 0 && style == kSolid && x1 >= 0 && x1 < kWidth && y1 >= 0 && y1 < height_ &&
      y2 >= 0 && y2 < height_) {
    UprightLine(x1, y1, y2, c);
    return;
  }
  if (settle) SettleActive(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  // A single point is step 0 of a line, so the top bit of the style decides whether it shows.
  if (steps == 0) {
    if (style & 0x8000) Plot(x1, y1, c);
    return;
  }
  if (style == kSolid && x1 >= 0 && x1 < kWidth && x2 >= 0 && x2 < kWidth && y1 >= 0 &&
      y1 < height_ && y2 >= 0 && y2 < height_) {
    // On the screen from end to end: the same walk without clipping.
    const int64_t minor = std::min(adx, ady), two_major = 2 * steps;
    const std::ptrdiff_t major_step = adx >= ady ? sx : sy * kWidth;
    const std::ptrdiff_t minor_step = adx >= ady ? sy * kWidth : sx;
    uint8_t* p = Row(y1) + x1;
    // Starting at half of two_major rounds the minor axis to the nearest pixel. From (0, 0) to (4,
    // 1), acc runs 4, 6, then 8, which wraps to 0 and steps y, so the pixels are (0,0), (1,0),
    // (2,1), (3,1), (4,1).
    int64_t acc = steps;
    for (int64_t i = 0; i <= steps; ++i) {
      *p = c;
      p += major_step;
      acc += 2 * minor;
      if (acc >= two_major) {
        acc -= two_major;
        p += minor_step;
      }
    }
    return;
  }
  // Clip the parameter range to the screen (Liang-Barsky), so far-off lines cost nothing.
  double t0 = 0, t1 = 1;
  // Narrows t0..t1 by one screen edge: a negative p means the line enters across that edge and
  // raises t0, a positive p means it leaves and lowers t1. With p zero the line is parallel to the
  // edge and is kept only if it lies on the inner side.
  auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  // The edges lie half a pixel outside the outermost pixel centres, so a point that rounds onto
  // the screen is not clipped away.
  const double lo = -0.5, hix = kWidth - 0.5, hiy = height_ - 0.5;
  if (!clip(-static_cast<double>(dx), x1 - lo) || !clip(static_cast<double>(dx), hix - x1) ||
      !clip(-static_cast<double>(dy), y1 - lo) || !clip(static_cast<double>(dy), hiy - y1))
    return;
  // Rounding outwards may take in a step just off the screen at either end, so Plot must still
  // clip.
  const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(t0 * steps)));
  const int64_t last = std::min<int64_t>(steps, static_cast<int64_t>(std::ceil(t1 * steps)));
  // Walk the major axis; the minor axis is the rounded exact value, kept incrementally.
  const int64_t major = steps, minor = adx >= ady ? ady : adx;
  const int64_t two_major = 2 * major;
  // Sets acc and off to what stepping from 0 would have given at `first`, so clipping does not
  // shift the line. With major 10, minor 3 and first 5, the sum is 40 and two_major 20: off is 2
  // (1.5 rounded) and acc 0.
  int64_t acc = (2 * first * minor + major) % two_major;
  int64_t off = (2 * first * minor + major) / two_major;
  for (int64_t i = first; i <= last; ++i) {
    // Bit 15 belongs to the first pixel and the pattern repeats every 16. Because i counts from
    // the line's own start, not from the clipped one, dashes stay in place: 0xF0F0 draws steps 0
    // to 3 and skips 4 to 7.
    if ((style >> (15 - (i & 15))) & 1) {
      int64_t x, y;
      if (adx >= ady) {
        x = x1 + sx * i;
        y = y1 + sy * off;
      } else {
        y = y1 + sy * i;
        x = x1 + sx * off;
      }
      Plot(static_cast<int>(x), static_cast<int>(y), c);
    }
    acc += 2 * minor;
    if (acc >= two_major) {
      acc -= two_major;
      ++off;
    }
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int color, uint16_t style) {
  if (graphics()) {
    // The four lines, drawn as Line draws them, without its bookkeeping for each.
    const auto c = static_cast<uint8_t>(MapColor(color));
    x1 = ClampCoord(x1), y1 = ClampCoord(y1), x2 = ClampCoord(x2), y2 = ClampCoord(y2);
    Stroke(x1, y1, x2, y1, c, style, true);
    Stroke(x2, y1, x2, y2, c, style, true);
    Stroke(x2, y2, x1, y2, c, style, true);
    Stroke(x1, y2, x1, y1, c, style, true);
    // The last side ends at (x1, y1), so the current point is set to the far corner separately. It
    // is the clamped corner, which PutFramedRowLater reproduces when it puts a frame off.
    cur_x_ = x2;
    cur_y_ = y2;
    Touch();
    return;
  }
  Line(x1, y1, x2, y1, color, style);
  Line(x2, y1, x2, y2, color, style);
  Line(x2, y2, x1, y2, color, style);
  Line(x1, y2, x1, y1, color, style);
  cur_x_ = x2;
  cur_y_ = y2;
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int color) {
  cur_x_ = x2;
  cur_y_ = y2;
  Touch();
  if (!graphics()) return;
  const auto c = static_cast<uint8_t>(MapColor(color));
  if (y1 > y2) std::swap(y1, y2);
  // Clamping the rows first keeps a huge box to at most height_ passes; one wholly above or below
  // the screen gives none.
  y1 = std::max(ClampCoord(y1), 0);
  y2 = std::min(ClampCoord(y2), height_ - 1);
  for (int y = y1; y <= y2; ++y) HLine(ClampCoord(x1), ClampCoord(x2), y, c);
}

// The ratio of vertical to horizontal radius that looks round on a 4:3 display. A 640 x 350 screen
// gives about 0.729, so a radius of 100 across is 73 rows high.
double Screen::DefaultAspect() const {
  return 4.0 / 3.0 * height_ / kWidth;
}

void Screen::Circle(double cx, double cy, double radius, int color, double aspect) {
  // The radius is the longer half-axis: radius 100 gives 100 x 50 at aspect 0.5 and 50 x 100 at
  // aspect 2.
  double rx = radius, ry = radius * aspect;
  if (aspect > 1) rx = radius / aspect, ry = radius;
  EllipsePoints(cx, cy, rx, ry, color, false, 0, 0);
  cur_x_ = cx;
  cur_y_ = cy;
}

void Screen::Arc(double cx, double cy, double radius, int color, double start, double end,
                 double aspect) {
  double rx = radius, ry = radius * aspect;
  if (aspect > 1) rx = radius / aspect, ry = radius;
  // A negative angle asks for a line from the centre to that end of the arc. The signs must be
  // read before fabs removes them.
  const bool radius_start = start < 0, radius_end = end < 0;
  start = std::fmod(std::fabs(start), kTwoPi);
  end = std::fmod(std::fabs(end), kTwoPi);
  EllipsePoints(cx, cy, rx, ry, color, true, start, end);
  const int icx = RoundToInt(cx), icy = RoundToInt(cy);
  if (radius_start)
    Line(icx, icy, icx + RoundToInt(rx * std::cos(start)), icy - RoundToInt(ry * std::sin(start)),
         color);
  if (radius_end)
    Line(icx, icy, icx + RoundToInt(rx * std::cos(end)), icy - RoundToInt(ry * std::sin(end)),
         color);
  // The radius lines move the current point, so it is put back to the centre last.
  cur_x_ = cx;
  cur_y_ = cy;
}

namespace {

// Every point of the outline of an ellipse with half-axes a and b around (0, 0), in the order
// the outline is drawn (points on the axes come more than once).
template <class Point>
void ForEllipsePoint(int64_t a, int64_t b, Point point) {
  auto plot4 = [&](int64_t dx, int64_t dy) {
    point(dx, dy);
    point(-dx, dy);
    point(dx, -dy);
    point(-dx, -dy);
  };
  // With one half-axis zero the outline is a straight line, and the other loop adds only the
  // centre point.
  if (a == 0 || b == 0) {
    for (int64_t i = -a; i <= a; ++i) point(i, 0);
    for (int64_t i = -b; i <= b; ++i) point(0, i);
    return;
  }
  // Midpoint ellipse: an 8-connected outline that a fill cannot leak through.
  const int64_t a2 = a * a, b2 = b * b;
  int64_t x = 0, y = b;
  // px and py stay equal to 2 * b2 * x and 2 * a2 * y, and their crossing marks where the outline
  // turns steeper than 45 degrees. For a = 4, b = 2 this loop gives (0,2), (1,2), (2,2), (3,1),
  // and the next one (4,0).
  int64_t px = 0, py = 2 * a2 * y;
  int64_t p = b2 - a2 * b + a2 / 4;
  while (px < py) {
    plot4(x, y);
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += b2 + px;
    } else {
      --y;
      py -= 2 * a2;
      p += b2 + px - py;
    }
  }
  // From here y moves at each step, so p is worked out afresh for the midpoint (x + 1/2, y - 1);
  // the half, squared, is the division by 4.
  p = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
  while (y >= 0) {
    plot4(x, y);
    --y;
    py -= 2 * a2;
    if (p > 0) {
      p += a2 - py;
    } else {
      ++x;
      px += 2 * b2;
      p += a2 - py + px;
    }
  }
}

}  // namespace

void Screen::EllipsePoints(double cx, double cy, double rx_d, double ry_d, int color, bool arc,
                           double start, double end) {
  Touch();
  if (!graphics()) return;
  const auto c = static_cast<uint8_t>(MapColor(color));
  // Limiting the centre and the half-axes keeps the sums below small enough for their casts to
  // int.
  const int x0 = RoundToInt(std::clamp(cx, -1e6, 1e6)), y0 = RoundToInt(std::clamp(cy, -1e6, 1e6));
  const int64_t a = std::llround(std::clamp(std::fabs(rx_d), 0.0, 1e6));
  const int64_t b = std::llround(std::clamp(std::fabs(ry_d), 0.0, 1e6));
  // Nothing of a circle entirely off screen can show.
  if (x0 + a < 0 || x0 - a >= kWidth || y0 + b < 0 || y0 - b >= height_) return;
  SettleActive(static_cast<int>(x0 - a), static_cast<int>(y0 - b), static_cast<int>(x0 + a),
               static_cast<int>(y0 + b));
  auto in_arc = [&](int64_t dx, int64_t dy) {
    if (!arc) return true;
    // The ellipse's own parameter angle, so that arcs meet where the angles say.
    double t = std::atan2(-static_cast<double>(dy) * (a > 0 ? a : 1),
                          static_cast<double>(dx) * (b > 0 ? b : 1));
    if (t < 0) t += kTwoPi;
    // Angles grow anticlockwise, as dy is negated. A start beyond the end runs through zero: from
    // 5 to 1 keeps t >= 5 or t <= 1. The slack of 1e-9 keeps end points that rounding would lose.
    if (start <= end) return t >= start - 1e-9 && t <= end + 1e-9;
    return t >= start - 1e-9 || t <= end + 1e-9;
  };
  ForEllipsePoint(a, b, [&](int64_t dx, int64_t dy) {
    if (in_arc(dx, dy)) Plot(static_cast<int>(x0 + dx), static_cast<int>(y0 + dy), c);
  });
}

// Collects in fill_spans_ the runs reachable from (x, y) without crossing the border colour, and
// paints nothing. (x, y) must be on the screen. After true the runs stay marked in fill_seen_
// until PaintArea clears them, so it must follow before the next search; a start on the border
// gives true with no runs.
bool Screen::FindArea(int x, int y, uint8_t border, const Area& limit, bool settle_rows) {
  fill_spans_.clear();
  fill_stack_.clear();
  if (fill_seen_.size() != static_cast<size_t>(kWidth) * height_) {
    fill_seen_.assign(static_cast<size_t>(kWidth) * height_, 0);
    // Room for the runs of far more than a figure's fill, made once: the fills of the stations
    // drawn for every received line never grow them.
    constexpr size_t kRuns = 1024;
    fill_stack_.reserve(kRuns);
    fill_spans_.reserve(kRuns);
  }
  auto settle_row = [&](int py) {
    if (settle_rows) SettleActive(0, py, kWidth - 1, py);
  };
  uint8_t* seen = fill_seen_.data();
  auto open = [&](const uint8_t* row, int px, int py) {
    return row[px] != border && !seen[static_cast<size_t>(py) * kWidth + px];
  };
  // Gives up an area that reaches past the limit: nothing stays marked.
  auto open_outline = [&] {
    // Only recorded runs are marked, so clearing these is enough even when the search stops while
    // widening a new one.
    for (const FillSpan& f : fill_spans_)
      std::fill_n(seen + static_cast<size_t>(f.y) * kWidth + f.x1, f.x2 - f.x1 + 1, 0);
    fill_spans_.clear();
    return false;
  };
  settle_row(y);
  fill_stack_.emplace_back(x, y);
  while (!fill_stack_.empty()) {
    auto [sx, sy] = fill_stack_.back();
    fill_stack_.pop_back();
    const uint8_t* row = Row(sy);
    // A run found since this point was pushed may already include it.
    if (!open(row, sx, sy)) continue;
    int xl = sx, xr = sx;
    while (xl > 0 && open(row, xl - 1, sy)) {
      if (--xl < limit.x1) return open_outline();
    }
    while (xr < kWidth - 1 && open(row, xr + 1, sy)) {
      if (++xr > limit.x2) return open_outline();
    }
    std::fill_n(seen + static_cast<size_t>(sy) * kWidth + xl, xr - xl + 1, 1);
    fill_spans_.push_back({sy, xl, xr});
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      settle_row(ny);
      const uint8_t* next = Row(ny);
      // A row past the limit is read only to see whether the area leaks into it.
      const bool outside = ny < limit.y1 || ny > limit.y2;
      bool in_run = false;
      for (int i = xl; i <= xr; ++i) {
        const bool o = open(next, i, ny);
        if (o && outside) return open_outline();
        // One seed for each open run is enough, as the run is widened when popped: with 3 to 5 and
        // 8 to 9 open, 3 and 8 are pushed.
        if (o && !in_run) fill_stack_.emplace_back(i, ny);
        in_run = o;
      }
    }
  }
  return true;
}

void Screen::PaintArea(uint8_t paint) {
  for (const FillSpan& f : fill_spans_) {
    std::fill(Row(f.y) + f.x1, Row(f.y) + f.x2 + 1, paint);
    // Unmarking just the painted runs leaves fill_seen_ all zero for the next search without
    // clearing a whole screen.
    std::fill_n(&fill_seen_[static_cast<size_t>(f.y) * kWidth + f.x1], f.x2 - f.x1 + 1, 0);
  }
  fill_spans_.clear();
}

void Screen::Paint(int x, int y, int paint_color, int border_color) {
  ClaimAll();  // the area is not known before it is found
  cur_x_ = x;
  cur_y_ = y;
  Touch();
  if (!graphics() || x < 0 || x >= kWidth || y < 0 || y >= height_) return;
  // The text still undrawn in a pixel row is drawn before the fill reads the row.
  FindArea(x, y, static_cast<uint8_t>(MapColor(border_color)), {0, 0, kWidth - 1, height_ - 1},
           true);
  PaintArea(static_cast<uint8_t>(MapColor(paint_color)));
}

// Fills only if the area stays within `reach` pixels of (x, y) each way. On false nothing has been
// filled and the current point has not moved, so a caller can still use Paint; a start on the
// border also gives false.
bool Screen::PaintFigure(int x, int y, int paint_color, int border_color, int reach) {
  if (!graphics() || x < 0 || x >= kWidth || y < 0 || y >= height_) return false;
  reach = std::max(reach, 0);
  // The fill reads one pixel past its reach to see whether the outline is closed.
  SettleActive(x - reach - 1, y - reach - 1, x + reach + 1, y + reach + 1);
  if (!FindArea(x, y, static_cast<uint8_t>(MapColor(border_color)),
                {x - reach, y - reach, x + reach, y + reach}, false) ||
      fill_spans_.empty())
    return false;
  PaintArea(static_cast<uint8_t>(MapColor(paint_color)));
  cur_x_ = x;
  cur_y_ = y;
  Touch();
  return true;
}

Image Screen::GetImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Image img;
  // Both corners count, so 10 to 19 is 10 wide. An oversized rectangle is cut at its right and
  // bottom.
  img.width = std::min(x2 - x1 + 1, kWidth);
  img.height = std::min(y2 - y1 + 1, 350);
  img.pixels.resize(static_cast<size_t>(img.width) * img.height);
  SettleActive(x1, y1, x1 + img.width - 1, y1 + img.height - 1);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.pixels[static_cast<size_t>(y) * img.width + x] =
          static_cast<uint8_t>(Point(x1 + x, y1 + y));
  return img;
}

// Putting the same image twice at one place restores the pixels: 5 ^ 3 is 6, and 6 ^ 3 is 5 again.
// The current point stays where it was.
void Screen::PutXor(int x, int y, const Image& image) {
  Touch();
  if (!graphics()) return;
  SettleActive(x, y, x + image.width - 1, y + image.height - 1);
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i) {
      const int px = x + i, py = y + j;
      if (px < 0 || px >= kWidth || py < 0 || py >= height_) continue;
      Row(py)[px] ^= image.pixels[static_cast<size_t>(j) * image.width + i];
      // With two colours only bit 0 may remain, whatever the image holds; a second put still
      // restores the pixel.
      if (colors_ == 2) Row(py)[px] &= 1;
    }
}

}  // namespace platform

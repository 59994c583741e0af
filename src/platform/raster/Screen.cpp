// The screen's modes, pages, pixels, primitives and text cells.
#include "platform/raster/Screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "platform/raster/Font.h"

namespace platform {

namespace {
constexpr Rgb kEga[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};
constexpr double kTwoPi = 2 * std::numbers::pi;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int RoundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

// Clamps a coordinate far off screen so that integer arithmetic cannot overflow.
int ClampCoord(int v) {
  return std::clamp(v, -1000000, 1000000);
}

// For each glyph row byte, the 8 pixels it covers as a mask: byte x is FFh where bit 80h >> x
// is set. A glyph row is then drawn as one 8-byte word, foreground under the mask and
// background elsewhere.
struct GlyphMasks {
  std::array<uint64_t, 256> mask{};
  GlyphMasks() {
    for (int bits = 0; bits < 256; ++bits) {
      uint8_t bytes[8];
      for (int x = 0; x < 8; ++x) bytes[x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
      std::memcpy(&mask[static_cast<size_t>(bits)], bytes, 8);
    }
  }
};
const GlyphMasks kGlyphMasks;

constexpr uint64_t kEveryByte = 0x0101010101010101ULL;

// The pixels of a solid line as Stroke draws them, all of them, on the screen or not.
template <class Plot>
void WalkLine(int x1, int y1, int x2, int y2, Plot plot) {
  if (y1 == y2) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) plot(x, y1);
    return;
  }
  const int adx = std::abs(x2 - x1), ady = std::abs(y2 - y1);
  const int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
  const int steps = std::max(adx, ady), minor = std::min(adx, ady);
  int x = x1, y = y1;
  for (int i = 0, acc = steps; i <= steps; ++i) {
    plot(x, y);
    if (adx >= ady)
      x += sx;
    else
      y += sy;
    acc += 2 * minor;
    if (acc >= 2 * steps) {
      acc -= 2 * steps;
      if (adx >= ady)
        y += sy;
      else
        x += sx;
    }
  }
}

// Bits first..last of a word (none when first > last).
uint64_t Bits(int first, int last) {
  if (first > last || last < 0 || first > 63) return 0;
  first = std::max(first, 0);
  const uint64_t upto = last >= 63 ? ~0ULL : (2ULL << last) - 1;
  return upto & (~0ULL << first);
}

// Text columns first..last (0 <= first <= last < 80) as a mask of the 80.
std::array<uint64_t, 2> Columns(int first, int last) {
  const uint64_t lo = first > 63 ? 0 : (last >= 63 ? ~0ULL : (2ULL << last) - 1) & (~0ULL << first);
  const uint64_t hi =
      last < 64 ? 0 : ((2ULL << (last - 64)) - 1) & (~0ULL << std::max(first - 64, 0));
  return {lo, hi};
}

// Draws the glyph rows `rows` (bit y: pixel row y of the cell) of a cell whose top left pixel is
// at `out`.
void PaintGlyphRows(uint8_t* out, const uint8_t* glyph, uint8_t ink, uint32_t rows, int stride) {
  const uint64_t f = (ink & 15u) * kEveryByte, b = (ink >> 4) * kEveryByte;
  for (; rows != 0; rows &= rows - 1) {
    const int y = std::countr_zero(rows);
    const uint64_t pixels = b ^ ((f ^ b) & kGlyphMasks.mask[glyph[y]]);
    std::memcpy(out + static_cast<std::ptrdiff_t>(y) * stride, &pixels, 8);
  }
}
}  // namespace

Rgb EgaRgb(int color) {
  return kEga[color & 15];
}

Screen::Screen(DisplayCaps caps) : caps_(caps), kept_drawings_(64) {
  for (auto& p : pages_) p.pixels.assign(static_cast<size_t>(kWidth) * 350, 0);
  ResetScreenState();
}

// ---- Modes and pages ------------------------------------------------------------------------

bool Screen::SetMode(int mode) {
  switch (mode) {
    case 0:
      height_ = 350, colors_ = 16;
      break;
    case 9:
      if (!caps_.mode9) return false;
      height_ = 350, colors_ = 16;
      break;
    case 8:
      if (!caps_.mode8) return false;
      height_ = 200, colors_ = 16;
      break;
    case 2:
      if (!caps_.mode2) return false;
      height_ = 200, colors_ = 2;
      break;
    default:
      return false;
  }
  mode_ = mode;
  ResetScreenState();
  return true;
}

void Screen::ResetScreenState() {
  rows_ = 25;
  SetCellHeight(height_ == 350 ? 14 : 8);
  active_ = visible_ = 0;
  for (auto& p : pages_) {
    std::fill(p.pixels.begin(), p.pixels.end(), 0);
    p.chars.fill(' ');
    p.colors.fill(static_cast<uint8_t>(mode_ == 0 ? 7 : 15));
    p.ink.fill(0);
    p.unpainted.fill({});
    p.row_cells.fill({});
    p.overlay.fill(0);
    p.overlaid.fill({});
    p.unpainted_rows = 0;
  }
  fg_ = mode_ == 0 ? 7 : (colors_ == 2 ? 1 : 15);
  text_bg_ = 0;
  draw_color_ = colors_ == 2 ? 1 : 15;
  draw_angle_ = 0;
  cur_x_ = kWidth / 2;
  cur_y_ = height_ / 2;
  window_top_ = 1;
  window_bottom_ = rows_;
  cursor_row_ = cursor_col_ = 1;
  Touch();
}

void Screen::SetCellHeight(int height) {
  cell_height_ = height;
  for (size_t y = 0; y < text_row_of_.size(); ++y)
    text_row_of_[y] = static_cast<uint8_t>(static_cast<int>(y) / height);
}

bool Screen::SetTextRows(int rows) {
  if (rows != 25 && !(rows == 43 && caps_.rows43 && height_ == 350)) return false;
  // The text still undrawn is drawn in the cells it was written in.
  for (int page = 0; page < 2; ++page) SettleAll(page);
  if (rows == 25) {
    rows_ = 25;
    SetCellHeight(height_ == 350 ? 14 : 8);
  } else if (rows == 43) {
    if (!caps_.rows43 || height_ != 350) return false;
    rows_ = 43;
    SetCellHeight(8);
  } else {
    return false;
  }
  window_top_ = 1;
  window_bottom_ = rows_;
  Cls();
  return true;
}

bool Screen::SetPages(int active, int visible) {
  if (active < 0 || visible < 0 || active >= page_count() || visible >= page_count()) return false;
  active_ = active;
  if (visible_ != visible) Touch();
  visible_ = visible;
  return true;
}

// ---- Pixels ---------------------------------------------------------------------------------

int Screen::MapColor(int color) const {
  if (colors_ == 2) return color != 0 ? 1 : 0;
  return color & 15;
}

const uint8_t* Screen::PageData(int page) const {
  SettleAll(page);
  return pages_[page].pixels.data();
}

int Screen::Point(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= height_) return 0;
  SettleActive(x, y, x, y);
  return pages_[active_].pixels[static_cast<size_t>(y) * kWidth + x];
}

int Screen::VisiblePoint(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= height_) return 0;
  Settle(visible_, x, y, x, y);
  return pages_[visible_].pixels[static_cast<size_t>(y) * kWidth + x];
}

Rgb Screen::PaletteRgb(int index) const {
  if (index == 0) return EgaRgb(background_);
  if (colors_ == 2) return EgaRgb(15);
  return EgaRgb(index);
}

void Screen::SetBackground(int color) {
  background_ = color & 15;
  Touch();
}

// ---- Graphics -------------------------------------------------------------------------------

void Screen::Cls() {
  auto& p = pages_[active_];
  std::fill(p.pixels.begin(), p.pixels.end(), 0);
  p.chars.fill(' ');
  p.colors.fill(static_cast<uint8_t>(fg_));
  p.unpainted.fill({});
  p.row_cells.fill({});
  p.overlay.fill(0);
  p.overlaid.fill({});
  p.unpainted_rows = 0;
  cursor_row_ = window_top_;
  cursor_col_ = 1;
  cur_x_ = kWidth / 2;
  cur_y_ = height_ / 2;
  Touch();
}

void Screen::PSet(int x, int y, int color) {
  if (graphics()) {
    SettleActive(x, y, x, y);
    Plot(x, y, static_cast<uint8_t>(MapColor(color)));
  }
  cur_x_ = x;
  cur_y_ = y;
  Touch();
}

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

void Screen::Stroke(int x1, int y1, int x2, int y2, uint8_t c, uint16_t style, bool settle) {
  if (style == kSolid && y1 == y2) {
    HLine(x1, x2, y1, c);  // which draws the text it does not cover first
    return;
  }
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int64_t steps = std::max(adx, ady);
  if (settle && dx == 0 && style == kSolid && x1 >= 0 && x1 < kWidth && y1 >= 0 && y1 < height_ &&
      y2 >= 0 && y2 < height_) {
    UprightLine(x1, y1, y2, c);
    return;
  }
  if (settle) SettleActive(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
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
  const double lo = -0.5, hix = kWidth - 0.5, hiy = height_ - 0.5;
  if (!clip(-static_cast<double>(dx), x1 - lo) || !clip(static_cast<double>(dx), hix - x1) ||
      !clip(-static_cast<double>(dy), y1 - lo) || !clip(static_cast<double>(dy), hiy - y1))
    return;
  const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(t0 * steps)));
  const int64_t last = std::min<int64_t>(steps, static_cast<int64_t>(std::ceil(t1 * steps)));
  // Walk the major axis; the minor axis is the rounded exact value, kept incrementally.
  const int64_t major = steps, minor = adx >= ady ? ady : adx;
  const int64_t two_major = 2 * major;
  int64_t acc = (2 * first * minor + major) % two_major;
  int64_t off = (2 * first * minor + major) / two_major;
  for (int64_t i = first; i <= last; ++i) {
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
  y1 = std::max(ClampCoord(y1), 0);
  y2 = std::min(ClampCoord(y2), height_ - 1);
  for (int y = y1; y <= y2; ++y) HLine(ClampCoord(x1), ClampCoord(x2), y, c);
}

double Screen::DefaultAspect() const {
  return 4.0 / 3.0 * height_ / kWidth;
}

void Screen::Circle(double cx, double cy, double radius, int color, double aspect) {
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
  if (a == 0 || b == 0) {
    for (int64_t i = -a; i <= a; ++i) point(i, 0);
    for (int64_t i = -b; i <= b; ++i) point(0, i);
    return;
  }
  // Midpoint ellipse: an 8-connected outline that a fill cannot leak through.
  const int64_t a2 = a * a, b2 = b * b;
  int64_t x = 0, y = b;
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
    if (start <= end) return t >= start - 1e-9 && t <= end + 1e-9;
    return t >= start - 1e-9 || t <= end + 1e-9;
  };
  ForEllipsePoint(a, b, [&](int64_t dx, int64_t dy) {
    if (in_arc(dx, dy)) Plot(static_cast<int>(x0 + dx), static_cast<int>(y0 + dy), c);
  });
}

void Screen::Paint(int x, int y, int paint_color, int border_color) {
  cur_x_ = x;
  cur_y_ = y;
  Touch();
  if (!graphics() || x < 0 || x >= kWidth || y < 0 || y >= height_) return;
  const auto paint = static_cast<uint8_t>(MapColor(paint_color));
  const auto border = static_cast<uint8_t>(MapColor(border_color));
  const bool track = paint != border;
  if (track) fill_seen_.assign(static_cast<size_t>(kWidth) * height_, 0);
  // The text still undrawn in a pixel row is drawn before the fill reads the row.
  auto settle_row = [&](int py) { SettleActive(0, py, kWidth - 1, py); };
  settle_row(y);
  auto open = [&](int px, int py) {
    if (Row(py)[px] == border) return false;
    return !track || !fill_seen_[static_cast<size_t>(py) * kWidth + px];
  };
  fill_stack_.clear();
  fill_stack_.emplace_back(x, y);
  while (!fill_stack_.empty()) {
    auto [sx, sy] = fill_stack_.back();
    fill_stack_.pop_back();
    if (!open(sx, sy)) continue;
    int xl = sx, xr = sx;
    while (xl > 0 && open(xl - 1, sy)) --xl;
    while (xr < kWidth - 1 && open(xr + 1, sy)) ++xr;
    std::fill(Row(sy) + xl, Row(sy) + xr + 1, paint);
    if (track) std::fill_n(&fill_seen_[static_cast<size_t>(sy) * kWidth + xl], xr - xl + 1, 1);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      settle_row(ny);
      bool in_run = false;
      for (int i = xl; i <= xr; ++i) {
        const bool o = open(i, ny);
        if (o && !in_run) fill_stack_.emplace_back(i, ny);
        in_run = o;
      }
    }
  }
}

Image Screen::GetImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Image img;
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

void Screen::PutXor(int x, int y, const Image& image) {
  Touch();
  if (!graphics()) return;
  SettleActive(x, y, x + image.width - 1, y + image.height - 1);
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i) {
      const int px = x + i, py = y + j;
      if (px < 0 || px >= kWidth || py < 0 || py >= height_) continue;
      Row(py)[px] ^= image.pixels[static_cast<size_t>(j) * image.width + i];
      if (colors_ == 2) Row(py)[px] &= 1;
    }
}

// ---- The drawing-string language ------------------------------------------------------------

bool Screen::MakeRuns(KeptDrawing& kept) {
  constexpr int kSide = 64;
  const int width = kept.right - kept.left + 1, height = kept.bottom - kept.top + 1;
  if (!kept.strokes) return false;
  if (width > kSide || height > kSide) return false;
  // Each pixel takes the colour of the last stroke over it; no fill reads them in between.
  std::array<uint8_t, kSide * kSide> grid{};  // colour + 1, 0 where nothing is drawn
  int color = 0;
  kept.final_color = -1;
  for (size_t k = 0; k < kept.step_count; ++k) {
    const DrawStep& d = kept.steps[k];
    if (d.kind == DrawStep::kFill) return false;
    if (d.kind == DrawStep::kColor) {
      if (++color >= static_cast<int>(kept.colors.size())) return false;
      kept.colors[static_cast<size_t>(color)] = d.paint;
      kept.final_color = d.paint;
      continue;
    }
    WalkLine(d.x1, d.y1, d.x2, d.y2, [&](int x, int y) {
      grid[static_cast<size_t>((y - kept.top) * kSide + (x - kept.left))] =
          static_cast<uint8_t>(color + 1);
    });
  }
  kept.run_count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width;) {
      const uint8_t c = grid[static_cast<size_t>(y * kSide + x)];
      int end = x;
      while (end + 1 < width && grid[static_cast<size_t>(y * kSide + end + 1)] == c) ++end;
      if (c != 0) {
        if (kept.run_count == kept.runs.size()) return false;
        kept.runs[kept.run_count++] = {
            static_cast<int16_t>(y + kept.top), static_cast<int16_t>(x + kept.left),
            static_cast<int16_t>(end + kept.left), static_cast<uint8_t>(c - 1)};
      }
      x = end + 1;
    }
  return true;
}

void Screen::Redraw(const KeptDrawing& kept) {
  const int ox = static_cast<int>(cur_x_), oy = static_cast<int>(cur_y_);
  if (kept.strokes) SettleActive(ox + kept.left, oy + kept.top, ox + kept.right, oy + kept.bottom);
  if (kept.by_runs) {
    std::array<uint8_t, 8> pixel{};
    pixel[0] = static_cast<uint8_t>(MapColor(draw_color_));
    for (size_t k = 1; k < pixel.size(); ++k)
      pixel[k] = static_cast<uint8_t>(MapColor(kept.colors[k]));
    for (size_t k = 0; k < kept.run_count; ++k) {
      const KeptDrawing::Run& r = kept.runs[k];
      const int y = oy + r.y;
      const int x1 = std::max(ox + r.x1, 0), x2 = std::min(ox + r.x2, kWidth - 1);
      if (y < 0 || y >= height_ || x1 > x2) continue;
      std::fill(Row(y) + x1, Row(y) + x2 + 1, pixel[r.color]);
    }
    if (kept.final_color >= 0) draw_color_ = kept.final_color;
    cur_x_ = ox + kept.end_x;
    cur_y_ = oy + kept.end_y;
    Touch();
    return;
  }
  for (size_t k = 0; k < kept.step_count; ++k) {
    const DrawStep& d = kept.steps[k];
    switch (d.kind) {
      case DrawStep::kStroke:
        Stroke(ox + d.x1, oy + d.y1, ox + d.x2, oy + d.y2,
               static_cast<uint8_t>(MapColor(draw_color_)), kSolid, false);
        break;
      case DrawStep::kColor:
        draw_color_ = d.paint;
        break;
      case DrawStep::kFill:
        Paint(ox + d.x1, oy + d.y1, d.paint, d.border);
        break;
    }
  }
  cur_x_ = ox + kept.end_x;
  cur_y_ = oy + kept.end_y;
  Touch();
}

void Screen::Draw(std::string_view s) {
  // A string drawn before from a whole pixel, unturned, is drawn again from what it did.
  const double start_x = cur_x_, start_y = cur_y_;
  const bool keepable = graphics() && draw_angle_ == 0 && s.size() <= kKeptLength &&
                        std::fabs(start_x) < 100000 && std::fabs(start_y) < 100000 &&
                        start_x == std::trunc(start_x) && start_y == std::trunc(start_y);
  KeptDrawing* slot = nullptr;
  KeptDrawing& record = kept_record_;  // reused: a drawing is about 2 KB
  if (keepable) {
    // Eight characters a step (the text is compared in full on a match).
    uint64_t hash = 14695981039346656037ULL ^ s.size();
    size_t k = 0;
    for (; k + 8 <= s.size(); k += 8) {
      uint64_t eight;
      std::memcpy(&eight, s.data() + k, 8);
      hash = (hash ^ eight) * 1099511628211ULL;
      hash ^= hash >> 29;
    }
    for (; k < s.size(); ++k) hash = (hash ^ static_cast<uint8_t>(s[k])) * 1099511628211ULL;
    slot = &kept_drawings_[hash % kept_drawings_.size()];
    if (slot->hash == hash && slot->length == s.size() &&
        std::memcmp(slot->text.data(), s.data(), s.size()) == 0 && slot->length > 0) {
      Redraw(*slot);
      return;
    }
    record.hash = hash;
    record.step_count = 0;
    record.strokes = false;
    record.length = static_cast<uint8_t>(s.size());
    std::memcpy(record.text.data(), s.data(), s.size());
    record.left = record.top = std::numeric_limits<int16_t>::max();
    record.right = record.bottom = std::numeric_limits<int16_t>::min();
  }
  bool recording = keepable;
  const int origin_x = static_cast<int>(start_x), origin_y = static_cast<int>(start_y);
  // Adds a step relative to the start; a string that does not fit is not kept.
  auto keep = [&](DrawStep::Kind kind, int x1, int y1, int x2, int y2, int paint, int border) {
    if (!recording) return;
    x1 -= origin_x, x2 -= origin_x, y1 -= origin_y, y2 -= origin_y;
    constexpr int kLimit = 30000;
    if (record.step_count == record.steps.size() || std::abs(x1) > kLimit ||
        std::abs(x2) > kLimit || std::abs(y1) > kLimit || std::abs(y2) > kLimit) {
      recording = false;
      return;
    }
    DrawStep& step = record.steps[record.step_count++];
    step = {kind,
            static_cast<int16_t>(x1),
            static_cast<int16_t>(y1),
            static_cast<int16_t>(x2),
            static_cast<int16_t>(y2),
            paint,
            border};
    if (kind == DrawStep::kStroke) {
      record.strokes = true;
      record.left = static_cast<int16_t>(std::min<int>({record.left, x1, x2}));
      record.right = static_cast<int16_t>(std::max<int>({record.right, x1, x2}));
      record.top = static_cast<int16_t>(std::min<int>({record.top, y1, y2}));
      record.bottom = static_cast<int16_t>(std::max<int>({record.bottom, y1, y2}));
    }
  };
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == ';' || s[i] == '\t')) ++i;
  };
  // A number with an optional sign; `present` tells whether digits were there.
  auto number = [&](bool* present) {
    skip();
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long v = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      v = std::min(v * 10 + (s[i++] - '0'), 1000000L);
      any = true;
    }
    if (present) *present = any;
    return static_cast<int>(neg ? -v : v);
  };
  auto stroke = [&](int x1, int y1, int x2, int y2) {
    x1 = ClampCoord(x1), y1 = ClampCoord(y1), x2 = ClampCoord(x2), y2 = ClampCoord(y2);
    if (graphics())
      Stroke(x1, y1, x2, y2, static_cast<uint8_t>(MapColor(draw_color_)), kSolid, true);
    keep(DrawStep::kStroke, x1, y1, x2, y2, 0, 0);
  };
  bool no_draw = false, no_move = false;
  int scale = 4;
  auto move_by = [&](double dx, double dy) {
    const double rad = draw_angle_ * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double f = scale / 4.0;
    const double rx = (dx * cs + dy * sn) * f, ry = (-dx * sn + dy * cs) * f;
    const double nx = cur_x_ + rx, ny = cur_y_ + ry;
    const double ox = cur_x_, oy = cur_y_;
    if (!no_draw) stroke(RoundToInt(ox), RoundToInt(oy), RoundToInt(nx), RoundToInt(ny));
    cur_x_ = no_move ? ox : nx;
    cur_y_ = no_move ? oy : ny;
    no_draw = no_move = false;
    if (cur_x_ != std::trunc(cur_x_) || cur_y_ != std::trunc(cur_y_)) recording = false;
  };
  while (i < s.size()) {
    skip();
    if (i >= s.size()) break;
    const char cmd = Upper(s[i++]);
    bool present = false;
    switch (cmd) {
      case 'B':
        no_draw = true;
        break;
      case 'N':
        no_move = true;
        break;
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H': {
        int n = number(&present);
        if (!present) n = 1;
        const int dx = cmd == 'L' || cmd == 'G' || cmd == 'H' ? -1
                       : cmd == 'U' || cmd == 'D'             ? 0
                                                              : 1;
        const int dy = cmd == 'U' || cmd == 'E' || cmd == 'H' ? -1
                       : cmd == 'L' || cmd == 'R'             ? 0
                                                              : 1;
        move_by(dx * n, dy * n);
        break;
      }
      case 'M': {
        skip();
        const bool relative = i < s.size() && (s[i] == '+' || s[i] == '-');
        const int mx = number(nullptr);
        skip();
        if (i < s.size() && s[i] == ',') ++i;
        const int my = number(nullptr);
        if (relative) {
          move_by(mx, my);
        } else {
          recording = false;  // a move to a place of the screen
          const double ox = cur_x_, oy = cur_y_;
          if (!no_draw) stroke(RoundToInt(ox), RoundToInt(oy), mx, my);
          cur_x_ = no_move ? ox : mx;
          cur_y_ = no_move ? oy : my;
          no_draw = no_move = false;
        }
        break;
      }
      case 'C':
        draw_color_ = number(nullptr) & 15;
        keep(DrawStep::kColor, origin_x, origin_y, origin_x, origin_y, draw_color_, 0);
        break;
      case 'T':
        recording = false;
        skip();
        if (i < s.size() && Upper(s[i]) == 'A') ++i;
        draw_angle_ = number(nullptr) % 360;
        break;
      case 'A':
        recording = false;
        draw_angle_ = (number(nullptr) & 3) * 90;
        break;
      case 'S': {
        const int n = number(&present);
        scale = present && n > 0 ? std::min(n, 255) : 4;
        break;
      }
      case 'P': {
        const int paint = number(nullptr);
        skip();
        if (i < s.size() && s[i] == ',') ++i;
        const int border = number(nullptr);
        keep(DrawStep::kFill, RoundToInt(cur_x_), RoundToInt(cur_y_), origin_x, origin_y, paint,
             border);
        Paint(RoundToInt(cur_x_), RoundToInt(cur_y_), paint, border);
        break;
      }
      default:
        break;  // unknown letters are passed over
    }
  }
  Touch();
  if (recording && std::fabs(cur_x_ - start_x) < 30000 && std::fabs(cur_y_ - start_y) < 30000) {
    record.end_x = static_cast<int16_t>(cur_x_ - start_x);
    record.end_y = static_cast<int16_t>(cur_y_ - start_y);
    record.by_runs = MakeRuns(record);
    *slot = record;
  }
}

// ---- Text -----------------------------------------------------------------------------------

void Screen::Locate(int row, int col) {
  cursor_row_ = std::clamp(row, 1, rows_);
  cursor_col_ = std::clamp(col, 1, kColumns);
}

void Screen::DrawGlyph(int row, int col, uint8_t ch, int fg, int bg) {
  const char c = static_cast<char>(ch);
  WriteCells(row, col, std::string_view(&c, 1), fg, bg);
}

void Screen::SetCells(size_t at, const char* text, size_t n, int fg, int bg, uint8_t ink) {
  Page& p = pages_[active_];
  if (text != nullptr)
    std::memcpy(&p.chars[at], text, n);
  else
    std::memset(&p.chars[at], ' ', n);
  std::memset(&p.colors[at], (fg & 15) | (bg & 15) << 4, n);
  if (colors_ == 2) std::memset(&p.ink[at], ink, n);
}

void Screen::MarkCells(int row, int col, size_t n) {
  Page& p = pages_[active_];
  const int top = RowTop(row);
  const int bottom = std::min(top + cell_height_, height_);
  if (n == 0 || bottom <= top) return;
  const size_t at = static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(col - 1);
  const auto all_rows = static_cast<uint16_t>((1u << (bottom - top)) - 1);
  std::fill_n(&p.unpainted[at], n, all_rows);
  const ColumnMask m = Columns(col - 1, col - 2 + static_cast<int>(n));
  ColumnMask& lines = p.overlaid[static_cast<size_t>(row - 1)];
  for (size_t w = 0; w < 2; ++w) {
    for (uint64_t cols = lines[w] & m[w]; cols != 0; cols &= cols - 1)
      p.overlay[static_cast<size_t>(row - 1) * kColumns + w * 64 +
                static_cast<size_t>(std::countr_zero(cols))] = 0;
    lines[w] &= ~m[w];
  }
  p.row_cells[static_cast<size_t>(row - 1)][0] |= m[0];
  p.row_cells[static_cast<size_t>(row - 1)][1] |= m[1];
  p.unpainted_rows |= 1ULL << (row - 1);
}

void Screen::WriteCells(int row, int col, std::string_view text, int fg, int bg) {
  const size_t at = static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(col - 1);
  SetCells(at, text.data(), text.size(), fg, bg,
           static_cast<uint8_t>(MapColor(fg) | MapColor(bg) << 4));
  MarkCells(row, col, text.size());
}

void Screen::Settle(int page, int x0, int y0, int x1, int y1) const {
  Page& p = pages_[static_cast<size_t>(page)];
  if (p.unpainted_rows == 0) return;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, kWidth - 1), y1 = std::min(y1, height_ - 1);
  if (x0 > x1 || y0 > y1) return;
  uint64_t rows = p.unpainted_rows & Bits(text_row_of_[static_cast<size_t>(y0)],
                                          text_row_of_[static_cast<size_t>(y1)]);
  if (rows == 0) return;
  const ColumnMask wanted = Columns(x0 >> 3, x1 >> 3);
  const Font& font = cell_height_ == 14 ? Font8x14() : Font8x8();
  for (; rows != 0; rows &= rows - 1) {
    const int row = std::countr_zero(rows);
    ColumnMask& in_row = p.row_cells[static_cast<size_t>(row)];
    if (((in_row[0] & wanted[0]) | (in_row[1] & wanted[1])) == 0) continue;
    const int top = row * cell_height_;
    const auto glyph_rows = static_cast<uint16_t>(
        Bits(std::max(y0, top) - top, std::min(y1, top + cell_height_ - 1) - top));
    const size_t first = static_cast<size_t>(row) * kColumns;
    for (size_t w = 0; w < 2; ++w)
      for (uint64_t cols = in_row[w] & wanted[w]; cols != 0; cols &= cols - 1) {
        const int bit = std::countr_zero(cols);
        const size_t c = w * 64 + static_cast<size_t>(bit);
        uint16_t& u = p.unpainted[first + c];
        const uint32_t draw = u & glyph_rows;
        u = static_cast<uint16_t>(u & ~glyph_rows);
        if (u == 0) in_row[w] &= ~(1ULL << bit);
        if (draw != 0) PaintCell(p, row, c, draw, font);
      }
    if ((in_row[0] | in_row[1]) == 0) p.unpainted_rows &= ~(1ULL << row);
  }
}

void Screen::Cover(int x1, int x2, int y) {
  Page& p = pages_[active_];
  const int row = text_row_of_[static_cast<size_t>(y)];
  if ((p.unpainted_rows >> row & 1) == 0) return;
  ColumnMask& in_row = p.row_cells[static_cast<size_t>(row)];
  const int c0 = x1 >> 3, c1 = x2 >> 3;
  const ColumnMask span = Columns(c0, c1);
  if (((in_row[0] & span[0]) | (in_row[1] & span[1])) == 0) return;
  const int top = row * cell_height_;
  const auto glyph_row = static_cast<uint16_t>(1u << (y - top));
  const Font& font = cell_height_ == 14 ? Font8x14() : Font8x8();
  const size_t first = static_cast<size_t>(row) * kColumns;
  // The cells filled whole lose the glyph row; the ones the fill only reaches into get it first.
  // (A column index is kept in `row_cells` even when its last glyph row goes here: the mark
  // only has to cover the cells with rows to draw.)
  auto reach_into = [&](int c) {
    uint16_t& u = p.unpainted[first + static_cast<size_t>(c)];
    if ((u & glyph_row) == 0) return;
    u = static_cast<uint16_t>(u & ~glyph_row);
    PaintCell(p, row, static_cast<size_t>(c), glyph_row, font);
  };
  const bool left_part = (x1 & 7) != 0, right_part = (x2 & 7) != 7;
  if (left_part || (right_part && c1 == c0)) reach_into(c0);
  if (right_part && c1 != c0) reach_into(c1);
  const int whole_from = left_part ? c0 + 1 : c0, whole_to = right_part ? c1 - 1 : c1;
  uint16_t* u = &p.unpainted[first];
  for (int c = whole_from; c <= whole_to; ++c) u[c] = static_cast<uint16_t>(u[c] & ~glyph_row);
}

void Screen::PaintCell(Page& p, int row, size_t c, uint32_t rows, const Font& font) const {
  const size_t at = static_cast<size_t>(row) * kColumns + c;
  uint8_t* out = &p.pixels[static_cast<size_t>(row * cell_height_) * kWidth + c * 8];
  PaintGlyphRows(out, font.Glyph(p.chars[at]), colors_ == 2 ? p.ink[at] : p.colors[at], rows,
                 kWidth);
  ColumnMask& lines = p.overlaid[static_cast<size_t>(row)];
  const uint64_t bit = 1ULL << (c & 63);
  if ((lines[c >> 6] & bit) == 0) return;
  uint32_t& o = p.overlay[at];
  const auto value = static_cast<uint8_t>(o >> 24);
  const int column = static_cast<int>(o >> 16 & 7);
  for (uint32_t on = o & rows & 0xFFFF; on != 0; on &= on - 1)
    out[static_cast<size_t>(std::countr_zero(on)) * kWidth + static_cast<size_t>(column)] = value;
  o &= ~(rows & 0xFFFF);
  if ((o & 0xFFFF) == 0) o = 0, lines[c >> 6] &= ~bit;
}

void Screen::UprightLine(int x, int y1, int y2, uint8_t c) {
  Page& p = pages_[active_];
  const auto cx = static_cast<size_t>(x >> 3);
  const uint64_t bit = 1ULL << (cx & 63);
  const uint32_t mine = static_cast<uint32_t>(x & 7) << 16 | static_cast<uint32_t>(c) << 24;
  for (int y = std::min(y1, y2), end = std::max(y1, y2); y <= end;) {
    const int row = text_row_of_[static_cast<size_t>(y)], top = row * cell_height_;
    const int last = std::min(end, top + cell_height_ - 1);
    uint32_t waiting = 0;  // the glyph rows the line waits over
    if ((p.unpainted_rows >> row & 1) != 0 && row < kMaxRows &&
        (p.row_cells[static_cast<size_t>(row)][cx >> 6] & bit) != 0) {
      const size_t at = static_cast<size_t>(row) * kColumns + cx;
      const auto undrawn = static_cast<uint32_t>(p.unpainted[at] & Bits(y - top, last - top));
      ColumnMask& lines = p.overlaid[static_cast<size_t>(row)];
      if (undrawn != 0) {
        if ((lines[cx >> 6] & bit) != 0 && (p.overlay[at] & 0xFFFF0000u) != mine) {
          SettleActive(x, y, x, last);  // another line waits there: the cell is drawn now
        } else {
          p.overlay[at] = (p.overlay[at] & 0xFFFF) | undrawn | mine;
          lines[cx >> 6] |= bit;
          waiting = undrawn;
        }
      }
    }
    uint8_t* px = Row(top) + x;
    for (auto on = static_cast<uint32_t>(Bits(y - top, last - top)) & ~waiting; on != 0;
         on &= on - 1)
      px[static_cast<size_t>(std::countr_zero(on)) * kWidth] = c;
    y = last + 1;
  }
}

void Screen::Print(std::string_view text) {
  for (char raw : text) {
    const auto ch = static_cast<uint8_t>(raw);
    if (ch == '\n') {
      cursor_col_ = kColumns + 1;
    } else if (ch == 7) {
      continue;  // the bell is sounded by the caller, never drawn
    }
    if (cursor_col_ > kColumns) {
      cursor_col_ = 1;
      if (++cursor_row_ > window_bottom_) {
        ScrollUp(window_top_, window_bottom_);
        cursor_row_ = window_bottom_;
      }
    }
    if (ch == '\n') continue;
    DrawGlyph(cursor_row_, cursor_col_, ch, fg_, text_bg_);
    ++cursor_col_;
  }
  Touch();
}

void Screen::PrintLine(std::string_view text) {
  Print(text);
  Print("\n");
}

void Screen::PutText(int row, int col, std::string_view text, int fg, int bg) {
  if (row < 1 || row > rows_) return;
  // The part of the text that lands on the row.
  if (col < 1) {
    const size_t skip = static_cast<size_t>(1 - col);
    text.remove_prefix(std::min(skip, text.size()));
    col = 1;
  }
  const size_t n = std::min(text.size(), static_cast<size_t>(std::max(kColumns - col + 1, 0)));
  if (n > 0) WriteCells(row, col, text.substr(0, n), fg, bg);
  Touch();
}

void Screen::SetTextWindow(int top, int bottom) {
  top = std::clamp(top, 1, rows_);
  bottom = std::clamp(bottom, top, rows_);
  window_top_ = top;
  window_bottom_ = bottom;
  cursor_row_ = top;
  cursor_col_ = 1;
}

void Screen::ResetTextWindow() {
  SetTextWindow(1, rows_);
}

void Screen::ScrollUp(int top, int bottom) {
  top = std::clamp(top, 1, rows_);
  bottom = std::clamp(bottom, 1, rows_);
  if (top > bottom) return;
  SettleActive(0, RowTop(top), kWidth - 1, RowTop(bottom + 1) - 1);
  auto& p = pages_[active_];
  for (int r = top; r < bottom; ++r)
    for (auto* plane : {&p.chars, &p.colors})
      std::copy_n(&(*plane)[static_cast<size_t>(r) * kColumns], kColumns,
                  &(*plane)[static_cast<size_t>(r - 1) * kColumns]);
  const int y_from = RowTop(top + 1), y_to = RowTop(top);
  const int y_end = std::min(RowTop(bottom + 1), height_);
  if (y_end > y_from)
    std::copy(&p.pixels[static_cast<size_t>(y_from) * kWidth],
              &p.pixels[static_cast<size_t>(y_end) * kWidth],
              &p.pixels[static_cast<size_t>(y_to) * kWidth]);
  ClearRows(bottom, bottom);
}

void Screen::ClearRows(int from, int to) {
  from = std::max(from, 1);
  to = std::min(to, rows_);
  // Blank cells with pixel value 0 in both colours: drawn later as the fill with 0 they stand for.
  for (int r = from; r <= to; ++r) {
    SetCells(static_cast<size_t>(r - 1) * kColumns, nullptr, kColumns, fg_, 0, 0);
    MarkCells(r, 1, kColumns);
  }
  Touch();
}

void Screen::PutTextPadded(int row, int col, std::string_view text, int width, int fg, int bg) {
  text = text.substr(0, std::min(text.size(), static_cast<size_t>(std::max(width, 0))));
  int first = col, last = col + std::max(width, 0) - 1;  // the cells written, from 1
  if (row < 1 || row > rows_ || width <= 0) {
    Touch();
    return;
  }
  first = std::max(first, 1), last = std::min(last, kColumns);
  if (first <= last) {
    const auto ink = static_cast<uint8_t>(MapColor(fg) | MapColor(bg) << 4);
    const size_t row_at = static_cast<size_t>(row - 1) * kColumns;
    // Columns first..last: text up to its end, blanks after.
    const int text_end = std::min(last, col + static_cast<int>(text.size()) - 1);
    if (text_end >= first)
      SetCells(row_at + static_cast<size_t>(first - 1), text.data() + (first - col),
               static_cast<size_t>(text_end - first + 1), fg, bg, ink);
    const int blank_from = std::max(first, text_end + 1);
    if (blank_from <= last)
      SetCells(row_at + static_cast<size_t>(blank_from - 1), nullptr,
               static_cast<size_t>(last - blank_from + 1), fg, bg, ink);
    MarkCells(row, first, static_cast<size_t>(last - first + 1));
  }
  Touch();
}

void Screen::PutRow(int row, int col, std::string_view text, int fg, int bg) {
  if (row < 1 || row > rows_) {
    Touch();
    return;
  }
  if (col < 1) {
    text.remove_prefix(std::min(static_cast<size_t>(1 - col), text.size()));
    col = 1;
  }
  const size_t n = std::min(text.size(), static_cast<size_t>(std::max(kColumns - col + 1, 0)));
  const size_t row_at = static_cast<size_t>(row - 1) * kColumns;
  const size_t from = n > 0 ? static_cast<size_t>(col - 1) : kColumns, to = from + n;
  // The blanks ClearRows leaves around the text.
  if (from > 0) SetCells(row_at, nullptr, std::min<size_t>(from, kColumns), fg_, 0, 0);
  if (n > 0)
    SetCells(row_at + from, text.data(), n, fg, bg,
             static_cast<uint8_t>(MapColor(fg) | MapColor(bg) << 4));
  if (to < kColumns) SetCells(row_at + to, nullptr, kColumns - to, fg_, 0, 0);
  MarkCells(row, 1, kColumns);
  Touch();
}

TextCell Screen::CellOn(int page, int row, int col) const {
  if (page < 0 || page >= 2 || row < 1 || row > rows_ || col < 1 || col > kColumns) return {};
  const Page& p = pages_[static_cast<size_t>(page)];
  const size_t at = static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(col - 1);
  return TextCell{p.chars[at], static_cast<uint8_t>(p.colors[at] & 15),
                  static_cast<uint8_t>(p.colors[at] >> 4)};
}

std::string Screen::RowTextOn(int page, int row) const {
  std::string out(kColumns, ' ');
  if (page < 0 || page >= 2 || row < 1 || row > rows_) return out;
  for (int c = 0; c < kColumns; ++c)
    out[c] = static_cast<char>(pages_[page].chars[static_cast<size_t>(row - 1) * kColumns + c]);
  return out;
}

}  // namespace platform

// The screen's display modes, its two pages and the pixels of each as shown.
#include "platform/raster/Screen.h"

#include <algorithm>

namespace platform {

namespace {
constexpr Rgb kEga[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};
}  // namespace

Rgb EgaRgb(int color) {
  return kEga[color & 15];
}

Screen::Screen(DisplayCaps caps) : caps_(caps) {
  // Both pages get room for 350 rows, the tallest mode, so a later change to a 200-row mode needs
  // no other buffer.
  for (auto& p : pages_) p.pixels.assign(static_cast<size_t>(kWidth) * 350, 0);
  ResetScreenState();
}

bool Screen::SetMode(int mode) {
  // Rows still waiting are drawn while the old height and cell size hold. Each refused mode below
  // returns before a member is assigned, so the present mode survives.
  ClaimAll();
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
  // ResetScreenState picks its colours from mode_ and its cell height from height_, so both must
  // be set before it runs.
  mode_ = mode;
  ResetScreenState();
  return true;
}

void Screen::ResetScreenState() {
  rows_ = 25;
  // 25 rows of 14 fill 350 pixel rows, and 25 of 8 fill 200.
  SetCellHeight(height_ == 350 ? 14 : 8);
  active_ = visible_ = 0;
  for (auto& p : pages_) {
    std::fill(p.pixels.begin(), p.pixels.end(), 0);
    p.chars.fill(' ');
    p.colors.fill(static_cast<uint8_t>(mode_ == 0 ? 7 : 15));
    p.ink.fill(0);
    // The page is now blank in grid and pixels alike, so nothing may stay marked as undrawn; an
    // upright line left waiting would reappear on it.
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
  // text_row_of_ saves Settle and Cover a division for each lookup. With cells of 8 the last
  // entry, 349 / 8, is 43, one past the last text row, so its users must allow for a row without
  // cells.
  cell_height_ = height;
  for (size_t y = 0; y < text_row_of_.size(); ++y)
    text_row_of_[y] = static_cast<uint8_t>(static_cast<int>(y) / height);
}

bool Screen::SetTextRows(int rows) {
  ClaimAll();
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

const uint8_t* Screen::PageData(int page) const {
  // The pixels hold only the text settled so far, so a caller that keeps the pointer must ask
  // again after more text is written.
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
  // In two colours each index but 0 shows as colour 15.
  if (colors_ == 2) return EgaRgb(15);
  return EgaRgb(index);
}

void Screen::SetBackground(int color) {
  background_ = color & 15;
  Touch();
}

void Screen::Cls() {
  ClaimAll();
  auto& p = pages_[active_];
  std::fill(p.pixels.begin(), p.pixels.end(), 0);
  p.chars.fill(' ');
  p.colors.fill(static_cast<uint8_t>(fg_));
  p.unpainted.fill({});
  p.row_cells.fill({});
  p.overlay.fill(0);
  p.overlaid.fill({});
  p.unpainted_rows = 0;
  // The cursor goes to the top of the text window, though the rows outside it are cleared too.
  cursor_row_ = window_top_;
  cursor_col_ = 1;
  cur_x_ = kWidth / 2;
  cur_y_ = height_ / 2;
  Touch();
}

}  // namespace platform

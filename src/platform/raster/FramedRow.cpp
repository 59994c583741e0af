// The framed row drawn later: a prompt row rewritten for every received line is drawn once,
// by the last of them, before anything else draws over or reads its pixels.
#include <algorithm>
#include <string_view>

#include "platform/raster/Screen.h"

namespace platform {

namespace {
bool SameFrame(const Screen::FramedRow& a, const Screen::FramedRow& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// True when drawing `next` leaves none of `earlier`'s pixels showing: the same cells, text over
// text, and a frame (when the earlier one had one) in the same place.
bool Covers(const Screen::FramedRow& next, const Screen::FramedRow& earlier) {
  if (next.row != earlier.row || next.col != earlier.col || next.width != earlier.width)
    return false;
  if (earlier.text && !next.text) return false;
  return earlier.frame_color == 0 || (next.frame_color != 0 && SameFrame(next, earlier));
}
}  // namespace

void Screen::PutFramedRowLater(const FramedRow& framed) {
  if (!graphics() || framed.row < 1 || framed.row > rows_ || framed.width <= 0) {
    DrawFramedRow(framed);
    return;
  }
  if (deferred_pending_ && (deferred_page_ != active_ || !Covers(framed, deferred_)))
    DrawDeferredNow();
  int top = RowTop(framed.row), bottom = RowTop(framed.row + 1) - 1;
  if (framed.frame_color != 0) {
    top = std::min(top, std::min(framed.y1, framed.y2));
    bottom = std::max(bottom, std::max(framed.y1, framed.y2));
    // Box leaves the current point at the frame's far corner.
    cur_x_ = ClampCoord(framed.x2);
    cur_y_ = ClampCoord(framed.y2);
  }
  deferred_ = framed;
  deferred_page_ = active_;
  deferred_top_ = std::max(top, 0);
  deferred_bottom_ = std::min(bottom, height_ - 1);
  deferred_pending_ = true;
  Touch();
}

void Screen::DrawDeferred() {
  ClaimAll();
}

void Screen::ClaimOn(int page, int y0, int y1) const {
  if (!deferred_pending_ || page != deferred_page_) return;
  if (std::max(y0, y1) < deferred_top_ || std::min(y0, y1) > deferred_bottom_) return;
  DrawDeferredNow();
}

// Reading pixels draws what is still to be drawn (as with the text, see Page::unpainted): the
// page is mutable behind const readers.
void Screen::DrawDeferredNow() const {
  auto& self = const_cast<Screen&>(*this);
  self.deferred_pending_ = false;
  const int active = active_;
  const double x = cur_x_, y = cur_y_;
  self.active_ = deferred_page_;
  self.DrawFramedRow(deferred_);
  self.active_ = active;
  self.cur_x_ = x;
  self.cur_y_ = y;
}

void Screen::DrawFramedRow(const FramedRow& framed) {
  if (framed.text)
    PutTextPadded(framed.row, framed.col, std::string_view(framed.chars.data(), framed.length),
                  framed.width, framed.fg, framed.bg);
  if (framed.frame_color != 0) Box(framed.x1, framed.y1, framed.x2, framed.y2, framed.frame_color);
}

}  // namespace platform

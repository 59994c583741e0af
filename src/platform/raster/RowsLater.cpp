// The rows drawn later: the prompt row and the received line's row, rewritten for every
// received line, are drawn once for a batch of lines, by the last, before anything else draws
// over or reads their pixels.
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

bool Meet(int a0, int a1, int b0, int b1) {
  return std::max(a0, a1) >= std::min(b0, b1) && std::min(a0, a1) <= std::max(b0, b1);
}
}  // namespace

void Screen::PutFramedRowLater(const FramedRow& framed) {
  if (!graphics() || framed.row < 1 || framed.row > rows_ || framed.width <= 0) {
    DrawFramedRow(framed);
    return;
  }
  if (framed_pending_ && (framed_page_ != active_ || !Covers(framed, framed_))) DrawFramedRowNow();
  int top = RowTop(framed.row), bottom = RowTop(framed.row + 1) - 1;
  if (framed.frame_color != 0) {
    top = std::min(top, std::min(framed.y1, framed.y2));
    bottom = std::max(bottom, std::max(framed.y1, framed.y2));
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, height_ - 1);
  // A text row waiting under any of it is drawn first.
  if (text_row_pending_ && text_row_page_ == active_ &&
      Meet(top, bottom, RowTop(text_row_.row), RowTop(text_row_.row + 1) - 1))
    DrawTextRowNow();
  if (framed.frame_color != 0) {
    // Box leaves the current point at the frame's far corner.
    cur_x_ = ClampCoord(framed.x2);
    cur_y_ = ClampCoord(framed.y2);
  }
  framed_ = framed;
  framed_page_ = active_;
  framed_top_ = top;
  framed_bottom_ = bottom;
  framed_pending_ = later_ = true;
  Touch();
}

void Screen::PutRowLater(int row, int col, std::string_view text, int fg, int bg) {
  if (!graphics() || row < 1 || row > rows_) {
    PutRow(row, col, text, fg, bg);
    return;
  }
  // PutRow writes every cell of its row: one waiting on the same row is covered whole.
  if (text_row_pending_ && (text_row_page_ != active_ || text_row_.row != row)) DrawTextRowNow();
  if (framed_pending_ && framed_page_ == active_ &&
      Meet(RowTop(row), RowTop(row + 1) - 1, framed_top_, framed_bottom_))
    DrawFramedRowNow();
  if (col < 1) {
    text.remove_prefix(std::min(static_cast<size_t>(1 - col), text.size()));
    col = 1;
  }
  TextRow& t = text_row_;
  t.row = row;
  t.col = col;
  t.fg = fg;
  t.bg = bg;
  t.blank_fg = fg_;
  t.length = text.copy(t.chars.data(), t.chars.size());
  t.over_count = 0;
  text_row_page_ = active_;
  text_row_pending_ = later_ = true;
  Touch();
}

bool Screen::KeepOverTextRow(int row, int col, std::string_view text, int fg, int bg) {
  TextRow& t = text_row_;
  if (row != t.row || active_ != text_row_page_ || t.over_count == t.overs.size() ||
      text.size() > TextRow::Over{}.chars.size())
    return false;
  TextRow::Over& over = t.overs[t.over_count++];
  over.col = col;
  over.fg = fg;
  over.bg = bg;
  over.length = text.copy(over.chars.data(), over.chars.size());
  Touch();
  return true;
}

void Screen::ClaimOn(int page, int y0, int y1) const {
  if (framed_pending_ && page == framed_page_ && Meet(y0, y1, framed_top_, framed_bottom_))
    DrawFramedRowNow();
  if (text_row_pending_ && page == text_row_page_ &&
      Meet(y0, y1, RowTop(text_row_.row), RowTop(text_row_.row + 1) - 1))
    DrawTextRowNow();
}

void Screen::DrawLaterNow() const {
  if (framed_pending_) DrawFramedRowNow();
  if (text_row_pending_) DrawTextRowNow();
}

// Reading pixels draws what is still to be drawn (as with the text, see Page::unpainted): the
// screen's state is mutable behind const readers.
void Screen::DrawFramedRowNow() const {
  auto& self = const_cast<Screen&>(*this);
  self.framed_pending_ = false;
  self.later_ = text_row_pending_;
  const int active = active_;
  const double x = cur_x_, y = cur_y_;
  self.active_ = framed_page_;
  self.DrawFramedRow(framed_);
  self.active_ = active;
  self.cur_x_ = x;
  self.cur_y_ = y;
}

void Screen::DrawTextRowNow() const {
  auto& self = const_cast<Screen&>(*this);
  self.text_row_pending_ = false;
  self.later_ = framed_pending_;
  const int active = active_, fg = fg_;
  self.active_ = text_row_page_;
  self.fg_ = text_row_.blank_fg;
  const TextRow& t = text_row_;
  self.PutRow(t.row, t.col, std::string_view(t.chars.data(), t.length), t.fg, t.bg);
  for (size_t i = 0; i < t.over_count; ++i) {
    const TextRow::Over& over = t.overs[i];
    self.PutText(t.row, over.col, std::string_view(over.chars.data(), over.length), over.fg,
                 over.bg);
  }
  self.active_ = active;
  self.fg_ = fg;
}

void Screen::DrawFramedRow(const FramedRow& framed) {
  if (framed.text)
    PutTextPadded(framed.row, framed.col, std::string_view(framed.chars.data(), framed.length),
                  framed.width, framed.fg, framed.bg);
  if (framed.frame_color != 0) Box(framed.x1, framed.y1, framed.x2, framed.y2, framed.frame_color);
}

}  // namespace platform

// The text written over the graphics: the shadow grid of cells, printing and placing text, and
// drawing the glyphs of the cells into the pixels when those are next looked at or drawn over.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/raster/Font.h"
#include "platform/raster/Screen.h"

namespace platform {

namespace {

// For each glyph row byte, the 8 pixels it covers as a mask: byte x is FFh where bit 80h >> x
// is set. A glyph row is then drawn as one 8-byte word, foreground under the mask and
// background elsewhere.
struct GlyphMasks {
  std::array<uint64_t, 256> mask{};
  GlyphMasks() {
    for (int bits = 0; bits < 256; ++bits) {
      uint8_t bytes[8];
      for (int x = 0; x < 8; ++x) bytes[x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
      // Copying the bytes, rather than shifting them into a word, keeps byte x on pixel x in
      // either byte order. For 81h, bytes 0 and 7 are FFh and the rest 0.
      std::memcpy(&mask[static_cast<size_t>(bits)], bytes, 8);
    }
  }
};
const GlyphMasks kGlyphMasks;

constexpr uint64_t kEveryByte = 0x0101010101010101ULL;

// Bits first..last of a word (none when first > last).
uint64_t Bits(int first, int last) {
  if (first > last || last < 0 || first > 63) return 0;
  first = std::max(first, 0);
  // Bits(2, 4): upto is 31, and dropping bits 0 and 1 leaves 28. The early return and this test
  // keep the shift counts within 0..63, as a shift by 64 or more is undefined.
  const uint64_t upto = last >= 63 ? ~0ULL : (2ULL << last) - 1;
  return upto & (~0ULL << first);
}

// Text columns first..last (0 <= first <= last < 80) as a mask of the 80.
std::array<uint64_t, 2> Columns(int first, int last) {
  // Word 0 holds columns 0..63 and word 1 columns 64..79. Columns(60, 70) sets bits 60..63 of lo
  // and bits 0..6 of hi.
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
    // Where the mask byte is FFh the two b cancel and f is left; where it is 0, b stays. With ink
    // 1Eh and glyph byte 81h, pixels 0 and 7 become 14 and the six between them 1.
    const uint64_t pixels = b ^ ((f ^ b) & kGlyphMasks.mask[glyph[y]]);
    std::memcpy(out + static_cast<std::ptrdiff_t>(y) * stride, &pixels, 8);
  }
}

}  // namespace

void Screen::Locate(int row, int col) {
  cursor_row_ = std::clamp(row, 1, rows_);
  cursor_col_ = std::clamp(col, 1, kColumns);
}

void Screen::DrawGlyph(int row, int col, uint8_t ch, int fg, int bg) {
  const char c = static_cast<char>(ch);
  WriteCells(row, col, std::string_view(&c, 1), fg, bg);
}

void Screen::SetCells(size_t at, const char* text, size_t n, int fg, int bg, uint8_t ink) {
  // Nothing is checked here: callers clip first, so that at + n stays within the row. The cells
  // are not marked either; without MarkCells afterwards the pixels would keep the old glyphs.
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
  // For col 5 and n 3 the mask covers columns 4..6, counted from 0. An n of 0 would put last
  // before first, which Columns does not allow; it has returned above.
  const ColumnMask m = Columns(col - 1, col - 2 + static_cast<int>(n));
  ColumnMask& lines = p.overlaid[static_cast<size_t>(row - 1)];
  for (size_t w = 0; w < 2; ++w) {
    // New text replaces an upright line waiting over these cells, so its overlay is dropped;
    // otherwise PaintCell would draw the old line over the new glyph.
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
  // A waiting row may add undrawn cells when it is drawn, so this comes before the test for none.
  if (later_) ClaimOn(page, y0, y1);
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
    // With y0 = 20, y1 = 30 and cells of 14, text row 1 (top 14) gives glyph rows 6..13 and row 2
    // (top 28) gives 0..2.
    const auto glyph_rows = static_cast<uint16_t>(
        Bits(std::max(y0, top) - top, std::min(y1, top + cell_height_ - 1) - top));
    const size_t first = static_cast<size_t>(row) * kColumns;
    for (size_t w = 0; w < 2; ++w)
      for (uint64_t cols = in_row[w] & wanted[w]; cols != 0; cols &= cols - 1) {
        const int bit = std::countr_zero(cols);
        const size_t c = w * 64 + static_cast<size_t>(bit);
        uint16_t& u = p.unpainted[first + c];
        // Only rows still marked are drawn. The others may have graphics over them by now, which a
        // second drawing of the glyph would wipe out.
        const uint32_t draw = u & glyph_rows;
        u = static_cast<uint16_t>(u & ~glyph_rows);
        // The marks are cleared from the cell upwards: its column once it has no rows left, then
        // the text row once it has no columns.
        if (u == 0) in_row[w] &= ~(1ULL << bit);
        if (draw != 0) PaintCell(p, row, c, draw, font);
      }
    if ((in_row[0] | in_row[1]) == 0) p.unpainted_rows &= ~(1ULL << row);
  }
}

// Needs x1 <= x2 and a pixel row on the screen, and must run before the fill, because the cells
// partly covered at the ends are painted here.
void Screen::Cover(int x1, int x2, int y) {
  Claim(y, y);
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
  // For x1 = 10 and x2 = 29, c0 is 1 and c1 is 3. Cells 1 and 3 are partly filled and painted
  // first; cell 2 is filled whole and just loses its mark.
  const bool left_part = (x1 & 7) != 0, right_part = (x2 & 7) != 7;
  if (left_part || (right_part && c1 == c0)) reach_into(c0);
  if (right_part && c1 != c0) reach_into(c1);
  const int whole_from = left_part ? c0 + 1 : c0, whole_to = right_part ? c1 - 1 : c1;
  uint16_t* u = &p.unpainted[first];
  for (int c = whole_from; c <= whole_to; ++c) u[c] = static_cast<uint16_t>(u[c] & ~glyph_row);
}

// The callers take `rows` out of unpainted themselves; this draws them and uses up the same rows
// of a waiting line. The glyph goes first, as the line was drawn over the text.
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
  // Once no rows are left the column and colour are cleared too, so that a different line can wait
  // here next.
  if ((o & 0xFFFF) == 0) o = 0, lines[c >> 6] &= ~bit;
}

void Screen::UprightLine(int x, int y1, int y2, uint8_t c) {
  Claim(y1, y2);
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
        // A cell has room for one column and one colour. A line that matches both adds its rows;
        // any other makes the glyph and the first line go into the pixels, and `waiting` stays 0
        // so that this line is drawn over them below.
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
  ClaimAll();  // the text window may scroll
  for (char raw : text) {
    const auto ch = static_cast<uint8_t>(raw);
    if (ch == '\n') {
      // A line end only moves the cursor past column 80, and the step to the next row is left to
      // the code below. A full row also stops at 81, so 80 characters and a line end step down
      // once, not twice.
      cursor_col_ = kColumns + 1;
    } else if (ch == 7) {
      continue;  // the bell is sounded by the caller, never drawn
    }
    if (cursor_col_ > kColumns) {
      cursor_col_ = 1;
      // The scroll waits until a character or line end needs the new row, so text that fills the
      // last cell of the window stays where it is.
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
  // This is tried before ClaimRows, which would draw the waiting row and end the wait.
  if (text_row_pending_ && KeepOverTextRow(row, col, text, fg, bg)) return;
  ClaimRows(row, row);
  if (row < 1 || row > rows_) return;
  // The part of the text that lands on the row.
  if (col < 1) {
    // For column -1 the first two characters fall off the left edge, so ABCDE shows CDE from
    // column 1.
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
  // All text in the range is drawn first, so no undrawn marks have to move with the rows. That is
  // also why the ink plane is not copied below: it is read only when a cell is painted.
  SettleActive(0, RowTop(top), kWidth - 1, RowTop(bottom + 1) - 1);
  auto& p = pages_[active_];
  for (int r = top; r < bottom; ++r)
    for (auto* plane : {&p.chars, &p.colors})
      std::copy_n(&(*plane)[static_cast<size_t>(r) * kColumns], kColumns,
                  &(*plane)[static_cast<size_t>(r - 1) * kColumns]);
  const int y_from = RowTop(top + 1), y_to = RowTop(top);
  const int y_end = std::min(RowTop(bottom + 1), height_);
  // For rows 1..25 with cells of 14, pixel rows 14..349 move to 0..335. The target starts before
  // the source, which a forward copy needs when the two overlap. A single row has nothing to move
  // and is only blanked.
  if (y_end > y_from)
    std::copy(&p.pixels[static_cast<size_t>(y_from) * kWidth],
              &p.pixels[static_cast<size_t>(y_end) * kWidth],
              &p.pixels[static_cast<size_t>(y_to) * kWidth]);
  ClearRows(bottom, bottom);
}

void Screen::ClearRows(int from, int to) {
  ClaimRows(from, to);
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
  ClaimRows(row, row);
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
    // With column -1, width 8 and ABCDE, the cells are 1..6: text_end is 3, the text starts 2
    // characters in with CDE, and blanks fill 4..6. Empty text leaves text_end before first, so
    // the whole width is blanked.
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
  ClaimRows(row, row);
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
  // For column 10 and HELLO, from is 9 and to is 14, so blanks go to 0..8 and 14..79. Without text
  // from is 80, and the first fill blanks the whole row.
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
  // The grid is current as soon as cells are written, so only a row still waiting has to be drawn;
  // undrawn pixels do not matter here.
  if (later_) ClaimOn(page, RowTop(row), RowTop(row + 1) - 1);
  const Page& p = pages_[static_cast<size_t>(page)];
  const size_t at = static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(col - 1);
  return TextCell{p.chars[at], static_cast<uint8_t>(p.colors[at] & 15),
                  static_cast<uint8_t>(p.colors[at] >> 4)};
}

std::string Screen::RowTextOn(int page, int row) const {
  std::string out(kColumns, ' ');
  if (page < 0 || page >= 2 || row < 1 || row > rows_) return out;
  if (later_) ClaimOn(page, RowTop(row), RowTop(row + 1) - 1);
  for (int c = 0; c < kColumns; ++c)
    out[c] = static_cast<char>(pages_[page].chars[static_cast<size_t>(row - 1) * kColumns + c]);
  return out;
}

}  // namespace platform

// The screen: EGA-style display modes, two pages of indexed pixels, graphics primitives, the
// drawing-string language and text written over the graphics with a shadow grid of its cells.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/KeptDrawings.h"

namespace platform {

struct Font;

// The 16 EGA colours.
namespace color {
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                     kBrown = 6, kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10,
                     kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
}

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
// The RGB of an EGA colour 0..15.
Rgb EgaRgb(int color);

// What the display adapter can do; tests switch modes off to exercise the fall-backs.
struct DisplayCaps {
  bool mode9 = true;   // 640 x 350, 16 colours
  bool mode8 = true;   // 640 x 200, 16 colours
  bool mode2 = true;   // 640 x 200, 2 colours
  bool rows43 = true;  // 80 x 43 text
  bool second_page = true;
};

// Line styles: 16-bit patterns, the most significant bit first, a set bit draws.
inline constexpr uint16_t kSolid = 0xFFFF;
inline constexpr uint16_t kDashFF = 0xFF00;  // eight pixels on, eight off

struct TextCell {
  uint8_t ch = ' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const TextCell&) const = default;
};

// A saved rectangle of pixels (GET), put back later (PUT).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

class Screen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 43;
  static constexpr int kWidth = 640;

  explicit Screen(DisplayCaps caps = {});

  // ---- Modes and pages -------------------------------------------------------------------
  // Modes: 0 text (80 x 25 cells of 8 x 14 on 640 x 350), 2, 8 and 9 graphics. Returns false and
  // keeps the present mode when the adapter cannot set it. Setting a mode clears the screen,
  // selects page 0 and 25 rows.
  bool SetMode(int mode);
  int mode() const { return mode_; }
  int width() const { return kWidth; }
  int height() const { return height_; }
  int colors() const { return colors_; }
  bool graphics() const { return mode_ != 0; }
  const DisplayCaps& caps() const { return caps_; }
  // 25 or 43 rows; false when the adapter cannot show 43. Clears the screen.
  bool SetTextRows(int rows);
  int rows() const { return rows_; }
  int cell_height() const { return cell_height_; }
  // Which page drawing goes to and which is shown; false when the page does not exist.
  bool SetPages(int active, int visible);
  int active_page() const { return active_; }
  int visible_page() const { return visible_; }
  int page_count() const { return caps_.second_page ? 2 : 1; }

  // ---- Pixels -----------------------------------------------------------------------------
  // Colour of a pixel of the active page (0 outside the screen).
  int Point(int x, int y) const;
  int VisiblePoint(int x, int y) const;
  // Row-major pixels of a page, width() x height().
  const uint8_t* PageData(int page) const;
  // The screen as shown: palette index to colour, for back ends.
  Rgb PaletteRgb(int index) const;
  // COLOR's background: in graphics modes it recolours index 0 (as the EGA palette does).
  void SetBackground(int color);
  int background() const { return background_; }
  // Increases on every change of what is shown; back ends present when it moved.
  uint64_t generation() const { return generation_; }
  // The window's title as the program wants it (a back end with a window shows it; empty: the
  // back end's own).
  void SetTitle(std::string_view title) { title_ = title; }
  const std::string& title() const { return title_; }

  // ---- Graphics (active page; everything is clipped to the screen) --------------------------
  void Cls();  // clears pixels and text of the active page, cursor home
  void PSet(int x, int y, int color);
  void Line(int x1, int y1, int x2, int y2, int color, uint16_t style = kSolid);
  void Box(int x1, int y1, int x2, int y2, int color, uint16_t style = kSolid);
  void FillBox(int x1, int y1, int x2, int y2, int color);
  // CIRCLE: radius along x for aspects below 1, along y above 1. A full ellipse.
  void Circle(double cx, double cy, double radius, int color, double aspect);
  // An arc from `start` to `end` radians (0 east, counter-clockwise). A negative angle also
  // draws the radius to that end of the arc.
  void Arc(double cx, double cy, double radius, int color, double start, double end, double aspect);
  // The aspect that makes circles round on this mode's pixels.
  double DefaultAspect() const;
  // PAINT: fills the 4-connected area around (x, y) up to pixels of the border colour.
  void Paint(int x, int y, int paint_color, int border_color);
  // PAINT inside a small figure: the same fill, made only when the area lies within `reach`
  // pixels of (x, y) on both axes (an outline with a gap, or one a map line cuts through, would
  // let it flood the screen). Otherwise, or when (x, y) is a border pixel, nothing changes and
  // it returns false.
  bool PaintFigure(int x, int y, int paint_color, int border_color, int reach);
  // The drawing-string language: U D L R E F G H n, M x,y (relative with a sign), B and N
  // prefixes, C n, TA n (also A n and S n). Colour, turn and current point carry over.
  void Draw(std::string_view commands);
  // GET and PUT: save a rectangle, put it back with exclusive-or.
  Image GetImage(int x1, int y1, int x2, int y2) const;
  void PutXor(int x, int y, const Image& image);

  // The last point referenced (by PSet, Line, Circle, Draw ...).
  double current_x() const { return cur_x_; }
  double current_y() const { return cur_y_; }
  void SetCurrentPoint(double x, double y) {
    cur_x_ = x;
    cur_y_ = y;
  }
  int draw_color() const { return draw_color_; }
  void SetDrawColor(int color) { draw_color_ = color; }
  int draw_angle() const { return draw_angle_; }
  void SetDrawAngle(int degrees) { draw_angle_ = degrees; }

  // ---- Text -------------------------------------------------------------------------------
  // Text rows and columns count from 1.
  void Locate(int row, int col);
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  void SetColor(int fg) { fg_ = fg & 15; }
  void SetColor(int fg, int bg) {
    fg_ = fg & 15;
    text_bg_ = bg & 15;
  }
  int fg() const { return fg_; }
  // Prints at the cursor in the current colours, wrapping at column 80 and scrolling the text
  // window at its bottom; code page 437 bytes.
  void Print(std::string_view text);
  // Print, then a line end.
  void PrintLine(std::string_view text);
  // Writes text at a place without moving the cursor or scrolling; clipped at column 80.
  void PutText(int row, int col, std::string_view text, int fg, int bg = 0);
  // PutText of the text cut or filled with blanks to `width` characters.
  void PutTextPadded(int row, int col, std::string_view text, int width, int fg, int bg = 0);
  // ClearRows(row, row), then PutText(row, col, text, fg, bg), writing each cell once.
  void PutRow(int row, int col, std::string_view text, int fg, int bg = 0);
  // The text window that Print scrolls (VIEW PRINT).
  void SetTextWindow(int top, int bottom);
  void ResetTextWindow();
  // Scrolls rows top..bottom up by one, text and pixels; the freed row is blanked.
  void ScrollUp(int top, int bottom);
  // Blanks text rows from..to (cells and pixels) in the background colour 0.
  void ClearRows(int from, int to);
  // Pixel row at the top of a text row.
  int RowTop(int row) const { return (row - 1) * cell_height_; }

  // The shadow grid of a page (default: the visible page).
  TextCell Cell(int row, int col) const { return CellOn(visible_, row, col); }
  TextCell CellOn(int page, int row, int col) const;
  // The 80 characters of a row as code page 437 bytes.
  std::string RowText(int row) const { return RowTextOn(visible_, row); }
  std::string RowTextOn(int page, int row) const;

  // ---- Rows drawn later (RowsLater.cpp) -----------------------------------------------------
  // Two rows that every received line rewrites whole are drawn once for a batch of lines, by
  // the last: the prompt row in its frame, and the row of the received line with the tags
  // written over it. Each is drawn when anything draws over or reads the pixels it covers
  // (every primitive claims the pixel rows it touches first) or when another of its kind goes
  // elsewhere; what it does to the screen's state (the current point, the generation) is done at
  // once. Text mode draws them at once.
  //
  // Text padded to its width with a frame round it on the active page (PutTextPadded, then
  // Box); one that does not cover the one waiting whole (elsewhere, or a frame without text
  // over text) draws that first.
  struct FramedRow {
    int row = 0, col = 1, width = 0;  // the cells written (text false: none)
    bool text = true;
    std::array<char, kColumns> chars{};
    size_t length = 0;
    int fg = 7, bg = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the frame, drawn as Box draws it
    int frame_color = 0;                 // 0: no frame
  };
  void PutFramedRowLater(const FramedRow& framed);
  // PutRow on the active page; a few PutTexts of a short text on that row wait with it.
  void PutRowLater(int row, int col, std::string_view text, int fg, int bg = 0);

 private:
  // Bit c of a pixel row's mask stands for text column c + 1.
  using ColumnMask = std::array<uint64_t, 2>;
  struct Page {
    std::vector<uint8_t> pixels;
    // The shadow grid, one plane per part of a cell (a row of text is then three copies).
    // `colors` holds foreground | background << 4.
    std::array<uint8_t, kColumns * kMaxRows> chars{}, colors{};
    // The pixel values of each cell's foreground (low four bits) and background (high four),
    // kept in the 2-colour mode only: in 16 colours they are the colours. (A blank row has the
    // pixel value 0 throughout: its cells show the blank glyph over background 0.)
    std::array<uint8_t, kColumns * kMaxRows> ink{};
    // Text is drawn into the pixels when they are next looked at or drawn over, not when it is
    // written: a row of the received line rewritten for every frame costs its cells, not its
    // pixels. `unpainted` holds for each cell the glyph rows still to be drawn (bit y: pixel
    // row y of the cell); `row_cells[r]` at least every column of text row r + 1 with such a
    // cell, and `unpainted_rows` at least every such text row, so that most drawing finds
    // nothing to do in one test.
    std::array<uint16_t, kColumns * kMaxRows> unpainted{};
    std::array<ColumnMask, kMaxRows> row_cells{};
    // An upright line drawn over glyph rows still to be drawn waits with them: its rows (bits
    // 0-15), its pixel column in the cell (bits 16-18) and its pixel value (bits 24-31), drawn
    // over the glyph rows when they are drawn (a row filled over since is no longer marked
    // undrawn, so its line is never drawn). `overlaid` marks the cells with one.
    std::array<uint32_t, kColumns * kMaxRows> overlay{};
    std::array<ColumnMask, kMaxRows> overlaid{};
    uint64_t unpainted_rows = 0;
  };

  // Modes, pages and pixels (Screen.cpp).
  // The pixel value of a colour in this mode.
  int MapColor(int color) const {
    if (colors_ == 2) return color != 0 ? 1 : 0;
    return color & 15;
  }
  uint8_t* Row(int y) { return &pages_[active_].pixels[static_cast<size_t>(y) * kWidth]; }
  void Plot(int x, int y, uint8_t c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < height_) Row(y)[x] = c;
  }
  void ResetScreenState();
  void SetCellHeight(int height);
  void Touch() { ++generation_; }

  // Graphics primitives (Primitives.cpp).
  // Rounding to a pixel, half away from zero.
  static int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }
  // Clamps a coordinate far off screen so that integer arithmetic cannot overflow.
  static int ClampCoord(int v) { return std::clamp(v, -1000000, 1000000); }
  void HLine(int x1, int x2, int y, uint8_t c);
  // The pixels of a line (clamped coordinates, a mapped colour); the text under them is drawn
  // first unless the caller has done so.
  void Stroke(int x1, int y1, int x2, int y2, uint8_t c, uint16_t style, bool settle);
  void EllipsePoints(double cx, double cy, double rx, double ry, int color, bool arc, double start,
                     double end);
  // The fills: the runs of the 4-connected area around (x, y) up to `border` go into
  // fill_spans_ (marked in fill_seen_). An area that reaches past `limit` on the screen is
  // given up: false, nothing found. With `settle_rows` the text still undrawn in each row is
  // drawn before the row is read (else the caller has drawn it).
  struct Area {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  bool FindArea(int x, int y, uint8_t border, const Area& limit, bool settle_rows);
  // Paints the runs found and unmarks them.
  void PaintArea(uint8_t paint);

  // The rows still to be drawn (RowsLater.cpp): every primitive claims the pixel rows it draws
  // over or reads first, which draws a row waiting there.
  void Claim(int y0, int y1) const {
    if (later_) ClaimOn(active_, y0, y1);
  }
  void ClaimRows(int from_row, int to_row) const {
    if (later_) ClaimOn(active_, RowTop(from_row), RowTop(to_row + 1) - 1);
  }
  void ClaimOn(int page, int y0, int y1) const;
  void ClaimAll() const {
    if (later_) DrawLaterNow();
  }
  void DrawLaterNow() const;
  void DrawFramedRowNow() const;
  void DrawTextRowNow() const;
  void DrawFramedRow(const FramedRow& framed);
  // PutText over the text row waiting: kept with it when there is room; false otherwise.
  bool KeepOverTextRow(int row, int col, std::string_view text, int fg, int bg);

  // Text cells (TextCells.cpp).
  void DrawGlyph(int row, int col, uint8_t ch, int fg, int bg);
  // Writes cells of a text row and marks their pixels as still to be drawn.
  void WriteCells(int row, int col, std::string_view text, int fg, int bg);
  // The parts of the cells from `at` on: the text, or blanks when `text` is null.
  void SetCells(size_t at, const char* text, size_t n, int fg, int bg, uint8_t ink);
  // Marks cells col .. col + n - 1 (from 1) of a row as still to be drawn.
  void MarkCells(int row, int col, size_t n);
  // Draws the text still undrawn in the pixels y0..y1, x0..x1 of a page (clipped to the
  // screen); every reader and writer of pixels calls it for the pixels it touches first.
  void Settle(int page, int x0, int y0, int x1, int y1) const;
  void SettleActive(int x0, int y0, int x1, int y1) const { Settle(active_, x0, y0, x1, y1); }
  void SettleAll(int page) const { Settle(page, 0, 0, kWidth - 1, height_ - 1); }
  // Pixels x1..x2 of row y are about to be filled: the cells they cover whole need not be drawn.
  void Cover(int x1, int x2, int y);
  // Draws glyph rows `rows` of cell `c` of text row `row` (from 0), and the upright line waiting
  // over them; they are no longer marked.
  void PaintCell(Page& p, int row, size_t c, uint32_t rows, const Font& font) const;
  // A solid upright line, on the screen, over text still to be drawn.
  void UprightLine(int x, int y1, int y2, uint8_t c);

  // The drawing strings (DrawStrings.cpp): their reader, and the strings met before.
  class DrawCommands;
  void Redraw(const KeptDrawing& kept);

  DisplayCaps caps_;
  int mode_ = 0;
  int height_ = 350;
  int colors_ = 16;
  int rows_ = 25;
  int cell_height_ = 14;
  std::array<uint8_t, 350> text_row_of_{};  // the text row (from 0) of each pixel row
  int active_ = 0;
  int visible_ = 0;
  // Mutable: reading pixels first draws the text written since (see Page::unpainted).
  mutable std::array<Page, 2> pages_;
  int background_ = 0;
  uint64_t generation_ = 0;
  std::string title_;

  double cur_x_ = 320;
  double cur_y_ = 175;
  int draw_color_ = 15;
  int draw_angle_ = 0;

  int cursor_row_ = 1;
  int cursor_col_ = 1;
  int fg_ = 7;
  int text_bg_ = 0;
  int window_top_ = 1;
  int window_bottom_ = 25;

  KeptDrawings kept_drawings_;

  // The rows drawn later: the framed row, its page and the pixel rows it covers; the text row
  // (PutRow's arguments, the colour of its blanks and the short texts written over it since)
  // and its page. `later_`: either is waiting.
  bool later_ = false;
  bool framed_pending_ = false;
  int framed_page_ = 0;
  int framed_top_ = 0, framed_bottom_ = 0;
  FramedRow framed_;
  struct TextRow {
    int row = 0, col = 1, fg = 7, bg = 0;
    int blank_fg = 7;  // the current colour, which PutRow gives its blanks
    std::array<char, kColumns> chars{};
    size_t length = 0;
    struct Over {
      int col = 1, fg = 7, bg = 0;
      std::array<char, 16> chars{};
      size_t length = 0;
    };
    std::array<Over, 4> overs{};
    size_t over_count = 0;
  };
  bool text_row_pending_ = false;
  int text_row_page_ = 0;
  TextRow text_row_;

  // The fills' own room, kept from fill to fill: the pixels of the area found so far (all clear
  // between fills: a fill clears only what it marked), the runs still to look around, and the
  // runs found.
  struct FillSpan {
    int y = 0, x1 = 0, x2 = 0;
  };
  std::vector<uint8_t> fill_seen_;
  std::vector<std::pair<int, int>> fill_stack_;
  std::vector<FillSpan> fill_spans_;
};

}  // namespace platform

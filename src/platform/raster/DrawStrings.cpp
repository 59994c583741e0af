// The drawing-string language: relative moves, turns, colours and fills from the current
// point, and the strings met before drawn again from what they did.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/raster/Screen.h"

namespace platform {

namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Reads one drawing string and does what it says; what it does is also taken down by the kept
// drawings when they take it.
class Screen::DrawCommands {
 public:
  DrawCommands(Screen& screen, std::string_view text) : s_(screen), text_(text) {}

  // Skip may reach the end of the text, hence the second test of the length. Each pass takes at
  // least one character, so stray digits and unknown letters cannot hold the loop up.
  void Run() {
    while (i_ < text_.size()) {
      Skip();
      if (i_ >= text_.size()) break;
      Command(Upper(text_[i_++]));
    }
  }

 private:
  void Skip() {
    while (i_ < text_.size() && (text_[i_] == ' ' || text_[i_] == ';' || text_[i_] == '\t')) ++i_;
  }
  // Takes the character only if it comes next. Callers ignore the result for a comma, so "M10 20"
  // reads like "M10,20".
  bool Next(char c) {
    if (i_ >= text_.size() || text_[i_] != c) return false;
    ++i_;
    return true;
  }
  // A number with an optional sign; `present` tells whether digits were there.
  int Number(bool* present = nullptr) {
    Skip();
    bool neg = false;
    if (i_ < text_.size() && (text_[i_] == '+' || text_[i_] == '-')) neg = text_[i_++] == '-';
    long v = 0;
    bool any = false;
    while (i_ < text_.size() && text_[i_] >= '0' && text_[i_] <= '9') {
      // The cap is applied at each digit, so a long run of digits cannot overflow, yet all of its
      // digits are still taken from the text.
      v = std::min(v * 10 + (text_[i_++] - '0'), 1000000L);
      any = true;
    }
    if (present) *present = any;
    return static_cast<int>(neg ? -v : v);
  }

  void Command(char cmd);
  void MoveBy(double dx, double dy);
  void MoveTo(int x, int y);
  void Stroke(int x1, int y1, int x2, int y2);

  Screen& s_;
  std::string_view text_;
  // Position, colour and angle live in the screen and carry over to the next string; the reading
  // place, the scale and the two prefixes below start afresh with each one.
  size_t i_ = 0;
  bool no_draw_ = false;  // B: the next move does not draw
  bool no_move_ = false;  // N: the next move draws and returns
  // In quarters of a pixel per unit: 4 draws at full size, 8 doubles it.
  int scale_ = 4;
};

void Screen::DrawCommands::Command(char cmd) {
  switch (cmd) {
    case 'B':
      no_draw_ = true;
      break;
    case 'N':
      no_move_ = true;
      break;
    case 'U':
    case 'D':
    case 'L':
    case 'R':
    case 'E':
    case 'F':
    case 'G':
    case 'H': {
      bool present = false;
      int n = Number(&present);
      // A bare "U" moves one unit, while "U0" stays at 0.
      if (!present) n = 1;
      // y grows downwards. A diagonal takes the full count on both axes: "E10" goes 10 right and
      // 10 up.
      const int dx = cmd == 'L' || cmd == 'G' || cmd == 'H' ? -1 : cmd == 'U' || cmd == 'D' ? 0 : 1;
      const int dy = cmd == 'U' || cmd == 'E' || cmd == 'H' ? -1 : cmd == 'L' || cmd == 'R' ? 0 : 1;
      MoveBy(dx * n, dy * n);
      break;
    }
    case 'M': {
      Skip();
      // The sign must be looked at before Number takes it. Only the first number decides: "M+5,3"
      // is relative, "M5,+3" is not.
      const bool relative = i_ < text_.size() && (text_[i_] == '+' || text_[i_] == '-');
      const int mx = Number();
      Skip();
      Next(',');
      const int my = Number();
      if (relative)
        MoveBy(mx, my);
      else
        MoveTo(mx, my);
      break;
    }
    case 'C':
      s_.draw_color_ = Number() & 15;
      s_.kept_drawings_.Color(s_.draw_color_);
      break;
    case 'T':
      // Redraw restores the end point and the colour but no angle, so a string that turns cannot
      // be kept.
      s_.kept_drawings_.GiveUp();
      Skip();
      if (i_ < text_.size() && Upper(text_[i_]) == 'A') ++i_;
      s_.draw_angle_ = Number() % 360;
      break;
    case 'A':
      s_.kept_drawings_.GiveUp();
      // Quarter turns, wrapped to 0 to 3: "A5" gives 90 degrees.
      s_.draw_angle_ = (Number() & 3) * 90;
      break;
    case 'S': {
      bool present = false;
      const int n = Number(&present);
      scale_ = present && n > 0 ? std::min(n, 255) : 4;
      break;
    }
    case 'P': {
      const int paint = Number();
      Skip();
      Next(',');
      const int border = Number();
      // The current point may lie between pixels after a scaled or turned move.
      const int x = RoundToInt(s_.cur_x_), y = RoundToInt(s_.cur_y_);
      s_.kept_drawings_.Fill(x, y, paint, border);
      s_.Paint(x, y, paint, border);
      break;
    }
    default:
      break;  // unknown letters are passed over
  }
}

void Screen::DrawCommands::Stroke(int x1, int y1, int x2, int y2) {
  // Only the drawn line is clamped; the current point keeps its full value, so a path may leave
  // the range and come back.
  x1 = ClampCoord(x1), y1 = ClampCoord(y1), x2 = ClampCoord(x2), y2 = ClampCoord(y2);
  if (s_.graphics())
    s_.Stroke(x1, y1, x2, y2, static_cast<uint8_t>(s_.MapColor(s_.draw_color_)), kSolid, true);
  s_.kept_drawings_.Stroke(x1, y1, x2, y2);
}

void Screen::DrawCommands::MoveBy(double dx, double dy) {
  const double rad = s_.draw_angle_ * std::numbers::pi / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  const double f = scale_ / 4.0;
  // A positive angle turns anticlockwise on the screen: at 90 degrees "U10" (dx 0, dy -10) gives
  // rx -10 and ry 0, a move to the left.
  const double rx = (dx * cs + dy * sn) * f, ry = (-dx * sn + dy * cs) * f;
  const double ox = s_.cur_x_, oy = s_.cur_y_;
  const double nx = ox + rx, ny = oy + ry;
  // Ends are rounded from the exact point for the drawing alone, so rounding errors do not add up
  // over many moves.
  if (!no_draw_) Stroke(RoundToInt(ox), RoundToInt(oy), RoundToInt(nx), RoundToInt(ny));
  if (!no_move_) s_.cur_x_ = nx, s_.cur_y_ = ny;
  // A prefix lasts until the next move, even across a colour or scale command. With both set, the
  // move neither draws nor changes the point.
  no_draw_ = no_move_ = false;
  // Drawn again from its steps, a drawing must stay on whole pixels.
  if (s_.cur_x_ != std::trunc(s_.cur_x_) || s_.cur_y_ != std::trunc(s_.cur_y_))
    s_.kept_drawings_.GiveUp();
}

void Screen::DrawCommands::MoveTo(int x, int y) {
  s_.kept_drawings_.GiveUp();  // a move to a place of the screen
  if (!no_draw_) Stroke(RoundToInt(s_.cur_x_), RoundToInt(s_.cur_y_), x, y);
  if (!no_move_) s_.cur_x_ = x, s_.cur_y_ = y;
  no_draw_ = no_move_ = false;
}

void Screen::Draw(std::string_view s) {
  // A string drawn before from a whole pixel, unturned, is drawn again from what it did.
  const double start_x = cur_x_, start_y = cur_y_;
  // The bound on the start point keeps the casts to int here and in Redraw within range.
  const bool keepable = graphics() && draw_angle_ == 0 && s.size() <= KeptDrawing::kLongest &&
                        std::fabs(start_x) < 100000 && std::fabs(start_y) < 100000 &&
                        start_x == std::trunc(start_x) && start_y == std::trunc(start_y);
  if (keepable) {
    if (const KeptDrawing* kept = kept_drawings_.Find(s)) {
      Redraw(*kept);
      return;
    }
    kept_drawings_.Start(s, static_cast<int>(start_x), static_cast<int>(start_y));
  } else {
    // The commands report their steps in any case, so the kept drawings must be told before the
    // run that this string is not to be taken.
    kept_drawings_.GiveUp();
  }
  DrawCommands(*this, s).Run();
  Touch();
  kept_drawings_.Finish(cur_x_, cur_y_);
}

// Replays a drawing relative to the current point, which Draw has checked to be on whole pixels.
void Screen::Redraw(const KeptDrawing& kept) {
  const int ox = static_cast<int>(cur_x_), oy = static_cast<int>(cur_y_);
  if (kept.strokes) SettleActive(ox + kept.left, oy + kept.top, ox + kept.right, oy + kept.bottom);
  if (kept.by_runs) {
    std::array<uint8_t, 8> pixel{};
    // Entry 0 is the colour in force now, for the parts drawn before the string sets a colour; the
    // others are colours of its own. Mapping them here lets the replay follow the present
    // MapColor.
    pixel[0] = static_cast<uint8_t>(MapColor(draw_color_));
    for (size_t k = 1; k < pixel.size(); ++k)
      pixel[k] = static_cast<uint8_t>(MapColor(kept.colors[k]));
    for (size_t k = 0; k < kept.run_count; ++k) {
      const KeptDrawing::Run& r = kept.runs[k];
      const int y = oy + r.y;
      // Run ends are inclusive. With ox -3, a run from 0 to 10 is cut to 0 to 7, which is 8
      // pixels; without the clipping the fill would write outside the row.
      const int x1 = std::max(ox + r.x1, 0), x2 = std::min(ox + r.x2, kWidth - 1);
      if (y < 0 || y >= height_ || x1 > x2) continue;
      std::fill(Row(y) + x1, Row(y) + x2 + 1, pixel[r.color]);
    }
    // Runs carry no colour steps, so the colour the string leaves behind is set here; a negative
    // value leaves the current one.
    if (kept.final_color >= 0) draw_color_ = kept.final_color;
  } else {
    // The order matters: a colour step governs the strokes after it, and a fill depends on the
    // borders drawn before it.
    for (size_t k = 0; k < kept.step_count; ++k) {
      const DrawStep& d = kept.steps[k];
      switch (d.kind) {
        case DrawStep::Kind::kStroke:
          Stroke(ox + d.x1, oy + d.y1, ox + d.x2, oy + d.y2,
                 static_cast<uint8_t>(MapColor(draw_color_)), kSolid, false);
          break;
        case DrawStep::Kind::kColor:
          draw_color_ = d.paint;
          break;
        case DrawStep::Kind::kFill:
          Paint(ox + d.x1, oy + d.y1, d.paint, d.border);
          break;
      }
    }
  }
  cur_x_ = ox + kept.end_x;
  cur_y_ = oy + kept.end_y;
  Touch();
}

}  // namespace platform

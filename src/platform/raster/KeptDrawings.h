// Drawing strings met before, kept as what they did: strokes, colours and fills relative to the
// point they started from, so that a string drawn again is drawn from its steps, not read again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// One step of a kept drawing, relative to the point the drawing started from.
struct DrawStep {
  enum class Kind : uint8_t { kStroke, kColor, kFill };
  Kind kind = Kind::kStroke;
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a stroke's ends; a fill's point is (x1, y1)
  int paint = 0, border = 0;               // a colour command's colour; a fill's two colours
};

// What one drawing string did.
struct KeptDrawing {
  static constexpr size_t kLongest = 96;  // the longest string kept
  std::array<char, kLongest> text{};
  uint8_t length = 0;
  uint8_t step_count = 0;
  std::array<DrawStep, 48> steps{};
  bool strokes = false;  // any stroke at all; left..bottom then bound them
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  int16_t end_x = 0, end_y = 0;  // where it left the current point
  // A drawing without fills is also kept as the rows of pixels it leaves: runs in the caller's
  // colour (colour 0) or in one of its own colour commands, and the colour it ends with.
  struct Run {
    int16_t y = 0, x1 = 0, x2 = 0;
    uint8_t color = 0;
  };
  bool by_runs = false;
  uint8_t run_count = 0;
  std::array<Run, 160> runs{};
  std::array<int, 8> colors{};
  int final_color = -1;  // -1: the caller's colour stays

  std::string_view view() const { return {text.data(), length}; }
};

// Only strings that start on a whole pixel unturned and move by whole pixels are kept (the
// drawer says which), so that drawing one again from anywhere is drawing it afresh there.
class KeptDrawings {
 public:
  KeptDrawings();

  // The drawing kept for `text`; nullptr when there is none.
  const KeptDrawing* Find(std::string_view text) const;

  // Starts taking down what `text` does from the screen point (x, y). The steps follow in
  // screen coordinates; a drawing with too many steps, or too far from its start, is not kept.
  void Start(std::string_view text, int x, int y);
  void Stroke(int x1, int y1, int x2, int y2);
  void Color(int color);
  void Fill(int x, int y, int paint, int border);
  // What the drawing does next cannot be drawn again from steps: it is not kept.
  void GiveUp() { taking_ = false; }
  // Keeps the drawing taken down, which left the current point at (x, y).
  void Finish(double x, double y);

 private:
  size_t SlotOf(std::string_view text) const;
  void Add(const DrawStep& step);

  std::vector<KeptDrawing> slots_;
  KeptDrawing taken_;  // the drawing being taken down (about 2 KB, so kept, not made anew)
  int origin_x_ = 0, origin_y_ = 0;
  bool taking_ = false;
};

}  // namespace platform

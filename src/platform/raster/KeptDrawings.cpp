// The drawing strings kept as what they did, and the rows of pixels a drawing without fills
// leaves.
#include "platform/raster/KeptDrawings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// A step this far from the start of its drawing is not kept.
constexpr int kFarthest = 30000;

// The pixels of a solid line as the screen draws them, all of them, on the screen or not.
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

// Turns the strokes of a drawing without fills into the runs of pixels they leave; false when
// the drawing has fills or its runs do not fit.
bool MakeRuns(KeptDrawing& kept) {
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
    if (d.kind == DrawStep::Kind::kFill) return false;
    if (d.kind == DrawStep::Kind::kColor) {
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

}  // namespace

KeptDrawings::KeptDrawings() : slots_(64) {}

size_t KeptDrawings::SlotOf(std::string_view text) const {
  // A hash of eight characters a step (a slot's text is compared in full before it is used).
  uint64_t hash = 14695981039346656037ULL ^ text.size();
  size_t k = 0;
  for (; k + 8 <= text.size(); k += 8) {
    uint64_t eight = 0;
    std::memcpy(&eight, text.data() + k, 8);
    hash = (hash ^ eight) * 1099511628211ULL;
    hash ^= hash >> 29;
  }
  for (; k < text.size(); ++k) hash = (hash ^ static_cast<uint8_t>(text[k])) * 1099511628211ULL;
  return static_cast<size_t>(hash % slots_.size());
}

const KeptDrawing* KeptDrawings::Find(std::string_view text) const {
  const KeptDrawing& slot = slots_[SlotOf(text)];
  return slot.length > 0 && slot.view() == text ? &slot : nullptr;
}

void KeptDrawings::Start(std::string_view text, int x, int y) {
  taking_ = text.size() <= KeptDrawing::kLongest;
  if (!taking_) return;
  origin_x_ = x, origin_y_ = y;
  taken_.length = static_cast<uint8_t>(text.size());
  std::memcpy(taken_.text.data(), text.data(), text.size());
  taken_.step_count = 0;
  taken_.strokes = false;
  taken_.left = taken_.top = std::numeric_limits<int16_t>::max();
  taken_.right = taken_.bottom = std::numeric_limits<int16_t>::min();
}

void KeptDrawings::Add(const DrawStep& step) {
  if (taken_.step_count == taken_.steps.size()) {
    taking_ = false;
    return;
  }
  taken_.steps[taken_.step_count++] = step;
}

void KeptDrawings::Stroke(int x1, int y1, int x2, int y2) {
  if (!taking_) return;
  x1 -= origin_x_, x2 -= origin_x_, y1 -= origin_y_, y2 -= origin_y_;
  if (std::max({std::abs(x1), std::abs(x2), std::abs(y1), std::abs(y2)}) > kFarthest) {
    taking_ = false;
    return;
  }
  Add({DrawStep::Kind::kStroke, static_cast<int16_t>(x1), static_cast<int16_t>(y1),
       static_cast<int16_t>(x2), static_cast<int16_t>(y2), 0, 0});
  taken_.strokes = true;
  taken_.left = static_cast<int16_t>(std::min<int>({taken_.left, x1, x2}));
  taken_.right = static_cast<int16_t>(std::max<int>({taken_.right, x1, x2}));
  taken_.top = static_cast<int16_t>(std::min<int>({taken_.top, y1, y2}));
  taken_.bottom = static_cast<int16_t>(std::max<int>({taken_.bottom, y1, y2}));
}

void KeptDrawings::Color(int color) {
  if (taking_) Add({DrawStep::Kind::kColor, 0, 0, 0, 0, color, 0});
}

void KeptDrawings::Fill(int x, int y, int paint, int border) {
  if (!taking_) return;
  x -= origin_x_, y -= origin_y_;
  if (std::max(std::abs(x), std::abs(y)) > kFarthest) {
    taking_ = false;
    return;
  }
  Add({DrawStep::Kind::kFill, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0, paint,
       border});
}

void KeptDrawings::Finish(double x, double y) {
  if (!taking_) return;
  taking_ = false;
  if (std::fabs(x - origin_x_) >= kFarthest || std::fabs(y - origin_y_) >= kFarthest) return;
  taken_.end_x = static_cast<int16_t>(x - origin_x_);
  taken_.end_y = static_cast<int16_t>(y - origin_y_);
  taken_.by_runs = MakeRuns(taken_);
  slots_[SlotOf(taken_.view())] = taken_;
}

}  // namespace platform

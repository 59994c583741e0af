// The wind-flow display: the winds of the weather stations spread over a grid of the map.
#include "vexa/stations/WindFlow.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"

namespace vexa {

namespace {
// A station joins the flow only when column 37 of its line holds one of these characters.
constexpr std::string_view kWindSymbols = "$(*:<@QT_egptw{W";
constexpr int kFlowColor = 7;
constexpr int kGridColor = 9;

struct Wind {
  double x = 0, y = 0;  // screen point
  double length = 0;    // arrow length
  double angle = 0;     // radians, counter-clockwise from east
};

// The clamp comes first so that a far-off coordinate still fits an int; the cast would otherwise
// have no defined result.
int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}
}  // namespace

void WindFlow(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  std::vector<Wind> winds;
  // Index 0, the own station, takes part like the others.
  for (int i = 0; i <= st.tables.count && i < kStationSlots; ++i) {
    const StationLine& line = st.tables.lines[static_cast<size_t>(i)];
    if (kWindSymbols.find(line.At(37)) == std::string_view::npos) continue;
    const PositionReading p = ReadPosition(line);
    if (p.lat == 0 && p.lon == 0) continue;  // no position yet
    const ScreenPoint s = Project(v, p.lat, p.lon);
    const double speed = common::Val(line.Mid(42, 3));
    const double direction = common::Val(line.Mid(38, 3));
    // Length grows with the logarithm of the speed, so strong winds don't swamp the map: 1 gives
    // about 9.9, 10 about 22.4, and calm exactly 0. The angle turns compass degrees into
    // counter-clockwise ones, so 90 becomes 0, due east.
    winds.push_back({s.x, s.y, speed != 0 ? 9 * std::log(std::fabs(speed) + 2) : 0,
                     (90 - direction) / common::kDegPerRad});
  }
  // Divides the horizontal part below, so zero is replaced by 1.
  const double c = v.c != 0 ? v.c : 1;
  for (int gx = 20; gx <= 620; gx += 30) {
    for (int gy_350 = 16; gy_350 <= 304; gy_350 += 24) {
      const double gy = gy_350 * v.vf;
      double sum = 0, u = 0, w_sum = 0;
      // A grid point on a station takes that station's wind (the weights' limit there).
      double on_u = 0, on_v = 0;
      int on_count = 0;
      for (const Wind& w : winds) {
        const double dx = gx - w.x, dy = gy - w.y;
        // Screen rows count downwards, hence the minus: direction 0 gives a negative `ev`, an
        // arrow pointing up.
        const double eu = w.length * std::cos(w.angle) / c, ev = -w.length * std::sin(w.angle);
        const double d2 = dx * dx + dy * dy;
        // Handled apart because the weight below would divide by zero.
        if (d2 == 0) {
          on_u += eu;
          on_v += ev;
          ++on_count;
          continue;
        }
        // Stations 10 and 20 pixels away weigh 1/100 and 1/400, so the nearer one supplies 80% of
        // the result.
        const double weight = 1 / d2;
        sum += weight;
        u += weight * eu;
        w_sum += weight * ev;
      }
      double end_u = 0, end_v = 0;
      bool draw = false;
      // Several stations on the same point share it as a plain mean, and distant ones have no say.
      if (on_count > 0) {
        end_u = on_u / on_count;
        end_v = on_v / on_count;
        draw = true;
      } else if (sum != 0) {
        end_u = u / sum;
        end_v = w_sum / sum;
        draw = true;
      }
      const int y = Round(gy);
      // Without any usable wind no arrow is drawn, but the grid mark still is.
      if (draw) screen.Line(gx, y, Round(gx + end_u), Round(gy + end_v), kFlowColor);
      screen.Circle(gx, y, 1, kGridColor, screen.DefaultAspect());
    }
  }
}

}  // namespace vexa

// The symbol drawer: colours, overlay codes, the turn, base figures with their fill and
// overlay character, the figure table, and the extra strokes some codes carry.
#include "vexa/symbols/SymbolDraw.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "common/Angles.h"
#include "vexa/Station.h"
#include "vexa/symbols/SymbolCodes.h"
#include "vexa/symbols/SymbolFigures.h"

namespace vexa {
namespace {

// The symbol colour and the three accents of one drawing.
struct Palette {
  int symbol = 15;
  int red = 12;
  int white = 15;
  int yellow = 14;

  int Of(char role, int current) const {
    switch (role) {
      case 's':
        return symbol;
      case 'r':
        return red;
      case 'w':
        return white;
      case 'y':
        return yellow;
      default:
        return current;
    }
  }
};

Palette MakePalette(int color) {
  Palette p;
  p.symbol = color;
  if (color == 8) {  // faded stations: every accent greys with the figure
    p.red = p.white = p.yellow = 8;
  } else if (color == 14) {
    p.white = 14;
  }
  return p;
}

std::string ColorCommand(int color) {
  return "c" + std::to_string(color);
}

// Draws `head` and `tail` as one drawing string (a colour or a blank move in front of strokes),
// joined in a buffer of its own when they fit, as a figure is drawn for every station.
void DrawJoined(platform::Screen& s, std::string_view head, std::string_view tail) {
  std::array<char, 256> joined;
  if (head.size() + tail.size() > joined.size()) {
    s.Draw(std::string(head) + std::string(tail));
    return;
  }
  std::copy(head.begin(), head.end(), joined.begin());
  std::copy(tail.begin(), tail.end(), joined.begin() + static_cast<std::ptrdiff_t>(head.size()));
  s.Draw(std::string_view(joined.data(), head.size() + tail.size()));
}

// What Draw(ColorCommand(color)) and Draw("TA" + turn) do, without writing and reading the text.
void UseColor(platform::Screen& s, int color) {
  s.SetDrawColor(color & 15);
}
void Turn(platform::Screen& s, int degrees) {
  s.SetDrawAngle(degrees % 360);
}

// Reads up to `n` comma-separated integers; missing ones stay 0.
template <size_t N>
std::array<int, N> Numbers(std::string_view text) {
  std::array<int, N> out{};
  size_t i = 0;
  for (size_t k = 0; k < N && i <= text.size(); ++k) {
    while (i < text.size() && text[i] == ' ') ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    if (first < last && *first == '+') ++first;
    int v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec == std::errc()) out[k] = v;
    i = static_cast<size_t>(ptr - text.data());
    while (i < text.size() && text[i] != ',') ++i;
    ++i;
  }
  return out;
}

// Draws one figure of the table (see SymbolFigures.h for its element language).
void DrawFigure(Station& st, std::string_view figure, const Palette& pal, int turn, int x, int y) {
  platform::Screen& s = st.platform.screen;
  const double aspect = SymbolAspect(st.core.vf);
  while (!figure.empty()) {
    const size_t bar = figure.find('|');
    std::string_view element = figure.substr(0, bar);
    figure = bar == std::string_view::npos ? std::string_view() : figure.substr(bar + 1);
    if (element.size() < 3 || element[2] != ':') continue;
    const char role = element[0], kind = element[1];
    const std::string_view args = element.substr(3);
    const int color = pal.Of(role, s.draw_color());
    switch (kind) {
      case 'D':
      case 'T':
      case 'd':
      case 't': {
        if (kind == 'D' || kind == 'T') s.SetCurrentPoint(x, y);
        if (role != 'k') UseColor(s, color);
        const bool turned = kind == 'T' || kind == 't';
        if (turned) Turn(s, turn);
        s.Draw(args);
        if (turned) Turn(s, 0);  // a turn never carries over to later strings
        break;
      }
      case 'O': {
        const auto n = Numbers<3>(args);
        s.Circle(x + n[0], y + n[1], n[2], color, aspect);
        break;
      }
      case 'A': {
        const auto n = Numbers<5>(args);
        s.Arc(x + n[0], y + n[1], n[2], color, n[3] * common::kFigureRadPerDeg,
              n[4] * common::kFigureRadPerDeg, aspect);
        break;
      }
      case 'P': {
        const auto n = Numbers<2>(args);
        const size_t comma = args.rfind(',');
        const char border_role =
            std::count(args.begin(), args.end(), ',') >= 2 && comma + 1 < args.size()
                ? args[comma + 1]
                : role;
        FillFigure(s, x + n[0], y + n[1], color, pal.Of(border_role, color));
        break;
      }
      case 'X': {
        const auto n = Numbers<2>(args);
        s.PSet(x + n[0], y + n[1], color);
        break;
      }
      default:
        break;
    }
  }
}

// Base figures of the overlay-capable symbols: drawn for every alternate-table code (and the
// primary codes shown as overlays) before the fill and the overlay character.
constexpr std::string_view kBoxBase = "d3l4u7r9d7l4";
constexpr std::string_view kCarBase = "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4";
constexpr std::string_view kShipBase = "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2";
constexpr std::string_view kAircraftBase = "bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6";
constexpr std::string_view kTriangleBase = "bd3l9e9f9l9";
constexpr std::string_view kStarBase = "d2rg4lu4h4r4e4rf4r4g4d4lh5";
constexpr std::string_view kVanBase = "d3l2g2lh2l1u7r12f4d3l1g2lh2l4";
constexpr std::string_view kTruckBase = "d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5";
constexpr std::string_view kDiamondBase = "bl6E7F7G7H7br8";
constexpr std::string_view kCommandTriangle = "bd4l9e9f9l9";
constexpr std::string_view kAresDiamond = "bl5e5f5g5h5br6";
constexpr int kBlue = 1;
constexpr int kDarkRed = 4;

// Draws the base figure of `symbol`; false when the symbol has none.
bool DrawBaseFigure(Station& st, char symbol, const Palette& pal, int turn, int x, int y) {
  platform::Screen& s = st.platform.screen;
  const double aspect = SymbolAspect(st.core.vf);
  auto outline = [&](std::string_view figure, bool turned) {
    s.SetCurrentPoint(x, y);
    UseColor(s, pal.symbol);
    if (turned) Turn(s, turn);
    s.Draw(figure);
  };
  switch (symbol) {
    case '0':
      s.Circle(x, y, 5, pal.symbol, aspect);
      break;
    case 'A':
      outline(kBoxBase, false);
      break;
    case '>':
      outline(kCarBase, true);
      break;
    case 's':
      outline(kShipBase, true);
      break;
    case '^':
      outline(kAircraftBase, true);
      break;
    case 'n':
      outline(kTriangleBase, true);
      break;
    case '#':
      outline(kStarBase, false);
      break;
    case 'v':
      outline(kVanBase, false);
      break;
    case 'u':
      outline(kTruckBase, false);
      break;
    case 'W':
    case '_':
      s.Circle(x, y, 6, pal.symbol, aspect);
      break;
    case 'a':
      s.Circle(x, y, 10, kDarkRed, aspect);
      FillFigure(s, x, y, pal.symbol, kDarkRed);
      s.SetCurrentPoint(x, y);
      UseColor(s, kBlue);
      s.Draw(kAresDiamond);
      break;
    case 'c':
      s.Circle(x, y, 11, kBlue, aspect);
      FillFigure(s, x, y, kBlue, kBlue);
      outline(kCommandTriangle, false);
      break;
    case '&':
      outline(kDiamondBase, false);
      break;
    default:
      return false;
  }
  return true;
}

// The colour and blank-move prefix of the overlay character on each base figure.
std::string_view OverlayPrefix(char symbol) {
  switch (symbol) {
    case 'W':
    case '_':
    case 'a':
      return "c15b";
    case 'c':
      return "c4b";
    default:
      return "c0b";
  }
}

// The codes whose extra strokes are chosen by a listed text. A code counts as listed when it
// occurs anywhere in the text, so the run-together list also matches codes straddling two
// entries ("T/", "p\"); kept as the drawing has always matched.
constexpr std::string_view kCloudCodes = "\\`\\p\\T/(\\(";
constexpr std::string_view kSunCodes = "\\U\\p";
constexpr std::string_view kRainCodes = "\\`\\e\\T";
bool Listed(std::string_view list, std::string_view code) {
  return code.size() == 2 && list.find(code) != std::string_view::npos;
}

void DrawExtraStrokes(Station& st, std::string_view code, const Palette& pal, int x, int y) {
  platform::Screen& s = st.platform.screen;
  const double aspect = SymbolAspect(st.core.vf);
  auto sym = [&] { return ColorCommand(pal.symbol); };
  // The extra strokes are written from the symbol point.
  s.SetCurrentPoint(x, y);
  if (code == "/T") DrawJoined(s, sym(), "bl6d6u12l2r14g5f5g4u3f3l3");
  if (Listed(kCloudCodes, code)) {
    // The cloud: three upper arcs, the last one's centre is where the base strokes start.
    s.Arc(x, y - 1, 8, pal.symbol, 0, 180 * common::kFigureRadPerDeg, aspect);
    s.Arc(x + 9, y, 5, pal.symbol, 0, 180 * common::kFigureRadPerDeg, aspect);
    s.Arc(x - 9, y, 5, pal.symbol, 0, 180 * common::kFigureRadPerDeg, aspect);
    DrawJoined(s, sym(), "br8l4r19bd2bl28r19");
  } else if (code == "/`") {
    DrawJoined(s, sym(), "bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2");
    s.PSet(x + 8, y - 6, pal.symbol);
  }
  if (Listed(kSunCodes, code)) {
    const double sun_x = s.current_x(), sun_y = s.current_y();
    DrawJoined(s, ColorCommand(pal.yellow), "bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7");
    s.Arc(sun_x, sun_y, 8, pal.yellow, 180 * common::kFigureRadPerDeg,
          360 * common::kFigureRadPerDeg, aspect);
    s.SetCurrentPoint(sun_x, sun_y);
  }
  if (Listed(kRainCodes, code)) {
    if (code == "\\e") DrawJoined(s, sym(), "bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8");
    DrawJoined(s, sym(), "bg7bl15e4br8g4br8e4br8g4");
  }
  if (code == "\\T") {
    // The bolt strikes from under the cloud; two short arcs ring its tip.
    const int bolt_x = x + 1, bolt_y = y + 14;
    s.Arc(bolt_x - 9, bolt_y + 4, 3, pal.white, 100 * common::kFigureRadPerDeg,
          260 * common::kFigureRadPerDeg, aspect);
    s.Arc(bolt_x, bolt_y, 12, pal.white, 170 * common::kFigureRadPerDeg,
          220 * common::kFigureRadPerDeg, aspect);
    s.SetCurrentPoint(bolt_x, bolt_y);
    DrawJoined(s, ColorCommand(pal.white), "bl3u2g6m+5,-11f2m+6,-11m+4,3m-11,13");
    s.PSet(bolt_x - 13, bolt_y + 2, pal.white);
    s.PSet(bolt_x - 12, bolt_y + 7, pal.white);
  }
  if (code.size() == 2 && code[1] == 'W') s.Circle(x, y, 9, pal.symbol, aspect);
}

}  // namespace

bool FillFigure(platform::Screen& screen, int x, int y, int paint, int border, int reach) {
  constexpr int kMaxReach = 24;
  return screen.PaintFigure(x, y, paint, border, std::clamp(reach, 1, kMaxReach));
}

void DrawSymbol(Station& st, std::string_view code, float course, float speed, int x, int y,
                int color, int width) {
  platform::Screen& s = st.platform.screen;
  char table = code.size() > 0 ? code[0] : ' ';
  char symbol = code.size() > 1 ? code[1] : ' ';
  const std::string_view sent = code.substr(0, std::min<size_t>(code.size(), 2));

  // Primary codes that are drawn as alternate base figures with an overlay character.
  int overlay = OverlayValue(table);
  if (IsPrimaryTable(table)) {
    if (symbol >= '0' && symbol <= '9') {
      overlay = OverlayValue(symbol);
      symbol = '0';
    } else if (std::string_view("BDFIJ").find(symbol) != std::string_view::npos) {
      overlay = OverlayValue(symbol);
      symbol = 'A';
    } else if (symbol == '&') {
      overlay = OverlayValue('G');
    }
  }

  if (overlay != -1 && symbol == 'l') {
    DrawAreaObject(s, x, y, static_cast<int>(speed), static_cast<int>(course), color, width,
                   SymbolAspect(st.core.vf));
    return;
  }

  const Palette pal = MakePalette(color);
  const int turn = course < 0 || course > 360 ? 0 : static_cast<int>(std::floor(-course));

  s.PSet(x, y, color);
  UseColor(s, color);  // strings without a colour of their own draw in the symbol's

  bool drawn = false;
  if (overlay != -1 && DrawBaseFigure(st, symbol, pal, turn, x, y)) {
    Turn(s, 0);
    FillFigure(s, x, y - 1, symbol == 'a' ? kBlue : color, symbol == 'a' ? kBlue : color);
    s.SetCurrentPoint(x + 1, y);
    const std::string& glyph = st.symbols.overlay_font[static_cast<size_t>(overlay)];
    DrawJoined(s, OverlayPrefix(symbol), glyph);
    drawn = true;
  }
  if (!drawn) {
    table = IsPrimaryTable(table) ? '/' : '\\';
    const std::string_view figure = table == '/' ? PrimaryFigure(symbol) : AlternateFigure(symbol);
    DrawFigure(st, figure, pal, turn, x, y);
  }
  DrawExtraStrokes(st, sent, pal, x, y);
  Turn(s, 0);
}

}  // namespace vexa

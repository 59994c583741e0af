// One station on the map, and all of them in table order.
#include "vexa/symbols/StationDraw.h"

#include <cmath>
#include <string>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Projection.h"
#include "vexa/symbols/StationMarks.h"
#include "vexa/symbols/SymbolCodes.h"
#include "vexa/symbols/SymbolDraw.h"

namespace vexa {
namespace {

// Colours by the record's type character (column 11).
int TypeColor(char type) {
  switch (type) {
    case '@':
    case '=':
      return 15;  // this program's stations
    case '*':
      return 13;  // objects
    case '[':
    case '/':
    case '>':
    case '!':
      return 7;  // other stations
    case '_':
    case '-':
      return 8;  // killed objects
    case '+':
      return 14;  // own objects
    default:
      return 12;
  }
}

// Mic-E messages at positions 51-54 and their colours.
struct MessageColor {
  std::string_view text;
  int color;
};
constexpr MessageColor kMessageColors[] = {{"/M7/", 12}, {"/M6/", 4}, {"/M5/", 14}, {"/M4/", 6}};

// The storm types at positions 46-47 and their colours (the position they take in the text
// "        TD HCTS").
struct StormColor {
  std::string_view type;
  int color;
};
constexpr StormColor kStormColors[] = {{"TD", 9}, {"HC", 12}, {"TS", 14}};

// Codes that are never dead-reckoned: the code counts when it occurs anywhere in the text.
constexpr std::string_view kNoReckoning = "/_\\_/W\\W/G";

int Round(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6)));
}

// 1-based position of `what` in the line from column `from` on; 0 when absent.
int Find(const StationLine& line, std::string_view what, int from) {
  const std::string_view all = line.view();
  if (from < 1 || from > StationLine::kWidth) return 0;
  const size_t at = all.find(what, static_cast<size_t>(from - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// "WIDE-R" anywhere in the line or "W-R" from column 38 on: both end in the rare "-R", which is
// looked for once.
bool DigipeaterMark(const StationLine& line) {
  const std::string_view all = line.view();
  for (size_t at = all.find("-R"); at != std::string_view::npos; at = all.find("-R", at + 1)) {
    if (at >= 4 && all.substr(at - 4, 6) == "WIDE-R") return true;
    if (at >= 38 && all[at - 1] == 'W') return true;
  }
  return false;
}

// The offset in degrees (latitude, longitude west positive) of `miles` along `course`.
void Along(const ViewScale& v, double course, double miles, double& dlat, double& dlon) {
  const double a = (90 - course) / common::kDegPerRad;
  dlat = std::sin(a) * miles / 60;
  dlon = -std::cos(a) / (v.c * 60) * miles;
}

}  // namespace

bool DrawStation(Station& st, int index, bool redraw, int mode) {
  return DrawStation(st, index, redraw, mode, st.symbols.filter_text);
}

bool DrawStation(Station& st, int index, bool redraw, int mode, std::string_view filter) {
  if (index < 0 || index >= static_cast<int>(st.tables.lines.size())) return false;
  const StationLine& line = st.tables.lines[static_cast<size_t>(index)];
  platform::Screen& screen = st.platform.screen;
  const ViewScale& v = st.view.scale;
  const double range = v.range;
  const char type = line.At(11), table = line.At(27), symbol = line.At(37);
  const char code_chars[2] = {table, symbol};
  const std::string_view code(code_chars, 2);
  // Every station drawn or tested sets the marker: it is written with one copy, and no text is
  // built for the code.
  char marker[] = "DrwUnit. Sym=..";  // the dots take the symbol code
  marker[13] = table;
  marker[14] = symbol;
  common::AssignText(st.errors.marker, std::string_view(marker, 15));

  // Ambiguous positions are not drawn close up.
  if (range < 8 && line.At(35) == ' ') return false;
  if (range < 512 && line.At(31) == ' ' && line.At(32) == ' ') return false;

  const PositionReading pos = ReadPosition(line);
  if (pos.lat == 0 && pos.lon == 0) return false;  // no position yet
  double lat = pos.lat, lon = pos.lon;
  if (v.centre_lon - lon > 270)
    lon += 360;
  else if (v.centre_lon - lon < -270)
    lon -= 360;

  const bool area = IsAreaObject(table, symbol);
  const bool on_screen = std::fabs(v.centre_lon - lon) < range / (v.c * 40) &&
                         std::fabs(v.centre_lat - lat) < range / 50;
  if (!on_screen && !area) return false;  // area objects may reach into the screen

  // The colour: kind, weather, digipeaters, Mic-E messages, then age.
  int color = mode == 2 ? 1 : TypeColor(type);
  const bool weather = symbol == '_' || symbol == 'W';
  if (weather) {
    color = table != '/' && symbol == '_' ? 10 : 9;
    if (WeatherAlarm(st, line)) color = 12;
  }
  if ((symbol == '#' && table != '/') || DigipeaterMark(line)) color = 10;
  for (const MessageColor& m : kMessageColors)
    if (line.Mid(51, 4) == m.text) color = m.color;
  double faded_age = 0;  // the age as fading saw it: 0 when fading did not apply
  const Settings& set = st.settings;
  const double age = StationAgeHours(line, st.core.zulu_stamp, set.time_zone);
  if (set.fade_minutes != 0 && type != '*' && type != '+' && set.space == kOff &&
      set.mscatter == kOff) {
    faded_age = age;
    if (age > set.fade_minutes / 60) color = 8;
  }

  // The selection: marked stations always show.
  const SymbolState& sel = st.symbols;
  const bool selected = sel.show_all != kOff || line.At(10) != ' ' ||
                        (!filter.empty() && FilterPasses(filter, table, symbol, color)) ||
                        sel.list_mode == ListMode::kIcons;
  if (!selected) return false;

  if (redraw) {
    screen.Line(sel.last_x, sel.last_y, sel.last_vector_x, sel.last_vector_y, 0);
    color = st.view.features.dim ? 1 : 11;
  }

  ScreenPoint p = Project(v, lat, lon);
  const CourseSpeed cs = ReadCourseSpeed(line);
  float course = cs.course, speed = cs.speed;
  int width = 0;
  int symbol_color = color;

  if (symbol == 'l' && area) {
    // The course field holds the shape and the north size, the speed field the colour and
    // the west size; the drawer takes the second corner's screen y and x in their place.
    const int abb = static_cast<int>(course), cdd = static_cast<int>(speed);
    const int shape = abb / 100, bb = abb % 100, colour_digit = cdd / 100, dd = cdd % 100;
    const double lat2 = lat + bb * bb / 1500.0;
    const double lon2 = shape == 6 ? lon - dd * dd / 1500.0 : lon + dd * dd / 1500.0;
    const ScreenPoint corner = Project(v, lat2, lon2);
    if (const int brace = Find(line, "{", 46); brace > 0)
      width = Round(common::Val(line.Mid(brace + 1, 3)) * 182 / range);
    symbol_color = shape + 10 * colour_digit;
    course = static_cast<float>(corner.y);
    speed = static_cast<float>(corner.x);
  } else if (symbol != 'l' && set.dr != kOff && speed != 0 && course != 0 &&
             kNoReckoning.find(code) == std::string_view::npos && color != 8) {
    // Dead reckoning: the station is shown where its course and speed have taken it.
    const double miles = speed * age;
    if (miles < 2 * range) {
      double dlat = 0, dlon = 0;
      Along(v, course, miles, dlat, dlon);
      const ScreenPoint reckoned = Project(v, lat + dlat, lon + dlon);
      if (!st.view.perspective) {
        screen.Circle(p.x, p.y, 3, 15, SymbolAspect(v.vf));
        screen.Line(Round(p.x), Round(p.y), Round(reckoned.x), Round(reckoned.y), 7);
      }
      p = reckoned;
      if (color == 15 || color == 7) color = 11;
      symbol_color = color;
    }
  }
  // In the perspective view the point moves into the tilted map. Call site: the altitude line
  // of a station with a reported altitude is drawn here from the altitude panel's axis.
  if (st.view.perspective) PerspectivePoint(st, p.x, p.y);

  const int x = Round(p.x), y = Round(p.y);

  if ((symbol == '@' || symbol == '/') && color != 8) {
    // Storms: the type colours the symbol; wind circles ring a centre off to the right of
    // the track. Only the three storm types count: a blank pair would otherwise match the
    // blanks that lead the type text and turn every plain dot station dark blue.
    for (const StormColor& s : kStormColors)
      if (line.Mid(46, 2) == s.type) color = symbol_color = s.color;
    double dlat = 0, dlon = 0;
    Along(v, course + 90, speed, dlat, dlon);
    const ScreenPoint reported = Project(v, lat, lon);
    const ScreenPoint centre = Project(v, lat + dlat, lon + dlon);
    const double cx = centre.x + (p.x - reported.x), cy = centre.y + (p.y - reported.y);
    const struct {
      std::string_view mark;
      int color;
    } rings[] = {{">", 12}, {"&", 14}};
    for (const auto& ring : rings) {
      const int at = Find(line, ring.mark, 48);
      if (at == 0) continue;
      const double value = common::Val(line.Mid(at + 1, 3));
      const double radius = std::fabs(value - speed) * v.s / 51;
      if (radius < 1200 && value != 0)
        screen.Circle(cx, cy, radius, ring.color, SymbolAspect(v.vf));
    }
  }

  // Call site: the range plot's circles-only mode (DF plots) leaves the symbol out here.
  if (std::fabs(course) < 8000 && std::fabs(speed) < 8000 && std::abs(x) < 8000 &&
      std::abs(y) < 8000)
    DrawSymbol(st, sel.dot_mode ? "//" : code, course, speed, x, y, symbol_color, width);

  // The course vector. Call site: the own station's course comes from the GPS (unless it is a
  // weather station) once the GPS part keeps it; until then the record's course is used.
  int end_x = x, end_y = y;
  const float vector_course = cs.course, vector_speed = cs.speed;
  if (st.view.features.headings && vector_course != 0 && vector_speed >= 0 && color != 8 &&
      symbol != ' ' && symbol != 'l') {
    if (!(weather && vector_speed == 0)) {
      const double length = 9 * std::log(vector_speed + 2);
      const double a = (90 - vector_course) / common::kDegPerRad;
      end_x = Round(x + std::cos(a) * length / v.c);
      end_y = Round(y - std::sin(a) * length * v.vf);
    }
    screen.Line(x, y, end_x, end_y, color == 1 ? 8 : 15);
  }
  st.symbols.last_x = x;
  st.symbols.last_y = y;
  st.symbols.last_vector_x = end_x;
  st.symbols.last_vector_y = end_y;

  DrawDfMarks(st, line, x, y, color);  // bearing lines and power-height-gain circles

  // The callsign, to the right of the symbol.
  const bool wx_labels = set.wx_display_mode != 0;
  if ((st.view.features.calls || wx_labels) && color != 8) {
    std::string label(line.Mid(1, 9));
    int label_x = x;
    bool show = code != "/ " && code != "\\ ";
    if (symbol == 'm' && table != '/') {
      const int open = Find(line, "{", 38);
      const int close = open > 0 ? Find(line, "}", open + 1) : 0;
      label = open > 0 && close > open ? std::string(line.Mid(open + 1, close - open - 1)) : "";
      label_x -= 16;
      if (range > 32) show = false;
    }
    if (weather && st.settings.wx_display_mode != 0) label = WeatherLabel(st, line);
    if (sel.list_mode == ListMode::kJustPage && faded_age > 2) show = false;
    if (sel.list_mode == ListMode::kIcons && line.At(10) != 'S') show = false;
    const int ch = screen.cell_height();
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (show && 8 < label_x && label_x < 616 && ch < y && y < ch * (st.core.rows - 2)) {
      int row = Round((y + 1.0) / ch);
      if (table != '/') ++row;
      const int col = Round(label_x / 8.0 + 3);
      label = label.substr(0, static_cast<size_t>(std::max(0, (616 - label_x) / 8)));
      screen.PutText(row, col, label, color);
    }
  }
  return true;
}

void DrawAllStations(Station& st) {
  for (int i = 0; i <= st.tables.count; ++i) DrawStation(st, i, false, 1);
}

}  // namespace vexa

// The view's scales and transforms, the cursor image and the status rows.
#include "korvel/View.h"

#include <cmath>
#include <cstdio>

#include "common/Angles.h"
#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Editor.h"
#include "korvel/Prompts.h"

namespace korvel {
namespace {

// A number's text cut or padded on the left to `width` characters, keeping its last ones.
std::string LastChars(const std::string& text, size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

// Whole degrees and minutes "##.##" of an absolute value, and the signed decimal value.
std::string DegreesRow(double value, int degree_width) {
  const double a = std::fabs(value);
  double deg = std::floor(a);
  double min = (a - deg) * 60;
  // Minutes that would print as 60.00 carry into the degrees: 39.99999 has 59.9994 minutes and is
  // shown as 40 and 0.00.
  if (std::round(min * 100) >= 6000) {
    deg += 1;
    min = 0;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*d %5.2f ", degree_width, static_cast<int>(deg), min);
  return std::string(buf) + common::PadTo(common::NumText(value), 8);
}
}  // namespace

double PowerOfTwoBelow(double range) {
  if (!(range > 0) || !std::isfinite(range)) return 1;
  // Works below 1 as well: 100 gives 64 and 0.3 gives 0.25.
  return std::pow(2.0, std::floor(std::log2(range)));
}

double ClampDisplayRange(double range, double ppd) {
  if (!(range > 0) || !std::isfinite(range)) range = 1;
  // With ppd 60 the least range is about 6.67, so a range of 1 is doubled to 8.
  const double least = ppd > 0 ? 400 / ppd : 1;
  while (range < least && range < 8192) range *= 2;
  // Doubling can overshoot: with a least range of 8000, 5000 becomes 10000 and is cut back here.
  if (range > 8192) range = 8192;
  return range;
}

// The transforms below read these scales, so this must run again after a change of centre, display
// range, origin or ppd. The fallbacks of 1 keep the divisions away from zero.
void ComputeScales(Editor& ed) {
  ViewScales& v = ed.view;
  const double ppd = ed.map.ppd() > 0 ? ed.map.ppd() : 1;
  const double range = ed.state.display_range > 0 ? ed.state.display_range : 1;
  // Pixels per map unit, and below it pixels per degree. With ppd 100 and range 10 these are 10
  // and 1000.
  v.v_scale = 10000 / (ppd * range);
  v.pixels_per_deg = 10000 / range;
  // A degree of longitude narrows with the cosine of the latitude, so the horizontal scale follows
  // the screen centre.
  v.h_factor = 1.3714286 * std::cos(ed.state.centre_lat / common::kMapDegPerRad);
  // Near a pole the cosine goes to zero, and ScreenToMap and ScreenToDegrees divide by this
  // factor.
  if (std::fabs(v.h_factor) < 1e-6) v.h_factor = 1e-6;
  v.h_scale = v.v_scale * v.h_factor;
  // The screen centre in map units: origin longitude 77, centre 76 and ppd 100 give xc 100. A
  // point with that X lands on column 320.
  v.xc = (ed.map.origin_lon() - ed.state.centre_lon) * ppd;
  v.yc = (ed.map.origin_lat() - ed.state.centre_lat) * ppd;
}

ScreenPos MapToScreen(const Editor& ed, int X, int Y) {
  const ViewScales& v = ed.view;
  return {(X - v.xc) * v.h_scale + 320, (Y - v.yc) * v.v_scale + 175};
}

ScreenPos DegreesToScreen(const Editor& ed, double lat, double lon) {
  const ViewScales& v = ed.view;
  // Needs no map origin or ppd, yet agrees with MapToScreen, where ppd cancels out. Longitude
  // counts positive to the west, so a smaller value lies further right.
  return {(ed.state.centre_lon - lon) * v.pixels_per_deg * v.h_factor + 320,
          (ed.state.centre_lat - lat) * v.pixels_per_deg + 175};
}

namespace {
// Unlike Unit in the import, this limits a value that is out of range instead of refusing it, and
// halves go upward: -2.5 becomes -2.
int RoundUnit(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::floor(v + 0.5);
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int>(v);
}
}  // namespace

void ScreenToMap(const Editor& ed, double x, double y, int* X, int* Y) {
  const ViewScales& v = ed.view;
  *X = RoundUnit((x - 320) / v.h_scale + v.xc);
  *Y = RoundUnit((y - 175) / v.v_scale + v.yc);
}

ScreenPos CursorScreen(const Editor& ed) {
  return DegreesToScreen(ed, ed.state.cursor_lat, ed.state.cursor_lon);
}

void ScreenToDegrees(const Editor& ed, double x, double y, double* lat, double* lon) {
  const ViewScales& v = ed.view;
  *lon = ed.state.centre_lon - (x - 320) / (v.pixels_per_deg * v.h_factor);
  *lat = ed.state.centre_lat - (y - 175) / v.pixels_per_deg;
}

void CursorToPoint(Editor& ed, int X, int Y) {
  const double ppd = ed.map.ppd() > 0 ? ed.map.ppd() : 1;
  // The centre cancels against xc, leaving origin longitude - X / ppd: with origin 77 and ppd 100,
  // X 150 gives 75.5. This holds only while the view's scales belong to the present centre.
  ed.state.cursor_lon = ed.state.centre_lon - (X - ed.view.xc) / ppd;
  ed.state.cursor_lat = ed.state.centre_lat - (Y - ed.view.yc) / ppd;
}

void MakeCursorImage(Editor& ed) {
  // Drawn on a screen of its own, so the visible one is not touched. The circle's centre (4, 3) is
  // the offset EraseCursor subtracts.
  platform::Screen scratch;
  scratch.SetMode(9);
  scratch.Circle(4, 3, 4, 14, ed.platform.screen.DefaultAspect());
  ed.cursor_image = scratch.GetImage(0, 0, 8, 6);
}

void EraseCursor(Editor& ed) {
  // A second XOR of the same image restores the pixels below it. Without this test a repeated call
  // would paint the cursor again.
  if (!ed.cursor.drawn) return;
  ed.platform.screen.PutXor(ed.cursor.x - 4, ed.cursor.y - 3, ed.cursor_image);
  ed.cursor.drawn = false;
}

void ShowStatusFields(Editor& ed) {
  std::string variant = "         ";
  if (ed.map.variant == mapfile::Variant::kCompressed) variant = "COMPRSSED";
  if (ed.map.variant == mapfile::Variant::kLineFormat) variant = "LineFormt";
  PutAt(ed, 1, 20,
        "LOADtime" + LastChars(common::NumText(std::round(ed.io.load_time_s * 100) / 100), 4));
  PutAt(ed, 1, 33, variant);
  PutAt(ed, 1, 44, ed.state.redraw ? "REDRAW-ON" : "redrw-off");
  std::string name = ed.io.file_name;
  // A long path keeps its end, where the file name stands.
  if (name.size() > 15) name = name.substr(name.size() - 15);
  PutAt(ed, 1, 55, common::PadTo(ed.state.labels_on ? name : "LABELS-OFF!", 15));
  ed.platform.screen.Box(146, 0, 552, 9, 12);
}

void ShowCountFields(Editor& ed) {
  // entry_count is the index of the end marker, so this figure includes the separators and the
  // marker.
  PutAt(ed, 1, 71, common::PadTo("PTS" + common::PrintedNum(ed.map.entry_count), 10));
  PutAt(ed, 2, 71, common::PadTo("LBLS " + common::PrintedNum(ed.map.label_count), 10));
  PutAt(ed, 3, 71, common::PadTo("PPD" + common::PrintedNum(ed.map.ppd()), 10));
  PutAt(ed, 4, 71, common::PadTo("Rng" + common::NumText(ed.map.map_range()).substr(0, 5), 10));
}

void ShowCursorRows(Editor& ed) {
  PutAt(ed, 1, 1, "Rng" + LastChars(common::NumText(ed.state.display_range), 4) + "   Decimal");
  PutAt(ed, 2, 1, common::PadTo(DegreesRow(ed.state.cursor_lat, 2), 17));
  PutAt(ed, 3, 1, common::PadTo(DegreesRow(ed.state.cursor_lon, 3), 18));
}

void ShowMapViewLine(Editor& ed) {
  PutAt(ed, kRowKey, 1, common::PadTo(kMapViewLine, 80));
}

}  // namespace korvel

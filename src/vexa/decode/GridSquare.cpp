// Grid-square positions: the 6- and 4-character locators, the spread of stations that share a
// square by their calls, the meteor-scatter heading and power, and the grid-square report.
#include <cctype>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Signals.h"
#include "vexa/decode/PositionDecoders.h"

namespace vexa {

namespace {

int Code(char c) {
  return static_cast<unsigned char>(c);
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Upper(char c) {
  return common::UpperChar(c);
}

// The last three digits of a number, with leading zeros.
void AddThreeDigits(common::FixedText<80>& text, int col, int value) {
  char d[3];
  common::PutDigits(d, value, 3);
  text.Set(col, std::string_view(d, 3));
}

// "G" + heading + "/" + power + " watts Meteor Scatter!" from the two codes after a "^".
void MeteorScatterComment(common::FixedText<80>& comment, char heading_code, char power_code) {
  int h = Code(heading_code) - 48;
  if (h > 16) h -= 7;
  const int heading = h >= 1 && h <= 36 ? h * 10 : 0;
  const int p = Code(power_code) - 48;
  const int power = p >= 1 && p <= 9 ? p * p * 100 : 0;
  comment = "G";
  AddThreeDigits(comment, 2, heading);
  comment.SetChar(5, '/');
  AddThreeDigits(comment, 6, power);
  comment.Set(9, " watts Meteor Scatter!");
}

std::string_view From(std::string_view line, size_t index) {
  return index < line.size() ? line.substr(index) : std::string_view{};
}

// True when the destination after the ">" at `gt` holds exactly four characters.
bool SquareOnly(std::string_view line, size_t gt) {
  size_t n = 0;
  while (gt + 1 + n < line.size() && std::isalnum(static_cast<unsigned char>(line[gt + 1 + n])))
    ++n;
  return n == 4;
}

}  // namespace

GridSquare parseGdSq(Station& st, std::string_view line, int start, const CallKey& key) {
  GridSquare g;
  const std::string_view text = From(line, static_cast<size_t>(start < 0 ? 0 : start)).substr(0, 8);
  for (size_t i = 0; i < text.size(); ++i)
    g.locator.SetChar(static_cast<int>(i) + 1, Upper(text[i]));
  const common::FixedText<8>& loc = g.locator;

  double lon = 1480 - 20.0 * Code(loc.At(2));  // west positive
  double lat = 10.0 * Code(loc.At(3)) - 740;
  bool valid = IsDigit(loc.At(4)) && IsDigit(loc.At(5));
  if (valid) {
    lon -= 2 * (loc.At(4) - '0');
    lat += loc.At(5) - '0';
  }
  const size_t text_at = static_cast<size_t>(start < 0 ? 0 : start);
  if (loc.At(6) != ']') {
    lon -= (5.0 * Code(loc.At(6)) - 325) / 60 + 0.02;
    lat += (Code(loc.At(7)) - 65) * 2.5 / 60 + 0.01;
    // Stations in one subsquare are set apart by their calls.
    lon -= (Code(key.At(3)) + Code(key.At(4)) - 110) / 1200.0;
    lat += (Code(key.At(2)) + Code(key.At(1)) - 110) / 2400.0;
    g.precision = 8;
    if (line.size() >= 3 && line[line.size() - 3] == '^') {
      MeteorScatterComment(g.comment, line[line.size() - 2], line[line.size() - 1]);
    } else {
      g.comment = "G";
      g.comment.Set(2, From(line, text_at + 8));
    }
  } else {
    lon += -0.5 - (Code(key.At(3)) + Code(key.At(4)) - 96) / 32.0;
    lat += (Code(key.At(2)) + Code(key.At(1)) - 110) / 96.0;
    g.precision = 128;
    g.comment = "q";
    g.comment.Set(2, From(line, text_at + 6));
  }

  g.valid = valid && std::fabs(lat) < 90 && std::fabs(lon) < 180;
  if (!g.valid) {
    g.comment = "c";
    return g;
  }
  g.position = WritePosition(lat, lon);
  if (g.precision == 8) {
    // The last minute digit is not known.
    g.position.SetChar(7, ' ');
    g.position.SetChar(17, ' ');
  } else {
    g.position.Set(5, ".  ");
    g.position.Set(15, ".  ");
  }
  if (st.settings.cw_enabled != kOff) SendCw(st, loc.Mid(2, 4));
  return g;
}

bool DecodeGridSquare(Station& st, WorkLine& line, int colon, int destination_gt,
                      const CallKey& key, Decoded& found) {
  const char first = line.At(colon + 1);
  const bool symbol_form = first == ']' && line.At(colon + 3) == '[';
  const bool space_format = st.settings.space != kOff || st.settings.mscatter != kOff;
  int start = 0;
  bool from_destination = false;
  if (symbol_form || space_format) {
    // The locator is the destination; its ">" stands where the "[" would.
    start = destination_gt - 1;
    from_destination = true;
  } else if ((first == '[' || first == ']') &&
             (line.At(colon + 8) == ']' || line.At(colon + 6) == ']')) {
    start = colon;
  } else {
    return false;
  }
  if (start < 0) return false;

  GridSquare g;
  if (from_destination && SquareOnly(line.view(), static_cast<size_t>(start))) {
    // A four-character destination is a square: the ":" or "," after it is no sub-square.
    const std::string square =
        ">" + std::string(line.view().substr(static_cast<size_t>(start) + 1, 4)) + "]  ";
    g = parseGdSq(st, square, 0, key);
  } else {
    g = parseGdSq(st, line.view(), start, key);
  }
  if (!g.valid) return false;
  if (from_destination) {
    g.locator.SetChar(1, '[');
    if (g.precision == 8) g.locator.SetChar(8, ']');
  }

  StationLine& out = found.station;
  out = key.view();
  out.Set(11, g.locator.view());
  out.Set(19, g.position.view());
  out.SetChar(37, '/');
  out.Set(38, line.Mid(colon + (symbol_form ? 4 : 1)));
  if (symbol_form) out.SetChar(37, line.At(colon + 2));

  found.SetTag("GdSq");
  found.position = true;
  return true;
}

}  // namespace vexa

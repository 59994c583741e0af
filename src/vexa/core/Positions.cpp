// The position reader and writer, the base-91 digits and the compressed display.
#include "vexa/core/Positions.h"
#include "common/Text.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "common/NumberText.h"
#include "vexa/Station.h"

namespace vexa {

namespace {

char Upper(char c) {
  return common::UpperChar(c);
}

// Degrees and minutes of one coordinate: DD(D)MM.mm into `out`.
void PutCoordinate(char* out, double value, int degree_digits) {
  const double a = std::fabs(value);
  int degrees = static_cast<int>(a);
  // Hundredths of a minute, cut (not rounded) so that 59.999 never reads 60.00; the small
  // allowance keeps a value read back from its own text at the same hundredth.
  int hundredths = static_cast<int>(std::floor((a - degrees) * 6000.0 + 1e-6));
  if (hundredths > 5999) hundredths = 5999;
  if (hundredths < 0) hundredths = 0;
  degrees = std::min(degrees, degree_digits == 2 ? 99 : 999);
  common::PutDigits(out, degrees, degree_digits);
  common::PutDigits(out + degree_digits, hundredths / 100, 2);
  out[degree_digits + 2] = '.';
  common::PutDigits(out + degree_digits + 3, hundredths % 100, 2);
}

}  // namespace

double PositionNumber(std::string_view field) {
  // The common case, digits with blanks and at most one point, without building a text.
  double value = 0;
  double scale = 0;
  bool negative = false;
  bool any = false;
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      any = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == '&') {
      return common::Val(field);  // an exponent or a radix: the full reading
    } else {
      break;
    }
  }
  if (!any) return 0;
  return negative ? -value : value;
}

PositionReading ReadPosition(const StationLine& line) {
  PositionReading r;
  const LatLon p = ReadPositionText(line.Mid(19, 18));
  r.lat = p.lat;
  r.lon = p.lon;
  r.type = line.At(11);
  r.table = line.At(27);
  r.symbol = line.At(37);
  return r;
}

namespace {

// The digit of each character of a position text: a blank (ambiguity) reads 0, anything but a
// digit -1 (a table, so that reading a digit is one look-up).
constexpr std::array<int8_t, 256> kPositionDigits = [] {
  std::array<int8_t, 256> digits{};
  digits.fill(-1);
  digits[' '] = 0;
  for (int d = 0; d <= 9; ++d) digits[static_cast<size_t>('0' + d)] = static_cast<int8_t>(d);
  return digits;
}();

int PositionDigit(char c) {
  return kPositionDigits[static_cast<unsigned char>(c)];
}

// The common form "DDMM.mmN/DDDMM.mmW" (digits or ambiguity blanks) read straight from the
// text, with the very operations PositionNumber does on the fields, so that the degrees are
// the same to the last bit. False when the text is not in that form.
bool ReadPlainPositionText(std::string_view text, LatLon& p) {
  if (text.size() < 18 || text[4] != '.' || text[14] != '.') return false;
  static constexpr int kDigitAt[13] = {0, 1, 2, 3, 5, 6, 9, 10, 11, 12, 13, 15, 16};
  int d[13];
  int bad = 0;
#pragma GCC unroll 13
  for (int i = 0; i < 13; ++i) {
    d[i] = PositionDigit(text[static_cast<size_t>(kDigitAt[i])]);
    bad |= d[i];
  }
  if (bad < 0) return false;
  // Minutes "MM.mm": whole minutes, then a tenth and a hundredth as PositionNumber adds them.
  constexpr double kTenth = 0.1;
  constexpr double kHundredth = kTenth / 10;
  auto minutes = [&](int at) {
    double m = d[at] * 10 + d[at + 1];
    m += d[at + 2] * kTenth;
    m += d[at + 3] * kHundredth;
    return m;
  };
  p.lat = static_cast<double>(d[0] * 10 + d[1]) + minutes(2) / 60;
  if (common::UpperChar(text[7]) == 'S') p.lat = -p.lat;
  p.lon = static_cast<double>((d[6] * 10 + d[7]) * 10 + d[8]) + minutes(9) / 60;
  if (common::UpperChar(text[17]) == 'E') p.lon = -p.lon;
  return true;
}

}  // namespace

LatLon ReadPositionText(std::string_view text) {
  if (LatLon p; ReadPlainPositionText(text, p)) return p;
  auto at = [&](size_t i) { return i < text.size() ? Upper(text[i]) : ' '; };
  // A blank digit is position ambiguity: it reads as 0, the corner of the ambiguity box
  // ("3810.  N" is 38°10'), not as a digit left out ("871 .  S" is 87°10', not 87°01').
  char digits[17];
  for (size_t i = 0; i < sizeof digits; ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    digits[i] = c == ' ' && i != 4 && i != 7 && i != 8 && i != 14 ? '0' : c;
  }
  const std::string_view filled(digits, std::min(text.size(), sizeof digits));
  auto field = [&](size_t from, size_t len) {
    return from < filled.size() ? filled.substr(from, len) : std::string_view{};
  };
  LatLon p;
  p.lat = PositionNumber(field(0, 2)) + PositionNumber(field(2, 5)) / 60;
  if (at(7) == 'S') p.lat = -p.lat;
  p.lon = PositionNumber(field(9, 3)) + PositionNumber(field(12, 5)) / 60;
  if (at(17) == 'E') p.lon = -p.lon;
  return p;
}

PositionText WritePosition(double lat, double lon) {
  if (!std::isfinite(lat)) lat = 0;
  if (!std::isfinite(lon)) lon = 0;
  lat = std::clamp(lat, -90.0, 90.0);
  if (std::fabs(lon) > 540) lon = std::fmod(lon, 360.0);
  char east_west = 'W';
  if (lon > 180) {
    lon -= 360;
    east_west = 'E';
  } else if (lon < -180) {
    lon += 360;
    east_west = 'W';
  } else {
    east_west = lon >= 0 ? 'W' : 'E';
  }
  char text[18];
  PutCoordinate(text, lat, 2);
  text[7] = lat >= 0 ? 'N' : 'S';
  text[8] = '/';
  PutCoordinate(text + 9, lon, 3);
  text[17] = east_west;
  return PositionText(std::string_view(text, 18));
}

int Base91Value(std::string_view three) {
  if (three.size() < 3) return -1;
  int v = 0;
  for (int i = 0; i < 3; ++i) {
    const int d = static_cast<unsigned char>(three[static_cast<size_t>(i)]) - 33;
    if (d < 0 || d > 90) return -1;
    v = v * 91 + d;
  }
  return v;
}

common::FixedText<8> CompressedPosition(double lat, double lon) {
  auto digits = [](double v, char* out) {
    long n = std::lround(std::isfinite(v) ? v : 0);
    n = std::clamp(n, 0L, 91L * 91 * 91 - 1);
    out[0] = static_cast<char>(n / 8281 + 33);
    out[1] = static_cast<char>((n % 8281) / 91 + 33);
    out[2] = static_cast<char>(n % 91 + 33);
  };
  char text[8];
  text[0] = '/';
  digits((90 + lat) * 4186, text + 1);
  digits((180 + lon) * 2093, text + 4);
  text[7] = '$';
  return common::FixedText<8>(std::string_view(text, 8));
}

void ShowCompressedPosition(Station& st, double lat, double lon) {
  st.platform.screen.PutText(4, 2, CompressedPosition(lat, lon).view(), st.settings.text_fg,
                             st.settings.text_bg);
}

}  // namespace vexa

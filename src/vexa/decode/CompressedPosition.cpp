// The base-91 compressed positions: the older form with three digits to each coordinate, and
// today's form with four, followed by two bytes of course and speed, radio range or altitude
// and the compression type byte.
#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "vexa/decode/PositionDecoders.h"

namespace vexa {

namespace {

// Today's form is 13 characters from its symbol table character: table, four latitude and
// four longitude digits, symbol code, the two data bytes and the type byte.
constexpr int kBlockLength = 13;
constexpr char kOlderSeparator = '$';

bool IsBase91(char c) {
  return c >= '!' && c <= '{';
}

// The value of `n` base-91 digits, -1 when one is not a digit.
long Base91(std::string_view digits, int n) {
  if (static_cast<int>(digits.size()) < n) return -1;
  long v = 0;
  for (int i = 0; i < n; ++i) {
    const char c = digits[static_cast<size_t>(i)];
    if (!IsBase91(c)) return -1;
    v = v * 91 + (c - 33);
  }
  return v;
}

char OverlayTable(char table) {
  return table >= 'a' && table <= 'j' ? static_cast<char>('0' + (table - 'a')) : table;
}

// The data extension of today's form: "CCC/SSS" (course, knots), "RNGrrrr" (radio range in
// miles) or "/A=aaaaaa" (altitude in feet, when the type byte says the fix came from a GGA
// sentence); empty when the first data byte is a blank. Values are cut to whole units.
int DataBytes(char c, char s, char t, char* out) {
  if (c == ' ') return 0;
  const int cv = c - 33;
  const int sv = s - 33;
  if (((t - 33) >> 3 & 3) == 2) {
    const long feet = static_cast<long>(std::pow(1.002, cv * 91 + sv));
    std::copy_n("/A=", 3, out);
    common::PutDigits(out + 3, std::min(feet, 999999L), 6);
    return 9;
  }
  if (c == '{') {
    const long miles = static_cast<long>(2 * std::pow(1.08, sv));
    std::copy_n("RNG", 3, out);
    common::PutDigits(out + 3, std::min(miles, 9999L), 4);
    return 7;
  }
  const long knots = static_cast<long>(std::pow(1.08, sv) - 1);
  common::PutDigits(out, cv * 4, 3);
  out[3] = '/';
  common::PutDigits(out + 4, std::min(knots, 999L), 3);
  return 7;
}

}  // namespace

bool IsCompressedBlock(std::string_view block) {
  if (static_cast<int>(block.size()) < kBlockLength) return false;
  const char table = block[0];
  const bool table_ok = table == '/' || table == '\\' || (table >= 'A' && table <= 'Z') ||
                        (table >= 'a' && table <= 'j');
  if (!table_ok || Base91(block.substr(1), 8) < 0) return false;
  const char symbol = block[9];
  if (symbol < '!' || symbol > '~') return false;
  const char c = block[10], s = block[11], t = block[12];
  // A blank first data byte means no data; otherwise both data bytes are digits and the type
  // byte keeps its two top bits clear.
  if (c == ' ') return s >= ' ' && s <= '~' && t >= ' ' && t <= '~';
  return IsBase91(c) && IsBase91(s) && t >= '!' && t <= '`';
}

bool ExpandCompressed(WorkLine& line, int colon, bool today_destination) {
  const int at = colon + 9;
  const std::string_view block = line.Mid(at, kBlockLength);
  // The older form has a "$" after its six digits (the layout the compressed display shows),
  // and a comment after its symbol that may look like today's data bytes. A "$" can also be
  // today's third longitude digit: then the destination of today's software ("AP...") decides.
  if (IsCompressedBlock(block) && (block[7] != kOlderSeparator || today_destination)) {
    // Today's form: latitude 90 - Y / 380926, longitude (east positive) X / 190463 - 180.
    const long y = Base91(block.substr(1), 4);
    const long x = Base91(block.substr(5), 4);
    const double lat = 90 - y / 380926.0;
    const double lon_west = 180 - x / 190463.0;
    if (std::fabs(lat) > 90 || std::fabs(lon_west) > 180) return false;
    char text[18 + 1 + 16];
    PositionText position = WritePosition(lat, lon_west);
    position.SetChar(9, OverlayTable(block[0]));
    const std::string_view p = position.view();
    std::copy(p.begin(), p.end(), text);
    text[18] = block[9];
    const int extra = DataBytes(block[10], block[11], block[12], text + 19);
    line.Replace(at, kBlockLength, std::string_view(text, static_cast<size_t>(19 + extra)));
    return true;
  }
  // The older form: table, three latitude and three longitude digits (latitude Y / 4186 - 90,
  // longitude west positive X / 2093 - 180), a separator, then the symbol code.
  const long y = Base91(line.Mid(at + 1, 3), 3);
  const long x = Base91(line.Mid(at + 4, 3), 3);
  // Characters outside the base-91 digits would put the position off the globe.
  if (y < 0 || x < 0) return false;
  PositionText text = WritePosition(y / 4186.0 - 90, x / 2093.0 - 180);
  text.SetChar(9, OverlayTable(line.At(at)));
  line.Replace(at, 8, text.view());
  return true;
}

}  // namespace vexa

// Mic-E frames: latitude and flags from the destination, longitude, speed and course, symbol
// and message from the information field, and the three forms of Mic-E telemetry.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "common/NumberText.h"
#include "vexa/Station.h"
#include "vexa/decode/PositionDecoders.h"

namespace vexa {

namespace {

constexpr std::array<MicEKind, 4> kMicEKinds = {{
    {96, "Mic-E", true},
    {39, "Old-E", true},
    {29, "Mic-b", false},
    {28, "Old-b", false},
}};

// The message a Mic-E position carries, by 4 * b1 + 2 * b2 + b3 of the destination flags.
constexpr std::array<std::string_view, 8> kMicEMessages = {
    "Off duty..", "Enroute...", "In Service", "Returning.",
    "Committed.", "Special...", "PRIORITY..", "EMERGENCY!",
};
// Messages from this one on are alarms.
constexpr int kFirstAlarmMessage = 6;

// Byte codes: the information field is read as unsigned bytes.
int Code(char c) {
  return static_cast<unsigned char>(c);
}

// The two digits of (code - 28). Bytes outside the Mic-E range give their last two digits,
// so that every field keeps its width.
void TwoDigits(char c, char* out) {
  int v = (Code(c) - 28) % 100;
  if (v < 0) v += 100;
  common::PutDigits(out, v, 2);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// A small builder over a fixed array.
template <size_t N>
struct Text {
  std::array<char, N> c{};
  int n = 0;
  void Add(std::string_view s) {
    for (char ch : s)
      if (n < static_cast<int>(N)) c[static_cast<size_t>(n++)] = ch;
  }
  void Add(char ch) { Add(std::string_view(&ch, 1)); }
  // `v` (not negative) as `width` digits with leading zeros.
  void AddDigits(int v, int width) {
    char d[10];
    common::PutDigits(d, v, width);
    Add(std::string_view(d, static_cast<size_t>(width)));
  }
  void AddValue(int v) { AddDigits(v, 3); }
  std::string_view view() const { return {c.data(), static_cast<size_t>(n)}; }
};

enum class DestinationKind { kDigit, kStandard, kCustom };
struct DestinationChar {
  char digit;  // '0'..'9', or ' ' for an ambiguous digit
  int flag;    // 1 for digits and L, else 0
  DestinationKind kind;
};

DestinationChar ReadDestinationChar(char c) {
  if (c >= '0' && c <= '9') return {c, 1, DestinationKind::kDigit};
  if (c >= 'P' && c <= 'Y') return {static_cast<char>(c - 32), 0, DestinationKind::kStandard};
  if (c == 'Z') return {' ', 0, DestinationKind::kStandard};
  if (c >= 'A' && c <= 'J') return {static_cast<char>(c - 'A' + '0'), 0, DestinationKind::kCustom};
  if (c == 'K') return {' ', 0, DestinationKind::kCustom};
  if (c == 'L') return {' ', 1, DestinationKind::kDigit};
  // Not a destination character: a 0, with the flag a character above "9" would have.
  return {'0', c > '9' ? 0 : 1, DestinationKind::kDigit};
}

constexpr int kNoAltitude = -1000000;

// The text after the fixed part as today's radios send it: a type byte (">", "]", "`" or
// "'"), or none, an altitude of three base-91 digits and "}" (metres above -10000), the comment,
// and a device mark at the end ("=" or "^" after ">", "=" after "]", "_" and one character after
// "`", "|" and one character after "'"). Found only when the type byte is one of these and,
// for "`" and "'" (which also start telemetry), an altitude or the device mark is there.
struct DeviceText {
  bool found = false;
  std::string_view text;
  int altitude_ft = kNoAltitude;
};

bool IsAltitude(std::string_view t) {
  if (t.size() < 4 || t[3] != '}') return false;
  for (size_t i = 0; i < 3; ++i)
    if (t[i] < '!' || t[i] > '{') return false;
  return true;
}

DeviceText ReadDeviceText(std::string_view text) {
  DeviceText d;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return d;
  const char type = text[0];
  std::string_view rest = text.substr(1);
  bool marked = false;
  if (type == '>' || type == ']') {
    d.found = true;
    if (!rest.empty() && (rest.back() == '=' || (type == '>' && rest.back() == '^'))) {
      rest.remove_suffix(1);
    }
  } else if (type == '`' || type == '\'') {
    const char mark = type == '`' ? '_' : '|';
    marked = rest.size() >= 2 && rest[rest.size() - 2] == mark;
    if (!marked && !IsAltitude(rest)) return d;
    d.found = true;
    if (marked) rest.remove_suffix(2);
  } else if (IsAltitude(text)) {
    d.found = true;  // an altitude with no type byte before it
    rest = text;
  } else {
    return d;
  }
  if (IsAltitude(rest)) {
    const int metres = ((rest[0] - 33) * 91 + (rest[1] - 33)) * 91 + (rest[2] - 33) - 10000;
    d.altitude_ft = static_cast<int>(std::lround(metres * 3.28084));
    rest.remove_prefix(4);
  }
  d.text = rest;
  return d;
}

}  // namespace

const MicEKind* FindMicEKind(char first_info_char) {
  for (const MicEKind& k : kMicEKinds)
    if (k.code == first_info_char) return &k;
  return nullptr;
}

MicEStatus DecodeMicE(Station& st, WorkLine& line, std::string_view destination6, int colon,
                      Decoded& found) {
  MicEStatus status;
  const MicEKind* kind = FindMicEKind(line.At(colon + 1));
  if (kind == nullptr) return status;
  auto info = [&](int i) { return line.At(colon + i); };

  // Destination: P..Y stand for the digits with the flag 0, digits carry the flag 1. Today's
  // senders also use A..J (digits of a custom message, flag 0), and K, L and Z for a digit left
  // blank (position ambiguity; L with the flag 1).
  std::array<char, 6> lat_digit{};
  std::array<int, 6> flag{};
  int standard_bits = 0, custom_bits = 0;
  for (size_t i = 0; i < 6; ++i) {
    const DestinationChar d = ReadDestinationChar(i < destination6.size() ? destination6[i] : '0');
    lat_digit[i] = d.digit;
    flag[i] = d.flag;
    if (i < 3) {
      standard_bits += d.kind == DestinationKind::kStandard;
      custom_bits += d.kind == DestinationKind::kCustom;
    }
  }
  // Blank degrees are not ambiguity but damage: they read as 0.
  for (size_t i = 0; i < 2; ++i)
    if (lat_digit[i] == ' ') lat_digit[i] = '0';
  Text<8> lat;
  lat.Add(std::string_view(lat_digit.data(), 4));
  lat.Add('.');
  lat.Add(std::string_view(lat_digit.data() + 4, 2));
  lat.Add(flag[3] == 1 ? 'S' : 'N');

  // Longitude: degrees, minutes and hundredths in information characters 2-4.
  std::array<char, 9> lon{};
  lon[0] = flag[4] == 1 ? '0' : '1';
  TwoDigits(info(2), &lon[1]);
  TwoDigits(info(3), &lon[3]);
  lon[5] = '.';
  TwoDigits(info(4), &lon[6]);
  lon[8] = flag[5] == 1 ? 'E' : 'W';
  if (lon[0] == '1' && lon[1] == '8')
    lon[1] = '0';  // 180-189 stand for 100-109
  else if (lon[0] == '1' && lon[1] == '9')
    lon[0] = lon[1] = '0';          // 190-199 for 0-9
  if (lon[3] == '6') lon[3] = '0';  // minutes 60-69 stand for 0-9
  // An ambiguous latitude digit blanks the same minute digit of the longitude.
  constexpr std::array<std::pair<size_t, size_t>, 4> kAmbiguous = {
      {{2, 3}, {3, 4}, {4, 6}, {5, 7}}};
  for (const auto& [dest_index, lon_index] : kAmbiguous)
    if (lat_digit[dest_index] == ' ') lon[lon_index] = ' ';

  // Speed and course.
  if (Code(info(5)) > 107) line.SetChar(colon + 5, static_cast<char>(Code(info(5)) - 80));
  char sp[2], dc[2], se[2];
  TwoDigits(info(5), sp);
  TwoDigits(info(6), dc);
  TwoDigits(info(7), se);
  std::array<char, 7> course_speed = {dc[1], se[0], se[1], '/', sp[0], sp[1], dc[0]};
  if (course_speed[0] > '3') course_speed[0] = static_cast<char>(course_speed[0] - 4);

  const char symbol = info(8);
  const char table = kind->table_in_info ? info(9) : '/';

  // The message: standard (P..Z in the first three characters), custom (A..K), or, when the
  // two are mixed, unknown. Only the standard priority and emergency are alarms.
  const int message = 4 * flag[0] + 2 * flag[1] + flag[2];
  const bool custom = custom_bits > 0 && standard_bits == 0;
  const bool unknown = custom_bits > 0 && standard_bits > 0;
  if (!custom && !unknown && message >= kFirstAlarmMessage && found.index >= 0)
    found.alarm = found.index;
  Text<32> comment;
  comment.Add('/');
  comment.Add(kind->tag);
  if (unknown) {
    comment.Add("/M?/Unknown...");
  } else {
    comment.Add(custom ? "/C" : "/M");
    comment.Add(static_cast<char>('0' + message));
    comment.Add('/');
    if (custom) {
      comment.Add("Custom-");
      comment.Add(static_cast<char>('0' + message));
      comment.Add("..");
    } else {
      comment.Add(kMicEMessages[static_cast<size_t>(message)]);
    }
  }

  // Telemetry: five bytes after a code 29, five hexadecimal pairs after "'", two after "`".
  int text_from = kind->table_in_info ? 10 : 9;
  std::array<int, 5> values{};
  int value_count = 0;
  const DeviceText device =
      kind->table_in_info ? ReadDeviceText(line.Mid(colon + 10)) : DeviceText{};
  if (device.found) {
    // Today's radios: no telemetry, a type byte, perhaps an altitude, a trailing device mark.
  } else if (Code(info(9)) == 29) {
    for (int i = 0; i < 5; ++i) values[static_cast<size_t>(i)] = Code(info(10 + i));
    value_count = 5;
    text_from = 15;
  } else if (info(10) == '\'' || info(10) == '`') {
    value_count = info(10) == '\'' ? 5 : 2;
    for (int i = 0; i < value_count; ++i)
      values[static_cast<size_t>(i)] = HexDigit(info(11 + 2 * i)) * 16 + HexDigit(info(12 + 2 * i));
    text_from = 11 + 2 * value_count;
  }
  if (value_count > 0) {
    Text<25> t;
    t.Add("T#MIC");
    for (int i = 0; i < value_count; ++i) {
      t.Add(',');
      t.AddValue(values[static_cast<size_t>(i)]);
      if (value_count == 2 && i == 0) t.Add(",---");
    }
    if (value_count == 2) t.Add(",---,---");
    status.text = t.c;
    status.length = t.n;
  }

  // The further text after the fixed part (and the telemetry) stays with the decoded
  // position as its comment, after the Mic-E message.
  std::string_view further = device.found ? device.text : line.Mid(colon + text_from);
  while (!further.empty() && further.back() == ' ') further.remove_suffix(1);
  if (device.altitude_ft != kNoAltitude) {
    comment.Add("/A=");
    if (device.altitude_ft < 0) {
      comment.Add('-');
      comment.AddDigits(std::min(-device.altitude_ft, 99999), 5);
    } else {
      comment.AddDigits(std::min(device.altitude_ft, 999999), 6);
    }
  }

  WorkLine out;
  out.Assign(line.Left(colon));
  out.Append("/");
  out.Append(std::string_view(st.core.zulu_stamp).substr(0, 7));
  out.Append(lat.view());
  out.Append(std::string_view(&table, 1));
  out.Append(std::string_view(lon.data(), lon.size()));
  out.Append(std::string_view(&symbol, 1));
  out.Append(std::string_view(course_speed.data(), course_speed.size()));
  out.Append(comment.view());
  if (!further.empty()) {
    out.Append(" ");
    out.Append(further);
  }
  out.AppendBlanks(24);
  line.Assign(out.view());
  return status;
}

}  // namespace vexa

// Mic-E frames: latitude and flags from the destination, longitude, speed and course, symbol
// and message from the information field, and the three forms of Mic-E telemetry.
#include <array>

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
  out[0] = static_cast<char>('0' + v / 10);
  out[1] = static_cast<char>('0' + v % 10);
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
  void AddValue(int v) {
    const char d[3] = {static_cast<char>('0' + v / 100 % 10), static_cast<char>('0' + v / 10 % 10),
                       static_cast<char>('0' + v % 10)};
    Add(std::string_view(d, 3));
  }
  std::string_view view() const { return {c.data(), static_cast<size_t>(n)}; }
};

}  // namespace

const MicEKind* FindMicEKind(char first_info_char) {
  for (const MicEKind& k : kMicEKinds)
    if (k.code == first_info_char) return &k;
  return nullptr;
}

MicEStatus DecodeMicE(Station& st, WorkLine& line, std::string_view destination6, int colon) {
  MicEStatus status;
  const MicEKind* kind = FindMicEKind(line.At(colon + 1));
  if (kind == nullptr) return status;
  auto info = [&](int i) { return line.At(colon + i); };

  // Destination: P..Y stand for the digits with the flag 0, digits carry the flag 1.
  std::array<char, 6> lat_digit{};
  std::array<int, 6> flag{};
  for (size_t i = 0; i < 6; ++i) {
    char c = i < destination6.size() ? destination6[i] : '0';
    if (c > '9') {
      c = static_cast<char>(c - 32);
      flag[i] = 0;
    } else {
      flag[i] = 1;
    }
    lat_digit[i] = c;
  }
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

  const int message = 4 * flag[0] + 2 * flag[1] + flag[2];
  if (message >= kFirstAlarmMessage && st.core.current_station >= 0) {
    st.tables.lines[static_cast<size_t>(st.core.current_station)].SetChar(10, 'A');
    st.tables.alert = st.core.current_station;
  }
  Text<20> comment;
  comment.Add('/');
  comment.Add(kind->tag);
  comment.Add("/M");
  comment.Add(static_cast<char>('0' + message));
  comment.Add('/');
  comment.Add(kMicEMessages[static_cast<size_t>(message)]);

  // Telemetry: five bytes after a code 29, five hexadecimal pairs after "'", two after "`".
  int text_from = kind->table_in_info ? 10 : 9;
  std::array<int, 5> values{};
  int value_count = 0;
  if (Code(info(9)) == 29) {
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
  std::string_view further = line.Mid(colon + text_from);
  while (!further.empty() && further.back() == ' ') further.remove_suffix(1);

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

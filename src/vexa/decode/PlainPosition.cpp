// Plain position reports: the position search, the time stamp of reports without one, the
// compressed forms (CompressedPosition.cpp), the validation and the weather-symbol rule.
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/decode/PositionDecoders.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {

namespace {

// A position starts this far into the information field at the latest.
constexpr int kLastPositionStart = 23;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Upper(char c) {
  return common::UpperChar(c);
}

bool IsReportType(char c) {
  return c == '@' || c == '=' || c == '*' || c == '-' || c == '/' || c == '!';
}
bool IsStampEnd(char c) {
  return c == '/' || c == 'z' || c == 'h' || c == 'Z' || c == 'H';
}

// Replaces information characters from the first up to `through` by `type` + ZuluStamp.
void StampReport(const Station& st, WorkLine& line, int colon, int through, char type) {
  char stamp[8];
  stamp[0] = type;
  const std::string& zulu = st.core.zulu_stamp;
  for (size_t i = 0; i < 7; ++i) stamp[i + 1] = i < zulu.size() ? zulu[i] : ' ';
  line.Replace(colon + 1, through, std::string_view(stamp, 8));
}

}  // namespace

bool DecodePlainPosition(Station& st, WorkLine& line, int colon, const CallKey& key,
                         Decoded& found) {
  // Position search: a "!" near the start whose DDMM.mm point stands five places on, or a
  // report that begins "=". Either gets the receiving station's time stamp.
  const int bang = line.Find('!', colon);
  if (bang > 0 && bang - colon <= kLastPositionStart && line.At(bang + 5) == '.') {
    StampReport(st, line, colon, bang - colon, '!');
  } else if (line.At(colon + 1) == '=') {
    StampReport(st, line, colon, 1, '=');
  } else if (line.At(colon + 1) == '!' && IsCompressedBlock(line.Mid(colon + 2, 13))) {
    // Today's compressed report without a time: stamped like a plain one.
    StampReport(st, line, colon, 1, '!');
  }

  const char type = line.At(colon + 1);
  if (!IsReportType(type)) return false;
  const int info_len = line.size() - colon;
  if (!IsDigit(line.At(colon + 9)) && info_len > 16) {
    const bool today_destination = st.decode.destination.view().substr(0, 2) == "AP";
    if (!ExpandCompressed(line, colon, today_destination)) return false;
  }

  const char lat_hemi = Upper(line.At(colon + 16));
  const char lon_hemi = Upper(line.At(colon + 26));
  if ((lat_hemi != 'N' && lat_hemi != 'S') || (lon_hemi != 'E' && lon_hemi != 'W')) return false;
  if (!IsStampEnd(line.At(colon + 8))) return false;

  StationLine& out = found.station;
  out = key.view();
  out.SetChar(10, ' ');
  out.SetChar(11, type);
  out.Set(12, line.Mid(colon + 2));

  const char symbol = out.At(37);
  if (symbol == '_' || symbol == 'W') {
    const char wind_end = out.At(45);
    const bool weather = wind_end == 't' || wind_end == '/' || wind_end == 'g' || found.index == 0;
    if (weather) {
      if (found.index > 0 && WeatherAlarm(st, out)) found.alarm = found.index;
    } else {
      out.Blank(38);
    }
  }

  found.SetTag("Pos:");
  found.position = true;
  return true;
}

}  // namespace vexa

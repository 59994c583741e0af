// Raw NMEA text files for the track replay: each GGA, VTG or RMC line becomes a station record
// without a callsign, read with the same fields as the parser.
#include <string>

#include "vexa/Station.h"
#include "vexa/gps/Gps.h"
#include "vexa/gps/NmeaFields.h"

namespace vexa {

std::string NmeaReplayReader::Convert(Station& st, std::string_view line) {
  std::string_view text = line;
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  const bool gga = text.starts_with("$GPGGA");
  const bool vtg = text.starts_with("$GPVTG");
  const bool rmc = text.starts_with("$GPRMC");
  if (!gga && !vtg && !rmc) return std::string(line);

  nmea::FieldReader fields(text);
  std::string stamp = stamp_;
  std::string position = position_;
  std::string course_speed = course_speed_;
  if (gga || rmc) {
    stamp = "*******/";
    if (const auto time = fields.Next())
      if (const auto hhmm = nmea::CutTime(*time))
        stamp = "@" + st.core.zulu_stamp.substr(0, 2) + *hhmm + "z";
    if (rmc) {
      const auto status = fields.Next();
      if (status && (*status)[0] == 'V') return std::string(line);
    }
    const nmea::PositionFields pos = nmea::ReadPositionFields(fields);
    if (!pos.text) return std::string(line);
    position = pos.text->view();
    if (rmc) {
      const auto speed = fields.Read();
      const auto course = fields.Read();
      course_speed =
          !speed || !course ? "NUL/NUL" : nmea::CutThree(*course) + "/" + nmea::CutThree(*speed);
    }
  } else {
    const auto course = fields.Read();
    fields.Next();
    fields.Next();
    fields.Next();
    const auto speed = fields.Read();
    course_speed =
        !course || !speed ? "VTG/ERR" : nmea::CutThree(*course) + "/" + nmea::CutThree(*speed);
    // A course without a position before it has nowhere to go.
    if (position.empty()) return std::string(line);
  }
  stamp_ = stamp;
  position_ = position;
  course_speed_ = course_speed;
  return std::string(10, ' ') + stamp + position + "/" + course_speed;
}

}  // namespace vexa

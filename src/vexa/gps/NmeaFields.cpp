// The field pointer and the fixed-width cuts of an NMEA sentence.
#include "vexa/gps/NmeaFields.h"

#include <algorithm>

namespace vexa::nmea {
namespace {

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!Digit(c)) return false;
  // An empty text is no number, which makes CutCoordinate refuse a field such as ".12".
  return !s.empty();
}

// DDMM.mm (`degree_digits` 2) or DDDMM.mm (3): the whole minutes must be there; the
// hundredths are cut, or filled with zeros when the receiver sends fewer.
std::optional<std::string> CutCoordinate(std::string_view field, size_t degree_digits) {
  const size_t whole = degree_digits + 2;
  const size_t dot = field.find('.');
  const std::string_view integer = field.substr(0, dot);
  // The length is exact: with two degree digits "3836.12" passes, while "836.12" is refused
  // because its degrees could not be told from its minutes.
  if (integer.size() != whole || !AllDigits(integer)) return std::nullopt;
  std::string fraction;
  if (dot != std::string_view::npos) {
    const std::string_view rest = field.substr(dot + 1);
    for (size_t i = 0; i < rest.size() && i < 2; ++i) {
      // Just the first two decimals are checked and kept, without rounding: "3836.129" gives
      // "3836.12".
      if (!Digit(rest[i])) return std::nullopt;
      fraction += rest[i];
    }
  }
  while (fraction.size() < 2) fraction += '0';
  return std::string(integer) + "." + fraction;
}

}  // namespace

std::optional<std::string_view> FieldReader::Next() {
  if (p_ > s_.size()) p_ = s_.size();
  const size_t comma = s_.find(',', p_);
  if (comma == std::string_view::npos) {
    // Parked at the end, the pointer finds no comma on later calls either, so they return nullopt
    // too.
    p_ = s_.size();
    return std::nullopt;
  }
  p_ = comma + 1;
  // Running past the limit marks the sentence bad even when the field was only being skipped.
  if (p_ > kLongest) {
    lost_ = true;
    bad_ = true;
    return std::nullopt;
  }
  size_t end = p_;
  while (end < s_.size() && s_[end] != ',' && s_[end] != '*' && s_[end] != '\r' && s_[end] != '\n')
    ++end;
  // For an empty field the pointer rests on the comma that ends it, so the next call steps over
  // that one and the field count stays right.
  if (end == p_) return std::nullopt;
  return s_.substr(p_, end - p_);
}

std::optional<std::string> CutTime(std::string_view field) {
  if (field.size() < 4 || !AllDigits(field.substr(0, 4))) return std::nullopt;
  return std::string(field.substr(0, 4));
}

std::string PositionFields::ReadSoFar() const {
  std::string out;
  for (size_t i = 0; i < read.size(); ++i) {
    if (!read[i]) continue;
    if (i == 2) out += '/';
    out += *read[i];
  }
  return out;
}

PositionFields ReadPositionFields(FieldReader& fields) {
  PositionFields out;
  // All four are read even after a missing one, so an RMC caller still finds speed and course
  // next.
  for (std::optional<std::string_view>& field : out.read) field = fields.Read();
  const auto& [lat, ns, lon, ew] = out.read;
  if (!lat || !ns || !lon || !ew) return out;
  out.hemisphere_end = fields.pointer();
  const std::optional<std::string> lat_text = CutCoordinate(*lat, 2);
  const std::optional<std::string> lon_text = CutCoordinate(*lon, 3);
  // Index 0 exists because Next() returns nullopt instead of an empty field.
  const char n = (*ns)[0];
  const char e = (*ew)[0];
  if (!lat_text || !lon_text || (n != 'N' && n != 'S') || (e != 'E' && e != 'W')) return out;
  // DDMM.mm and DDDMM.mm with their hemispheres and the slash fill the 18 characters.
  PositionText& text = out.text.emplace();
  char* at = std::copy(lat_text->begin(), lat_text->end(), text.chars.begin());
  *at++ = n;
  *at++ = '/';
  at = std::copy(lon_text->begin(), lon_text->end(), at);
  *at = e;
  return out;
}

std::string CutThree(std::string_view field) {
  const size_t dot = field.find('.');
  const std::string_view integer = field.substr(0, dot);
  // Text that is no number, or is too long, still fills three columns: "1234.5" gives "123", and
  // an empty field gives three blanks.
  if (!AllDigits(integer) || integer.size() > 3) {
    std::string cut(field.substr(0, 3));
    while (cut.size() < 3) cut += ' ';
    return cut;
  }
  return std::string(3 - integer.size(), '0') + std::string(integer);
}

}  // namespace vexa::nmea

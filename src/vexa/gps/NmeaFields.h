// Reading the fields of one NMEA sentence: a pointer that moves past one comma at a time, and
// the fixed-width cuts of time, position, course and speed that the station line takes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vexa::nmea {

// The field pointer of one sentence ("$GPGGA,..."). It starts after the five-character
// address; Next() moves it past the next comma. A field is missing when no further comma
// exists or the field is empty; reading a missing field marks the sentence bad.
class FieldReader {
 public:
  // The farthest the pointer may go into a sentence.
  static constexpr size_t kLongest = 99;

  explicit FieldReader(std::string_view sentence) : s_(sentence) {}

  // Moves to the next field and returns it (up to the next comma, "*" or the end); nullopt
  // when it is missing. Skipping a field does not mark the sentence bad; Read() does.
  std::optional<std::string_view> Next();
  std::optional<std::string_view> Read() {
    std::optional<std::string_view> f = Next();
    if (!f) bad_ = true;
    return f;
  }
  // Puts the pointer at index `p`: the next Next() reads the field after the first comma
  // at or after it.
  void MoveTo(size_t p) { p_ = p; }

  bool bad() const { return bad_; }
  // The pointer left the sentence's first 99 characters.
  bool lost() const { return lost_; }
  // The pointer: the index of the last field's first character.
  size_t pointer() const { return p_; }
  std::string_view sentence() const { return s_; }

 private:
  std::string_view s_;
  size_t p_ = 6;  // after "$GPGGA"
  bool bad_ = false;
  bool lost_ = false;
};

// Time "hhmm" from a time field "hhmmss.ss"; nullopt unless it starts with four digits.
std::optional<std::string> CutTime(std::string_view field);

// A position in the station line's form DDMM.mmN/DDDMM.mmW from the four fields; nullopt
// when a field is missing or is not a position (digits, the point, hemisphere letters). A
// fraction shorter than two digits is filled with zeros.
// The position is kept in place: a station's frame is read without a heap text.
struct PositionText {
  std::array<char, 18> chars{};
  std::string_view view() const { return {chars.data(), chars.size()}; }
};
struct PositionFields {
  std::optional<PositionText> text;
  size_t hemisphere_end = 0;  // index of the longitude hemisphere in the sentence
  // The four fields as far as they were read (latitude, N/S, longitude, E/W).
  std::array<std::optional<std::string_view>, 4> read{};
  // What was read before a failure, for the notice: "3836.12N/07624.55W" as far as it got.
  std::string ReadSoFar() const;
};
PositionFields ReadPositionFields(FieldReader& fields);

// The whole part of a course or speed field as three digits ("054.7" and "54.7" give "054",
// "012.5" and "12.5" give "012"); the first three characters when the field is not a number.
std::string CutThree(std::string_view field);

}  // namespace vexa::nmea

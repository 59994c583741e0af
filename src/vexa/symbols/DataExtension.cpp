// Reading a record's data extension: course and speed, the PHG or DFS field (or the default
// that the symbol gives), and a DF station's bearing and NRQ.
#include <string>

#include "common/NumberText.h"
#include "vexa/symbols/StationMarks.h"

namespace vexa {
namespace {

float FieldValue(std::string_view field) {
  // A field with "%" in it is a weather or rejected text, no number.
  if (field.find('%') != std::string_view::npos) return 0;
  return static_cast<float>(common::Val(field));
}

std::string Digits3(float value, std::string_view text) {
  return value == 0 ? "000" : std::string(text);
}

}  // namespace

DataExtension ReadDataExtension(const StationLine& record) {
  DataExtension x;
  const char mark = record.At(41);
  const char symbol = record.At(37);
  if (mark == '/' || mark == '@' || mark == '1') {
    x.course = FieldValue(record.Mid(38, 3));
    x.speed = FieldValue(record.Mid(42, 3));
    if (mark == '1') x.speed += 1000;
    x.comment_col = 46;
    x.range_field = "PHG3020";
  } else {
    x.comment_col = 38;
    x.range_field = "PHG3130";
  }
  x.course_text = Digits3(x.course, record.Mid(38, 3));
  x.speed_text = Digits3(x.speed, record.Mid(42, 3));
  std::string_view kind = "PHG";
  if (symbol == '\\') {
    x.bearing_text = std::string(record.Mid(46, 3));
    x.nrq_text = std::string(record.Mid(50, 3));
    x.comment_col = 46;
    x.range_field = "PHG5230";
    kind = "DFS";
  } else if (symbol == '_' || symbol == 'W') {
    x.range_field = "PHG4330";
  }
  const size_t at = record.view().find(kind, 37);
  if (at != std::string_view::npos && at + 7 <= 80) {
    x.range_field = std::string(record.view().substr(at, 7));
    x.comment_col = static_cast<int>(at) + 1 + 8;
  }
  return x;
}

}  // namespace vexa

// Writing a map file text in one of the three variants.
#include "common/NumberText.h"
#include "mapfile/MapFile.h"
#include "mapfile/PointCode.h"
#include "mapfile/TextLines.h"

namespace mapfile {
namespace {

// A number read from the file is written again as it stood while it still means the same value,
// so that a file read and written again does not change.
bool KeepsValue(const std::string& text, float value) {
  if (text.empty()) return false;
  const auto v = ParseNumber(text);
  return v && static_cast<float>(*v) == value;
}

class Writer {
 public:
  Writer(const MapFile& map, Variant variant) : map_(map), variant_(variant) {}

  MapWriteResult Run() {
    for (const HeaderNumber& h : map_.header)
      Line((KeepsValue(h.number_text, h.value) ? h.number_text : common::PrintedNum(h.value)) +
           "," + h.comment);
    if (variant_ == Variant::kLineFormat) {
      WriteLineFormat();
    } else {
      WritePointLines();
    }
    if (!out_.ok) {
      out_.text.clear();
      return out_;
    }
    const float ppd = map_.ppd();
    for (const FileLabel& l : map_.labels) {
      const std::string lat =
          KeepsValue(l.lat_text, l.label.lat) ? l.lat_text : LabelDegreesText(l.label.lat, ppd);
      const std::string lon =
          KeepsValue(l.lon_text, l.label.lon) ? l.lon_text : LabelDegreesText(l.label.lon, ppd);
      const std::string range =
          KeepsValue(l.range_text, l.label.range) ? l.range_text : common::NumDigits(l.label.range);
      Line(l.label.name + "," + lat + "," + lon + "," + range);
    }
    if (!map_.last_line_ended && out_.text.size() >= map_.line_end.size())
      out_.text.resize(out_.text.size() - map_.line_end.size());
    if (map_.eof_mark) out_.text += '\x1a';
    return out_;
  }

 private:
  void Line(std::string_view text) {
    out_.text += text;
    out_.text += map_.line_end;
  }

  // Names follow the separators in order; a separator put in front of a first point that lacks
  // one gets an empty name without taking one.
  std::string NextName() {
    return name_index_ < map_.feature_names.size() ? map_.feature_names[name_index_++] : "";
  }

  std::optional<std::string> Code(size_t index) {
    const MapPoint p = map_.points[index];
    auto code = EncodePoint(p.x, p.y);
    if (!code && out_.ok) {
      out_.ok = false;
      out_.bad_point = static_cast<int>(index) + 1;
    }
    return code;
  }

  bool NeedsLeadingSeparator() const {
    return !map_.points.empty() && !map_.points.front().is_separator();
  }

  void WritePointLines() {
    const bool compressed = variant_ == Variant::kCompressed;
    std::string line8 = map_.variant_text;
    if (compressed) {
      line8 = "Compressed";
    } else if (line8 == "Compressed" || line8 == "LineFormat") {
      line8 = "ASCII";
    }
    Line(line8);
    const std::string separator = compressed ? " 0,0" : "0,0";
    if (NeedsLeadingSeparator()) {
      Line(separator);
      Line(common::PrintedNum(15) + ",");
    }
    for (size_t i = 0; i < map_.points.size(); ++i) {
      const MapPoint p = map_.points[i];
      if (p.is_separator()) {
        Line(separator);
        Line(common::PrintedNum(p.y) + "," + NextName());
      } else if (compressed) {
        const auto code = Code(i);
        if (!code) return;
        Line(*code);
      } else {
        Line(std::to_string(p.x) + "," + std::to_string(p.y));
      }
    }
    // Compressed compares the marker as a whole line: only the exact form will do there.
    const bool keep_marker =
        !compressed && !map_.end_marker_line.empty() && map_.variant() == Variant::kNormal;
    Line(keep_marker ? map_.end_marker_line : " 0,-1");
    Line(map_.trailing_number_text + "," + map_.trailing_name);
  }

  // Kept form: "LineFormat" is written without a line end and each feature begins by ending
  // the line before it, so the text reads "LineFormat" on line 8 and the first feature on 9.
  void WriteLineFormat() {
    out_.text += "LineFormat";
    if (NeedsLeadingSeparator()) out_.text += map_.line_end + "15,";
    for (size_t i = 0; i < map_.points.size(); ++i) {
      const MapPoint p = map_.points[i];
      if (p.is_separator()) {
        // A feature line beginning with a negative colour would read back as the end marker.
        if (p.y < 0) {
          if (out_.ok) {
            out_.ok = false;
            out_.bad_point = static_cast<int>(i) + 1;
          }
          return;
        }
        out_.text += map_.line_end + std::to_string(p.y) + ",";
        continue;
      }
      const auto code = Code(i);
      if (!code) return;
      out_.text += *code;
    }
    out_.text += map_.line_end;
    const bool keep_marker =
        map_.variant() == Variant::kLineFormat && !map_.end_marker_line.empty();
    Line(keep_marker ? map_.end_marker_line : "-1,Labels");
  }

  const MapFile& map_;
  Variant variant_;
  size_t name_index_ = 0;
  MapWriteResult out_;
};

}  // namespace

MapWriteResult FormatMap(const MapFile& map, Variant variant) {
  return Writer(map, variant).Run();
}

std::string LabelDegreesText(float value, float ppd) {
  size_t length = 8;
  if (ppd <= 30) {
    length = 5;
  } else if (ppd <= 300) {
    length = 6;
  } else if (ppd <= 3000) {
    length = 7;
  }
  std::string text = common::NumDigits(value);
  if (text.size() > length) text.resize(length);
  return text;
}

}  // namespace mapfile

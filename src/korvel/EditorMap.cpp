// The editor's map tables and their conversion from and to the file form.
#include "korvel/EditorMap.h"

#include "common/NumberText.h"

namespace korvel {

// Keeps the map in tables counted from 1 and converts them from and to a parsed map file. In the
// tables the last entry is a terminator and the last name is the one after the final feature, so
// an empty map has counts of 1, not 0. FromMapFile adds both and ToMapFile takes them off again.
// The header and the line-end details pass through unchanged, so that saving can give them back.
int VariantCode(mapfile::Variant v) {
  switch (v) {
    case mapfile::Variant::kCompressed:
      return -1;
    case mapfile::Variant::kLineFormat:
      return 9;
    case mapfile::Variant::kNormal:
      break;
  }
  return 0;
}

// One extra slot in each table lets the highest number be used as an index; slot 0 is not part of
// the map.
EditorMap::EditorMap()
    : x(kMaxEntries + 1, 0), y(kMaxEntries + 1, 0), names(kMaxNames + 1), labels(kMaxLabels + 1) {
  ClearTables();
}

void EditorMap::ClearTables() {
  entry_count = 1;
  Set(1, 0, 0);
  feature_count = 1;
  Name(1) = "Labels follow";
  label_count = 0;
  modifications = 0;
}

bool FromMapFile(const mapfile::MapFile& file, EditorMap* m) {
  bool fitted = true;
  m->header = file.header;
  m->variant_text = file.variant_text;
  m->variant = file.variant();
  m->line_end = file.line_end;
  m->last_line_ended = file.last_line_ended;
  m->eof_mark = file.eof_mark;
  m->trailing_number_text = file.trailing_number_text;
  m->end_marker_line = file.end_marker_line;
  const bool line_format = m->variant == mapfile::Variant::kLineFormat;

  int n = 0;
  int features = 0;
  size_t name_index = 0;
  for (const mapfile::MapPoint& p : file.points) {
    // One entry is held back for the terminator and one name for the trailing name. Loading stops
    // at the first point that does not fit, keeps what came before and returns false.
    if (n + 1 >= kMaxEntries || (p.is_separator() && features + 1 >= kMaxNames)) {
      fitted = false;
      break;
    }
    m->Set(++n, p.x, p.y);
    if (p.is_separator()) {
      ++features;
      std::string name;
      // In the line format each feature gets its number as its name.
      if (line_format) {
        name = common::NumText(features);
      } else if (name_index < file.feature_names.size()) {
        name = file.feature_names[name_index++];
      }
      m->Name(features) = std::move(name);
    }
  }
  m->entry_count = n + 1;
  m->Set(m->entry_count, 0, 0);
  m->feature_count = features + 1;
  m->Name(m->feature_count) = line_format ? common::NumText(m->feature_count) : file.trailing_name;

  int k = 0;
  for (const mapfile::FileLabel& l : file.labels) {
    // A label with latitude or longitude 0 is skipped, and this does not count as a misfit.
    if (l.label.lat == 0 || l.label.lon == 0) continue;
    if (k >= kMaxLabels) {
      fitted = false;
      break;
    }
    m->Label(++k) = l;
  }
  m->label_count = k;
  m->modifications = 0;
  return fitted;
}

mapfile::MapFile ToMapFile(const EditorMap& m) {
  mapfile::MapFile f;
  f.header = m.header;
  f.variant_text = m.variant_text;
  f.line_end = m.line_end;
  f.last_line_ended = m.last_line_ended;
  f.eof_mark = m.eof_mark;
  f.trailing_number_text = m.trailing_number_text;
  f.end_marker_line = m.end_marker_line;
  f.points.reserve(static_cast<size_t>(m.entry_count));
  int features = 0;
  for (int i = 1; i <= m.entry_count; ++i) {
    // The terminator is written as the end marker; an entry there that holds a point is
    // written before it.
    if (i == m.entry_count && m.IsSeparator(i)) break;
    f.points.push_back(
        mapfile::MapPoint{static_cast<int16_t>(m.X(i)), static_cast<int16_t>(m.Y(i))});
    if (m.IsSeparator(i)) {
      ++features;
      // The name at feature_count is the trailing one, so a separator that reaches that number
      // gets an empty name instead.
      f.feature_names.push_back(features < m.feature_count ? m.Name(features) : std::string());
    }
  }
  f.trailing_name = m.Name(m.feature_count);
  f.labels.reserve(static_cast<size_t>(m.label_count));
  for (int k = 1; k <= m.label_count; ++k) f.labels.push_back(m.Label(k));
  return f;
}

}  // namespace korvel

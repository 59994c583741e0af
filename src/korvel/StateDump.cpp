// The editor's state dump.
#include "korvel/StateDump.h"

#include <fstream>

#include "common/NumberText.h"
#include "korvel/Editor.h"

namespace korvel {
namespace {
// Builds one string from the editor and either returns it or writes it to a file. Single values
// come first as name=value lines; then each table follows under a heading with its count, its rows
// numbered from 1. Truth values are written as "-1" and "0". The editor is only read, so a dump
// can be taken between any two commands without changing the outcome.
std::string Flag(bool on) {
  return on ? "-1" : "0";
}
}  // namespace

std::string DumpEditorState(const Editor& ed) {
  const EditorMap& m = ed.map;
  const EditorState& st = ed.state;
  std::string out = "EDITOR\n";
  auto item = [&out](const char* name, const std::string& value) {
    out += name;
    out += '=';
    out += value;
    out += '\n';
  };
  item("file", ed.io.file_name);
  item("mapdir", ed.io.map_dir);
  item("variant", std::to_string(VariantCode(m.variant)));
  item("varianttext", m.variant_text);
  // The header values are indexed from 0 but named from 1, so value(0) appears as "header1".
  for (int h = 0; h < 7; ++h)
    item(("header" + std::to_string(h + 1)).c_str(), common::NumDigits(m.value(h)));
  item("modifications", std::to_string(m.modifications));
  item("point", std::to_string(st.current_point));
  item("feature", std::to_string(st.current_feature));
  item("label", std::to_string(st.current_label));
  item("cursor", common::NumDigits(st.cursor_lat) + "," + common::NumDigits(st.cursor_lon));
  item("centre", common::NumDigits(st.centre_lat) + "," + common::NumDigits(st.centre_lon));
  item("range", common::NumDigits(st.display_range));
  item("redraw", Flag(st.redraw));
  item("lock", Flag(st.edit_lock));
  item("beeps", Flag(st.beeps));
  item("errors", std::to_string(ed.errors.count));
  out += "POINTS " + std::to_string(m.entry_count) + "\n";
  // The bound is inclusive, so the separator that closes the point list gets a row of its own.
  for (int i = 1; i <= m.entry_count; ++i)
    out += std::to_string(i) + ' ' + std::to_string(m.X(i)) + ',' + std::to_string(m.Y(i)) + '\n';
  out += "FEATURES " + std::to_string(m.feature_count) + "\n";
  for (int k = 1; k <= m.feature_count; ++k) out += std::to_string(k) + ' ' + m.Name(k) + '\n';
  out += "LABELS " + std::to_string(m.label_count) + "\n";
  for (int k = 1; k <= m.label_count; ++k) {
    const mapfile::MapLabel& l = m.Label(k).label;
    out += std::to_string(k) + ' ' + l.name + ',' + common::NumDigits(l.lat) + ',' +
           common::NumDigits(l.lon) + ',' + common::NumDigits(l.range) + '\n';
  }
  const TaskState& t = ed.tasks;
  out += "TRACK " + std::to_string(t.track_count) + "\n";
  // Track points occupy the slots from 1 up to the count; slot 0 is not printed.
  for (int k = 1; k <= t.track_count; ++k) {
    const TaskState::TrackPoint& p = t.track[static_cast<size_t>(k)];
    out +=
        std::to_string(k) + ' ' + common::NumDigits(p.lat) + ',' + common::NumDigits(p.lon) + '\n';
  }
  out += "MAPLIST " + std::to_string(ed.io.map_list.size()) + "\n";
  // Unlike the tables above, the map list is indexed from 0, hence the k + 1 in the row number.
  for (size_t k = 0; k < ed.io.map_list.size(); ++k) {
    const mapfile::MapListEntry& e = ed.io.map_list[k];
    out += std::to_string(k + 1) + ' ' + e.name + ',' + common::NumDigits(e.lat) + ',' +
           common::NumDigits(e.lon) + ',' + common::NumDigits(e.range) + '\n';
  }
  return out;
}

bool DumpEditorState(const Editor& ed, const std::string& path) {
  // Binary mode keeps the bare line feeds on every platform, and an existing file is replaced.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f << DumpEditorState(ed);
  // Flushing before the test lets a write that fails late, such as on a full disk, still return
  // false.
  return static_cast<bool>(f.flush());
}

}  // namespace korvel

// Loading a map file into one of the three slots.
#include <cmath>

#include "mapfile/MapFile.h"
#include "mapfile/MapFileIo.h"
#include "mapfile/MapList.h"
#include "mapfile/TextLines.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/maps/StatusAreas.h"

namespace vexa {
namespace {

int SlotToFill(MapState& m) {
  if (m.next_slot < kMapSlots) return m.next_slot;
  int slot = 0;
  for (int k = 1; k < kMapSlots; ++k)
    if (m.slots[k].use_count < m.slots[slot].use_count) slot = k;
  for (MapSlot& s : m.slots) s.use_count = 1;
  return slot;
}

}  // namespace

bool LoadMapIntoSlot(Station& st, int entry) {
  MapState& m = st.maps;
  const int slot_number = SlotToFill(m);
  const std::string name(mapfile::TrimTrailingBlanks(m.list[entry].name));
  const std::string path = mapfile::ResolveMapName(name);
  ShowArea(st, MapArea::kBottomLine, "Spinning up disk...", 12);
  st.errors.last_error = 0;
  const auto text = st.files.ReadWhole(path);
  if (!text) {
    if (st.errors.last_error == platform::dos_error::kFileNotFound) {
      st.platform.clock.Wait(1);
      m.slot_in_use = 0;
      return true;
    }
    ShowArea(st, MapArea::kBottomLine, "Maps or MAPS directory not found!", 12);
    return false;
  }
  m.map_ever_found = true;
  const mapfile::MapReadResult r = mapfile::ParseMap(*text, mapfile::kVexaLimits);
  ShowArea(st, MapArea::kBottomLine,
           "***  LOADING (" + name + ")  INTO RAM.  FORMAT is " + r.map.variant_text, 12);

  MapSlot& slot = m.slots[slot_number];
  slot.origin_lat = r.map.origin_lat();
  slot.origin_lon = r.map.origin_lon();
  slot.ppd = r.map.ppd();
  slot.point_count = 0;
  const int max_points = static_cast<int>(slot.points.size()) - 1;
  for (const mapfile::MapPoint& p : r.map.points) {
    if (slot.point_count >= max_points) break;
    mapfile::MapPoint q = p;
    // Separators carry their colour in Y: only drawn points take the screen's factor.
    if (!p.is_separator())
      q.y = static_cast<int16_t>(std::lround(p.y * static_cast<double>(st.core.vf)));
    slot.points[static_cast<size_t>(++slot.point_count)] = q;
  }
  slot.label_count = 0;
  const int max_labels = static_cast<int>(slot.labels.size()) - 1;
  for (const mapfile::FileLabel& l : r.map.labels) {
    if (slot.label_count >= max_labels) break;
    mapfile::MapLabel label = l.label;
    if (label.name.size() > mapfile::kLabelNameLength) label.name.resize(mapfile::kLabelNameLength);
    slot.labels[static_cast<size_t>(++slot.label_count)] = std::move(label);
  }
  // Kept quirk: the name remembered is the path without its first five characters ("MAPS\"),
  // so only entries that name their own extension are found in their slot again.
  slot.name = path.size() > 5 ? path.substr(5) : "";
  m.slot_in_use = slot_number;
  m.next_slot = slot_number + 1;
  // The slot is whole before a bad file is reported: the error box may not return here.
  mapfile::ReportProblem(st.errors, r.problem, "MapLoad");
  return true;
}

}  // namespace vexa

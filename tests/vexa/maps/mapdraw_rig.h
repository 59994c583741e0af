// A station on a headless platform with a map in slot 0, for the map drawing and view tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/TestPlatform.h"
#include "vexa/Station.h"

namespace vexa::mapdraw_test {

struct MapRig {
  explicit MapRig(platform::DisplayCaps caps = {}, int mode = 9)
      : tp(false, {2026, 6, 15, 12, 0, 0}, caps), st(tp.platform) {
    tp.screen.SetMode(mode);
    if (mode != 9) {
      st.core.vf = 0.5714286f;
      st.core.cy = 100;
      st.core.row_height = 8;
    }
    st.core.second_page = caps.second_page;
    st.settings.map_lat = 39;
    st.settings.map_lon = 77;
    st.settings.map_range = 64;
    st.maps.label_threshold = 64;
  }

  // Slot 0 holds a map with origin (origin_lat, origin_lon), `ppd`, and the given features:
  // each a colour and its points in map units.
  using Feature = std::pair<int, std::vector<std::pair<int, int>>>;
  void SetMap(float origin_lat, float origin_lon, float ppd, const std::vector<Feature>& features,
              const std::string& name = "TEST.MAP") {
    MapSlot& slot = st.maps.slots[0];
    slot.name = name;
    slot.origin_lat = origin_lat;
    slot.origin_lon = origin_lon;
    slot.ppd = ppd;
    int n = 0;
    for (const auto& [color, points] : features) {
      slot.points[++n] = {0, static_cast<int16_t>(color)};
      for (const auto& [x, y] : points)
        slot.points[++n] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
    slot.point_count = n;
    st.maps.slot_in_use = 0;
  }
  // Makes slot 0's map the map list's only entry, found in its slot by the map selection.
  void ListSlotMap(float range = 8192) {
    AddListEntry(st.maps.slots[0].name, st.settings.map_lat, st.settings.map_lon, range);
    st.maps.map_ever_found = true;
    st.maps.next_slot = 1;
  }
  void AddLabel(const std::string& name, float lat, float lon, float range) {
    MapSlot& slot = st.maps.slots[0];
    slot.labels[++slot.label_count] = {name, lat, lon, range};
  }
  void AddListEntry(const std::string& name, float lat, float lon, float range) {
    st.maps.list[++st.maps.list_count] = {name, lat, lon, range, ""};
  }

  // Pixels of colour `color` on the active page.
  int CountColor(int color) const {
    int n = 0;
    for (int y = 0; y < tp.screen.height(); ++y)
      for (int x = 0; x < tp.screen.width(); ++x) n += tp.screen.Point(x, y) == color;
    return n;
  }
  std::string Row(int row) const { return tp.screen.RowTextOn(tp.screen.active_page(), row); }

  testing_support::TestPlatform tp;
  Station st;
};

}  // namespace vexa::mapdraw_test

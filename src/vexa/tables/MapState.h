// State of the map list, the three map slots, the chosen entries and the saved views. The view
// itself (centre and range) is the map centre line of the settings: st.settings.map_lat,
// map_lon and map_range; saved views 3, 5, 7 and 9 are st.settings.saved_views.
#pragma once

#include <array>
#include <string>

#include "mapfile/MapTypes.h"
#include "vexa/tables/Settings.h"

namespace vexa {

inline constexpr int kMapSlots = 3;

// One map held in memory. Points run from index 1 to point_count, separators included (X = 0,
// Y = colour of the feature that follows); the end marker is not stored, so at most 2999 points
// and separators fit beside it. Y already carries the screen's vertical factor.
struct MapSlot {
  std::string name;  // remembered name: the resolved path without its first five characters
  float origin_lat = 0;
  float origin_lon = 0;
  float ppd = 0;
  std::array<mapfile::MapPoint, mapfile::kVexaMaxPoints> points{};  // [0] unused
  int point_count = 0;
  std::array<mapfile::MapLabel, mapfile::kVexaMaxLabels + 1> labels{};  // [0] unused
  int label_count = 0;  // labels 1..label_count, names cut to 12 characters
  int use_count = 0;    // raised each time the slot's map is drawn
};

struct MapState {
  // The map list in memory: entries 1..list_count, all active.
  std::array<mapfile::MapListEntry, mapfile::kMaxListEntries + 1> list{};  // [0] unused
  int list_count = 0;
  bool list_is_default = false;  // line 1 marked "DEFAULT": ask for the home position
  // The list's file name is st.settings.map_list_name ("MAPLIST.USA").

  // Chosen entries of the last selection run (1-based list indexes).
  int chosen = 1;
  int alternate = 1;

  std::array<MapSlot, kMapSlots> slots{};
  int slot_in_use = 0;
  int next_slot = 0;            // the next slot to fill; past 2 the use counts decide
  int locked_slot = -1;         // -1 unlocked, else the slot the map is locked on
  bool map_ever_found = false;  // a map file was found at least once

  // Saved view 1: the map list's default view (range rounded down to a power of two).
  SavedView default_view;
  // The label threshold: normally the range, scaled with it by the zoom keys, halved and
  // doubled on its own by "]" and "["; also the border range of the borders display.
  float label_threshold = 0;
  // TIMER reading of the last Select and show map (the periodic redraw measures from it).
  float drawn_time = 0;
};

}  // namespace vexa

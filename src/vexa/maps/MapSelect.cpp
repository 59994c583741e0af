// Choosing the map for the view, the range clamps, "Alternate" and the map lock.
#include "vexa/maps/MapSelect.h"

#include <cmath>

#include "common/Angles.h"
#include "mapfile/TextLines.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/StatusAreas.h"

namespace vexa {

void ChooseMapEntry(Station& st) {
  MapState& m = st.maps;
  const Settings& s = st.settings;
  const double c = std::cos(s.map_lat / common::kMapDegPerRad);
  const double range = s.map_range;
  int choice = 1;
  // A run with no fit has no entry before its choice: the alternate is entry 1 as well.
  int alternate = 1;
  for (int i = 1; i <= m.list_count; ++i) {
    const mapfile::MapListEntry& e = m.list[i];
    const bool fits = std::fabs(s.map_lon - e.lon) * 45 * c + range < e.range &&
                      std::fabs(s.map_lat - e.lat) * 60 + range < e.range;
    if (!fits) continue;
    alternate = choice;
    choice = i;
  }
  m.chosen = choice;
  m.alternate = alternate;
}

int FindMapSlot(const Station& st, std::string_view name) {
  name = mapfile::TrimTrailingBlanks(name);
  int found = -1;
  for (int k = 0; k < kMapSlots; ++k)
    if (!name.empty() && st.maps.slots[k].name == name) found = k;
  return found;
}

void ClampViewRange(Station& st) {
  const MapState& m = st.maps;
  float& range = st.settings.map_range;
  const int slot = m.locked_slot >= 0 ? m.locked_slot : m.slot_in_use;
  if (range > 8192) range = 8192;
  // Only the most detailed maps may be looked at closer than an eighth of a mile.
  if (range < 0.125f && m.slots[slot].ppd < 2400) range = 0.125f;
  if (range < 0.03125f) range = 0.03125f;
}

namespace {

// Makes sure the chosen entry's map is in a slot and in use. False when it could not be opened
// for a reason other than a missing file: then nothing more is drawn.
bool FindOrLoadChosen(Station& st) {
  MapState& m = st.maps;
  if (m.list_count < 1) return true;
  if (m.chosen < 1 || m.chosen > m.list_count) m.chosen = 1;
  const int slot = FindMapSlot(st, m.list[m.chosen].name);
  if (slot != m.slot_in_use && !st.view.borders_display) m.label_threshold = st.settings.map_range;
  if (slot >= 0) {
    m.slot_in_use = slot;
    return true;
  }
  return LoadMapIntoSlot(st, m.chosen);
}

}  // namespace

void SelectAndShowMap(Station& st, bool choose) {
  MapState& m = st.maps;
  st.core.current_screen = ScreenShown::kMap;
  m.drawn_time = st.platform.clock.Timer();
  if (st.settings.just_wx != kOff) {
    st.symbols.show_all = kOff;
    st.symbols.filter_text = "DoW";
  }
  // While locked the locked slot is drawn; nothing is loaded, so it cannot be replaced.
  if (m.locked_slot < 0) {
    if (choose) ChooseMapEntry(st);
    if (!FindOrLoadChosen(st)) return;
  }
  if (!m.map_ever_found) {
    platform::Screen& screen = st.platform.screen;
    screen.Cls();
    screen.PutText(12, 8, "Can't find MAPS!  Did you use PKUNZIP -d when you installed VEXA???",
                   12);
    st.platform.clock.Wait(4);
    throw platform::ProgramExit{1};
  }
  ClampViewRange(st);
  DrawMapScreen(st);
}

void ShowAlternateMap(Station& st) {
  std::swap(st.maps.chosen, st.maps.alternate);
  st.view.request = DrawRequest::kKeepScreenWithLines;
  st.symbols.show_all = kOn;
  SelectAndShowMap(st, false);
}

void ToggleMapLock(Station& st) {
  MapState& m = st.maps;
  const int bottom = static_cast<int>(std::lround(336 * st.core.vf));
  const bool locking = m.locked_slot < 0;
  m.locked_slot = locking ? m.slot_in_use : -1;
  st.platform.screen.Box(1, 1, 639, bottom, locking ? 15 : 0);
}

}  // namespace vexa

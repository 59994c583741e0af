// The MAPS menu and its sub-menus: FEATURES, MAP-CONFIG, SHOW and PLOTS.
#pragma once

#include <string_view>

#include "vexa/Station.h"

namespace vexa {

inline constexpr std::string_view kMapsMenu =
    "MAPS:  Configuration>, Features>, Lock, Overlays>, Plots>, Show>, Up/Dn/Home";
inline constexpr std::string_view kFeaturesMenu =
    "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water";
inline constexpr std::string_view kMapConfigMenu =
    "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, OffsetDatum, Save";
inline constexpr std::string_view kShowMenu =
    "SHOW:  Alternate(Map under this one), Callsigns, MapOverlaps";
inline constexpr std::string_view kPlotsMenu =
    "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, cFormat, PwrHtGn, RngRngs, Traffic";

// The key "M": asks one key of the MAPS menu and runs its entry.
void MapsMenu(Station& st);

// One FEATURES answer: toggles its switch and draws what the change needs (only the stations
// when calls or headings come on, only the labels when labels come on, else the whole map
// screen). Any other key does nothing.
void ApplyFeatureKey(Station& st, const std::string& key);

// MAP-CONFIG Background: colour 15 on 0, or colour 8 on 15 (16-colour modes only).
void ToggleBackground(Station& st);
// MAP-CONFIG OffsetDatum: asks both datum offsets in yards.
void OffsetDatum(Station& st);

}  // namespace vexa

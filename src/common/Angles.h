// Degrees of a radian, exact and as the maps, range rings and symbols have always reckoned them.
#pragma once

#include <numbers>

namespace common {

inline constexpr double kDegPerRad = 180 / std::numbers::pi;
inline constexpr double kRadPerDeg = std::numbers::pi / 180;

// Rounded values kept from the original because results rest on them.
// The map projection, and what frames a map in its terms (the choice of a map, the editor's
// view and boxes): points fall on the same pixels, and the editor writes the same map points.
inline constexpr double kMapDegPerRad = 57.296;
// The distances and bearings of the range rings: a point straight across the globe reads 270.
inline constexpr double kRingDegPerRad = 57.29583;
// The turns of the symbol figures, with pi to 14 decimals: the symbol chart is drawn with it.
inline constexpr double kFigureRadPerDeg = 3.14159265358979 / 180;

}  // namespace common

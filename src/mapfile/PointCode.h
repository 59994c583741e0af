// The three-character point code of the Compressed and LineFormat variants.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mapfile/MapTypes.h"

namespace mapfile {

// The largest values the code holds (all three characters are 27 to 255).
inline constexpr int kMaxCodedX = 3663;
inline constexpr int kMaxCodedY = 1831;

// Three characters, each at least 27, so a point line never holds a line end or the DOS
// end-of-file mark. Nothing when the point lies outside 0..3663 x 0..1831.
std::optional<std::string> EncodePoint(int x, int y);
// Nothing unless `code` is three characters of at least 27.
std::optional<MapPoint> DecodePoint(std::string_view code);

}  // namespace mapfile

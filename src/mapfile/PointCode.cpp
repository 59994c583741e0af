// The three-character point code of the Compressed and LineFormat variants.
#include "mapfile/PointCode.h"

namespace mapfile {
namespace {
// Packs a point into three bytes and unpacks it: the first two carry x / 16 and y / 8, the third
// both remainders, and this bias keeps each at 27 or above.
constexpr int kBias = 27;
}

std::optional<std::string> EncodePoint(int x, int y) {
  if (x < 0 || x > kMaxCodedX || y < 0 || y > kMaxCodedY) return std::nullopt;
  std::string code(3, ' ');
  code[0] = static_cast<char>(static_cast<unsigned char>(x / 16 + kBias));
  code[1] = static_cast<char>(static_cast<unsigned char>(y / 8 + kBias));
  // Before the bias, x's remainder sits above y's three bits: 100,50 gives 4 * 8 + 2 + 27 = 61,
  // after 33 and 33.
  code[2] = static_cast<char>(static_cast<unsigned char>((x % 16) * 8 + y % 8 + kBias));
  return code;
}

std::optional<MapPoint> DecodePoint(std::string_view code) {
  if (code.size() != 3) return std::nullopt;
  const int c1 = static_cast<unsigned char>(code[0]);
  const int c2 = static_cast<unsigned char>(code[1]);
  const int c3 = static_cast<unsigned char>(code[2]);
  if (c1 < kBias || c2 < kBias || c3 < kBias) return std::nullopt;
  MapPoint p;
  p.x = static_cast<int16_t>((c1 - kBias) * 16 + (c3 - kBias) / 8);
  p.y = static_cast<int16_t>((c2 - kBias) * 8 + (c3 - kBias) % 8);
  return p;
}

}  // namespace mapfile

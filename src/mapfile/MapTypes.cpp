// The map records shared by the station and the editor.
#include "mapfile/MapTypes.h"

namespace mapfile {

Variant VariantOf(std::string_view line8) {
  if (line8 == "Compressed") return Variant::kCompressed;
  if (line8 == "LineFormat") return Variant::kLineFormat;
  return Variant::kNormal;
}

}  // namespace mapfile

// State of the map view: projection constants of the current screen, display switches, the
// cursor, the border display and the drawing requests.
#pragma once

namespace vexa {

struct MapViewState {};

}  // namespace vexa

// State of the map list, the map slots and the view.
#pragma once

namespace vexa {

struct MapState {};

}  // namespace vexa

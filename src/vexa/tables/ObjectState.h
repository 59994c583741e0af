// State of the own objects and saved positions beyond the station table: the running number
// that names the positions saved with INPUT-Save-pos and INPUT-Up-pos.
#pragma once

namespace vexa {

struct ObjectState {
  // The number of the last saved position; the next one is named with the number after it.
  int saved_position_number = 0;
};

}  // namespace vexa

// State of the frame intake.
#pragma once

namespace vexa {

struct DecodeState {};

}  // namespace vexa

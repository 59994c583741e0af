// State of the symbol tables and the station drawing.
#pragma once

namespace vexa {

struct SymbolState {};

}  // namespace vexa

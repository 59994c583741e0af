// State of the station table and its companion tables.
#pragma once

namespace vexa {

struct StationTables {};

}  // namespace vexa

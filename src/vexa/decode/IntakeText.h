// Small text tests the intake steps share.
#pragma once

#include <string_view>

#include "vexa/tables/WorkLine.h"

namespace vexa {

// The frame was digipeated: a "*" in the header after the source call (the TNC marks the
// last digipeater that repeated it). A "*" in the information field (an object's live mark,
// free text) says nothing about the path and is not counted. Without a colon the whole rest
// of the line is the header.
inline bool Digipeated(const WorkLine& line, int source_len, int colon) {
  const int end = colon > 0 ? colon - 1 : line.size();
  return source_len + 1 <= end &&
         line.Mid(source_len + 1, end - source_len).find('*') != std::string_view::npos;
}

}  // namespace vexa

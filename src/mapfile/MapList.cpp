// Map lists and the resolution of listed map names.
#include "mapfile/MapList.h"

#include <cmath>

#include "common/NumberText.h"
#include "mapfile/TextLines.h"

namespace mapfile {

// Reads a map list into a default view and its entries, and turns listed names into paths.
// ParseMapList passes over the lines once with `next`: four number lines, free text up to the
// marker, then the entries. A fault before the marker ends the parse, while a bad active entry is
// noted and passed over; the first problem is the one kept. The test for an active name decides
// whether an entry must have valid numbers, and it compares unsigned so that characters above 127
// count as active.
bool IsActiveEntryName(std::string_view name) {
  if (name.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(name[0]);
  return c != '*' && c > ' ';
}

float RoundDownToPowerOfTwo(float range) {
  if (!(range > 0)) return 0;
  const double log2 = std::log(static_cast<double>(range)) / std::log(2.0);
  // The small addition guards exact powers: if the quotient for 8 came out just under 3, floor
  // would give 4 instead of 8.
  return static_cast<float>(std::pow(2.0, std::floor(log2 + 0.000001)));
}

std::string ResolveMapName(std::string_view name, std::string_view dir, std::string_view ext) {
  std::string path(TrimTrailingBlanks(name));
  // The search starts at the third character so that the dots of a leading ".." do not pass for an
  // extension: "..\OHIO" becomes "..\OHIO.MAP", and plain "OHIO" becomes "MAPS\OHIO.MAP" with the
  // defaults.
  if (path.size() < 3 || path.find('.', 2) == std::string::npos) {
    path += '.';
    path += ext;
  }
  const bool as_is =
      (path.size() >= 2 && path[1] == ':') || path.starts_with('\\') || path.starts_with("..");
  if (as_is) return path;
  return std::string(dir) + "\\" + path;
}

MapListReadResult ParseMapList(std::string_view text, const MapListLimits& limits) {
  MapListReadResult out;
  MapList& list = out.list;
  const TextLines lines = SplitLines(text);
  size_t next = 0;
  auto problem = [&](int error, size_t line, std::string what) {
    if (out.problem.ok()) out.problem = ReadProblem{error, static_cast<int>(line), std::move(what)};
  };

  // Lines 1 to 4: a number, a comma and a text.
  static constexpr const char* kNames[4] = {"default latitude", "default longitude",
                                            "default range", "line 4 number"};
  float numbers[4] = {0, 0, 0, 0};
  std::string_view line1_text;
  for (int i = 0; i < 4; ++i) {
    if (next >= lines.lines.size()) {
      problem(kErrPastEnd, next + 1, "file ends before the * BEGIN * line");
      return out;
    }
    const std::string_view line = lines.lines[next++];
    const size_t comma = line.find(',');
    const auto v =
        comma == std::string_view::npos ? std::nullopt : ParseNumber(line.substr(0, comma), true);
    if (!v) {
      problem(kErrSyntax, next, std::string(kNames[i]) + " is not a number and a comma");
      return out;
    }
    numbers[i] = static_cast<float>(*v);
    if (i == 0) line1_text = line.substr(comma + 1);
  }
  list.default_lat = numbers[0];
  list.default_lon = numbers[1];
  list.default_range = RoundDownToPowerOfTwo(numbers[2]);
  const size_t mark = line1_text.find("DEFAULT");
  // `mark` counts from 0 in the text after the comma, so 14 is the 15th character and passes,
  // while 13 does not. Only the first "DEFAULT" is looked at.
  list.is_default = mark != std::string_view::npos && mark + 1 >= 15;

  // Free text up to the line that is exactly "* BEGIN *".
  for (;;) {
    if (next >= lines.lines.size()) {
      problem(kErrPastEnd, next + 1, "file ends before the * BEGIN * line");
      return out;
    }
    // The comparison is exact, so a marker with a trailing blank is passed over as free text.
    // `next` is left on the first entry line.
    if (lines.lines[next++] == "* BEGIN *") break;
  }

  for (; next < lines.lines.size(); ++next) {
    const std::string_view line = lines.lines[next];
    const auto f = SplitCommas(line);
    const bool active = IsActiveEntryName(f[0]);
    if (!active && !limits.keep_inactive) continue;
    // Tested before the numbers are parsed, so one more active name marks the list as truncated
    // even if its line is bad. Bad entries stored nothing and do not count.
    if (active && list.active_count >= limits.max_active) {
      list.truncated = true;
      break;
    }
    if (static_cast<int>(list.entries.size()) >= limits.max_entries) {
      list.truncated = true;
      break;
    }
    MapListEntry e;
    const std::string_view name = f[0];
    e.name = std::string(name.substr(0, kListNameLength));
    if (active) {
      // Each number is parsed only if the one before it was good, so a valid `range` proves that
      // all three can be dereferenced.
      const auto lat = f.size() >= 4 ? ParseNumber(f[1]) : std::nullopt;
      const auto lon = lat ? ParseNumber(f[2]) : std::nullopt;
      const auto range = lon ? ParseNumber(f[3]) : std::nullopt;
      if (!range) {
        problem(kErrSyntax, next + 1, "entry is not name, latitude, longitude, range");
        continue;
      }
      e.lat = static_cast<float>(*lat);
      e.lon = static_cast<float>(*lon);
      e.range = static_cast<float>(*range);
    } else {
      // Unused lines are only listed: read what numbers they hold.
      if (f.size() > 1) e.lat = common::ValSingle(f[1]);
      if (f.size() > 2) e.lon = common::ValSingle(f[2]);
      if (f.size() > 3) e.range = common::ValSingle(f[3]);
    }
    // The comment is the rest of the line after the fourth comma.
    size_t pos = 0;
    // Steps past four commas in the raw line, since the split fields would break a comment at its
    // own commas: "OHIO,40,83,256,home, old" keeps "home, old". With fewer commas the comment
    // stays empty.
    for (int c = 0; c < 4 && pos != std::string_view::npos; ++c) {
      pos = line.find(',', pos);
      if (pos != std::string_view::npos) ++pos;
    }
    if (pos != std::string_view::npos) e.comment = std::string(line.substr(pos));
    list.entries.push_back(std::move(e));
    // Must grow together with `entries`, as both are read by the same index.
    list.active.push_back(active);
    if (active) ++list.active_count;
  }
  return out;
}

}  // namespace mapfile

// The symbol code space and the symbol a station gets when its report names none.
#include "vexa/symbols/SymbolCodes.h"

#include "common/NumberText.h"
#include "vexa/Station.h"

namespace vexa {
namespace {

// The symbol of SSID 1..15 in the primary table.
constexpr std::string_view kSsidSymbols = "aUfbYX's><OjRkv";

// Destination calls "GPS"/"SYM" + group letter + symbol letter (+ overlay): each group is a
// letter and the signed offset from the fifth character's code to the symbol character. The
// groups from "O" on are of the alternate table.
constexpr std::string_view kDestinationGroups =
    "B-33,P00,M-24,H08,L32,J74,O-33,A00,N-24,D08,S32,Q74";
// Groups whose letter stands past this (1-based) position belong to the alternate table.
constexpr size_t kLastPrimaryPosition = 26;

std::string FromDestination(std::string_view destination, std::string result) {
  auto at = [&](size_t i) { return i < destination.size() ? destination[i] : ' '; };
  const std::string_view head = destination.substr(0, 3);
  if ((head != "GPS" && head != "SYM") || at(3) == ' ') return result;
  // Only the group letters are looked up: a digit, "-" or "," of the destination (an SSID
  // such as "GPS-1") must not land in the middle of the offsets and pick a stray symbol.
  for (size_t i = 0; i < kDestinationGroups.size();) {
    if (kDestinationGroups[i] == at(3)) {
      const int code = static_cast<unsigned char>(at(4)) +
                       static_cast<int>(common::Val(kDestinationGroups.substr(i + 1, 3)));
      if (code < 32 || code > 126) return result;  // no printable symbol: keep what we had
      char table = i + 1 > kLastPrimaryPosition ? '\\' : '/';
      if (at(5) != ' ') table = at(5);
      return std::string{table, static_cast<char>(code)};
    }
    const size_t comma = kDestinationGroups.find(',', i);
    if (comma == std::string_view::npos) break;
    i = comma + 1;
  }
  return result;
}

}  // namespace

int OverlayValue(char table) {
  if (table >= 'A' && table <= 'Z') return table - 54;
  if (table >= '1' && table <= '9') return table - '0';
  if (table == '0') return 10;
  if (table == '\\') return 0;
  return -1;
}

std::string SymbolFromStation(Station& st, int index, std::string_view destination) {
  std::string result = "/0";
  if (index < 0 || index >= static_cast<int>(st.tables.lines.size())) return result;
  const StationLine& line = st.tables.lines[index];
  const CallKey call(line.Mid(1, 9));

  // 1. The SSID picks a primary symbol.
  const std::string_view call_text = call.view();
  if (const size_t dash = call_text.find('-'); dash != std::string_view::npos) {
    const double ssid = common::Val(call_text.substr(dash + 1));
    if (ssid >= 1 && ssid <= 15 && ssid == static_cast<int>(ssid))
      result = std::string{'/', kSsidSymbols[static_cast<size_t>(ssid) - 1]};
  }

  // 2. A status text "{x}" or "{tx}" names the symbol. The table is searched here without
  // making the entry current: the caller's current status entry stays as it was.
  for (int i = 0; i <= st.tables.status_count && i < static_cast<int>(st.tables.status.size());
       ++i) {
    const StatusLine& status = st.tables.status[i];
    if (status.Mid(1, 9) != call.view()) continue;
    if (status.At(18) == '{') {
      if (status.At(20) == '}') result = std::string{'/', status.At(19)};
      if (status.At(21) == '}') result = std::string(status.Mid(19, 2));
    }
    break;
  }

  // 3. The destination call maps its fifth character onto the symbol set.
  result = FromDestination(destination, result);

  // 4. The own station keeps its own table and symbol.
  if (index == 0) result = std::string{line.At(27), line.At(37)};
  return result;
}

}  // namespace vexa

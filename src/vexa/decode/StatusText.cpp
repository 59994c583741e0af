// Status and beacon texts: repeats, the status table entry, the chronological list and the
// ID beacons.
#include "vexa/decode/StatusText.h"

#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/stations/ListScreens.h"
#include "vexa/stations/StationTable.h"

namespace vexa {

// Files the information field of the decoded line under its source in the status table, then
// decides whether the text is news. The repeat test reads the old entry, so it has to come before
// the entry is rewritten. A frame to "ID" leaves early after its count and result box. Other texts
// renew the entry, and a changed one can go on to the chronological list before its line is
// refreshed.
void StoreStatusText(Station& st, std::string& tag) {
  DecodeState& d = st.decode;
  const WorkLine& line = d.line;
  const Settings& s = st.settings;
  const std::string_view info = line.Mid(d.colon + 1);

  int index = FindStatus(st, d.source_key);
  bool added = false;
  if (index < 0) {
    index = AddStatus(st, d.source_key);
    common::AssignText(tag, "Add:");
    added = true;
  }
  StatusLine& status = st.tables.status[static_cast<size_t>(index)];

  if (d.destination.view().starts_with("ID")) {
    ++st.tables.id_beacons_hour;
    if (added) status.Set(26, info);
    ShowResultBox(st, kBoxIdBeacon);
    return;
  }

  // A repeat: the stored text ends with this information field.
  const std::string_view stored = status.Trimmed();
  // An empty information field is the end of any text, so it counts as a repeat.
  const bool repeat =
      stored.size() >= info.size() && stored.substr(stored.size() - info.size()) == info;

  // Repeats come through here too, so their time stamp is renewed.
  status = d.source_key.view();
  status.Set(11, st.core.local_stamp);
  status.Set(18, info);
  common::AssignText(tag, info.starts_with('>') ? "STA:" : "BCN:");
  if (repeat) return;

  const bool space_format = s.space != kOff || s.mscatter != kOff;
  std::string_view list_text = status.view();
  char first = status.At(18);
  if (space_format) {
    list_text = line.view();
    first = '>';
  } else if (first == '@' || first == ':' || first == 'T') {
    // These three pass the other_bcns filter below as if they were status texts.
    first = '>';
  }
  if (first == '>' || s.other_bcns == kOff) {
    AppendChrono(st, list_text);
    if (s.cw_enabled != kOff) AnnounceChrono(st);
  }
  common::AssignText(tag, "New:");
  RefreshLine(st, index, " Bcn");
}

}  // namespace vexa

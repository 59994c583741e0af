// The station table proper: find, add, delete, the per-station counts and headers, the time
// sorts, Zero and the hour tick.
#include "vexa/stations/StationTable.h"

#include <string>
#include <utility>

#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"

namespace vexa {
namespace {

// The five parallel records of one index go everywhere together.
void SwapEntries(StationTables& t, int a, int b) {
  t.lines.Swap(a, b);
  t.headers.Swap(a, b);
  t.hourly.Swap(a, b);
  t.object_xmt_time.Swap(a, b);
  t.object_interval.Swap(a, b);
}

// The five parallel tables move together: the entries `first` .. `last` one place down (the
// one at `first` to `last`), or up (the one at `last` to `first`).
void RotateEntries(StationTables& t, int first, int last, bool down) {
  auto rotate = [&](auto& table) {
    if (down)
      table.RotateDown(static_cast<size_t>(first), static_cast<size_t>(last));
    else
      table.RotateUp(static_cast<size_t>(first), static_cast<size_t>(last));
  };
  rotate(t.lines);
  rotate(t.headers);
  rotate(t.hourly);
  rotate(t.object_xmt_time);
  rotate(t.object_interval);
}

void BlankEntry(StationTables& t, int index) {
  t.lines[index].Blank(1);
  t.headers[index].Blank(1);
  t.hourly[index].Blank(1);
  t.object_xmt_time[index] = 0;
  t.object_interval[index] = 8;
}

// An index that names a station keeps naming it when the entry at `removed` goes away.
int AfterRemoval(int index, int removed) {
  if (index == removed) return -1;
  return index > removed ? index - 1 : index;
}

// An index that names a station keeps naming it when the entry at `from` moves to `to` and
// the entries between close up.
int AfterMove(int index, int from, int to) {
  if (index == from) return to;
  if (from < to && index > from && index <= to) return index - 1;
  if (to < from && index >= to && index < from) return index + 1;
  return index;
}

void FollowMove(StationTables& t, int from, int to) {
  t.wx_display = AfterMove(t.wx_display, from, to);
  t.gps_second = AfterMove(t.gps_second, from, to);
  t.alert = AfterMove(t.alert, from, to);
}

// Moves the entry at `from` to `to`, the entries between closing up.
void MoveEntry(StationTables& t, int from, int to) {
  if (from == to) return;
  if (from < to)
    RotateEntries(t, from, to, true);
  else
    RotateEntries(t, to, from, false);
  FollowMove(t, from, to);
}

void RemoveEntry(StationTables& t, int index) {
  // The removed entry's slots go to the end and are blanked there.
  RotateEntries(t, index, t.count, true);
  BlankEntry(t, t.count);
  --t.count;
  t.wx_display = AfterRemoval(t.wx_display, index);
  t.gps_second = AfterRemoval(t.gps_second, index);
  // The alert station follows too, so that the alarm never names the station that moved in.
  t.alert = AfterRemoval(t.alert, index);
  t.hooked = -1;
}

int LocalHour(const Station& st) {
  return static_cast<int>(common::Val(std::string_view(st.core.local_stamp).substr(2, 2)));
}

}  // namespace

int FindStation(Station& st, const CallKey& key) {
  StationTables& t = st.tables;
  const int found = t.count < 0 ? -1 : t.lines.FirstStartingWith(key, static_cast<size_t>(t.count));
  st.core.current_station = found;
  return found;
}

void MarkAdded(std::string& result_tag) {
  if (result_tag.size() < 4 || result_tag[3] != '-') common::AssignText(result_tag, "Add:");
}

int AddStation(Station& st, const CallKey& key) {
  StationTables& t = st.tables;
  ++t.count;
  const bool was_full = t.count > kMaxStations;
  if (was_full) {
    // The table is full: the oldest entry goes. A tracked entry that would now be the oldest
    // is kept near the newest end, so that the station the map follows is not pushed out next.
    DeleteStation(st, kDeleteOldest);
    if (t.lines[1].At(10) == 'T') MoveEntry(t, 1, t.count - 1);
  } else {
    SendCw(st, "N");
  }
  const int index = t.count;
  BlankEntry(t, index);
  t.lines[index].Set(1, key.view());
  t.lines[index].Set(10, " @");
  t.lines[index].Set(12, std::string_view(st.core.zulu_stamp).substr(0, 7));
  t.lines[index].Set(19, kNoPosition);
  st.core.current_station = index;
  return index;
}

void DeleteStation(Station& st, int index) {
  StationTables& t = st.tables;
  const bool oldest = index == kDeleteOldest;
  if (oldest) index = 1;
  // The own station (index 0) and indices past the count are never removed.
  if (index < 1 || index > t.count) return;
  if (!oldest && t.lines[index].At(11) == '+' &&
      MenuKey(st, "KILL from everyone elses screen too (Y/N) [N]") == "Y") {
    // The entry stays as a killed object, due at once, so that the kill goes out.
    t.lines[index].SetChar(11, '_');
    t.object_interval[index] = 8;
    t.object_xmt_time[index] = st.platform.clock.Timer();
    return;
  }
  RemoveEntry(t, index);
}

void CountHeard(Station& st, int row) {
  if (row < 0 || row >= kHourlyRows) return;
  HourlyCounts& counts = st.tables.hourly[row];
  char c = counts.At(1);
  if (c < kCountBase) c = kCountBase;
  if (c < kCountCeiling) ++c;
  counts.SetChar(1, c);
}

void StoreHeader(Station& st, int index, std::string_view header, bool heard_direct) {
  if (index < 0 || index >= kStationSlots) return;
  HeaderLine& h = st.tables.headers[index];
  h.Blank(2);
  h.Set(2, header);
  if (heard_direct) h.SetChar(1, '*');
}

void SortStatusByTime(Station& st) {
  StationTables& t = st.tables;
  st.platform.screen.PutText(st.core.rows - 1, 1, "Ordering LATEST STATUS with latest last.",
                             st.settings.text_fg, st.settings.text_bg);
  for (int i = 1; i < t.status_count; ++i) {
    for (int j = i + 1; j <= t.status_count; ++j) {
      if (t.status[j].Mid(11, 6) < t.status[i].Mid(11, 6)) std::swap(t.status[i], t.status[j]);
    }
  }
}

void SortStationsByTime(Station& st) {
  StationTables& t = st.tables;
  st.platform.screen.PutText(st.core.rows - 1, 1, "Ordering POSITS list with latest last...",
                             st.settings.text_fg, st.settings.text_bg);
  for (int i = 1; i < t.count; ++i) {
    for (int j = i + 1; j <= t.count; ++j) {
      if (t.lines[j].Mid(12, 6) < t.lines[i].Mid(12, 6)) {
        SwapEntries(t, i, j);
        auto follow = [i, j](int& index) {
          if (index == i) {
            index = j;
          } else if (index == j) {
            index = i;
          }
        };
        follow(t.wx_display);
        follow(t.gps_second);
        follow(t.alert);
      }
    }
  }
  t.hooked = -1;
}

bool HourChanged(const Station& st) {
  const char kept = st.tables.hourly[0].At(1);
  return kept - kCountBase != LocalHour(st);
}

void AgeHourlyCounts(Station& st) {
  StationTables& t = st.tables;
  std::string row(1, static_cast<char>(kCountBase + LocalHour(st)));
  t.hourly[0] = row + std::string(t.hourly[0].view());
  for (int i = 1; i < kHourlyRows; ++i) t.hourly[i] = " " + std::string(t.hourly[i].view());
  t.id_beacons_hour = 0;
}

}  // namespace vexa

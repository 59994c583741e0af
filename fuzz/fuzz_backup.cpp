// fuzz_backup: arbitrary bytes as a backup file, read in load or append mode against a filled
// station and put into its tables; the capacities must hold, and a picture written and read
// again must come back whole. The same bytes are then heard as a status text and a station's
// comment: whatever a peer sends, the file keeps every record.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "common/Text.h"
#include "vexa/core/Files.h"
#include "vexa/state/Backup.h"
#include "vexa/state/BackupNames.h"

namespace {

// A failed check names its line, so that a finding says which capacity broke.
void CheckAt(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}
#define Check(ok) CheckAt((ok), __LINE__)

void Fill(vexa::Station& st) {
  vexa::StationTables& t = st.tables;
  t.status[0] = "N0CALL    150800 >Own status";
  t.status[1] = "W3ABC     150700 >Net tonight";
  t.status_count = 1;
  t.lines[1] = "W3ABC     @151130z3858.00N/07630.00W-PHG5130/home";
  t.headers[1] = "*W3ABC>APVX,WIDE2-2:";
  t.hourly[1] = "#";
  t.count = 1;
  t.chrono[1] = "W3ABC     150700 >Net tonight";
  t.chrono_count = 1;
  vexa::MessageState& m = st.messaging;
  m.outgoing[1] = "   W3ABC    :See you at the net{1";
  m.out_count = 1;
  m.traffic[1] = "W3ABC>K3XYZ:Meet at 8";
  m.traffic_head = 1;
}

void CheckCapacities(const vexa::Station& st) {
  const vexa::StationTables& t = st.tables;
  Check(t.count >= 0 && t.count <= vexa::kMaxStations);
  Check(t.status_count >= 0 && t.status_count <= vexa::kMaxStatus);
  Check(t.chrono_count >= 0 && t.chrono_count <= vexa::kMaxChrono);
  Check(st.settings.map_range > 0);
  const vexa::MessageState& m = st.messaging;
  Check(m.out_count >= 0 && m.in_count >= 0 && m.out_count + m.in_count <= 40);
  Check(m.traffic_head >= 0 && m.traffic_head <= vexa::kTrafficLines);
  Check(m.bulletin_count >= 0 && m.bulletin_count <= vexa::kMaxBulletins);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = new fuzzing::FuzzStation();
  vexa::Station& st = fuzz->st;
  st.tables = vexa::StationTables{};
  st.messaging = vexa::MessageState{};
  st.settings.map_lat = 38.9f;
  st.settings.map_lon = 77.04f;
  st.settings.map_range = 64;
  Fill(st);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view mode = size > 0 && (data[0] & 1) ? "A" : "L";

  const auto image = vexa::ReadBackupText(st, text, mode);
  vexa::ApplyBackupImage(st, *image, mode);
  CheckCapacities(st);

  // Written and read back: every record comes back (a record that looks like the older
  // station layout is shortened again on every reading, so the texts themselves may differ).
  const vexa::StationTables before = st.tables;
  vexa::ApplyBackupImage(st, *vexa::ReadBackupText(st, vexa::WriteBackupText(st), "L"), "L");
  Check(st.tables.count == before.count);
  Check(st.tables.status_count == before.status_count);
  Check(st.tables.chrono_count == std::min(before.chrono_count, 48));
  Check(st.messaging.out_count + st.messaging.in_count <= 40);
  for (int i = 1; i <= st.tables.count; ++i) Check(st.tables.headers[i] == before.headers[i]);
  CheckCapacities(st);

  // Bytes heard on the air in stored texts (line ends become blanks on their way to the file).
  Fill(st);
  const std::string heard(text.substr(0, 62));
  st.tables.status[1].Set(18, heard);
  st.tables.lines[1].Set(38, heard);
  std::string expected(st.tables.status[1].view());
  for (char& c : expected)
    if (c == '\r' || c == '\n') c = ' ';
  const auto again = vexa::ReadBackupText(st, vexa::WriteBackupText(st), "L");
  Check(again->tables.count == 1 && again->stations_read == 1 && !again->cut_short);
  Check(common::TrimRight(again->tables.status[1].view()) == common::TrimRight(expected));

  (void)vexa::FixFileName(text.substr(0, 64), "BAKS", "BK");
  return 0;
}

// fuzz_df_unit: bytes from a DF unit on the second port (the line units of Doppler Systems and
// DFjr, or the character unit) read into the own record, and the same bytes as DFjr lines in the
// TNC's monitor stream; each report is then drawn as its bearing line and range circle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "support/FakeSerial.h"
#include "vexa/core/Projection.h"
#include "vexa/df/Df.h"
#include "vexa/symbols/StationMarks.h"

namespace {

// The unit codes: generic (the character unit), Doppler Systems, DFjr.
constexpr float kUnits[] = {-1, 99, 98};

void DrawOwn(vexa::Station& st) {
  const vexa::StationLine& own = st.tables.lines[0];
  (void)vexa::ReadDataExtension(own);
  vexa::DrawDfMarks(st, own, 320, 175, 14);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = new fuzzing::FuzzStation();
  if (size < 2) return 0;
  vexa::Station& st = fuzz->st;
  fuzz->keyboard.Clear();
  st.settings.df_unit = kUnits[data[0] % 3];
  st.settings.gps_shares_tnc = (data[0] & 4) ? -1 : 0;
  st.settings.dev_refresh = static_cast<float>(1 + data[1] % 60);
  st.commands.vehicle_heading = static_cast<float>((data[0] >> 3) * 12);
  st.settings.map_lat = 38.9f;
  st.settings.map_lon = 76.5f;
  st.settings.map_range = static_cast<float>(1 << (data[1] % 14));
  vexa::ComputeViewScale(st);
  st.tables.count = 0;
  st.df = vexa::DfState{};
  st.tables.lines[0] = "N0CALL    @151200z3854.00N/07630.00W\\045/010/DFS2360/Own station";
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  testing_support::FakeSerialPort port(&fuzz->clock);
  port.Feed(bytes);
  for (int reading = 0; reading < 16 && port.Waiting() > 0; ++reading) {
    vexa::StationLine work = st.tables.lines[0];
    if (vexa::ReadDFUnit(st, work, 600, port)) st.tables.lines[0] = work;
    DrawOwn(st);
    fuzz->clock.Advance(st.settings.dev_refresh);
  }
  // The lines of the same bytes as the TNC would hand them over.
  size_t from = 0;
  std::string tag;
  while (from < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", from);
    const std::string_view line =
        bytes.substr(from, end == std::string_view::npos ? end : end - from);
    if (vexa::TncDfJrLine(st, line, tag)) DrawOwn(st);
    // Typed as a bearing too (a relative one without a heading shows a notice that waits).
    try {
      (void)vexa::BearingFromEntry(st, line);
    } catch (const fuzzing::NoMoreKeys&) {
    }
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  if (st.tables.count < 0 || st.tables.count > vexa::kMaxStations) std::abort();
  return 0;
}

// Fuzz target: arbitrary sentences through ParseNmea as the own GPS and as frames heard on
// the air, with the held position, UpdateStation and the replay reader, on a station table
// that lives across inputs. The first byte of an input chooses the modes; the rest is split
// into lines as a receiver sends them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/gps/Gps.h"
#include "vexa/stations/StationTable.h"

namespace {

struct NmeaFuzz {
  NmeaFuzz() {
    fuzz.st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W>Own station";
    fuzz.st.settings.beeps = vexa::kOn;  // no Morse: the clock moves only as the parser waits
  }
  fuzzing::FuzzStation fuzz;
  vexa::NmeaReplayReader replay;
};

void ChooseModes(vexa::Station& st, uint8_t a) {
  using vexa::kOff;
  using vexa::kOn;
  vexa::Settings& s = st.settings;
  s.nmea_choice = (a & 3) == 1 ? 7 : ((a & 3) == 2 ? -7 : 0);
  s.qrt = (a & 4) ? kOn : kOff;
  s.metric = (a & 8) ? kOn : kOff;
  s.hsp = (a & 16) ? kOn : kOff;
  s.gps_shares_tnc = (a & 16) ? -1 : 0;
  st.gps.timesync_requested = (a & 32) != 0;
  st.core.current_screen = (a & 64) ? vexa::ScreenShown::kView : vexa::ScreenShown::kMap;
}

// One line: the own GPS, or, for a line with a colon, a frame heard from the call before it.
void Parse(NmeaFuzz& fuzz, std::string_view line, bool as_frame) {
  vexa::Station& st = fuzz.fuzz.st;
  int offset = 0;
  vexa::CallKey key = vexa::OwnCall(st);
  if (as_frame) {
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      offset = static_cast<int>(colon) + 1;
      key = vexa::CallKey(line.substr(0, std::min<size_t>(colon, 9)));
    }
  }
  vexa::Decoded found;
  const bool fix = vexa::ParseNmea(st, line, offset, key, found);
  vexa::ApplyReleasedPositions(st);
  if (fix && found.index >= 0) {
    st.core.current_station = found.index;
    vexa::UpdateStation(st, found.index, found.station);
  }
  fuzz.replay.Convert(st, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NmeaFuzz* fuzz = new NmeaFuzz();
  vexa::Station& st = fuzz->fuzz.st;
  bool as_frame = false;
  if (size >= 1) {
    ChooseModes(st, data[0]);
    as_frame = (data[0] & 128) != 0;
    ++data;
    --size;
  }
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = input.size();
    Parse(*fuzz, input.substr(start, end - start), as_frame);
    start = end + 1;
  }
  fuzz->fuzz.clock.Advance(1.2);
  if (st.core.held_position_time != 0 &&
      std::abs(st.platform.clock.Timer() - st.core.held_position_time) > 2.3f)
    vexa::ApplyHeldPosition(st);
  return 0;
}

// Fuzz target: arbitrary monitor lines through the frame intake and UpdateStation, with a
// station table that lives across inputs. The first two bytes of an input choose the filters,
// formats and modes; the rest is split into lines as the TNC would print them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzStation.h"
#include "vexa/Station.h"
#include "vexa/decode/Intake.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/stations/StationTable.h"

namespace {
using fuzzing::FuzzStation;

void ChooseModes(vexa::Station& st, uint8_t a, uint8_t b) {
  using vexa::kOff;
  using vexa::kOn;
  vexa::Settings& s = st.settings;
  s.direct = (a & 1) ? kOn : kOff;
  s.hfgate = (a & 2) ? kOn : kOff;
  s.junk = (a & 4) ? kOn : kOff;
  s.space = (a & 8) ? kOn : kOff;
  s.mscatter = (a & 16) ? kOn : kOff;
  s.special = (a & 32) ? kOn : kOff;
  s.other_bcns = (a & 64) ? kOn : kOff;
  st.core.current_screen = (a & 192) == 192 ? vexa::ScreenShown::kView : vexa::ScreenShown::kMap;
  s.tnc_type = (b & 1) ? -1 : 0;
  s.master_ziplan = (b & 2) ? 1 : 0;
  s.gps_shares_tnc = (b & 4) ? 99 : ((b & 8) ? -1 : 0);
  s.df_on_tnc = (b & 16) ? 66 : 0;
  st.core.held_position_time = (b & 32) ? 100 : 0;
  s.altnet = (b & 64) ? "NE" : "";
  s.autospace = (b & 128) ? kOn : kOff;
  s.cw_enabled = (b & 128) ? kOff : kOn;
  s.xmt_off_guard = 120;
  st.tables.hooked = (a & 3) == 3 ? 1 : -1;
}

void Receive(vexa::Station& st, std::string_view line) {
  vexa::StoreViewLine(st, line);
  vexa::Decoded found;
  vexa::DoRcvPkt(st, line, found);
  vexa::ApplyDecoded(st, found);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzStation* fuzz = new FuzzStation();
  static unsigned long long runs = 0;
  vexa::Station& st = fuzz->st;
  if (size >= 2) {
    ChooseModes(st, data[0], data[1]);
    data += 2;
    size -= 2;
  }
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = input.size();
    Receive(st, input.substr(start, end - start));
    start = end + 1;
  }
  fuzz->clock.Advance(0.5);
  if (++runs % 4096 == 0) vexa::ShowViewScreen(st);
  return 0;
}

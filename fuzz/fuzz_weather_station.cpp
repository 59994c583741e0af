// fuzz_weather_station: bytes from the home weather station (an Ultimeter pushing lines, or a
// Davis unit answering its poll) read as the main loop reads them, each reading merged into the
// own record, shown, tested for the alarms and turned into its label and text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "FuzzStation.h"
#include "support/FakeSerial.h"
#include "vexa/core/Projection.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/weather/Weather.h"

namespace {

// The station codes: Ultimeter, Davis with and without its barometer.
constexpr float kStations[] = {-1, -4, -5};
// The rain gauge settings.
constexpr float kRainUnits[] = {0, 10, 100, 127};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::FuzzStation* fuzz = new fuzzing::FuzzStation();
  if (size < 1) return 0;
  vexa::Station& st = fuzz->st;
  fuzz->keyboard.Clear();
  st.settings.wx_station = kStations[data[0] % 3];
  st.settings.rain_units = kRainUnits[(data[0] >> 2) % 4];
  st.settings.metric = (data[0] & 0x10) ? vexa::kOn : vexa::kOff;
  st.settings.map_lat = 38.9f;
  st.settings.map_lon = 76.5f;
  st.settings.map_range = 64;
  vexa::ComputeViewScale(st);
  st.weather = vexa::WeatherState{};
  st.tables.count = 0;
  st.tables.lines[0] = "N0CALL    @151200z3854.00N/07630.00W_Own station";

  testing_support::FakeSerialPort port(&fuzz->clock);
  port.Feed(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  // One reading a refresh period, as the main loop takes them, until the bytes are used up.
  for (int reading = 0; reading < 24 && port.Waiting() > 0; ++reading) {
    vexa::StationLine work = st.tables.lines[0];
    vexa::ReadWeatherStation(st, port, work);
    st.core.current_station = 0;
    vexa::UpdateStation(st, 0, work);
    vexa::ShowStationWeather(st, 0);
    const vexa::StationLine& own = st.tables.lines[0];
    (void)vexa::WeatherAlarm(st, own);
    (void)vexa::WeatherLabel(st, own);
    (void)vexa::StationWeatherText(st, own);
    fuzz->clock.Advance(30);
  }
  (void)vexa::DumpRainSection(st);
  if (st.tables.count < 0 || st.tables.count > vexa::kMaxStations) std::abort();
  return 0;
}

// Weather: the home weather station on the second port, the weather report text, raw weather
// data received from other stations, the manual entry, the weather display of one station,
// the entries of the WX menu, the weather alarms and the METAR import.
#pragma once

#include <string>
#include <string_view>

#include "vexa/tables/Decoded.h"
#include "vexa/tables/Records.h"

namespace platform {
class SerialPort;
}

namespace vexa {

struct Station;

// What a rejected reading leaves in the record in place of the report.
inline constexpr std::string_view kBadReading = "/Bad reading. WX ignored";

// The forms of received raw weather data, by the length of their information field.
inline constexpr int kRawHash = 14;      // "#" (Ultimeter II), text from the colon
inline constexpr int kRawBangBang = 42;  // "!!" (Ultimeter 2000), text from the colon
inline constexpr int kRawPacket = 49;    // "$ULT" packet mode, text from information character 3

// ---- Reports (WeatherReport.cpp) -----------------------------------------------------------

// Parses one reading into the report text that stands from record position 37 ("_", wind,
// gust, temperature, rain, filler, humidity, pressure, tag). `local` readings come from the
// own station (smoothing, rain totals with the gauge setting); received ones carry their data
// form code (kRawHash, kRawBangBang or kRawPacket). The kind follows the length: 15 characters
// are a Davis block (local, with a Davis configured) or an Ultimeter II line, 43 to 55 an
// Ultimeter 2000 line. Returns kBadReading for a rain jump, "" for any other length.
std::string ParseWeather(Station& st, std::string_view text, bool local, int code = 0);

// A three-character number field: rounded, leading zeros, "-" first when negative.
std::string ThreeDigits(double value);

// ---- The station and received data (WeatherStation.cpp) ------------------------------------

// Reads the home weather station on `port` (the main loop calls it when DevRefresh has passed)
// and writes the report and time stamp into `line` (the own record for UpdateStation). Brings
// the own position report forward when the weather changed or the wind is above its alarm.
void ReadWeatherStation(Station& st, platform::SerialPort& port, StationLine& line);

// Received raw weather data (`code` as above) of the line being decoded: the record of the
// sending station `out.index` becomes a weather report in `out.station`, tag "WX:".
void DecodeRawWeather(Station& st, int code, Decoded& out);
// A positionless weather report ("_" + month, day, hour, minute, "c" + direction, "s" + speed
// ...) of a station already in the table (`out.index`): its record in `out.station`.
void DecodePositionlessWeather(Station& st, Decoded& out);

// WX-Enter: the manual weather report of the own station, its status text, and both reports
// due at once with 15-second intervals.
void ManualWeatherEntry(Station& st);

// The decoded weather of a station's report ("220:004g005mph 077°F R.12 1013.2mb"), or
// "No WX reported" when it has no wind.
std::string StationWeatherText(const Station& st, const StationLine& line);
// Shows a station's weather in the title area (frame colour 9); it becomes the station of the
// weather display. `line` is its record, the stored one unless a newer one is given.
void ShowStationWeather(Station& st, int index);
void ShowStationWeather(Station& st, int index, const StationLine& line);

// ---- The WX menu and alarms (WxMenu.cpp) ---------------------------------------------------

// WX-DISPLAYS: "C", "W", "T" and "B" make the labels of weather stations calls, winds,
// temperatures or pressures.
void SetWxLabelMode(Station& st, std::string_view mode);
// WX-Alarms: the limits shown and changed, the rain history emptied, or the alarm cleared.
void AlarmSettings(Station& st);
// The state dump section "RAIN 30": the rain counts of the six 10-minute slots (0-5) and of
// the hours (6-30) the totals are measured from.
std::string DumpRainSection(const Station& st);

// WX-GetMETAR: airport reports from a text file into the weather stations of the table.
void ImportMetar(Station& st);
// The import of a text already read, for ImportMetar and tests; returns the status line text.
std::string ApplyMetarText(Station& st, std::string_view text);

}  // namespace vexa

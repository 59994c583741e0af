// The station table towards a GPS or a mapping program: waypoint sentences, the synthetic GGA
// sentences of one station, and the street-atlas position file.
#include <cstdio>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Positions.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"
#include "vexa/stations/StationOutputs.h"

namespace vexa {
namespace {

// The BASIC print zones the street-atlas file is laid out in.
constexpr size_t kPrintZone = 14;
// The street-atlas file lists at most the newest 50 entries.
constexpr int kStreetsStations = 49;

void WriteSecondPort(Station& st, std::string_view text) {
  if (platform::SerialPort* port = st.radio.second_port.get()) port->Write(text);
}

// The UTC time hhmmss: the clock as it stands when it runs on UTC, else its hour less the
// time zone, with its own minutes and seconds.
std::string UtcTime(Station& st) {
  const platform::DateTime now = st.platform.clock.Now();
  int hour = now.hour;
  if (!On(st.settings.pc_clock_utc)) {
    hour = (hour - static_cast<int>(st.settings.time_zone)) % 24;
    if (hour < 0) hour += 24;
  }
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", hour, now.minute, now.second);
  return buf;
}

// Latitude, hemisphere, longitude and hemisphere of a station line, comma separated.
std::string PositionFields(const StationLine& line) {
  std::string out(line.Mid(19, 7));
  out += ',';
  out += line.At(26);
  out += ',';
  out += line.Mid(28, 8);
  out += ',';
  out += line.At(36);
  return out;
}

std::string Zoned(std::string text) {
  const size_t pad = kPrintZone - text.size() % kPrintZone;
  if (pad < kPrintZone) text.append(pad, ' ');
  return text;
}

}  // namespace

std::string NmeaSentence(std::string_view body) {
  unsigned char sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  std::string out = "$";
  out += body;
  out += '*';
  out += hex;
  out += "\r\n";
  return out;
}

void SendWaypoints(Station& st) {
  const StationTables& t = st.tables;
  if (On(st.settings.gps_other_port)) {
    for (int i = 1; i <= t.count; ++i) {
      const StationLine& line = t.lines[static_cast<size_t>(i)];
      if (line.At(11) == '-' || line.At(11) == '_') continue;
      // The call without trailing blanks, right-justified in six and left-trimmed: its last
      // six characters.
      std::string_view call = common::TrimRight(line.Mid(1, 9));
      if (call.size() > 6) call = call.substr(call.size() - 6);
      std::string text = "$GPWPL," + PositionFields(line) + ",";
      text += call;
      text += "\r\n";
      WriteSecondPort(st, text);
    }
  }
  common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, 72,
                      "On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?",
                      st.settings.text_fg, 14);
}

void OutputGga(Station& st, int index) {
  if (!On(st.settings.out_gga) || index < 0 || index > st.tables.count) return;
  const StationLine& line = st.tables.lines[static_cast<size_t>(index)];
  std::string altitude;
  const int alt = static_cast<int>(line.view().find("/A="));
  if (alt != static_cast<int>(std::string_view::npos) && alt + 1 > 44)
    altitude = std::string(line.Mid(alt + 4, 6));
  WriteSecondPort(st, NmeaSentence("GPGGA," + UtcTime(st) + "," + PositionFields(line) + ",4,,," +
                                   altitude + ",F,,,,"));
  WriteSecondPort(st, NmeaSentence("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9"));
  WriteSecondPort(st,
                  NmeaSentence("GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43"));
  if (line.At(41) == '/' && line.At(45) == '/') {
    TncPause(st, 0.2f);
    WriteSecondPort(st, NmeaSentence("GPVTG," + std::string(line.Mid(38, 3)) + ",T,,M," +
                                     std::string(line.Mid(42, 3)) + ",N,,K"));
  }
}

void WriteStreetsFile(Station& st) {
  common::DosFiles& files = st.files;
  const StationTables& t = st.tables;
  ShowTopRightNotice(st, "*** outputing STREETS.GPS ***", 11);
  constexpr int kFile = 5;
  if (!files.Open(kFile, "temp.pos", common::FileMode::kOutput)) return;
  for (int i = std::max(0, t.count - kStreetsStations); i <= t.count; ++i) {
    const StationLine& line = t.lines[static_cast<size_t>(i)];
    const PositionReading pos = ReadPosition(line);
    if (pos.lat == 0 || pos.lon == 0) continue;
    // East positive, as the mapping program counts.
    std::string text = Zoned(common::PrintedNum(pos.lat)) + Zoned(common::PrintedNum(-pos.lon));
    text += " Type";
    text += line.At(37);
    text += ' ';
    text += line.Mid(1, 9);
    files.PrintLine(kFile, text);
  }
  files.Close(kFile);
  platform::DosFileSystem& fs = st.platform.fs;
  fs.Remove("STREETS.GPS");  // "del STREETS.GPS": none there yet is no failure
  st.errors.current_file = "STREETS.GPS";
  if (const int error = fs.Rename("temp.pos", "STREETS.GPS"); error != 0) st.errors.Raise(error);
}

}  // namespace vexa

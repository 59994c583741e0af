// The plain-text state dump: one section per table, written to a host file.
#include "vexa/loop/StateDump.h"

#include <array>
#include <fstream>
#include <string_view>
#include <vector>

#include "vexa/decode/Objects.h"
#include "vexa/maps/Overlays.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Transmit.h"
#include "vexa/weather/Weather.h"

namespace vexa {
namespace {

template <typename Records>
std::string Section(std::string_view title, int count, const Records& records, int slots) {
  std::string out(title);
  out += ' ';
  out += std::to_string(count);
  out += '\n';
  for (int i = 0; i <= count && i < slots; ++i) {
    out += std::to_string(i);
    out += ' ';
    out += records[i].view();
    out += '\n';
  }
  return out;
}

// The sections in the order they are written. A later subsystem adds its writer here.
const std::vector<DumpSection>& Sections() {
  static const std::vector<DumpSection> sections = {
      DumpStationSection, DumpHeaderSection, DumpHourlySection,     DumpStatusSection,
      DumpChronoSection,  DumpTrackSection,  DumpDigiPathSection,   DumpChartSection,
      DumpObjectSection,  DumpRainSection,   DumpMessagingSections,
  };
  return sections;
}

}  // namespace

std::string DumpStationSection(const Station& st) {
  return Section("STATIONS", st.tables.count, st.tables.lines, kStationSlots);
}

std::string DumpHeaderSection(const Station& st) {
  return Section("HEADERS", st.tables.count, st.tables.headers, kStationSlots);
}

std::string DumpHourlySection(const Station& st) {
  // The rows of the stations, then the query row, which has no station of its own.
  std::string out = Section("HOURLY", st.tables.count, st.tables.hourly, kHourlyRows);
  out += std::to_string(kQueryRow) + ' ';
  out += st.tables.hourly[kQueryRow].view();
  out += '\n';
  return out;
}

std::string DumpStatusSection(const Station& st) {
  return Section("STATUS", st.tables.status_count, st.tables.status, kStatusSlots);
}

std::string DumpChronoSection(const Station& st) {
  return Section("CHRONO", st.tables.chrono_count, st.tables.chrono, kChronoSlots);
}

std::string DumpTrackSection(const Station& st) {
  return Section("TRACKS", st.tables.track_count, st.tables.tracks.data(), kTrackSlots);
}

bool DumpState(Station& st, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  for (const DumpSection& section : Sections()) file << section(st);
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace vexa

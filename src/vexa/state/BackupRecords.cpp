// The record kinds of the backup file: one row a kind, with its writer and its reader. The
// writers run in the order of the table; a reader stages into a BackupImage, never into the
// station. A table that joins the backup adds its row here (and its copy to BackupImage).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/Fields.h"
#include "common/NumberText.h"
#include "common/Text.h"
#include "vexa/state/Backup.h"

namespace vexa {
namespace {

using common::TrimRight;
using Lines = std::vector<std::string>;

// The capacities of a load.
constexpr int kLoadedStatus = kMaxStatus;      // 78
constexpr int kLoadedStations = kMaxStations;  // 142
constexpr int kLoadedLog = 48;     // the log keeps room to fill before it is saved again
constexpr int kOldCountEnd = 990;  // an older-form count of 990 or more ends its list
constexpr int kOldCountFields = 25;

// What a reader knows while it works through one file.
struct ReadContext {
  Station& st;  // the present picture (read only)
  BackupImage& image;
  bool load = true;       // "L"; false for "A"
  int base_stations = 0;  // the station count the file's stations go behind
  int paths_read = 0;     // "d" records so far
  int counts_index = 0;   // the next row an "n" record fills
  int old_index = 0;      // the next row an "h" record fills
  int counts_read = 0;
};

struct RecordKind {
  char letter;
  void (*write)(const Station&, Lines&);  // nullptr: read only (older forms)
  void (*read)(ReadContext&, std::string_view payload);
};

void Add(Lines& out, char letter, std::string_view payload) {
  std::string line(1, letter);
  line += ',';
  line += TrimRight(payload);
  out.push_back(std::move(line));
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

// --- c: the map view ---------------------------------------------------------------------

void WriteView(const Station& st, Lines& out) {
  const Settings& s = st.settings;
  // Not trimmed: the last number keeps its blank.
  out.push_back("c," + common::PrintedNum(s.map_lat) + "," + common::PrintedNum(s.map_lon) + "," +
                common::PrintedNum(s.map_range));
}

void ReadView(ReadContext& r, std::string_view payload) {
  const std::vector<std::string_view> parts = SplitCommas(payload);
  if (parts.size() < 3) {
    ++r.image.dropped;
    return;
  }
  const double lat = common::Val(parts[0]);
  const double lon = common::Val(parts[1]);
  const double range = common::Val(parts[2]);
  // A view no map can show is left out rather than drawn from.
  if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(range) || std::fabs(lat) > 90 ||
      std::fabs(lon) > 360 || range <= 0 || range > 1e6) {
    ++r.image.dropped;
    return;
  }
  r.image.map_lat = static_cast<float>(lat);
  r.image.map_lon = static_cast<float>(lon);
  r.image.map_range = static_cast<float>(range);
  r.image.view_read = true;
}

// --- l: status lines ---------------------------------------------------------------------

void WriteStatus(const Station& st, Lines& out) {
  for (int i = 0; i <= st.tables.status_count && i < kStatusSlots; ++i)
    Add(out, 'l', st.tables.status[i].view());
}

void ReadStatus(ReadContext& r, std::string_view payload) {
  StationTables& t = r.image.tables;
  t.status_count = std::min(t.status_count + 1, kLoadedStatus);
  t.status[t.status_count] = payload;
  // The file's first line is the saving station's own: when it is ours, the present own line
  // stays and the file's messages are ours too.
  if (r.load && t.status_count == 1 && !r.image.own_file &&
      t.status[1].Mid(1, 9) == r.st.tables.status[0].Mid(1, 9)) {
    t.status_count = 0;
    r.image.own_file = true;
  }
}

// --- d: path records, matched to the station records by their order ----------------------

void WritePaths(const Station& st, Lines& out) {
  for (int i = 1; i <= st.tables.count && i < kStationSlots; ++i)
    Add(out, 'd', st.tables.headers[i].view());
}

void ReadPath(ReadContext& r, std::string_view payload) {
  ++r.paths_read;
  const int index = std::min(r.base_stations + r.paths_read, kLoadedStations);
  r.image.tables.headers[index] = payload;
}

// --- p: station records ------------------------------------------------------------------

void WriteStations(const Station& st, Lines& out) {
  for (int i = 1; i <= st.tables.count && i < kStationSlots; ++i)
    Add(out, 'p', st.tables.lines[i].view());
}

void ReadStationRecord(ReadContext& r, std::string_view payload) {
  StationTables& t = r.image.tables;
  ++r.image.stations_read;
  t.count = std::min(t.count + 1, kLoadedStations);
  StationLine& line = t.lines[t.count];
  line = FromOldLayout(payload);
  // An own object comes back as an ordinary one: it is not sent until taken up again.
  if (line.At(11) == '+') line.SetChar(11, '*');
  t.object_xmt_time[t.count] = 0;
  t.object_interval[t.count] = 8;
  if (!r.load) t.hourly[t.count].Blank(1);
}

// --- a: the traffic log ------------------------------------------------------------------

void WriteLog(const Station& st, Lines& out) {
  for (int i = 1; i <= st.tables.chrono_count && i < kChronoSlots; ++i)
    Add(out, 'a', st.tables.chrono[i].view());
}

void ReadLog(ReadContext& r, std::string_view payload) {
  StationTables& t = r.image.tables;
  if (r.load || t.chrono_count < kLoadedLog) {
    t.chrono_count = std::min(t.chrono_count + 1, kLoadedLog);
  } else if (t.chrono_count < kMaxChrono) {
    ++t.chrono_count;
  } else {
    // Appended behind a long log: the oldest line goes, as when a line is heard, instead of
    // the file's lines overwriting the present ones.
    for (int i = 1; i < kMaxChrono; ++i) t.chrono[i] = t.chrono[i + 1];
  }
  t.chrono[t.chrono_count] = payload;
}

// --- n: hourly heard counts, matched to the stations by their order ----------------------

void WriteCounts(const Station& st, Lines& out) {
  for (int i = 0; i <= st.tables.count && i < kStationSlots; ++i) {
    std::string payload(st.tables.lines[i].Mid(1, 9));
    payload += TrimRight(st.tables.hourly[i].view());
    out.push_back("n," + payload);
  }
}

void ReadCounts(ReadContext& r, std::string_view payload) {
  ++r.counts_read;
  if (!r.load) return;
  if (r.counts_index <= kLoadedStations)
    r.image.tables.hourly[r.counts_index] = payload.size() > 9 ? payload.substr(9) : "";
  ++r.counts_index;
}

// --- h: the older form of the hourly counts ----------------------------------------------

void ReadOldCounts(ReadContext& r, std::string_view payload) {
  ++r.image.old_counts;
  if (!r.load) return;
  const std::vector<std::string_view> parts = SplitCommas(payload);
  if (r.old_index <= kLoadedStations) {
    HourlyCounts& counts = r.image.tables.hourly[r.old_index];
    for (size_t k = 1; k < parts.size() && k <= kOldCountFields; ++k) {
      const double v = common::Val(parts[k]);
      if (!(v < kOldCountEnd)) break;
      // Counts beyond what one character holds are kept at the ceiling.
      const double code =
          std::clamp(std::floor(v) + kCountBase, double{kCountBase}, double{kCountCeiling});
      counts = std::string(1, static_cast<char>(code)) + std::string(counts.view());
    }
  }
  ++r.old_index;
}

// The kinds in the order they are written. The message lists ("s" outgoing, "t" received,
// between "l" and "d") and the message ring ("r", after "a") join here with the message
// tables.
constexpr RecordKind kKinds[] = {
    {'c', WriteView, ReadView},    {'l', WriteStatus, ReadStatus},
    {'d', WritePaths, ReadPath},   {'p', WriteStations, ReadStationRecord},
    {'a', WriteLog, ReadLog},      {'n', WriteCounts, ReadCounts},
    {'h', nullptr, ReadOldCounts},
};

}  // namespace

std::string FromOldLayout(std::string_view record) {
  std::string out(record);
  if (out.size() >= 30 && out[29] == '.') out.erase(10, 7);
  return out;
}

std::string WriteBackupText(const Station& st) {
  Lines lines;
  for (const RecordKind& kind : kKinds)
    if (kind.write) kind.write(st, lines);
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += common::kCrLf;
  }
  return text;
}

std::unique_ptr<BackupImage> ReadBackupText(Station& st, std::string_view text,
                                            std::string_view mode) {
  auto image = std::make_unique<BackupImage>();
  image->tables = st.tables;
  StationTables& t = image->tables;
  ReadContext r{st, *image};
  // An empty table takes a load whatever the key.
  r.load = mode != "A" || st.tables.count < 1 || st.tables.status_count < 1;
  if (r.load) {
    t.count = 0;
    t.status_count = 0;
    t.chrono_count = 0;
    for (HeaderLine& h : t.headers) h.Blank(1);
    // The loaded stations bring their own counts; none of the old ones stays under them.
    for (int i = 1; i <= kMaxStations; ++i) t.hourly[i].Blank(1);
  }
  r.base_stations = t.count;

  // A DOS text ends at a Ctrl-Z; a last line without its line end was cut off.
  const std::string_view body = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines = common::SplitDosLines(body);
  if (!body.empty() && body.back() != '\n' && body.back() != '\r' && !lines.empty()) {
    lines.pop_back();
    ++image->dropped;
    image->cut_short = true;
  }
  for (const std::string& line : lines) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    std::string_view letter = std::string_view(line).substr(0, comma);
    while (!letter.empty() && letter.front() == ' ') letter.remove_prefix(1);
    letter = TrimRight(letter);
    if (letter.size() != 1) continue;
    const std::string_view payload = std::string_view(line).substr(comma + 1);
    for (const RecordKind& kind : kKinds) {
      if (kind.letter != letter[0]) continue;
      kind.read(r, payload);
      break;
    }
  }
  // Every save ends with one count line for the own station and one for each station: fewer
  // mean the file was cut at a line end.
  if (image->old_counts == 0 && r.counts_read != image->stations_read + 1) image->cut_short = true;
  return image;
}

void ApplyBackupImage(Station& st, const BackupImage& image, std::string_view mode) {
  const bool load = mode != "A" || st.tables.count < 1 || st.tables.status_count < 1;
  st.tables = image.tables;
  StationTables& t = st.tables;
  if (image.view_read) {
    st.settings.map_lat = image.map_lat;
    st.settings.map_lon = image.map_lon;
    st.settings.map_range = image.map_range;
  }
  if (load) {
    // No index may keep naming an entry of the picture that was replaced.
    t.hooked = -1;
    t.alert = -1;
    t.wx_display = -1;
    t.gps_second = -1;
    t.current_status = -1;
    t.chrono_full = false;
    t.chrono_save_mark.Blank(1);
    st.core.current_station = -1;
  }
}

}  // namespace vexa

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
#include "vexa/core/Random.h"
#include "vexa/state/Backup.h"

namespace vexa {
namespace {
// The ranges a view can have, in the program's miles.
constexpr double kMinViewRange = 1.0 / 32;
constexpr double kMaxViewRange = 8192;
}  // namespace

namespace {

using common::TrimRight;
using Lines = std::vector<std::string>;

// The capacities of a load.
constexpr int kLoadedStatus = kMaxStatus;      // 78
constexpr int kLoadedStations = kMaxStations;  // 142
constexpr int kLoadedLog = 48;     // the log keeps room to fill before it is saved again
constexpr int kOldCountEnd = 990;  // an older-form count of 990 or more ends its list
constexpr int kOldCountFields = 25;
constexpr int kLoadedMessages = 40;  // outgoing and received together
constexpr float kLoadedRetryS = 120;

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
  float now = 0;  // TIMER of the load
};

struct RecordKind {
  char letter;
  void (*write)(const Station&, Lines&);  // nullptr: read only (older forms)
  void (*read)(ReadContext&, std::string_view payload);
};

// A string table element: written as it stands, on its one line.
void AddWhole(Lines& out, char letter, std::string_view payload) {
  std::string line(1, letter);
  line += ',';
  line += common::SingleLine(payload);
  out.push_back(std::move(line));
}

void Add(Lines& out, char letter, std::string_view payload) {
  AddWhole(out, letter, TrimRight(payload));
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
  // A view no map can show is left out rather than drawn from: the ranges run from 1/32 to
  // 8192 miles (a range that is no more than a single-precision 0 would divide the projection
  // by zero).
  if (!std::isfinite(lat) || !std::isfinite(lon) || !std::isfinite(range) || std::fabs(lat) > 90 ||
      std::fabs(lon) > 360 || range < kMinViewRange || range > kMaxViewRange) {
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

// --- s, t: the outgoing and received messages, taken only from this station's own file ---

void WriteOutgoing(const Station& st, Lines& out) {
  const MessageState& m = st.messaging;
  for (int i = 1; i <= m.out_count && i < kMessageSlots; ++i) AddWhole(out, 's', m.outgoing[i]);
}

void WriteReceived(const Station& st, Lines& out) {
  const MessageState& m = st.messaging;
  for (int i = 1; i <= m.in_count && i < kMessageSlots; ++i) AddWhole(out, 't', m.received[i]);
}

// A message is kept to the length a message line can have.
constexpr size_t kMessageLength = 255;

void ReadOutgoing(ReadContext& r, std::string_view payload) {
  if (!r.load || !r.image.own_file) return;
  MessageState& m = r.image.messages;
  if (m.out_count + 1 + m.in_count <= kLoadedMessages) ++m.out_count;
  if (m.out_count < 1) return;
  m.outgoing[m.out_count] = payload.substr(0, kMessageLength);
  // Spread over the next minute, so that the reloaded lines do not all go out at once.
  m.next_send[m.out_count] = r.now + Rnd(r.st) * 60;
  m.retry_interval[m.out_count] = kLoadedRetryS;
}

void ReadReceived(ReadContext& r, std::string_view payload) {
  if (!r.load || !r.image.own_file) return;
  MessageState& m = r.image.messages;
  const int index = std::min(m.in_count + 1, kMaxReceived);
  m.received[index] = payload.substr(0, kMessageLength);
  m.duplicates[index] = 0;
  m.in_count = index;
  if (m.out_count + m.in_count > kLoadedMessages) --m.in_count;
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

// --- r: the message ring, oldest slot first and the head last -------------------------------

void WriteRing(const Station& st, Lines& out) {
  const MessageState& m = st.messaging;
  const int head = std::clamp(m.traffic_head, 0, kTrafficLines);
  for (int k = 1; k <= kTrafficLines; ++k) {
    const int slot = (head + k - 1) % kTrafficLines + 1;
    Add(out, 'r', m.traffic[slot].view());
  }
}

void ReadRing(ReadContext& r, std::string_view payload) {
  if (!r.load) return;
  r.image.ring_read = std::min(r.image.ring_read + 1, kTrafficLines);
  r.image.messages.traffic[r.image.ring_read] = payload;
}

// --- b: the bulletins, in their order ------------------------------------------------------

void WriteBulletins(const Station& st, Lines& out) {
  const MessageState& m = st.messaging;
  for (int i = 1; i <= m.bulletin_count && i <= kMaxBulletins; ++i)
    Add(out, 'b', m.bulletins[i].view());
}

void ReadBulletin(ReadContext& r, std::string_view payload) {
  if (!r.load) return;
  MessageState& m = r.image.messages;
  // The file's bulletins replace the present ones; a file without any leaves them.
  if (r.image.bulletins_read == 0) m.bulletin_count = 0;
  ++r.image.bulletins_read;
  m.bulletin_count = std::min(m.bulletin_count + 1, kMaxBulletins);
  m.bulletins[m.bulletin_count] = payload;
}

// --- n: hourly heard counts, matched to the stations by their order ----------------------

void WriteCounts(const Station& st, Lines& out) {
  for (int i = 0; i <= st.tables.count && i < kStationSlots; ++i) {
    std::string payload(st.tables.lines[i].Mid(1, 9));
    payload += TrimRight(st.tables.hourly[i].view());
    AddWhole(out, 'n', payload);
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

// The kinds in the order they are written. "b" (the bulletins) is ours alone: readers that do
// not know it pass it over. The counts stay last: a file that ends before them was cut short.
// clang-format off
constexpr RecordKind kKinds[] = {
    {'c', WriteView, ReadView},
    {'l', WriteStatus, ReadStatus},
    {'d', WritePaths, ReadPath},
    {'s', WriteOutgoing, ReadOutgoing},
    {'t', WriteReceived, ReadReceived},
    {'p', WriteStations, ReadStationRecord},
    {'a', WriteLog, ReadLog},
    {'r', WriteRing, ReadRing},
    {'b', WriteBulletins, ReadBulletin},
    {'n', WriteCounts, ReadCounts},
    {'h', nullptr, ReadOldCounts},  // the older form of the counts, read only
};
// clang-format on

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
  image->messages = st.messaging;
  StationTables& t = image->tables;
  MessageState& m = image->messages;
  ReadContext r{st, *image};
  r.now = st.platform.clock.Timer();
  // An empty table takes a load whatever the key.
  r.load = mode != "A" || st.tables.count < 1 || st.tables.status_count < 1;
  if (r.load) {
    t.count = 0;
    t.status_count = 0;
    t.chrono_count = 0;
    for (HeaderLine& h : t.headers) h.Blank(1);
    // The loaded stations bring their own counts; none of the old ones stays under them.
    for (int i = 1; i <= kMaxStations; ++i) t.hourly[i].Blank(1);
    m.out_count = 0;
    m.in_count = 0;
    // The ring is the file's: no slot of the present one stays between its lines.
    for (TrafficLine& line : m.traffic) line.Blank(1);
  }
  r.base_stations = t.count;

  // Read to its end: a Ctrl-Z heard in a status text or an object name is the record's own
  // byte, not the end of the file. A last line without its line end was cut off.
  std::string_view body = text;
  while (!body.empty() && body.back() == '\x1a') body.remove_suffix(1);
  std::vector<std::string> lines = common::SplitRecordLines(body);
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
  // The newest ring slot is the last one read; a ring of empty slots stays an empty ring.
  if (r.load) {
    m.traffic_head = image->ring_read;
    bool empty = true;
    for (int i = 1; i <= image->ring_read; ++i) empty = empty && m.traffic[i].IsBlank();
    if (empty) m.traffic_head = 0;
  }
  // Every save ends with one count line for the own station and one for each station: fewer
  // mean the file was cut at a line end.
  if (image->old_counts == 0 && r.counts_read != image->stations_read + 1) image->cut_short = true;
  return image;
}

void ApplyBackupImage(Station& st, const BackupImage& image, std::string_view mode) {
  const bool load = mode != "A" || st.tables.count < 1 || st.tables.status_count < 1;
  st.tables = image.tables;
  st.messaging = image.messages;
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
    // A held GPS fix belongs to a station of the old picture.
    st.gps.held_index = -1;
    st.core.held_position_time = 0;
  }
}

}  // namespace vexa

namespace vexa {

void StampMessageRing(Station& st) {
  MessageState& m = st.messaging;
  int& head = m.traffic_head;
  head = std::clamp(head, 0, kTrafficLines);
  if (head > 0) {
    const int before = head == 1 ? kTrafficLines : head - 1;
    if (m.traffic[head].At(6) != '*' || m.traffic[before].At(6) != '*')
      head = head % kTrafficLines + 1;
  } else {
    head = 1;
  }
  m.traffic[head] =
      "TIME * TICK:" + st.platform.clock.DateText() + " " + st.platform.clock.TimeText();
}

}  // namespace vexa

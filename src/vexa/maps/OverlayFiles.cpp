// Overlay files: fixed points from POS\*.POS drawn on the map as stations.
#include <array>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "mapfile/MapList.h"
#include "vexa/core/Prompts.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/StatusAreas.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/symbols/StationDraw.h"
#include "vexa/tables/StationTables.h"

namespace vexa {

namespace {
constexpr int kOverlayFileNumber = 9;
constexpr int kCommentFrameColor = 14;

constexpr std::array<OverlayFileEntry, 9> kOverlayFiles{{
    {'D', "DIGIS", 256, true},
    {'F', "FREQS", 1024, true},
    {'G', "GATES", 512},
    {'N', "NWSPOSNS", 128},
    {'O', "", 128},
    {'R', "RSHACKS", 128},
    {'S', "STORES", 128},
    {'W', "WRECKS", 128},
    {'Z', "ZIPS", 128},
}};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The report part of a position line: DDMM.mmN, table, DDDMM.mmW, symbol. Blanks stand for
// digits left out on purpose (position ambiguity).
bool ReadableReport(std::string_view r) {
  if (r.size() < 19) return false;
  if (r[7] != 'N' && r[7] != 'S') return false;
  if (r[17] != 'E' && r[17] != 'W') return false;
  if (r[4] != '.' || r[14] != '.') return false;
  for (int i : {0, 1, 9, 10, 11}) {
    if (!IsDigit(r[static_cast<size_t>(i)])) return false;
  }
  return true;
}

// Kept on purpose: the calls switch is turned on at the end of an overlay file, also when the
// operator had turned the calls off before it.
struct CallsOnAfterwards {
  explicit CallsOnAfterwards(Station& st) : st_(st) {}
  ~CallsOnAfterwards() { st_.view.features.calls = true; }
  CallsOnAfterwards(const CallsOnAfterwards&) = delete;
  CallsOnAfterwards& operator=(const CallsOnAfterwards&) = delete;
  Station& st_;
};

// The power-height-gain plot of DIGIS and FREQS, switched off again at the end of the file.
struct RangePlotWhileDrawn {
  RangePlotWhileDrawn(Station& st, bool on) : st_(st), on_(on) {
    if (on_) st_.df.range_plot = true;
  }
  ~RangePlotWhileDrawn() {
    if (on_) st_.df.range_plot = false;
  }
  RangePlotWhileDrawn(const RangePlotWhileDrawn&) = delete;
  RangePlotWhileDrawn& operator=(const RangePlotWhileDrawn&) = delete;
  Station& st_;
  bool on_;
};
// The files of POS on a cleared first page (a map on page 1 stays there).
void ListOverlayFiles(Station& st) {
  platform::Screen& screen = st.platform.screen;
  if (st.core.second_page && screen.page_count() > 1) screen.SetPages(0, 0);
  screen.Cls();
  int error = 0;
  const std::vector<std::string> names = st.platform.fs.List("POS\\*.*", &error);
  if (error != 0) screen.PutText(1, 1, "File not found", st.settings.text_fg);
  common::PutFileColumns(screen, names, 1, st.core.rows - 2, st.settings.text_fg);
}
}  // namespace

const OverlayFileEntry* OverlayEntryFor(char key) {
  for (const OverlayFileEntry& e : kOverlayFiles)
    if (e.key == key) return &e;
  return nullptr;
}

bool OverlayRecord(std::string_view line, std::string_view zulu, StationLine& record) {
  if (line.empty() || line[0] == '*') return false;
  const size_t bang = line.find('!');
  if (bang == std::string_view::npos || bang == 0) return false;
  const std::string_view report = line.substr(bang + 1);
  if (!ReadableReport(report)) return false;
  std::string name(line.substr(0, bang));
  name += "          ";
  record = StationLine();
  record.Set(1, std::string_view(name).substr(0, 10));
  record.SetChar(11, '*');
  record.Set(12, zulu.substr(0, 7));
  record.Set(19, report);
  return true;
}

int DrawOverlayFile(Station& st, std::string_view name, double calls_limit) {
  const std::string path = mapfile::ResolveMapName(name, "POS", "POS");
  if (!st.files.Open(kOverlayFileNumber, path, common::FileMode::kInput)) return 0;
  const bool keep = MenuKey(st, "[A] Add to p-list or Onetime-Overlay [O]") == "A";
  CallsOnAfterwards calls(st);
  if (st.view.scale.range > calls_limit) st.view.features.calls = false;
  StationTables& t = st.tables;
  int drawn = 0;
  while (!st.files.Eof(kOverlayFileNumber)) {
    const std::string line = st.files.LineInput(kOverlayFileNumber);
    if (!line.empty() && line[0] == '*') {
      ShowArea(st, MapArea::kStatusLine, line, kCommentFrameColor);
      continue;
    }
    StationLine record;
    if (!OverlayRecord(line, st.core.zulu_stamp, record)) continue;
    // The next free slot; a full table still shows the point from the scratch line.
    const bool room = t.count < kMaxStations;
    const int index = room ? t.count + 1 : kScratchIndex;
    const size_t i = static_cast<size_t>(index);
    t.lines[i] = record;
    t.headers[i] = HeaderLine();
    t.hourly[i] = HourlyCounts();
    const bool shown = DrawStation(st, index, false, 0);
    drawn += shown;
    if (keep && shown && room) {
      t.count = index;
    } else {
      t.lines[i] = StationLine();
    }
  }
  st.files.Close(kOverlayFileNumber);
  return drawn;
}

void OverlayFilesMenu(Station& st) {
  const std::string key = MenuKey(st, kOverlayFilesMenu);
  const OverlayFileEntry* entry = key.size() == 1 ? OverlayEntryFor(key[0]) : nullptr;
  if (entry == nullptr) return;
  std::string name(entry->name);
  if (name.empty()) {
    ListOverlayFiles(st);
    std::string answer;
    float unused = 0;
    PromptLine(st, answer, unused, "Enter Other filename [" + st.overlays.other_name + "]");
    answer = std::string(common::TrimRight(answer));
    if (!answer.empty()) st.overlays.other_name = answer;
    name = st.overlays.other_name;
    if (!ShowMapAgain(st)) RedrawView(st);
    if (name.empty()) return;
  }
  const RangePlotWhileDrawn circles(st, entry->phg_circles);
  DrawOverlayFile(st, name, entry->calls_limit);
}

}  // namespace vexa

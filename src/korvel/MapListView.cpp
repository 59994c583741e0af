// Reading a map list into the editor and listing it page by page.
#include <cmath>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "korvel/Editor.h"
#include "korvel/Files.h"
#include "korvel/Prompts.h"
#include "mapfile/MapFileIo.h"
#include "mapfile/MapList.h"

namespace korvel {
namespace {
// A new page begins before entries 36, 72, 108, ...: the first page holds 35 entries below
// its heading, the later ones 36.
constexpr size_t kPageBreakEvery = 36;

// Rounds down, not toward zero: 33.456 gives 33.45, while -84.391 gives -84.4.
std::string TwoDecimals(double v) {
  return common::NumText(std::floor(v * 100) / 100);
}

void ListHeading(Editor& ed) {
  ed.platform.screen.Cls();
  ed.cursor.drawn = false;
  ed.cursor.point_drawn = false;
  PutAt(ed, 1, 1, "MAPS in MAPLIST.map  (*MAPS are not used)");
  PutAt(ed, 3, 1, "MAP NAME      LATcen LONcen  RANGE COmments...");
  PutAt(ed, 4, 1, "------------  ------ ------- ----- -----------");
}
}  // namespace

// An empty answer keeps the current path. When the file can't be read, the earlier list and the
// loaded flag stay unchanged, which is why callers test the flag again afterwards.
void ReadMapList(Editor& ed) {
  const std::string answer =
      AskLine(ed, "Enter FileSpec for MAPLIST (" + ed.io.map_list_path + ")");
  if (!answer.empty()) {
    // A bare name such as ROADS.MAP is appended directly to the map directory, which must
    // therefore end in its own separator; a name with a backslash or colon is taken as typed.
    ed.io.map_list_path =
        answer.find('\\') == std::string::npos && answer.find(':') == std::string::npos
            ? ed.io.map_dir + answer
            : answer;
  }
  ed.io.last_file_name = ed.io.map_list_path;
  const auto text = ed.files.ReadWhole(HostDosPath(ed.io.map_list_path));
  if (!text) return;
  mapfile::MapListLimits limits;
  limits.max_active = kMaxListEntries;
  limits.max_entries = kMaxListEntries;
  // Starred entries stay in the list so that they can be viewed; the loop below counts the others.
  limits.keep_inactive = true;
  const mapfile::MapListReadResult r = mapfile::ParseMapList(*text, limits);
  ed.io.map_list = r.list.entries;
  ed.io.map_list_active = 0;
  for (const mapfile::MapListEntry& e : ed.io.map_list)
    if (e.name.empty() || e.name[0] != '*') ++ed.io.map_list_active;
  ed.state.map_list_loaded = true;
  // This is only a warning: the list is already stored and marked as loaded.
  if (ed.io.map_list_active >= mapfile::kEditorWarnAt) {
    ed.platform.screen.Cls();
    ed.cursor.drawn = false;
    PutAt(ed, 2, 5,
          std::string(mapfile::kEditorTooMany1) + common::PrintedNum(mapfile::kMaxListEntries) +
              std::string(mapfile::kEditorTooMany2));
    PutAt(ed, 4, 10, mapfile::kEditorTooMany3);
    AskKey(ed, "HIT");
  }
  // A bad line is named; the entries before and after it are kept.
  mapfile::ReportProblem(ed.errors, r.problem, "ReadMapList");
}

// Asks for a file only when no list is loaded yet.
void ViewMapList(Editor& ed) {
  if (!ed.state.map_list_loaded) ReadMapList(ed);
  if (!ed.state.map_list_loaded) return;
  ListHeading(ed);
  int row = 5;
  for (size_t i = 0; i < ed.io.map_list.size(); ++i) {
    // With i = 35 the first page ends after rows 5 to 39; later pages reach row 40, still clear of
    // the key prompt on row 43.
    if ((i + 1) % kPageBreakEvery == 0) {
      AskKey(ed, "HIT");
      ListHeading(ed);
      row = 5;
    }
    const mapfile::MapListEntry& e = ed.io.map_list[i];
    PutAt(ed, row, 1, e.name);
    PutAt(ed, row, 14, TwoDecimals(e.lat) + " ");
    PutAt(ed, row, 21, TwoDecimals(e.lon) + " ");
    PutAt(ed, row, 29, common::NumText(e.range) + " ");
    std::string comment = e.comment;
    // A comment of blanks alone becomes empty.
    comment.erase(0, comment.find_first_not_of(' ') == std::string::npos
                         ? comment.size()
                         : comment.find_first_not_of(' '));
    // From column 36, 43 characters end in column 78, so the line can't wrap.
    PutAt(ed, row, 36, comment.substr(0, 43));
    ++row;
  }
  ShowBar(ed, kRowKey, "LIST COMPLETE. CONTINUE WITH NEXT KORVEL COMMAND...", 10);
}

}  // namespace korvel

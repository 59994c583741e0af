// The station's map list.
#include "vexa/maps/MapList.h"

#include <algorithm>

#include "common/ScreenText.h"
#include "mapfile/MapFileIo.h"
#include "mapfile/MapList.h"
#include "mapfile/TextLines.h"
#include "vexa/core/Prompts.h"
#include "vexa/maps/Cursor.h"
#include "vexa/maps/StatusAreas.h"

namespace vexa {
namespace {

namespace err = platform::dos_error;

// A notice on a cleared screen, centred on row 12.
void ShowNotice(Station& st, std::string_view text) {
  platform::Screen& screen = st.platform.screen;
  screen.Cls();
  const int col = std::max(1, 41 - static_cast<int>(text.size()) / 2);
  screen.PutText(12, col, text, 12);
}

}  // namespace

std::string MapListPath(std::string_view list_name) {
  return "MAPLISTS\\" + std::string(mapfile::TrimTrailingBlanks(list_name));
}

void ReadMapList(Station& st) {
  Settings& s = st.settings;
  MapState& m = st.maps;
  const bool first_run = s.map_lat == 0 && s.map_lon == 0;
  st.errors.last_error = 0;
  const auto text = st.files.ReadWhole(MapListPath(s.map_list_name));
  if (!text) {
    if (st.errors.last_error == err::kFileNotFound) {
      if (!first_run) {
        ShowNotice(st, "FILE NOT FOUND");
        s.map_list_name = std::string(kDefaultMapList);
        return;
      }
      ShowNotice(st, "Can't run without " + s.map_list_name + " file!");
      // Give the operator time to read why the program ends.
      st.platform.clock.Wait(4);
      throw platform::ProgramExit{1};
    }
    // The map list itself could not be read: the notice names it, not the maps.
    ShowNotice(st, st.errors.last_error == err::kPathNotFound
                       ? "Can't find the MAPLISTS directory for " + s.map_list_name
                       : "Can't read " + MapListPath(s.map_list_name));
    return;
  }

  const mapfile::MapListReadResult r = mapfile::ParseMapList(*text);
  m.list_count = 0;
  for (const mapfile::MapListEntry& e : r.list.entries) m.list[++m.list_count] = e;
  m.list_is_default = r.list.is_default;
  m.default_view = SavedView{r.list.default_lat, r.list.default_lon, r.list.default_range};

  if (m.list_count >= mapfile::kStationWarnAt) {
    platform::Screen& screen = st.platform.screen;
    screen.Cls();
    screen.PutText(12, 25, mapfile::kStationTooMany1, s.text_fg);
    screen.PutText(14, 16, mapfile::kStationTooMany2, s.text_fg);
    st.platform.clock.Wait(4);
  }

  MoveCursorTo(st, m.default_view.lat, m.default_view.lon);
  if (first_run) {
    s.map_lat = m.default_view.lat;
    s.map_lon = m.default_view.lon;
    s.map_range = m.default_view.range;
  } else {
    ShowArea(st, MapArea::kBottomLine,
             " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ", 14);
  }
  s.map_range = mapfile::RoundDownToPowerOfTwo(s.map_range);

  // The list in memory is whole before a bad line is reported: the error box may not return.
  mapfile::ReportProblem(st.errors, r.problem, "MapList");
}

void ChangeMapList(Station& st) {
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value,
             "Using " + st.settings.map_list_name + ".  Enter another (EAS,WES,SE,MID,CEN,etc)");
  if (answer.empty() || answer.size() > 3) return;
  st.settings.map_list_name = "MAPLIST." + common::PadTo(answer, 3);
  ReadMapList(st);
}

}  // namespace vexa

// The MAPS menu.
#include "vexa/maps/MapsMenu.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/core/Positions.h"
#include "vexa/core/Prompts.h"
#include "vexa/maps/DfPlots.h"
#include "vexa/maps/Labels.h"
#include "vexa/maps/MapDraw.h"
#include "vexa/maps/MapList.h"
#include "vexa/maps/MapSelect.h"
#include "vexa/maps/Overlays.h"
#include "vexa/maps/StatusAreas.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/symbols/StationDraw.h"

namespace vexa {

namespace {

// Turns single keys into map actions. MapsMenu reads one key and either acts at once or calls a
// sub-menu function, which reads a second key through MenuKey; a key that matches no branch does
// nothing. What lasts is kept in Station: a branch changes its switches or settings first and asks
// for drawing afterwards. For the feature switches, this enum says how much has to be drawn again.
enum class Redraw { kNone, kStations, kLabels, kMap };

// A list of files on a cleared screen (page 0, so that a map on page 1 stays), until a key;
// then the map again.
void ListFiles(Station& st, std::string_view heading, std::string_view pattern) {
  platform::Screen& screen = st.platform.screen;
  // The page switch has to come before Cls, because Cls would otherwise clear the page with the
  // map.
  if (st.core.second_page && screen.page_count() > 1) screen.SetPages(0, 0);
  screen.Cls();
  int row = 1;
  // The row moves on only when there is a heading, so names start on row 2 below a heading and on
  // row 1 without one.
  if (!heading.empty()) screen.PutText(row++, 1, heading, st.settings.text_fg);
  int error = 0;
  const std::vector<std::string> names = st.platform.fs.List(pattern, &error);
  if (error != 0) screen.PutText(row, 1, "File not found", st.settings.text_fg);
  common::PutFileColumns(screen, names, row, st.core.rows - 2, st.settings.text_fg);
  MenuKey(st, "H");
  // The key that ended the list is discarded. The full redraw runs only when ShowMapAgain returns
  // false.
  if (!ShowMapAgain(st)) RedrawView(st);
}

void FeaturesMenu(Station& st) {
  // The key goes on unchecked, since ApplyFeatureKey itself ignores an unknown one.
  ApplyFeatureKey(st, MenuKey(st, kFeaturesMenu));
}

void MapConfigMenu(Station& st) {
  const std::string key = MenuKey(st, kMapConfigMenu);
  if (key == "B") {
    ToggleBackground(st);
  } else if (key == "C") {
    ChangeMapList(st);
  } else if (key == "D") {
    ListFiles(st, "MAP DISTRO's LOADED:", "MAPS\\*.TXT");
  } else if (key == "L") {
    ListFiles(st, "", "MAPLISTS\\*.*");
  } else if (key == "O") {
    OffsetDatum(st);
  } else if (key == "S") {
    SaveCurrentView(st);
  }
}

void ShowSubMenu(Station& st) {
  const std::string key = MenuKey(st, kShowMenu);
  if (key == "A") {
    ShowAlternateMap(st);
  } else if (key == "C") {
    CallAreaNames(st);
  } else if (key == "M") {
    // Both switches must be set before the redraw. While borders_display is on, choosing another
    // map slot no longer resets the label threshold.
    st.view.borders_display = true;
    st.view.overlaps_filled = true;
    RedrawView(st);
  }
}

void PlotsMenu(Station& st) {
  const std::string key = MenuKey(st, kPlotsMenu);
  if (key == "B") {
    st.view.borders_display = true;
    // Half the current range, so a view with range 64 gets a threshold of 32.
    st.maps.label_threshold = st.settings.map_range / 2;
    RedrawView(st);
  } else if (key == "F") {
    ShowCompressedPosition(st, st.view.cursor_lat, st.view.cursor_lon);
  } else if (key == "C") {
    ChartGrids(st);
  } else if (key == "G") {
    LocatorGrid(st);
  } else if (key == "R") {
    RangeRings(st);
  } else if (key == "T") {
    TrafficPlot(st);
  } else if (key == "D") {
    DfPlotsMenu(st);
  } else if (key == "P") {
    PowerHeightGainPlot(st);
  }
}

}  // namespace

void ApplyFeatureKey(Station& st, const std::string& key) {
  FeatureSwitches& f = st.view.features;
  // The whole map is the default because something switched off can only be removed by drawing
  // without it. A branch picks a smaller redraw only when its switch comes on: "L" draws just the
  // labels when they come on, but the whole map when they go off.
  Redraw redraw = Redraw::kMap;
  if (key == "A") {
    f.lines = !f.lines;
    if (f.lines) {
      f.borders = f.calls = f.headings = f.labels = f.roads = f.water = true;
      f.dim = false;
    } else {
      // Switching all off is not the reverse of switching all on: borders, calls, headings and dim
      // keep their values. Railways are left alone both ways.
      f.roads = f.water = f.labels = false;
    }
  } else if (key == "B") {
    f.borders = !f.borders;
  } else if (key == "C") {
    f.calls = !f.calls;
    if (f.calls) redraw = Redraw::kStations;
  } else if (key == "D") {
    f.dim = !f.dim;
  } else if (key == "H") {
    f.headings = !f.headings;
    if (f.headings) redraw = Redraw::kStations;
  } else if (key == "L") {
    f.labels = !f.labels;
    if (f.labels) redraw = Redraw::kLabels;
  } else if (key == "R") {
    f.roads = !f.roads;
  } else if (key == "*") {
    f.railways = !f.railways;
  } else if (key == "W") {
    f.water = !f.water;
  } else {
    redraw = Redraw::kNone;
  }
  switch (redraw) {
    case Redraw::kNone:
      break;
    case Redraw::kStations:
      DrawAllStations(st);
      break;
    case Redraw::kLabels:
      DrawLabels(st, DrawnSlot(st));
      break;
    case Redraw::kMap:
      RedrawView(st);
      break;
  }
}

void ToggleBackground(Station& st) {
  platform::Screen& screen = st.platform.screen;
  // In any other colour mode, neither the settings nor the screen change.
  if (screen.colors() != 16) return;
  // Any background other than 0 counts as the light one, so the other branch always returns to 15
  // on 0.
  if (st.settings.text_bg == 0) {
    st.settings.text_fg = 8;
    st.settings.text_bg = 15;
  } else {
    st.settings.text_fg = 15;
    st.settings.text_bg = 0;
  }
  screen.SetBackground(st.settings.text_bg);
  RedrawView(st);
}

void OffsetDatum(Station& st) {
  std::string answer;
  PromptLine(st, answer, st.settings.offset_ns,
             "Offset map UP or DOWN(-). Enter offset in yards(" +
                 common::NumText(st.settings.offset_ns) + ")");
  // Both prompts share this string, so it is emptied to keep the first reply out of the second
  // prompt. The map is redrawn once, after both offsets are in.
  answer.clear();
  PromptLine(st, answer, st.settings.offset_ew,
             "Offset map LEFT or RIGHT(-). Enter offset in yards(" +
                 common::NumText(st.settings.offset_ew) + ")");
  RedrawView(st);
}

void MapsMenu(Station& st) {
  const std::string key = MenuKey(st, kMapsMenu);
  if (key == "D") {
    ZoomView(st, 0.5);
  } else if (key == "U") {
    ZoomView(st, 2);
  } else if (key == "G") {
    // "G" ends in the same zoom call as "H"; it only puts a notice on the status line first.
    ShowArea(st, MapArea::kStatusLine, "MAPS-GO changed to MAPS-HOME", 14);
    ZoomView(st, 1);
  } else if (key == "H") {
    ZoomView(st, 1);
  } else if (key == "F") {
    FeaturesMenu(st);
  } else if (key == "L") {
    ToggleMapLock(st);
  } else if (key == "C") {
    MapConfigMenu(st);
  } else if (key == "O") {
    OverlayFilesMenu(st);
  } else if (key == "S") {
    ShowSubMenu(st);
  } else if (key == "P") {
    PlotsMenu(st);
  }
}

}  // namespace vexa

// Loading, creating and saving maps, the modified-map question, quitting and the directory.
#include "korvel/Files.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "korvel/Drawing.h"
#include "korvel/Editor.h"
#include "korvel/Prompts.h"
#include "korvel/View.h"
#include "mapfile/MapFileIo.h"

namespace korvel {
namespace {
namespace err = platform::dos_error;

// The readers' limits: the terminator and the trailing name need their own slots.
constexpr mapfile::ReadLimits kEditorLimits{kMaxEntries, kMaxLabels, kMaxNames - 1};

void Cls(Editor& ed) {
  // Clearing the screen also wipes the cursor image and the point circle, so both are marked as
  // not drawn; otherwise the flags would claim images that are gone.
  ed.platform.screen.Cls();
  ed.cursor.drawn = false;
  ed.cursor.point_drawn = false;
}

// A line typed at the present place of the screen, after a question printed there.
std::string AskHere(Editor& ed, int row, std::string_view question) {
  platform::Screen& s = ed.platform.screen;
  PutAt(ed, row, 1, question);
  // Leaves one blank after the question: 24 characters put the input at column 26. Column 80 is
  // the limit for long questions.
  s.Locate(row, std::min(static_cast<int>(question.size()) + 2, 80));
  s.SetColor(15, 0);
  return common::Upper(common::ReadTypedLine(ed.platform).text);
}

// Sets the view and the selection from the header, so the header must be filled before the call.
// Cursor and screen centre both go to the map's centre, and entry 2, the first point after the
// first separator, becomes current.
void AfterMapChange(Editor& ed) {
  ed.state.display_range = PowerOfTwoBelow(ed.map.map_range());
  ed.state.centre_lat = ed.state.cursor_lat = ed.map.centre_lat();
  ed.state.centre_lon = ed.state.cursor_lon = ed.map.centre_lon();
  ed.state.current_point = 2;
  ed.state.current_feature = 1;
  ed.state.current_colour = 0;
  ed.state.current_label = 0;
}

constexpr const char* kNewMapTable[] = {
    "Approximate size     Range fm center Resolution Dots/Deg",
    "----------------     --------------- ---------- -------",
    "Typical state                 128 mi  400 yds    240",
    "Several County region          64 mi  200 yds    450",
    "Typical VHF range              32 mi  100 yds    900",
    "Big metro area     1:100,000   16 mi  160 ft    1800",
    "Four 7.5 min maps               8 mi   80 ft    3600",
    "One 7.5 min map    1: 24,000    4 mi   40 ft    7200",
};

// Printed from column 3: each line fits in the 78 columns left.
constexpr const char* kNewMapPage[] = {
    "YOU MAY NOW DRAW A NEW MAP...",
    "",
    "The YELLOW box shows the maximum values for this ORIGIN and SCALE.",
    "The PURPLE box shows the same limits, but moves with the current map center.",
    "The WHITE  box shows the current map range to be entered into MAPLIST.xxx.",
    "",
    "To draw with the cursor: EDIT-NEW starts a feature at the cursor.  Then move",
    "the cursor and use EDIT-ADD, or the right mouse button, for each next point.",
    "To draw with a digitizer: FILES-OPEN sets up the tablet, then EDIT-BEGIN",
    "starts a feature and each click adds a point.",
    "To add labels: move the cursor to the place and use LABELS-ADD.",
    "",
    "When you are finished, be sure to do a FILES-SAVE...",
    "",
    "FOR HELP, REMEMBER THE  H  KEY!",
};

}  // namespace

void ResetEditorState(Editor& ed) {
  EditorState& st = ed.state;
  // The tables are emptied first and the selection is then set to match. The cursor, the screen
  // centre, the display range and the file name are not touched here.
  ed.map.ClearTables();
  st.redraw = true;
  st.auto_centre = false;
  st.end_points = true;
  st.labels_on = true;
  st.borders_threshold = 256;
  st.current_point = 2;
  st.current_feature = 1;
  st.current_label = 0;
  st.label_move_pending = false;
  // Only the borders display is left for the map; the other display modes are kept.
  if (st.display_mode == DisplayMode::kBorders) st.display_mode = DisplayMode::kMap;
}

void LoadMap(Editor& ed) {
  // Asks again after an empty answer, a directory listing or a failed read; a map, NEW or Q ends
  // the loop.
  for (;;) {
    const std::string answer = AskLine(ed, std::string(kLoadPrompt) + ed.io.map_dir);
    if (answer.empty()) continue;
    if (answer == "Q") {
      // An empty table also has X = 0 at entry 1, since the terminator stands there, so its Y is
      // tested too: a first feature has a colour other than 0. The flag covers a map whose tables
      // were emptied before this call.
      const bool had_features = ed.io.had_features || (ed.map.IsSeparator(1) && ed.map.Y(1) != 0);
      ed.io.had_features = false;
      // With no earlier map to go back to, Q offers to leave the program; otherwise it just
      // cancels the load.
      if (!had_features) QuitEditor(ed);
      return;
    }
    if (answer == "?") {
      ListDirectory(ed);
      continue;
    }
    if (answer == "NEW") {
      NewMap(ed);
      return;
    }
    std::string name = answer;
    if (name.size() < 3 || name.find('.', 2) == std::string::npos) name += ".MAP";
    // A name with a backslash or a colon is used as typed; a bare TOWN.MAP is looked for in the
    // map directory.
    if (name.find('\\') == std::string::npos && name.find(':') == std::string::npos)
      name = ed.io.map_dir + name;
    const float started = ed.platform.clock.Timer();
    // Must be set before the read, because the message for error 53 names this file.
    ed.io.last_file_name = name;
    const auto text = ed.files.ReadWhole(HostDosPath(name));
    if (!text) {
      // The handler named the failure on row 40.
      ClearRow(ed, kRowInput);
      continue;
    }
    // Remembers the directory of a file that was read, as the default for the next load or save:
    // C:\M\TOWN.MAP gives C:\M\. A backslash in first place alone does not change it.
    if (name.find('\\', 1) != std::string::npos)
      ed.io.map_dir = name.substr(0, name.rfind('\\') + 1);
    ed.io.file_name = name;
    ed.io.had_features = false;
    ShowBar(ed, kRowKey, " Loading " + name + "...", 10);
    const mapfile::MapReadResult r = mapfile::ParseMap(*text, kEditorLimits);
    FromMapFile(r.map, &ed.map);
    if (common::StartsWith(ed.map.variant_text, "Map generated ")) ed.state.redraw = false;
    // Needs the header that FromMapFile has just stored.
    AfterMapChange(ed);
    ed.io.load_time_s = std::fabs(ed.platform.clock.Timer() - started);
    if (!r.problem.ok()) {
      // What was read is kept, but a save must not put it over the whole file by default.
      ed.io.file_name.clear();
      // Reported after the state is complete, because the error handler can throw and skip
      // whatever follows.
      mapfile::ReportProblem(ed.errors, r.problem, "LoadMap");
    }
    return;
  }
}

void NewMap(Editor& ed) {
  EditorMap& m = ed.map;
  // The present origin is offered as the default. It is copied out here because the header is
  // cleared further down, and a repeated round offers the values just entered.
  double lat = m.origin_lat(), lon = m.origin_lon();
  double ppd = 0;
  for (;;) {
    Cls(ed);
    PutAt(ed, 2, 1, "Points are measured to the right and down from the map origin.");
    lat = AskDegrees(ed, "Enter the LATITUDE  of the ORIGIN ", lat);
    lon = AskDegrees(ed, "Enter the LONGITUDE of the ORIGIN ", lon);
    PutAt(ed, 6, 1, "Choose the number of dots per degree to set the map scale:");
    int row = 8;
    for (const char* line : kNewMapTable) PutAt(ed, row++, 1, line);
    // The eight table lines fill rows 8 to 15, so the question stands on row 17 with a blank row
    // above it.
    ppd = common::Val(AskHere(ed, row + 1, "Enter desired Dots/Deg? "));
    // A scale that is not positive would put every point at infinity: ask again.
    if (ppd > 0 && std::isfinite(ppd)) break;
  }
  const float f = static_cast<float>(ppd);
  m.header = {};
  m.set(mapfile::kOriginLat, static_cast<float>(lat));
  m.set(mapfile::kOriginLon, static_cast<float>(lon));
  m.header[mapfile::kPpd] = {f, "", "Pixels per degree"};
  // The centre lies 500 dots down and 756 dots right of the origin. Both are subtracted, as
  // latitude falls downwards and longitude, counted positive to the west, falls to the right. At
  // 240 dots per degree that is about 2.08 and 3.15 degrees, and the range below becomes 30000 /
  // 240 = 125.
  m.header[mapfile::kCentreLat] = {static_cast<float>(lat - 500 / ppd), "", "LAT of CENTER"};
  m.header[mapfile::kCentreLon] = {static_cast<float>(lon - 756 / ppd), "", "LON of CENTER"};
  m.header[mapfile::kMapRange] = {static_cast<float>(30000 / ppd), "", "Map range from center"};
  m.header[mapfile::kReserved] = {1, "", "Reserved"};
  m.variant_text = "NEW Map made by KORVEL...";
  m.variant = mapfile::Variant::kNormal;
  // The line ends and closing text of the map held before must not carry over into the new file,
  // so the file's form goes back to the defaults.
  m.line_end = "\r\n";
  m.last_line_ended = true;
  m.eof_mark = false;
  m.trailing_number_text = "0";
  m.end_marker_line.clear();
  ed.state.box_ppd = f;
  m.ClearTables();
  // Comes after the header is filled, since the centre and range are read from it.
  AfterMapChange(ed);
  // A new map has no file yet: a save must be given its name.
  ed.io.file_name.clear();
  ed.io.load_time_s = 0;

  Cls(ed);
  int row = 3;
  for (const char* line : kNewMapPage) PutAt(ed, row++, 3, line);
  AskKey(ed, "HIT");
}

bool CheckPackedRange(Editor& ed) {
  const EditorMap& m = ed.map;
  platform::Screen& s = ed.platform.screen;
  bool any = false;
  for (int i = 1; i <= m.entry_count; ++i) {
    // The limits themselves are allowed: (3598, 1798) passes, (3599, 1798) does not. Separators
    // are tested as well, but their X of 0 and usual colours lie inside.
    const bool x_out = m.X(i) < 0 || m.X(i) > 3598;
    const bool y_out = m.Y(i) < 0 || m.Y(i) > 1798;
    // Runs once for each coordinate that is out, so an entry with both out of range is listed
    // twice.
    for (int k = 0; k < int{x_out} + int{y_out}; ++k) {
      if (!any) {
        Cls(ed);
        // The list is confined to rows 1 to 19, so a long one cannot run over the messages below.
        // The window is set up at the first hit, and a map that passes leaves the screen alone.
        s.SetTextWindow(1, 19);
        s.Locate(1, 1);
        s.SetColor(15, 0);
        any = true;
      }
      s.Print("Pt" + common::PrintedNum(i));
    }
  }
  if (!any) return true;
  // The full screen must be restored before the messages on rows 20 to 23 are written.
  s.ResetTextWindow();
  PutAt(ed, 20, 10, "POINTS OUT OF RANGE.  CANNOT SAVE AS COMPRESSED");
  PutAt(ed, 22, 10, "All points must be inside the yellow box showing the limits");
  PutAt(ed, 23, 10, "for point values in the Compressed and LineFormats.");
  ed.map.variant = mapfile::Variant::kNormal;
  AskKey(ed, "HIT");
  return false;
}

void SaveMap(Editor& ed) {
  EditorMap& m = ed.map;
  for (;;) {
    const std::string key = AskKey(ed, "Save in Normal, LineFormat, or Compressed [C]");
    // The default for every key other than N and L.
    mapfile::Variant variant = mapfile::Variant::kCompressed;
    if (key == "N") variant = mapfile::Variant::kNormal;
    if (key == "L") variant = mapfile::Variant::kLineFormat;
    // A point out of range ends the save before a name is asked; the modification count stays, so
    // the map still counts as unsaved.
    if (variant != mapfile::Variant::kNormal && !CheckPackedRange(ed)) return;
    const std::string answer = AskLine(ed, "Enter file name to save (" + ed.io.file_name + ")");
    std::string name = ed.io.file_name;
    if (!answer.empty()) {
      name = answer;
      if (name.find('.') == std::string::npos) name += ".map";
      if (name.find('\\') == std::string::npos && name.find(':') == std::string::npos)
        name = ed.io.map_dir + name;
    }
    // Stored before the write, so that after a failed attempt the next round offers the name just
    // typed.
    ed.io.file_name = name;
    ShowBar(ed, kRowKey, "Saving map to file named " + name + " ...", 10);
    ed.io.last_file_name = name;
    // The whole text is built before the file is opened, so a map that cannot be formatted does
    // not cost the file already on disk.
    const mapfile::MapWriteResult w = mapfile::FormatMap(ToMapFile(m), variant);
    if (!w.ok) {
      // Only a point the check above let pass could get here; nothing is written.
      CheckPackedRange(ed);
      return;
    }
    // Print and Close give no result here, and the error handler may simply continue after a
    // failure. A changed error count is what shows that the write went wrong, and the questions
    // are then asked again.
    const int errors_before = ed.errors.count;
    // An empty name is tried as a question mark, a wildcard that DOS does not take in a file name.
    // When the open fails the loop starts over.
    if (!ed.files.Open(kOutFile, name.empty() ? std::string("?") : HostDosPath(name),
                       common::FileMode::kOutput))
      continue;
    ed.files.Print(kOutFile, w.text);
    ed.files.Close(kOutFile);
    if (ed.errors.count != errors_before) continue;
    // Updated after an error-free write and not before, so a failed save leaves the map marked as
    // modified.
    m.variant = variant;
    m.modifications = 0;
    // The file is already written at this point; the screen just warns that the map exceeds these
    // limits, and both lines appear when both are passed.
    if (m.entry_count > mapfile::kVexaMaxPoints || m.label_count > mapfile::kVexaMaxLabels) {
      Cls(ed);
      PutAt(ed, 9, 29, mapfile::kCautionTitle);
      if (m.entry_count > mapfile::kVexaMaxPoints)
        PutAt(ed, 11, 1,
              std::string(mapfile::kCautionPoints) + common::PrintedNum(m.entry_count) +
                  std::string(mapfile::kCautionGreater) +
                  common::PrintedNum(mapfile::kVexaMaxPoints));
      if (m.label_count > mapfile::kVexaMaxLabels)
        PutAt(ed, 13, 1,
              std::string(mapfile::kCautionLabels) + common::PrintedNum(m.label_count) +
                  std::string(mapfile::kCautionGreater) +
                  common::PrintedNum(mapfile::kVexaMaxLabels));
      PutAt(ed, 18, 12, mapfile::kCautionNotVexa);
      AskKey(ed, "HIT");
    }
    return;
  }
}

void CheckModified(Editor& ed) {
  if (ed.map.modifications == 0) return;
  const std::string key =
      AskKey(ed, "**** MAP HAS BEEN MODIFIED" + common::NumText(ed.map.modifications) +
                     "TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)");
  // Every answer but N leads to the save.
  if (key != "N") SaveMap(ed);
}

void QuitEditor(Editor& ed) {
  Cls(ed);
  EditorBeep(ed, 1);
  const std::string key = AskKey(ed, "Really quit KORVEL (Y/N) [Y]");
  if (key != "N") {
    CheckModified(ed);
    // Leaving is done by throwing, so control does not come back to the caller; it returns only
    // after the answer N, with the cleared screen drawn again.
    throw platform::ProgramExit{0};
  }
  RedrawMap(ed);
}

void ListDirectory(Editor& ed) {
  Cls(ed);
  constexpr const char* kPage[] = {
      "MAP FILES DIRECTORY",
      "",
      "To display your MAP file directory, enter the path to your xxxxxxx.MAP files.",
      "For example, the default '\\VEXA\\MAPS\\*.MAP' will show all maps in the VEXA",
      "directory.  Similarly '*.map' will search your present directory.",
      "",
  };
  int row = 1;
  for (const char* line : kPage) PutAt(ed, row++, 1, line);
  std::string pattern = AskHere(
      ed, row,
      std::string("Enter Filespec for searching the DIRECTORY (") + kDirectoryPattern + ")");
  if (pattern.empty()) pattern = kDirectoryPattern;
  // The question stands on row 7, below the six page lines, so the listing starts at row 10. It is
  // given the row above the error row as its limit.
  row += 3;
  ed.io.last_file_name = pattern;
  // The listing goes to the file system directly and not through ed.files, so the file name and
  // the error are handed to the error model here by hand.
  ed.errors.current_file = pattern;
  int error = 0;
  const std::vector<std::string> names = ed.platform.fs.List(HostDosPath(pattern), &error);
  if (error != 0) {
    ed.errors.Raise(error);
    // The handler may let the program continue after the error, so the function must leave here
    // without printing the names.
    return;
  }
  common::PutFileColumns(ed.platform.screen, names, row, kRowError - 1, 15);
}

}  // namespace korvel

// The command loop: the tablet, the mouse and the keyboard in turn, and the key tables.
#include "korvel/Commands.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Text.h"
#include "korvel/Digitizer.h"
#include "korvel/Drawing.h"
#include "korvel/Editing.h"
#include "korvel/Editor.h"
#include "korvel/Files.h"
#include "korvel/Help.h"
#include "korvel/Prompts.h"
#include "korvel/StartUp.h"
#include "korvel/Tasks.h"
#include "korvel/View.h"
#include "platform/Keys.h"

namespace korvel {
namespace {
namespace scan = platform::scan;
using Action = void (*)(Editor&);

// Ties one character key to its command. The character is a capital where it is a letter, because
// DoKey turns single keys into upper case before RunPlain compares them.
struct PlainKey {
  char key;
  Action action;
};
struct ExtKey {
  int scan;
  Action action;
};

void MoveCursor(Editor& ed, double up_px, double right_px) {
  const double ppdeg = ed.view.pixels_per_deg;
  ed.state.cursor_lat += up_px / ppdeg;
  ed.state.cursor_lon -= right_px / ppdeg;
  ShowCursor(ed);
}

// A factor above 1 shows more of the map and one below 1 less: from a range of 10, a factor of 2
// gives 20 and 0.125 gives 1.25. RedrawMap clamps the result, so no limit is needed here.
void Zoom(Editor& ed, double factor) {
  ed.state.display_range *= factor;
  ed.state.centre_lat = ed.state.cursor_lat;
  ed.state.centre_lon = ed.state.cursor_lon;
  RedrawMap(ed);
}

// The centre takes the cursor's position. RedrawMap is called directly because CentreAndRedraw
// copies the other way and would overwrite the cursor with the centre.
void ToCursor(Editor& ed) {
  ed.state.centre_lat = ed.state.cursor_lat;
  ed.state.centre_lon = ed.state.cursor_lon;
  RedrawMap(ed);
}

// A feature hot key: with a tablet, a new feature whose first point is the tablet position.
void HotKey(Editor& ed, const char* name, int colour) {
  // Without a tablet the key does nothing. PollDigitizer waits for a record and puts the cursor at
  // its position, so it has to run before MovePoint; when MovePoint reports failure, the point
  // BeginFeature started with is given up.
  if (!ed.state.digitizer_connected) return;
  if (!BeginFeature(ed, name, colour)) return;
  PollDigitizer(ed);
  if (!MovePoint(ed)) AbandonFirstPoint(ed);
}

// The same key has two uses. With the map list loaded it scales the borders threshold, otherwise
// it starts a feature; SetUpDigitizer clears map_list_loaded, which gives the key to the tablet.
void BordersOrHotKey(Editor& ed, double factor, const char* name, int colour) {
  if (!ed.state.map_list_loaded) {
    HotKey(ed, name, colour);
    return;
  }
  // The threshold is kept within 1 to 1000: 600 doubled is stored as 1000, and 1 halved stays at
  // 1.
  double t = ed.state.borders_threshold * factor;
  if (t < 1) t = 1;
  if (t > 1000) t = 1000;
  ed.state.borders_threshold = t;
  RedrawBorders(ed);
}

void Help(Editor& ed) {
  if (ed.state.display_mode == DisplayMode::kHelp) {
    ShowOpeningPage(ed);
  } else {
    ShowHelp(ed);
  }
}

// Turns redraw back on, also after an overlay import has switched it off, then picks the cheapest
// way back to the map. A map already in view, or one never drawn, gets a full redraw; a map hidden
// behind another page is just shown again.
void Space(Editor& ed) {
  ed.state.redraw = true;
  platform::Screen& s = ed.platform.screen;
  const bool map_shown = s.visible_page() == 1 && ed.state.map_drawn &&
                         (ed.state.display_mode == DisplayMode::kMap ||
                          ed.state.display_mode == DisplayMode::kBorders);
  if (map_shown) {
    CentreAndRedraw(ed);
    return;
  }
  if (!ed.state.map_drawn) {
    CentreAndRedraw(ed);
    return;
  }
  // The map page survived the help and opening pages: show it as it was.
  s.SetPages(1, 1);
  ed.state.display_mode = DisplayMode::kMap;
  ShowStatusFields(ed);
}

// CursorToPoint puts the cursor on the current point first, since ToCursor takes the new centre
// from the cursor.
void GoToPointer(Editor& ed) {
  const int i = ed.state.current_point;
  CursorToPoint(ed, ed.map.X(i), ed.map.Y(i));
  ToCursor(ed);
}

// Entry 2 is the lowest one ShowPointInfo accepts as a point, so that is where the first feature's
// points begin.
void ResetToFirst(Editor& ed) {
  ed.state.current_point = 2;
  ed.state.current_feature = 1;
  ShowPointInfo(ed);
}

// The step may land on a separator or past either end; ShowPointInfo corrects that. With a
// separator at entry 6, "+" from 5 ends on 7 in the next feature and "-" from 7 ends on 5 in the
// one before.
void StepPoint(Editor& ed, int step) {
  ed.state.current_point += step;
  ShowPointInfo(ed);
}

void ToOrigin(Editor& ed) {
  ed.state.centre_lat = ed.map.origin_lat();
  ed.state.centre_lon = ed.map.origin_lon();
  CentreAndRedraw(ed);
}

void ToMapCentre(Editor& ed) {
  ed.state.centre_lat = ed.map.centre_lat();
  ed.state.centre_lon = ed.map.centre_lon();
  // With auto_centre left on, the ShowPointInfo call inside the redraw would move the view to the
  // current point whenever that point lies near or beyond the edge, and the map centre would not
  // stay in the middle.
  ed.state.auto_centre = false;
  CentreAndRedraw(ed);
}

// A mode for one click: the current point's ring turns colour 12 as a sign, and the next
// ShowCursor clears the flag and paints the ring in 15 again.
void DigitizerCursorMode(Editor& ed) {
  ed.state.digitizer_cursor_mode = true;
  if (ed.cursor.point_drawn && ed.state.display_mode == DisplayMode::kMap) {
    platform::Screen& s = ed.platform.screen;
    s.Circle(ed.cursor.point_x, ed.cursor.point_y, 10, 12, s.DefaultAspect());
  }
}

// RunPlain takes the first entry that matches, so a key belongs here once. The digits 8, 2, 4 and
// 6 move the cursor 20 pixels where the arrow keys move it 4.
constexpr PlainKey kPlainKeys[] = {
    {'\r', [](Editor& ed) { FindNearestPoint(ed, 1, 0); }},
    {'\n',
     [](Editor& ed) {
       FindNearestPoint(ed, ed.state.current_point + 1, ed.state.current_feature);
     }},
    {'C', ChangeMenu},
    {'E', EditMenu},
    {'F', FilesMenu},
    {'L', LabelMenu},
    {'T', TasksMenu},
    {'S', SetupMenu},
    {'G', GoToPointer},
    {'H', Help},
    {'N', NextFeature},
    {'P', PreviousFeature},
    {'Q', QuitEditor},
    {'R', ResetToFirst},
    {'U', ShowUsgsNotice},
    {' ', Space},
    {'+', [](Editor& ed) { StepPoint(ed, 1); }},
    {'-', [](Editor& ed) { StepPoint(ed, -1); }},
    {'7', ToOrigin},
    {'8', [](Editor& ed) { MoveCursor(ed, 20, 0); }},
    {'2', [](Editor& ed) { MoveCursor(ed, -20, 0); }},
    {'4', [](Editor& ed) { MoveCursor(ed, 0, -20); }},
    {'6', [](Editor& ed) { MoveCursor(ed, 0, 20); }},
};

// PgUp and PgDn undo each other, as do their Ctrl forms, as long as no clamp comes in between. The
// entries written as kShiftF1 plus a number rely on the shifted function keys having consecutive
// scan codes, so + 7 is Shift-F8.
constexpr ExtKey kExtKeys[] = {
    {scan::kPgUp, [](Editor& ed) { Zoom(ed, 2); }},
    {scan::kPgDn, [](Editor& ed) { Zoom(ed, 0.5); }},
    {scan::kCtrlPgUp, [](Editor& ed) { Zoom(ed, 8); }},
    {scan::kCtrlPgDn, [](Editor& ed) { Zoom(ed, 0.125); }},
    {scan::kHome, ToCursor},
    {scan::kEnd, ToMapCentre},
    {scan::kUp, [](Editor& ed) { MoveCursor(ed, 4, 0); }},
    {scan::kDown, [](Editor& ed) { MoveCursor(ed, -4, 0); }},
    {scan::kLeft, [](Editor& ed) { MoveCursor(ed, 0, -4); }},
    {scan::kRight, [](Editor& ed) { MoveCursor(ed, 0, 4); }},
    {22 + 0x100, ShowUsgsNotice},  // Alt-U, looked up by its scan code below
    {scan::kF1, DigitizerCursorMode},
    {scan::kF3, [](Editor& ed) { BordersOrHotKey(ed, 0.5, "Stream", 3); }},
    {scan::kF4, [](Editor& ed) { BordersOrHotKey(ed, 2, "Red Rd", 4); }},
    {scan::kF5, ToggleSlowTrack},
    {scan::kF6, [](Editor& ed) { HotKey(ed, "Brder", 6); }},
    {scan::kF7, [](Editor& ed) { HotKey(ed, "St", 7); }},
    {scan::kF8, [](Editor& ed) { HotKey(ed, "RR", 8); }},
    {scan::kF10, [](Editor& ed) { HotKey(ed, "Interstate", 10); }},
    {scan::kShiftF1, [](Editor& ed) { HotKey(ed, "Water", 11); }},
    {scan::kShiftF1 + 1, [](Editor& ed) { HotKey(ed, "Big Rd", 12); }},
    {scan::kShiftF1 + 7, PlaceMarker},
};

void RunPlain(Editor& ed, char c) {
  for (const PlainKey& k : kPlainKeys) {
    if (k.key == c) {
      k.action(ed);
      return;
    }
  }
}

void RunExt(Editor& ed, int code) {
  // Alt-U arrives with the code AltLetterScan gives and is changed to the value its table entry
  // holds, 22 + 256 = 278. Both places must keep the same number.
  if (code == platform::AltLetterScan('U')) code = 22 + 0x100;
  for (const ExtKey& k : kExtKeys) {
    if (k.scan == code) {
      k.action(ed);
      return;
    }
  }
}

// The left button is ENTER on a point (the search selects it) and for a label being moved.
// A click where no point lies only places the cursor: ENTER would select the nearest point
// however far away it is, and the points added next would go into that feature instead of
// the one being drawn.
bool LeftClickIsEnter(Editor& ed, int x, int y) {
  constexpr double kClickReachPx = 10;  // the circle that marks the current point
  const DisplayMode mode = ed.state.display_mode;
  // Outside the map and borders views, and while a label is being moved, the click counts as ENTER
  // without looking for a point.
  if ((mode != DisplayMode::kMap && mode != DisplayMode::kBorders) || ed.state.label_move_pending ||
      PointNearScreen(ed, x, y, kClickReachPx))
    return true;
  ShowBar(ed, kRowKey,
          " No MAPpoint under the mouse.  RIGHT button ADDS one here, LEFT selects a point.", 11);
  return false;
}

// The mouse: the cursor follows the pointer; left is ENTER on a point, right adds a point (at
// most one in 0.4 seconds while held).
std::string PollMouse(Editor& ed) {
  const platform::MouseState m = ed.platform.mouse.Query();
  std::string key;
  // The cursor follows only a pointer that has moved. Otherwise a resting mouse would pull the
  // cursor back on the next pass after an arrow key. RedrawMap stores the position it gives the
  // pointer, so its own move is not taken for the user's.
  if (m.x != ed.mouse.x || m.y != ed.mouse.y) {
    ed.mouse.x = m.x;
    ed.mouse.y = m.y;
    if (ed.state.display_mode == DisplayMode::kMap ||
        ed.state.display_mode == DisplayMode::kBorders) {
      ScreenToDegrees(ed, m.x, m.y, &ed.state.cursor_lat, &ed.state.cursor_lon);
      ShowCursor(ed);
    }
  }
  // Compares with the buttons of the pass before, so a left button held down gives one ENTER and
  // not one a pass.
  if ((m.buttons & 1) && !(ed.mouse.buttons & 1) && LeftClickIsEnter(ed, m.x, m.y)) key = "\r";
  if (m.buttons & 2) {
    const double now = ed.platform.clock.Timer();
    // The absolute difference also works when the timer falls back: from 86399 to 1 is still far
    // more than 0.4, so adding points is not blocked.
    if (std::fabs(now - ed.mouse.last_add_timer) >= 0.4) {
      ed.mouse.last_add_timer = now;
      AddPoint(ed);
    }
  }
  ed.mouse.buttons = m.buttons;
  return key;
}

// A tablet record: move the cursor, start a feature, or add a point, by its button.
void TabletClick(Editor& ed) {
  // Copied before anything else runs, because the flag is meant for this click and ShowCursor
  // below clears it.
  const bool cursor_only = ed.state.digitizer_cursor_mode;
  const int button = PollDigitizer(ed);
  if (button == 3 || cursor_only) {
    ShowCursor(ed);
    ShowPointInfo(ed);
    return;
  }
  // Button 0, and the digits above 3, add a point. PollDigitizer gives 0 for a one-button tablet,
  // so there a click outside cursor mode adds a point.
  if (button == 1) {
    BordersOrHotKey(ed, 2, "Red Rd", 4);
  } else if (button == 2) {
    HotKey(ed, "St", 7);
  } else {
    AddPoint(ed);
  }
}
}  // namespace

void DoKey(Editor& ed, std::string key) {
  EditorState& st = ed.state;
  if (key.size() == 1) key = common::Upper(key);
  // Kept for code further down: ShowPointInfo takes its direction over a separator from "-", and
  // DrawLabels takes "S" as the order to show labels whatever their range. It has to be set before
  // the command runs.
  st.last_key = key;
  // Under the lock these four letters act at once instead of opening menus, so L releases the lock
  // rather than asking for a label command. Other keys fall through to their normal commands.
  if (st.edit_lock) {
    ShowBar(ed, kRowKey, kLockLine, 14);
    if (key == "A") return AddPoint(ed);
    if (key == "D") return DeletePoints(ed, 1);
    if (key == "L") return ToggleLock(ed);
    if (key == "M") {
      MovePoint(ed);
      if (st.redraw) RedrawMap(ed);
      return;
    }
  }
  if (st.label_move_pending && key == "\r") FinishLabelMove(ed);
  if (key.size() == 1) {
    RunPlain(ed, key[0]);
  } else if (platform::IsExtKey(key)) {
    RunExt(ed, platform::ScanCode(key));
  }
}

void CommandPass(Editor& ed) {
  ed.errors.last_error = 0;
  std::string key;
  // A tablet click is finished here and gives no key, so the mouse and the keyboard still get
  // their turn in the same pass.
  if (ed.state.digitizer_connected && DigitizerWaiting(ed)) TabletClick(ed);
  if (ed.state.mouse_present) key = PollMouse(ed);
  // The keyboard is read only if the mouse gave no key; a key typed at the same moment waits for
  // the next pass.
  if (key.empty()) key = ed.platform.keyboard.ReadKey();
  if (key.empty()) {
    ed.platform.clock.Idle();
    return;
  }
  DoKey(ed, std::move(key));
}

void CommandLoop(Editor& ed) {
  for (;;) {
    try {
      // The inner loop has no exit but an exception. ResumeCommandLoop leads to a fresh redraw and
      // a new start; any other exception, such as the one that quits, passes through to the
      // caller.
      for (;;) CommandPass(ed);
    } catch (const ResumeCommandLoop&) {
      CentreAndRedraw(ed);
    }
  }
}

// The answer is compared with capitals, and one that fits no branch closes the menu without any
// change.
void EditMenu(Editor& ed) {
  const std::string k =
      AskKey(ed, "EDIT CMDS:  Add, Begin, Color, Delete, Killall, Lock, Move, New, Split");
  if (k == "A") {
    AddPoint(ed);
  } else if (k == "B") {
    if (ed.state.digitizer_connected) {
      NewFeature(ed, true);
    } else {
      ShowBar(ed, kRowInput, "This command ONLY used in DIGITIZER mode", 12);
    }
  } else if (k == "C") {
    RecolorFeature(ed);
  } else if (k == "D") {
    DeletePoints(ed, 1);
  } else if (k == "K") {
    RemoveFeature(ed);
  } else if (k == "L") {
    ToggleLock(ed);
  } else if (k == "M") {
    MovePoint(ed);
    if (ed.state.redraw) RedrawMap(ed);
  } else if (k == "N") {
    NewFeature(ed, false);
  } else if (k == "S") {
    SplitFeature(ed);
  }
}

void LabelMenu(Editor& ed) {
  SelectLabel(ed);
  const std::string k =
      AskKey(ed, "LABEL CMDS:  Add, Import, Kill, Move, NewRange, On/Off, Show-all, UCASE");
  if (k == "A") {
    AddLabel(ed);
  } else if (k == "I") {
    ImportMap(ed, ImportMode::kLabels);
  } else if (k == "K") {
    KillLabel(ed);
    RedrawMap(ed);
    // RedrawMap has already drawn the remaining labels, so the DrawLabels call at the end is
    // skipped. The redraw itself is needed because DrawLabels adds to the screen and cannot take a
    // label away.
    return;
  } else if (k == "M") {
    MoveLabel(ed);
  } else if (k == "N") {
    SetLabelRange(ed);
  } else if (k == "O") {
    ed.state.labels_on = !ed.state.labels_on;
    if (!ed.state.labels_on) {
      RedrawMap(ed);
      return;
    }
  } else if (k == "S") {
    // DrawLabels below reads this and ignores the label ranges. The effect lasts until DoKey
    // stores the next key.
    ed.state.last_key = "S";
  } else if (k == "U") {
    UpperCaseLabel(ed);
  }
  if (ed.state.display_mode == DisplayMode::kMap || ed.state.display_mode == DisplayMode::kBorders)
    DrawLabels(ed);
}

void SetupMenu(Editor& ed) {
  EditorState& st = ed.state;
  const std::string k = AskKey(ed, "SETUP:  AutoCntr, BOXppd, Endpoints, Points, Redraw, WhiteRR");
  if (k == "A") {
    st.auto_centre = !st.auto_centre;
  } else if (k == "B") {
    const std::string a = AskLine(ed, "Enter the desired PPD (enter 0 to eliminate purple box)");
    // An empty answer keeps the old value. With 0, DrawPurpleBox returns at once, so later redraws
    // have no box.
    if (!a.empty()) st.box_ppd = common::ValSingle(a);
    DrawPurpleBox(ed);
  } else if (k == "E") {
    st.end_points = !st.end_points;
    RedrawMap(ed);
  } else if (k == "P") {
    st.points = !st.points;
    RedrawMap(ed);
  } else if (k == "R") {
    st.redraw = !st.redraw;
    ShowStatusFields(ed);
  } else if (k == "W") {
    st.white_railways = !st.white_railways;
    RedrawMap(ed);
  }
}

void ChangeMenu(Editor& ed) {
  EditorState& st = ed.state;
  const std::string k = AskKey(ed, "CHANGE:  All-colors,  Beeps,  Center,  Origin,  Range");
  if (k == "A") {
    RecolorAll(ed);
  } else if (k == "B") {
    st.beeps = !st.beeps;
  } else if (k == "C") {
    // The centre is written into the map itself as a float and counted as a modification, unlike
    // the view's centre, which ToCursor then sets to the same place.
    ed.map.set(mapfile::kCentreLat, static_cast<float>(st.cursor_lat));
    ed.map.set(mapfile::kCentreLon, static_cast<float>(st.cursor_lon));
    ++ed.map.modifications;
    ToCursor(ed);
  } else if (k == "O") {
    ConvertOrigin(ed);
  } else if (k == "R") {
    const std::string a = AskLine(ed, "Enter map range");
    const float range = common::ValSingle(a);
    // An answer of 0 leaves the stored range as it was.
    if (range != 0) ed.map.set(mapfile::kMapRange, range);
    ++ed.map.modifications;
    CentreAndRedraw(ed);
  }
}

void TasksMenu(Editor& ed) {
  const std::string k =
      AskKey(ed, "TASKS:  Bordrs ClearSnglePts GPStrack Import Join Overlay Scrunch Trim");
  if (k == "B") {
    ShowBorders(ed);
  } else if (k == "C") {
    ClearSinglePoints(ed);
  } else if (k == "G") {
    LoadGpsTrack(ed);
  } else if (k == "I") {
    ImportMap(ed, ImportMode::kImport);
  } else if (k == "J") {
    JoinFeatures(ed);
  } else if (k == "O") {
    ed.state.redraw = false;
    ImportMap(ed, ImportMode::kOverlay);
  } else if (k == "S") {
    SlopeFilter(ed);
  } else if (k == "T") {
    TrimToRange(ed);
  }
}

void FilesMenu(Editor& ed) {
  const std::string k =
      AskKey(ed, "FILES CMDS:  Directory, Load, OpenDgtzrCom, Quit, Save, ViewMaplst");
  if (k == "D") {
    ListDirectory(ed);
  } else if (k == "L") {
    CheckModified(ed);
    // Taken from the map in memory, so it has to come before ReloadEditor. Y of a separator is the
    // feature's colour, so a first separator with a nonzero colour counts as having features.
    ed.io.had_features = ed.map.IsSeparator(1) && ed.map.Y(1) != 0;
    ReloadEditor(ed);
  } else if (k == "O") {
    const std::string a = AskLine(ed, "Select (P)oor-Man's-Mouse-Mode or (D)igitizer [D]");
    if (a == "P") {
      ShowBar(ed, kRowInput, "Mouse digitizer is NOT working.  Dont use it", 12);
    } else {
      SetUpDigitizer(ed);
      RedrawMap(ed);
    }
  } else if (k == "Q") {
    QuitEditor(ed);
  } else if (k == "S") {
    SaveMap(ed);
    CentreAndRedraw(ed);
  } else if (k == "V") {
    ViewMapList(ed);
  }
}

}  // namespace korvel

// The help page and the opening page.
#include "korvel/Help.h"

#include "common/ScreenText.h"
#include "korvel/Editor.h"
#include "korvel/Prompts.h"

namespace korvel {
namespace {
// These are numbers from the 16-colour palette of the graphics mode. Each page passes its fill
// colour again as the text background, so the letters sit on the page without cells of another
// colour.
constexpr int kBlue = 1, kRed = 4, kWhite = 15;

// The help page's lines as they stand, trailing blanks and all.
// clang-format off
constexpr const char* kHelpLines[] = {
    " The ORIGIN, CENTER and BORDER are shown, but only the CENTER and RANGE in the",
    " MAPLIST.xxx are used by VEXA.  Labels are right justified. Callsigns are left",
    " justified.  Use the first letter of any command.",
    "",
    "",
    " F- FILES      C- CHANGE  S- SETUP       E- EDIT        L- LABELS  T- TASKS ",
    "    MENU          MENU       MENU           MENU           MENU       MENU     ",
    " ------------  ---------  ------------   -------------  ---------  ------------",
    " D- Directory  B- BEEPS   A- AutoCentr   A- Add point   A- Add     C- Clear Pts",
    " L- Load       C- Center  B- ppdBOX on/f C- Chnge Color K- Kill    G- GPStrack ",
    " O- Opn Dgtzr  O- Origin  E- END pts     D- Delete Pt   I- Import  I- Import ",
    " Q- Quit       R- Range   P- Points      L- LockEDIT    M- Move    J- Join",
    " S- Save                  R- Redraw      K- Killfeature N- New Rng O- Overlay",
    " V- ViewMpLst             W- White RR    M- Move Pt     O- On/Off  T- Trim",
    "                                         N- New Feature S- Show    S- Scrunch",
    "                                         S- Split featr            B- Borders'                 ",
    "",
    " DISPLAY COMMANDS     POINTER MOVEMENTS  DIGITIZER/MOUSE     USGS CD ROM CMDS",
    " -------------------  -----------------  ------------------  ----------------",
    " SPACE to draw map    N- Next Feature    F1- Move cursor      U- USGS overlay",
    " ARROWS cursr (shft)  P- Prev Feature    F3, F4, F6, F7, F8  @U- USGS Load",
    " PgUP/DN (ctrl)       G- Go to Pointer   F10,shifted F1, F2",
    " HOME map to Cursor   +  Move to next    are all hotkeys to",
    " HOME(shft) to Orign  -  Previous pt     begin that color",
    " END to map center    R- RESET to 1stPt  line",
    "",
    " CR or ENTER will search the MAP for the closest point to the cursor.  There",
    " may be many points at a junction.  Hit CTRL-ENTER to continue the search.",
    "",
    " F1 Temporarily re-defines Digitizer click to move cursor vice ADD point",
    " F5        Slow GPS overlay so U can see chronologically",
    " F8 (shft) Adds MARKER to map.  Useful for re-calibrating MOUSE",
};
// clang-format on

constexpr const char* kOpeningLines[] = {
    " KORVEL, the map editor of the VEXA station.",
    "",
    " Ver 33: maps of all three file forms, map lists, tablet, mouse and GPS tracks.",
    " Ver 30: import and overlay of other maps; origin and scale conversion.",
    " Ver 25: the slope filter and the trim to the map range.",
    " Ver 20: LineFormat maps; labels with their own display range.",
    "",
    " **********  Use KORVEL to build and edit VEXA maps  *****",
    "",
    " FREE-HAND:  Good for filling in missing roads, but hard to make roads exact",
    " CDROM:      Gets points from 2,000,000:1 and 100,000:1 USGS CD ROM.   See",
    "             MAPS-CD.txt.   It still takes time to fine tune to a good map",
    " TABLET:     Connect a serial data digitizer tablet and draw!     BEST METHOD!",
    " GPS DATA:   Replay any VEXA GPS track history file and DRAW map lines over it",
    " CONVERSION: Change origin or scale on-line ",
    " IMPORTING:  Import features from other maps with auto-point conversion!",
    " OVERLAY:    Overlay any map onto present map to compare and move lines to fit",
    "",
    " SEE THE MAPS, MAPS-CD, MAPMAKIN and KORVEL.TXT files!",
};

// Leaves page 0 selected and filled edge to edge with `background`; the box ends at 639,349
// because the editor's mode has 640 by 350 pixels. It has to run before any other drawing on the
// page, since it erases what page 0 held.
void ColouredPage(Editor& ed, int background) {
  platform::Screen& s = ed.platform.screen;
  s.SetPages(0, 0);
  s.Cls();
  s.FillBox(0, 0, 639, 349, background);
}
}  // namespace

// Builds the page from back to front: blue fill, red title band, text, then the frame. It returns
// without waiting for a key, so the caller decides what is read next.
void ShowHelp(Editor& ed, bool at_start) {
  platform::Screen& s = ed.platform.screen;
  ColouredPage(ed, kBlue);
  s.FillBox(0, 0, 639, 18, kRed);
  s.PutText(1, 20, " KORVEL HELP SCREEN Ver ", kWhite, kRed);
  // The title starts in column 20 and is 24 characters long, trailing blank included, so the
  // version follows in column 44. A title of another length needs this column moved.
  s.PutText(1, 44, kHelpVersion, kWhite, kRed);
  int row = 3;
  // The 32 lines fill rows 3 to 34, which keeps them clear of the prompt rows that begin at row
  // 40.
  for (const char* line : kHelpLines) s.PutText(row++, 1, line, kWhite, kBlue);
  // ReloadEditor goes straight from this page to the load prompt, where a map name is expected, so
  // a notice about H and SPACE would mislead there.
  if (!at_start) {
    s.PutText(kRowKey, 1,
              common::PadTo(" HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP...", 80),
              kWhite, kBlue);
    // Text rows are eight pixels high, so row 43 covers 336 to 343 and the frame clears the
    // letters by a pixel or more on both sides.
    s.Box(0, 334, 639, 345, 14);
  }
  // The frame comes after the text because the lines start in column 1, whose cells include the
  // pixels at x = 0; text written later would break the left edge.
  s.Box(0, 0, 639, 348, kWhite);
  ed.state.display_mode = DisplayMode::kHelp;
}

// Fills rows 2 to 21 and then either waits for a key or shows the notice on row 43. The start-up
// uses the waiting form, because the help page replaces this one right afterwards.
void ShowOpeningPage(Editor& ed, bool at_start) {
  platform::Screen& s = ed.platform.screen;
  ColouredPage(ed, kRed);
  int row = 2;
  for (const char* line : kOpeningLines) s.PutText(row++, 1, line, kWhite, kRed);
  ed.state.display_mode = DisplayMode::kOpening;
  if (at_start) {
    AskKey(ed, "HIT");
  } else {
    s.PutText(kRowKey, 1, common::PadTo(" H for HELP or SPACE BAR for map...", 80), kWhite, kRed);
  }
}

// Clears the screen without selecting page 0 first, unlike the two pages above, and leaves the
// display mode as it was. It does not wait: the SPACE it mentions is left to the caller's key
// handling.
void ShowUsgsNotice(Editor& ed) {
  platform::Screen& s = ed.platform.screen;
  s.Cls();
  // The clear has wiped both the cursor and the point mark, so neither may still count as drawn.
  ed.cursor.drawn = false;
  ed.cursor.point_drawn = false;
  PutAt(ed, 10, 5, "The direct USGS CD-ROM extraction routines are no longer part of KORVEL.");
  PutAt(ed, 11, 5, "Convert such data with an outside tool, then IMPORT or OVERLAY the map.");
  PutAt(ed, 12, 5, "Hit SPACE to return to the map.");
}

}  // namespace korvel

// The one-key menus of the command keys and what their entries do to the settings; quitting,
// the DOS shell and the help viewer.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

inline constexpr std::string_view kControlsMenu =
    "CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks";
inline constexpr std::string_view kBandsMenu = "BANDS:  2PORT,  HF,  VHF";
inline constexpr std::string_view kCwMenu = "CW COMMANDS:  Enable,  Disable,   Setspeed, Test";
inline constexpr std::string_view kFiltersMenu =
    "FILTERS:  Direct, Fade-gray, !Fixed, HFgate, Junk, PosFltr, Other/BCNS, dX";
inline constexpr std::string_view kFileMenu =
    "FILE CMDs: Append DOS Load OrderLists Print> Replay Save Zero";
inline constexpr std::string_view kPrintMenu =
    "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, None";
inline constexpr std::string_view kInputMenu =
    "INPUT:  AddOBJ, DF, MYdata>, PwrHtGain, Save-pos, Up-pos";
inline constexpr std::string_view kInputMyMenu =
    "INPUT MY:  BLTNgroups, MSGgroups, Heading,  Posit,  Status";
inline constexpr std::string_view kOpsMenu =
    "OPERATIONS:  COMM, Digipath, (E), Find, ReplayTrks, SetRadar";
inline constexpr std::string_view kCommMenu = "COMMunicate with GPS, WX, DF or TNC port";
inline constexpr std::string_view kSetupMenu =
    "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC";
inline constexpr std::string_view kDfSetupMenu = "DF SETUP:   DFSP,  J-dfJr,  MAGvar";
inline constexpr std::string_view kFormatsMenu =
    "FORMATS:   Grid-in-to, Mscatter,  NORMALvexa,  Space";
inline constexpr std::string_view kGpsMenu =
    "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Source>, Timesync, Waypoints";
inline constexpr std::string_view kGpsSourceMenu =
    "GPS SOURCE:  Com port, Gpsd on this computer, None";
inline constexpr std::string_view kGpsModesMenu =
    "GPS MODES:   BothGGA/RMC, GGA, HSP, Klynas, My$, NMEAlog, RMC, SPM";
inline constexpr std::string_view kModesMenu =
    "MODES:  Autospace, altNet, DX, Master, OutNEWgga, Special, ZipLan";
inline constexpr std::string_view kOtherMenu =
    "OTHER:  AvgGndLvl, Beeps,  EGA, Game, Lock, Redraw, ScrnSavr, Zone";
inline constexpr std::string_view kWxMenu =
    "WX:  Alarms, Displays>, Enter, GetMETAR, Log, Metric, Query, Windflow";
inline constexpr std::string_view kWxDisplaysMenu =
    "WX DISPLAYS:  JustWXalways, Calls, Baro, Temps, Winds";
inline constexpr std::string_view kHelpMenu = "HELP:  Digi,  Files,  Help,  NEW,  Symbols";
inline constexpr std::string_view kQuitMenu =
    "Quit with changes, eXit and save, ESC with no saves, any key to resume";
inline constexpr std::string_view kDosShellNotice =
    "To return to VEXA, be sure you are in VEXA directory and type EXIT...";
inline constexpr std::string_view kHelpViewerLine =
    " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.";

// "C": the CONTROLS menu; returns the answer (the dispatcher redraws after "D" and "F").
std::string ControlsMenu(Station& st);
// "F": the FILE menu, with the PRINT menu under "P".
void FileMenu(Station& st);
void PrintMenu(Station& st);
// FILE Zero: empties the station and status tables, the chronological list, the hourly
// counts of every station and the traffic lines; the last key becomes "L".
void ZeroTables(Station& st);
// "I": the INPUT menu, with INPUT MY under "M".
void InputMenu(Station& st);
void InputMyMenu(Station& st);
// "O": the OPERATIONS menu.
void OpsMenu(Station& st);
// Alt-S: the SETUP menu; returns "SAVE" for the save entry, else the answer.
std::string SetupMenu(Station& st);
// SETUP-POSrate: the device refresh and transmit periods.
void PosRate(Station& st);
// "W": the WX menu; true when the map is to be drawn again.
bool WxMenu(Station& st);

// "Q": quit, with the TNC restored and the backup saved for "Q" and "X"; Esc ends at once.
// Any other key resumes. Ending throws platform::ProgramExit.
void QuitCommand(Station& st);
// Whether the front end asks for the orderly end (a signal, the window closed).
bool QuitAsked(const Station& st);
// That end, as quit with "X" does it: the backup saved without a question, then the TNC given
// its own settings back. No error box waits for an answer meanwhile. Before the station has
// `started` its main loop, the TNC is restored and nothing is saved.
[[noreturn]] void QuitOnRequest(Station& st, bool started);
// FILE-DOS: the platform's shell in text mode, then the display back.
void DosShell(Station& st);

// F1 and "?": the HELP menu.
void HelpMenu(Station& st);
// The help viewer: a text of README (".TXT" added when the name has no extension), of SYSTEM
// for the ".sys" texts, or of the directory the name gives, shown page by page. True when the
// operator left it with "Q" (the text is then taken away and the map shown again).
bool ShowHelpFile(Station& st, std::string name, std::string_view title = {});
// The path the viewer opens for a name.
std::string HelpFilePath(std::string name);

}  // namespace vexa

// The program entry of the station: from the command line to the main loop.
#pragma once

#include <string>
#include <vector>

#include "vexa/Station.h"

namespace vexa {

// Brings the station up and runs its main loop; returns only by an exception that ends the
// run (the quit command, or the end of a headless run).
[[noreturn]] void StartUp(Station& station, const std::vector<std::string>& args);

// Start-up steps 1 to 15 without the main loop (tests run them on their own).
void StartStation(Station& st, const std::vector<std::string>& args);

// Step 2: the display mode (9, else 8, else 2), the 43-row text mode and the second page.
void ProbeDisplay(Station& st);

// Switches to screen mode 9, 8 or 2 with 25 rows and takes its geometry (row height, map
// centre row, vertical factor); the view scale and the cursor image follow. False when the
// adapter cannot set the mode (nothing changes then).
bool SetScreenMode(Station& st, int mode);

// The command line: "/B" (any case) asks for the backup load; "/XXX" names the extension of
// the configuration file (at most three characters, as they stand).
void ParseCommandLine(Station& st, const std::vector<std::string>& args);

// Every setting at its default (the maximum rows as the display probe found them).
void SetDefaults(Station& st);

// The two notices of a first start, shown above the menu line.
inline constexpr const char* kMapDefaultNotice =
    "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **";
inline constexpr const char* kNonUsNotice =
    "** Non-US stations should use text editor to center this map on your country **";
// The line above them: what became of the set-up's answers (after the file's name).
inline constexpr const char* kSetUpSavedTail = ".  Later changes (your position too): Alt-S, SAVE.";
inline constexpr const char* kSetUpKeptTail =
    " could not be read and is kept.  Alt-S, SAVE replaces it.";
inline constexpr const char* kSetUpFailedTail = ".  Use Alt-S, SAVE.";

}  // namespace vexa

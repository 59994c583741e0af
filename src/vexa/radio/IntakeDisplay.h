// What the intake shows: the received line on the bottom row with its result tag, the VIEW
// screen with its scrolling lines and coloured result boxes, and the ring behind it.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

inline constexpr std::string_view kJunkNotice = "Embedded Ctrl-Chars.  Packet not displayed";
inline constexpr std::string_view kViewBanner =
    " VIEW MODE!  Colors show results of VEXA parsing.  CANCEL WITH ANY OTHER SCREEN.";
inline constexpr std::string_view kViewRingTitle = " *** LAST 12 packets in VIEW BUFFER:";

// Colours of the VIEW result boxes.
inline constexpr int kBoxOthersMessage = 5;  // message or bulletin not for this station
inline constexpr int kBoxIdBeacon = 6;       // beacon to the destination "ID"
inline constexpr int kBoxGateway = 12;       // refused by "HFgate" (a short box at the left)
inline constexpr int kBoxQuery = 4;          // query answered

// True when received lines and their tags go to the bottom row: no station hooked, not the
// VIEW screen, not the map-borders display, the TNC not in connected mode.
bool BottomRowShowsLines(const Station& st);
// True when a line would be shown as the junk notice ("Junk" on and a control character in it).
bool ShownAsJunk(const Station& st, std::string_view line);

// Shows a received line before it is decoded: on the bottom row from column 6 (lines longer
// than 12 characters), or in VIEW mode on the row above it, scrolling the screen.
void ShowReceivedLine(Station& st, std::string_view line);
// Shows the result tag at column 2 of the bottom row after the line was shown there.
void ShowResultTag(Station& st, std::string_view tag);
// VIEW mode only: a box of `color` around the row the received line was printed on; a short
// box covers the tag columns at the left only.
void ShowResultBox(Station& st, int color, bool short_box = false);

// Keeps a received line (longer than 2 characters) in the VIEW ring; ReceiveFrames calls it
// before the line is decoded.
void StoreViewLine(Station& st, std::string_view line);
// Enters the VIEW screen: the banner, the ring title and the 13 lines of the ring, oldest
// first.
void ShowViewScreen(Station& st);

}  // namespace vexa

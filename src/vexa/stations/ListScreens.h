// The list screens over the station tables: positions, JUST selections, latest status, all
// texts, digipeaters used and heard per hour; their paging, the row cursor and the line refresh.
#pragma once

#include <string>
#include <string_view>

#include "vexa/Station.h"

namespace vexa {

// Entries on one page: the last screen row less 9.
int ListRowsPerPage(const Station& st);

// Puts `first` into range for `count` entries (past the count: 0; negative: the last page) and
// returns the last index shown.
int ClampListPage(int& first, int count, int rows);

// "Pg n of m " when the count exceeds one page, else "".
std::string PageFigures(int first, int count, int rows);

// The screens, each clearing the screen and drawing its page from its family's first index.
void ShowPositions(Station& st);                        // "POS" (key P)
void ShowLatestStatus(Station& st);                     // "LSL" (key L)
void ShowAllTexts(Station& st);                         // "ALL" (key A)
void ShowDigisUsed(Station& st);                        // "POD" (key D without a selection)
void ShowHeardPerHour(Station& st);                     // "POH" (key H)
void ShowListByKey(Station& st, std::string_view key);  // "L", "P", "H", "D" or "A"

// The positions screen's title, heading and notices (the header of "POS" and "POS-J").
void DrawPositionsHeader(Station& st, int frame_color);

// The JUST menu (key J) and the "POS-J" page of a selection.
inline constexpr std::string_view kJustMenu =
    "JUST:  All, Digis, Icons, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX";
void JustMenu(Station& st);
// True when the station line belongs to the JUST selection ("" all, "DoD", "DoW", "DoM",
// "DoN", "DoL" or a symbol code).
bool JustSelects(const Station& st, std::string_view selection, const StationLine& line);
void ShowJustPage(Station& st);

// The page keys on a list screen (PgUp, PgDn, Home as platform scan codes). False when the
// current screen is no list: the dispatcher then zooms the map.
bool ListPageKey(Station& st, int scan_code);

// The paging and zoom step every extended key goes through first: on a list screen the list
// pages, on any other screen PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn and Home zoom by 2, 0.5, 8,
// 0.125 and 1 and the screen is drawn again. True when it took the key.
bool PageOrZoom(Station& st, const std::string& key);

// Moves the row cursor; below row (last - 3) it pages down, above row 5 up.
void MoveRowCursor(Station& st, int rows_down);

// The entry under the row cursor of the list shown (-1 when none).
int EntryUnderCursor(const Station& st);

// The line refresh after the intake changed station or status `index`: kind " Pos" (station
// table) or " Bcn" (status table).
void RefreshLine(Station& st, int index, std::string_view kind);

// FILE OrderLists: the status list and the positions list ordered by time, latest last.
void OrderLists(Station& st);

}  // namespace vexa

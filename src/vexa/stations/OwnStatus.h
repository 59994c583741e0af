// The own status text: the operator's entry (INPUT-MY-Status) and the rewrite of OwnStatus.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

inline constexpr int kStatusTextWidth = 53;  // columns 26-78 of OwnStatus

// INPUT-MY-Status: shows " Status Text is: " + the text (colour 10) and asks "Enter your STATUS
// text (or NONE)". A non-empty answer, as typed, becomes the own status unless "Lock" is on.
void InputMyStatus(Station& st);

// Rewrites OwnStatus: OwnCall, a blank, LocalStamp, ">", ZuluStamp and `text` (53 characters,
// blank-filled); the status report is due now with StatusInterval 8 seconds, and the line is
// appended to the chronological list.
void SetOwnStatus(Station& st, std::string_view text);

}  // namespace vexa

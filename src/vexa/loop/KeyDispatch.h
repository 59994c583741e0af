// The key dispatcher: once per pass of the main loop it takes one key and runs its command.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

inline constexpr std::string_view kStillConnected = "YOU MAY BE STILL CONNECTED...";
inline constexpr std::string_view kNetConCaution =
    " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";
inline constexpr std::string_view kDozing =
    " SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore";
inline constexpr std::string_view kNewBulletin = "NEW BULLETIN! CK B-PAGE";
inline constexpr std::string_view kNetMinimized = "NET MINIMIZED!  Overide with C-X)";
// Seconds between two new-bulletin notices.
inline constexpr float kNoticeGapS = 10;

// The key of this pass: the mouse's (st.core.mouse_key), else one from the keyboard; a key
// queued by another part replaces it. Nothing happens without a key.
void KeyDispatch(Station& st);

// One key's command and the step after it (the dispatcher without the reading of the key).
void RunKey(Station& st, const std::string& key);

// Ctrl-N: net control off (the prompt row cleared), or on with its cycle period asked.
void ToggleNetCon(Station& st);

// The step after every key: the last key time and the notices that stay on view.
void AfterKey(Station& st);

}  // namespace vexa

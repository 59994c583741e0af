// The PC-speaker signals: numbered beep patterns and Morse sent on the speaker.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

// Plays signal `code` (1, 2, 7 to 14; other codes are silent). Nothing sounds while the screen
// is blanked; while "Beeps" is on only code 1 sounds, as a short click.
void Beep(Station& st, int code);

// Sends `text` in International Morse on the speaker at the CW speed setting (at least 5 words
// per minute; a lower setting is raised to 5 and kept). Silent while the screen is blanked or
// "Beeps" is on. Characters without a Morse code are skipped.
void SendCw(Station& st, std::string_view text);

// The Morse code of a character as dots and dashes (".-"), or empty when it has none.
std::string_view MorseCode(char c);

}  // namespace vexa

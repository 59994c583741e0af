// The two prompt forms every operator question uses: one key (MenuKey, on the bottom line) and
// one line of text (PromptLine, on the row above). While either waits, the main loop does not
// run: no frame is read, decoded or sent.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

// How long MenuKey waits for its key.
inline constexpr double kMenuKeyTimeoutS = 30;

// Shows " " + prompt + " ? _" on the bottom line in a yellow box (the prompt "H" alone stands
// for "Hit any key to continue..."), waits up to 30 seconds for one key and returns it
// upper-cased; Enter and the time-out give "". The answer is also the last key. The bottom line
// is cleared afterwards.
std::string MenuKey(Station& st, std::string_view prompt);

// Shows " " + prompt on the prompt line (row rows - 1) in a yellow box. When `answer` is "X"
// it only shows the prompt and returns. Otherwise reads a typed line into `answer`; the answer
// exactly as typed is kept in st.core.prompt_text; a non-empty answer is upper-cased and its
// numeric value stored in `value` (an empty answer leaves `value` unchanged).
void PromptLine(Station& st, std::string& answer, float& value, std::string_view prompt);

// Shows a text on the prompt line in its yellow box (PromptLine with the answer "X") and keeps
// it on view up to 3 seconds; a key ends the wait and is kept for the next pass.
void ShowPromptNoticeAndWait(Station& st, std::string_view text);
// Shows a text on the prompt line (row rows - 1) framed in `frame_color`, and goes on at once.
void ShowPromptNotice(Station& st, std::string_view text, int frame_color);

// The notice that packet processing waits while a prompt is shown.
inline constexpr std::string_view kSuspendedNotice =
    " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**";

}  // namespace vexa

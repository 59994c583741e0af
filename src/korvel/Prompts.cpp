// The editor's prompts and signals.
#include "korvel/Prompts.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "korvel/Editor.h"
#include "platform/Keys.h"

namespace korvel {
namespace {
// Puts questions and notices on fixed text rows and turns what is typed into text or degrees.
// AskLine and AskKey share one course: write the prompt, frame it, wait for input, then blank the
// row and paint the frame over in colour 0. AskDegrees goes through AskLine and leaves the
// arithmetic to ParseDegrees. HostDosPath stands apart and only rewrites path text.
constexpr int kYellow = 14;

// The frame of row 41 or of the bottom row.
void FrameRow(Editor& ed, int row, int colour) {
  platform::Screen& s = ed.platform.screen;
  if (row == kRowInput) {
    s.Box(0, 318, 639, 329, colour);
  } else {
    s.Box(0, 334, 639, 345, colour);
  }
}
}  // namespace

void PutAt(Editor& ed, int row, int col, std::string_view text, int fg) {
  ed.platform.screen.PutText(row, col, text, fg, 0);
}

void ClearRow(Editor& ed, int row) {
  ed.platform.screen.PutText(row, 1, std::string(80, ' '), 15, 0);
}

std::string AskLine(Editor& ed, std::string_view prompt, bool as_typed) {
  platform::Screen& s = ed.platform.screen;
  ClearRow(ed, kRowInput);
  PutAt(ed, kRowInput, 1, common::PadTo(prompt, 80));
  FrameRow(ed, kRowInput, kYellow);
  // Leaves two blank columns after the prompt; the cap of 80 keeps the cursor on the row when the
  // prompt is long.
  s.Locate(kRowInput, std::min(static_cast<int>(prompt.size()) + 3, 80));
  s.SetColor(15, 0);
  std::string answer = common::ReadTypedLine(ed.platform).text;
  if (!as_typed) answer = common::Upper(answer);
  ClearRow(ed, kRowInput);
  FrameRow(ed, kRowInput, 0);
  return answer;
}

std::string AskKey(Editor& ed, std::string_view prompt) {
  const std::string text = prompt == "HIT" ? "HIT any key to continue..." : std::string(prompt);
  PutAt(ed, kRowKey, 1, common::PadTo(text, 80));
  PutAt(ed, kRowKey, std::min(static_cast<int>(text.size()) + 3, 78), "? _");
  FrameRow(ed, kRowKey, kYellow);
  std::string key = common::WaitKey(ed.platform);
  // A key string longer than one character goes back unchanged.
  if (key.size() == 1) key = common::Upper(key);
  ClearRow(ed, kRowKey);
  FrameRow(ed, kRowKey, 0);
  return key;
}

void ShowBar(Editor& ed, int row, std::string_view text, int colour) {
  PutAt(ed, row, 1, common::PadTo(text, 80));
  FrameRow(ed, row, colour);
}

double ParseDegrees(std::string_view answer, double value) {
  if (answer.empty()) return value;
  // The search starts at the second character, so a leading comma does not split the answer.
  const size_t comma = answer.find(',', 1);
  if (comma == std::string_view::npos) return common::Val(answer);
  const double d = common::Val(answer.substr(0, comma));
  const double m = common::Val(answer.substr(comma + 1));
  // The minutes take the sign of the degrees: "-33,30" gives -33 - 30/60 = -33.5, not -32.5.
  const double sign = d > 0 ? 1 : d < 0 ? -1 : 0;
  return d + sign * m / 60;
}

double AskDegrees(Editor& ed, std::string_view prompt, double value) {
  std::string text = common::NumText(value);
  if (!text.empty()) text.erase(0, 1);
  const std::string answer =
      AskLine(ed, std::string(prompt) + "(decimal or deg,min) [" + text + "]");
  return ParseDegrees(answer, value);
}

void EditorBeep(Editor& ed, int kind) {
  if (!ed.state.beeps) return;
  platform::Speaker& sp = ed.platform.speaker;
  switch (kind) {
    case 1:
      sp.Tone(1200, 1.5);
      break;
    case 2:
      sp.Tone(150, 3);
      break;
    case 3:
      sp.Tone(800, 4);
      sp.Tone(1500, 3);
      sp.Tone(500, 2);
      break;
    default:
      break;
  }
}

std::string HostDosPath(std::string_view path) {
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  constexpr std::string_view kTop = "\\VEXA";
  // The match must end the path or be followed by a backslash: "c:\vexa\HSTS" gives "HSTS" and
  // "\VEXA" alone gives ".", but "\VEXAS\A" is no match and comes back whole.
  if (rest.size() >= kTop.size() && common::Upper(rest.substr(0, kTop.size())) == kTop &&
      (rest.size() == kTop.size() || rest[kTop.size()] == '\\')) {
    rest.remove_prefix(kTop.size());
    while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
    return rest.empty() ? std::string(".") : std::string(rest);
  }
  return std::string(path);
}

}  // namespace korvel

// Digipeater paths: the path drawn for each frame and the switch of the TNC's UNPROTO, the
// stored named paths and alternates (OPS-DIGI), their list screen, and the "U" key.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Random.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"

namespace vexa {
namespace {

// A path change waits this long after the last frame.
constexpr float kPathChangeGapS = 5;
// SavePath cuts an entry to this many characters and the list pads to it, so the alternates'
// shares line up from column 65.
constexpr size_t kEntryWidth = 64;
constexpr float kMaxAltPercent = 50;

// The first two characters are the key of an entry. The result is a view into the argument and
// must not outlive it.
std::string_view Name(std::string_view text) {
  return text.substr(0, 2);
}

// Slot 0 takes what the alternates leave.
void ComputeNormalShare(Settings& s) {
  // Alternates of 20, 10 and 0 percent leave 70. ChoosePath draws on slots 1 to 3 only and does
  // not read this share.
  s.alt_paths[0].percent =
      100 - s.alt_paths[1].percent - s.alt_paths[2].percent - s.alt_paths[3].percent;
}

void BottomNotice(Station& st, std::string_view text, int frame_color) {
  platform::Screen& screen = st.platform.screen;
  const int row = st.core.rows;
  screen.ClearRows(row, row);
  common::ShowInFrame(screen, row, 1, platform::Screen::kColumns, text, st.settings.text_fg,
                      frame_color);
}

std::string Ask(Station& st, std::string_view prompt, float& value) {
  std::string answer;
  PromptLine(st, answer, value, prompt);
  return answer;
}

std::string Ask(Station& st, std::string_view prompt) {
  float unused = 0;
  return Ask(st, prompt, unused);
}

void SavePath(Station& st, std::string_view answer) {
  auto& table = st.settings.digi_table;
  // A two-character name needs at least three more characters of path; a shorter answer is dropped
  // without a notice.
  if (answer.size() <= 4) return;
  const std::string entry(answer.substr(0, kEntryWidth));
  for (std::string& e : table) {
    if (Name(e) == Name(entry)) {
      e = entry;
      return;
    }
  }
  // No entry has this name, so the last free slot ("*") is taken. Testing before the decrement
  // lets the unsigned index stop after 0 without wrapping.
  for (size_t i = table.size(); i-- > 0;) {
    if (Name(table[i]) == "*") {
      table[i] = entry;
      return;
    }
  }
  // With no slot free, the last entry is overwritten.
  table.back() = entry;
}

void AskAltPaths(Station& st) {
  Settings& s = st.settings;
  for (size_t k = 1; k <= 3; ++k) {
    const std::string name = Ask(st, "Enter up to 3 two character Alt paths (Hit ENTER when done)");
    if (name.empty()) {
      // ENTER at prompt k clears that slot and those after it: at the first prompt it removes all
      // three alternates, at the second it keeps only the first.
      for (size_t j = k; j <= 3; ++j) s.alt_paths[j] = AltPath{};
      break;
    }
    AltPath& slot = s.alt_paths[k];
    slot.name = std::string(Name(name));
    float percent = slot.percent;
    Ask(st, "Enter PERCENTAGE for " + slot.name + " Path", percent);
    // Each share is limited on its own: -5 becomes 0 and 80 becomes 50.
    slot.percent = std::fmin(std::fmax(percent, 0.0f), kMaxAltPercent);
  }
  ComputeNormalShare(s);
}

}  // namespace

// "AB VIA X,Y" gives " VIA X,Y". The leading space stays because the text is appended directly to
// the UNPROTO command.
std::string StoredPathText(std::string_view entry) {
  return std::string(common::TrimRight(entry.size() > 2 ? entry.substr(2) : std::string_view()));
}

// With `draw` set, a taken alternate goes through SelectPath, which calls back here with `draw`
// false. That inner call makes the switch and cannot draw again, so the recursion ends.
void ChoosePath(Station& st, bool draw) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  platform::Clock& clock = st.platform.clock;
  if (draw) {
    // Each draw starts from the normal path, so a frame that takes no alternate switches the TNC
    // back to it.
    r.next_path = s.unproto_path;
    // Each alternate is taken with its own share; a later one that is taken wins.
    for (size_t k = 1; k <= 3; ++k) {
      const AltPath& alt = s.alt_paths[k];
      // At 25 percent the random number must exceed 0.75, at 0 percent it would have to exceed 1.
      if (1 - alt.percent / 100 < Rnd(st)) SelectPath(st, alt.name);
    }
  }
  if (r.next_path == r.tnc_path) return;
  // Without a TNC (none configured, or "ZipLan") there is no UNPROTO to switch.
  if (s.master_ziplan != -1 && On(s.tnc_port_in_use)) {
    // The absolute difference also ends the wait if the timer has restarted from a low value since
    // the last frame.
    while (std::fabs(clock.Timer() - r.last_xmt_time) < kPathChangeGapS) {
      ShowMessageBox(st, "Pause, changing DIGI ", 9);
      clock.Idle();
    }
    ShowMessageBox(st, "", 12);
    // Ctrl-C brings the TNC to command mode, where UNPROTO is accepted; "conv" below returns it to
    // converse mode for the frames.
    SendTnc(st, std::string(1, platform::kCtrlC));
    TncPause(st, 0.1f);
    SendTnc(st, r.unproto_cmd + r.next_path);
    TncPause(st, 0.05f);
    // A longer path gets more time: 20 characters add 0.1 s.
    TncPause(st, 0.005f * static_cast<float>(r.next_path.size()));
    SendTnc(st, "conv");
    TncPause(st, 0.05f);
    r.tnc_path = r.next_path;
    TncPause(st, 0.1f);
    FlushTnc(st);
  } else {
    // Recorded here too, or each later call would see a change and redraw the control line.
    r.tnc_path = r.next_path;
  }
  // Only a switch redraws the control line: redrawn for every frame it would wipe the notices
  // the prompt line carries (the start-up notices, the digipeat congratulations).
  if (!st.core.doz) ShowControlLine(st);
}

// Changes only the path in use; a caller that wants it kept must copy `next_path` to
// `unproto_path`, as DigiMenu does. Names under two characters are refused, so "*" cannot select a
// free slot.
bool SelectPath(Station& st, std::string_view name) {
  if (name.size() < 2) return false;
  for (const std::string& entry : st.settings.digi_table) {
    if (Name(entry) == Name(name)) {
      st.radio.next_path = StoredPathText(entry);
      ChoosePath(st, false);
      return true;
    }
  }
  return false;
}

void ShowDigiList(Station& st) {
  Settings& s = st.settings;
  platform::Screen& screen = st.platform.screen;
  screen.Cls();
  st.core.current_screen = ScreenShown::kDigipeaterPaths;
  screen.Box(0, 0, screen.width() - 1, static_cast<int>(2.3 * screen.cell_height()), 9);
  screen.PutText(2, 3, " DIGIPEATER PATHS SAVED ", s.text_fg);
  screen.PutText(2, 58, " AltPATH Usage (%) ", s.text_fg);
  ComputeNormalShare(s);
  for (size_t e = 0; e < s.digi_table.size(); ++e) {
    const std::string& entry = s.digi_table[e];
    std::string line = common::PadTo(entry, kEntryWidth);
    for (const AltPath& slot : s.alt_paths)
      if (!slot.name.empty() && slot.name == Name(entry)) line += common::NumText(slot.percent);
    screen.PutText(4 + static_cast<int>(e), 1, line, s.text_fg);
  }
}

void DigiMenu(Station& st) {
  Settings& s = st.settings;
  std::string prompt = "Enter/List/Save/Del/Alt,";
  for (size_t e = 0; e < s.digi_table.size(); ++e) {
    if (e > 0) prompt += ",";
    prompt += " " + std::string(Name(s.digi_table[e]));
  }
  const std::string answer = Ask(st, prompt);
  if (answer == "D") {
    ShowDigiList(st);
    const std::string name = Ask(st, " Delete which TWO letter path name?");
    if (!name.empty())
      for (std::string& e : s.digi_table)
        if (Name(e) == Name(name)) e = "*";
  } else if (answer == "S") {
    ShowDigiList(st);
    BottomNotice(
        st, " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)", 14);
    SavePath(st, Ask(st, "Path NAME, VIA and DIGIs"));
  } else if (answer == "L") {
    ShowDigiList(st);
  } else if (answer == "A") {
    ShowDigiList(st);
    AskAltPaths(st);
  } else if (answer == "E") {
    ChangeUnproto(st);
  } else if (!answer.empty()) {
    // Commands are one letter and names two, so they cannot collide.
    if (SelectPath(st, answer)) {
      s.alt_paths[0].name = std::string(Name(answer));
      // Without this the next draw in ChoosePath would return to the old path.
      s.unproto_path = st.radio.next_path;
      if (!st.core.doz) ShowControlLine(st);
    } else {
      BottomNotice(st, "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.",
                   12);
    }
  }
  if (st.core.current_screen == ScreenShown::kDigipeaterPaths) ShowDigiList(st);
}

std::string DumpDigiPathSection(const Station& st) {
  const Settings& s = st.settings;
  std::string out = "DIGIPATHS " + std::to_string(s.digi_table.size()) + "\n";
  out += "0 " + s.unproto_path + "\n";
  for (size_t e = 0; e < s.digi_table.size(); ++e)
    out += std::to_string(e + 1) + " " + s.digi_table[e] + "\n";
  // Lines are numbered from 0, so one more follows than the heading counts.
  out += "ALTPATHS " + std::to_string(s.alt_paths.size() - 1) + "\n";
  for (size_t k = 0; k < s.alt_paths.size(); ++k)
    out += std::to_string(k) + " " + common::PadTo(s.alt_paths[k].name, 2) +
           common::NumText(s.alt_paths[k].percent) + "\n";
  return out;
}

void ChangeUnproto(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  const bool tnc = r.tnc_port != nullptr;
  SendTnc(st, std::string(1, platform::kCtrlC));
  ShowSettingsLine(st);
  // Without a TNC there is nothing to read back: the path stays what it was.
  if (tnc) ReadTncPath(st);
  BottomNotice(st, " Current digipeater path is" + s.unproto_path, 14);
  const std::string answer = Ask(st, "Enter a new path, or NONE");
  if (answer == "NONE" || On(s.mscatter)) {
    SendTnc(st, r.unproto_cmd + "\r");
    if (!tnc) s.unproto_path.clear();
  } else if (!answer.empty()) {
    // Typing "X,Y" sends and stores " VIA X,Y", the same form StoredPathText returns.
    SendTnc(st, r.unproto_cmd + " VIA " + answer + "\r");
    if (!tnc) s.unproto_path = " VIA " + answer;
  }
  TncPause(st, 0.2f);
  TncPause(st, 0.003f * static_cast<float>(answer.size()));
  // The path is what the TNC took, not what was typed.
  if (tnc) ReadTncPath(st);
  TncPause(st, 0.02f);
  SendTnc(st, "conv\r");
  // Both now match the setting, so ChoosePath finds nothing to switch until an alternate is drawn.
  r.tnc_path = s.unproto_path;
  r.next_path = s.unproto_path;
  ShowSettingsLine(st);
  FlushTnc(st);
}

}  // namespace vexa

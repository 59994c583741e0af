// The HELP menu and the help viewer.
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/core/Files.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/StatusLines.h"
#include "vexa/loop/Menus.h"
#include "vexa/maps/ViewMove.h"
#include "vexa/symbols/SymbolScreens.h"

namespace vexa {
namespace {

// Shows help texts page by page and runs the menu that picks them. HelpMenu names a file, or
// ListHelpFiles asks for one; ShowHelpFile finds it through HelpFilePath and writes it through a
// Scroller above the key line on the bottom row. Its result is true only when Q ended the reading,
// and HelpMenu relies on that to decide whether anything more may be written, since Q has brought
// the map back.
constexpr int kViewerFile = 3;
constexpr double kViewerTimeoutS = 80;
constexpr int kViewerFrame = 11;

// Text written on the rows above the bottom line, scrolling them when the last is reached.
class Scroller {
 public:
  Scroller(platform::Screen& screen, int last_row, int color)
      : screen_(screen), last_(last_row), color_(color) {}
  // After the last row is written row_ stands one past it, and the scroll waits for the next line,
  // so a full page stays whole until more text comes. Text wider than the screen is cut, not
  // wrapped.
  void Line(std::string_view text) {
    if (row_ > last_) {
      screen_.ScrollUp(1, last_);
      row_ = last_;
    }
    screen_.PutText(row_++, 1, text.substr(0, platform::Screen::kColumns), color_);
  }
  void NewPage() {
    screen_.ClearRows(1, last_);
    row_ = 1;
  }
  // The row the next line goes to, so row() - 1 lines are already on the page.
  int row() const { return row_; }

 private:
  platform::Screen& screen_;
  int last_;
  int color_;
  int row_ = 1;
};

void ClearForText(Station& st) {
  ClearForTextPage(st);
  st.core.current_screen = ScreenShown::kOtherText;
}

void ListHelpFiles(Station& st) {
  ClearForText(st);
  platform::Screen& screen = st.platform.screen;
  const int fg = st.settings.text_fg;
  screen.PutText(1, 1, " HELP FILES in README\\  (each one is a text you can read here):", fg);
  ListFileNames(st, "README\\*.*", 3);
  std::string answer;
  float unused = 0;
  PromptLine(st, answer, unused, "Enter filename (or END)");
  // Leaves the list of files on view.
  if (answer.empty() || answer == "END") return;
  ShowHelpFile(st, st.core.prompt_text);
}

// The free room of the fixed tables, which is this program's free memory.
void ShowMemory(Station& st) {
  const StationTables& t = st.tables;
  const std::string text = " Memory: " + common::PrintedNum(kMaxStations - t.count) + "stations," +
                           common::PrintedNum(kMaxStatus - t.status_count) + "status," +
                           common::PrintedNum(kMaxTracks - t.track_count) + "track lines free";
  const int row = st.core.rows - 1;
  st.platform.screen.ClearRows(row, row);
  st.platform.screen.PutText(row, 1, text, st.settings.text_fg);
}

}  // namespace

std::string HelpFilePath(std::string name) {
  // Only the last four characters are searched for a dot: "NOTES" becomes "NOTES.TXT", while
  // "UNPROTO.sys" stays. The ending is added before the folder is chosen, so names with a path of
  // their own get it too.
  const std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : name;
  if (tail.find('.') == std::string::npos) name += ".TXT";
  if (name.find('\\') != std::string::npos || name.find(':') != std::string::npos) return name;
  // The test ignores case but the name keeps its own: "UNPROTO.sys" gives "SYSTEM\UNPROTO.sys".
  const std::string upper = common::Upper(name);
  return (upper.ends_with(".SYS") ? "SYSTEM\\" : "README\\") + name;
}

bool ShowHelpFile(Station& st, std::string name, std::string_view title) {
  platform::Screen& screen = st.platform.screen;
  const int rows = st.core.rows;
  const int fg = st.settings.text_fg;
  const std::string path = HelpFilePath(name);
  const bool sys = common::Upper(path).ends_with(".SYS");
  ClearForText(st);
  Scroller out(screen, rows - 1, fg);
  out.Line("Loading " + name + "...");
  if (!title.empty()) out.Line(title);
  common::ShowInFrame(screen, rows, 1, platform::Screen::kColumns, kHelpViewerLine, fg,
                      kViewerFrame);
  common::DosFiles& files = st.files;
  bool quit = false;
  // A file that does not open leaves the loading line on view and returns false, just as a text
  // read to its end does.
  if (files.Open(kViewerFile, path, common::FileMode::kInput)) {
    const int page = sys ? rows - 2 : rows - 3;
    // The loading line and the title use up part of the first page: on 25 rows a text file has 22
    // lines a page, and with a title 20 are left.
    int room = page - (out.row() - 1);
    while (!files.Eof(kViewerFile)) {
      if (room > 0) {
        out.Line(files.LineInput(kViewerFile));
        --room;
        continue;
      }
      // Reached only with the page full and text remaining, so a short text ends without a wait.
      // An empty key, as when the time runs out, ends the reading but does not count as Q.
      const std::string key = common::WaitKey(st.platform, kViewerTimeoutS);
      if (key.empty()) break;
      const int scan = platform::ScanCode(key);
      if (scan == platform::scan::kDown) {
        // Room for one line, which the Scroller makes by scrolling. A key not handled here leaves
        // the room at 0, and the loop waits again.
        room = 1;
      } else if (scan == platform::scan::kPgDn || key == " " || key == "\r") {
        out.NewPage();
        room = page;
      } else if (key == "Q" || key == "q") {
        quit = true;
        break;
      }
    }
    files.Close(kViewerFile);
  }
  screen.ClearRows(rows, rows);
  // "Q" leaves the help: the map comes back instead of the text staying under it.
  if (quit && !ShowMapAgain(st)) RedrawView(st);
  return quit;
}

void HelpMenu(Station& st) {
  const std::string key = MenuKey(st, kHelpMenu);
  if (key == "D") {
    ShowHelpFile(st, "UNPROTO.sys");
  } else if (key == "F") {
    ListHelpFiles(st);
  } else if (key == "H") {
    // The memory line goes over the row above the bottom one, so it is left out after Q, when the
    // map is back.
    if (!ShowHelpFile(st, "VEXAHLP.sys")) ShowMemory(st);
  } else if (key == "N") {
    if (ShowHelpFile(st, "HELPNEW.sys", " SIMPLIFIED HELP FOR NEW USERS ")) return;
    MenuKey(st, "H");  // the end of the first text stays on view until a key
    ShowHelpFile(st, "SUMMARY.sys");
  } else if (key == "S") {
    ShowSymbolChart(st);
    st.core.current_screen = ScreenShown::kOtherText;
  }
}

}  // namespace vexa

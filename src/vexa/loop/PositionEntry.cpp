// The position entry and the position editor.
#include "vexa/loop/PositionEntry.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"
#include "vexa/core/TimeStamps.h"
#include "vexa/df/Df.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/StationTable.h"
#include "vexa/symbols/SymbolScreens.h"

namespace vexa {
namespace {

constexpr int kPosFrame = 11;
constexpr int kWarningColor = 14;
constexpr int kMaxAreaSize = 99;
constexpr std::string_view kDfReportTag = "DFreport";

// The prompt line as a notice: the "X" answer only shows the text in its yellow box.
void Notice(Station& st, std::string_view text) {
  std::string x = "X";
  float unused = 0;
  PromptLine(st, x, unused, text);
}

// The copy being edited on the prompt line, framed in colour 11.
void ShowCopy(Station& st, const StationLine& copy) {
  const int row = st.core.rows - 1;
  st.platform.screen.ClearRows(row, row);
  common::ShowInFrame(st.platform.screen, row, 1, platform::Screen::kColumns,
                      " POS: " + std::string(copy.Mid(1, 74)), st.settings.text_fg, kPosFrame);
}

// A typed line: the answer (upper-cased) in `answer`, its value in the return.
float Ask(Station& st, std::string& answer, std::string_view prompt) {
  answer.clear();
  float value = 0;
  PromptLine(st, answer, value, prompt);
  return value;
}

// The last three characters of "000" + text.
std::string ThreeDigits(std::string_view text) {
  const std::string t = "000" + std::string(text);
  return t.substr(t.size() - 3);
}

std::string TwoDigits(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// What the editor reads of a line's data extension: course and speed (3-digit texts) and the
// column where the comment begins.
struct Extension {
  std::string course = "000";
  std::string speed = "000";
  int comment_col = 38;
};

// Course, speed and comment column of a station line, as the editor offers them: the values
// written again as three digits (the DF part's reader keeps the texts as they stand).
Extension ReadCourseSpeed(const StationLine& line) {
  Extension e;
  const char sep = line.At(41);
  if (sep == '/' || sep == '@' || sep == '1') {
    auto number = [&](int col) {
      const std::string_view f = line.Mid(col, 3);
      return f.find('%') != std::string_view::npos ? 0 : static_cast<int>(common::Val(f));
    };
    const int course = number(38);
    const int speed = number(42) + (sep == '1' ? 1000 : 0);
    if (course != 0) e.course = ThreeDigits(std::to_string(course));
    if (speed != 0) e.speed = ThreeDigits(std::to_string(speed));
    e.comment_col = 46;
  }
  const char symbol = line.At(37);
  if (symbol == '\\') {
    e.comment_col = 46;
  }
  const std::string_view kind = symbol == '\\' ? "DFS" : "PHG";
  const size_t at = line.view().find(kind, 37);
  if (at != std::string_view::npos) e.comment_col = static_cast<int>(at) + 1 + 8;
  return e;
}

bool IsOwnLine(const Station& st, const StationLine& line) {
  return line.Mid(1, 9) == OwnCall(st).view();
}

// Step 4: the area object's shape, size and colour from the map centre to the cursor.
void EditArea(Station& st, StationLine& copy, int& comment_col, std::string& half_width) {
  const double dlat = std::fabs(st.settings.map_lat - st.view.cursor_lat);
  const double dlon = std::fabs(st.settings.map_lon - st.view.cursor_lon);
  const int lat_size =
      std::min(kMaxAreaSize, static_cast<int>(std::floor(std::sqrt(dlat * 1500 + 1))));
  const int lon_size =
      std::min(kMaxAreaSize, static_cast<int>(std::floor(std::sqrt(dlon * 1500 + 1))));
  if (lat_size >= kMaxAreaSize || lon_size >= kMaxAreaSize) {
    common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, platform::Screen::kColumns,
                        "WARNING:  Size truncated to 400 miles. ", kWarningColor, kWarningColor);
    Beep(st, 1);
  }
  int shape = -1;
  const std::string key = MenuKey(st, "Type of AREA:  Box, Circle, Line, or Triangle");
  if (key == "B") shape = 4;
  if (key == "C") shape = 0;
  if (key == "L") shape = 1;
  if (key == "T") shape = 3;
  std::string answer;
  if (shape >= 0 && shape != 1) {
    if (MenuKey(st, "Fill it with color [N]") == "Y") shape += 5;
  } else if (shape == 1) {
    const float width =
        Ask(st, answer, "Enter half-width if box either-side-of-line or ENTER if none");
    if (!answer.empty())
      half_width = "{" + ThreeDigits(std::to_string(static_cast<int>(width))) + "}";
    // Longitudes grow to the west: the cursor lies west of the centre.
    if (st.settings.map_lon - st.view.cursor_lon < 0) shape = 6;
  }
  Ask(st, answer, "Select color.  (0 to 8 are dim, 9 to 15 are bright)");
  std::string color = answer.empty() ? "5" : answer;
  if (color.size() == 1) color = "/" + color;
  if (shape >= 0) {
    copy.Set(38, std::to_string(shape) + TwoDigits(lat_size) + color + TwoDigits(lon_size));
    comment_col = 46;
  }
}

// Step 8: the time stamp.
void EditTime(Station& st, StationLine& copy) {
  std::string answer;
  Ask(st, answer, "Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, End with z if ZULU");
  if (answer.empty()) {
    UpdateTimeStamps(st);
    copy.Set(12, st.core.zulu_stamp);
    return;
  }
  if (answer == "S") return;
  std::string typed = st.core.prompt_text;
  if (typed.back() != 'z' && typed.back() != 'Z') typed += ' ';
  if (typed.size() < 7) typed.insert(0, 7 - typed.size(), '0');
  copy.Set(12, typed.substr(typed.size() - 7));
}

}  // namespace

PositionText CursorPositionText(const Station& st) {
  return WritePosition(st.view.cursor_lat, st.view.cursor_lon);
}

void EnterPosition(Station& st, PositionText& position) {
  for (;;) {
    std::string answer;
    Ask(st, answer, "Latitude [" + std::string(position.Mid(1, 8)) + "]");
    if (!answer.empty()) {
      position.Set(1, "0000.00");
      position.Set(1, answer);
    }
    Ask(st, answer, "Longitude [" + std::string(position.Mid(10)) + "]");
    if (!answer.empty()) {
      position.Set(10, "00000.00");
      position.Set(10, answer);
    }
    const char first = position.At(10);
    const int digit = first >= '0' && first <= '9' ? first - '0' : 0;
    if (digit < 2) return;
    Notice(st, std::string(kBadPositionFormat) + "\a");
    Beep(st, 1);
    TncPause(st, 2);
  }
}

void EditPositionLine(Station& st, StationLine& line, std::string& answer) {
  answer.clear();
  if (st.commands.game_on) {
    // Call site: GameMove(st) makes the game's move instead of the edit (the game is not
    // built); the line stays as it was.
    return;
  }
  StationLine copy = line;
  const bool own = IsOwnLine(st, copy);
  ShowCopy(st, copy);
  // 1: the symbol.
  if (const std::optional<std::string> code = PickSymbol(st); code && code->size() == 2) {
    copy.SetChar(27, (*code)[0]);
    copy.SetChar(37, (*code)[1]);
  }
  ShowCopy(st, copy);
  // 2
  const Extension ext = ReadCourseSpeed(copy);
  int comment_col = ext.comment_col;
  // The comment as it stands before a new course, speed or area is written over its columns: a
  // kept comment moves behind the new fields instead of losing its first characters.
  // A direction finder's comment stands behind its bearing fields, from column 54.
  std::string old_comment(common::TrimRight(copy.Mid(copy.At(37) == '\\' ? 54 : comment_col)));
  std::string half_width;
  const char symbol = copy.At(37);
  std::string typed;
  if (symbol == 'l') {
    EditArea(st, copy, comment_col, half_width);
  } else {
    // 3: course and speed.
    const float course = Ask(st, typed, "Enter new COURSE [" + ext.course + "]");
    if (!typed.empty()) {
      copy.Set(38, ThreeDigits(typed) + "/");
      comment_col = 46;
      if (own) st.commands.vehicle_heading = course;
    }
    ShowCopy(st, copy);
    Ask(st, typed, "Enter new SPEED  [" + ext.speed + "]");
    if (!typed.empty()) {
      copy.Set(41, "/" + ThreeDigits(typed) + "/");
      comment_col = 46;
    }
  }
  if (symbol == '\\') {
    EnterDFBearing(st, copy);
    comment_col = 46;
    // A bearing just entered brings its own comment, the "DFreport" tag: that is what an empty
    // answer below keeps, not the comment it replaced.
    if (copy.Mid(54, kDfReportTag.size()) == kDfReportTag) old_comment = kDfReportTag;
  }
  ShowCopy(st, copy);
  // 6: the comment.
  std::string prompt = "Enter new/modified  comments ";
  if (symbol == '\\') {
    prompt += "for  this Direction Finder";
    comment_col = 54;
  } else {
    prompt += comment_col == 38 ? "(or ENTER)" : "(or ENTER if same)";
  }
  Ask(st, typed, prompt);
  std::string comment = st.core.prompt_text;
  if (common::StartsWith(typed, "PHG")) comment_col = 38;
  const std::string mark = "-" + st.core.version + "-";
  if (typed.empty()) comment = old_comment;
  // The mark is added once: a kept comment of the own station already ends with it.
  if (own && !(comment.size() >= mark.size() && comment.ends_with(mark))) comment += mark;
  copy.Blank(comment_col);
  copy.Set(comment_col, half_width + comment);
  // 7: the whole tail of the stored line is replaced.
  copy.SetChar(10, '%');
  ShowCopy(st, copy);
  EditTime(st, copy);
  ShowCopy(st, copy);
  // 9
  for (int tries = 0; tries < kConfirmTries; ++tries) {
    const std::string key = MenuKey(st, kConfirmPosition);
    if (key == "Y") {
      line = copy;
      answer = "Y";
      return;
    }
    if (key == "N") {
      answer = "N";
      return;
    }
    Beep(st, 1);
  }
}

void StoreStationEdit(Station& st, int index, const StationLine& edited) {
  if (index < 0 || index > st.tables.count) return;
  // Due at once with the edit's interval (set before the line is stored, which may take time).
  RestartOnMove(st, index);
  st.core.current_station = index;
  UpdateStation(st, index, edited);
}

bool EditStation(Station& st, int index, const PositionText& position) {
  if (index < 0 || index > st.tables.count || index >= kStationSlots) return false;
  StationLine copy = st.tables.lines[static_cast<size_t>(index)];
  const char table = copy.At(27);
  copy.Set(19, position.view());
  copy.SetChar(27, table);
  std::string confirmed;
  EditPositionLine(st, copy, confirmed);
  if (confirmed != "Y") return false;
  StoreStationEdit(st, index, copy);
  return true;
}

void InputMyPosition(Station& st) {
  PositionText position = CursorPositionText(st);
  EnterPosition(st, position);
  EditStation(st, 0, position);
}

}  // namespace vexa

// Keys from a script, typed at a steady pace of program time, with directives between them.
#include "platform/headless/ScriptKeyboard.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/Keys.h"

namespace platform {
namespace {

// Turns script text into a queue of keys, waits and directives, then feeds the queue to a program
// that polls for keys. Parsing checks the whole text first and yields either the full list or an
// error. After that, everything happens inside the program's own polls: KeyWaiting and ReadKey
// both go through Process, which carries out waits and directives that are due and stops at the
// next key. One time stamp, ready_us_, holds back whatever stands at the front of the queue, and
// reading a key or reaching a wait moves it forward.
struct NamedKey {
  std::string_view name;
  int scan;    // extended key when >= 0
  char plain;  // else this character
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", -1, '\r'},
    {"Esc", -1, 27},
    {"Tab", -1, '\t'},
    {"Bksp", -1, 8},
    {"Space", -1, ' '},
    {"F1", scan::kF1, 0},
    {"F2", scan::kF2, 0},
    {"F3", scan::kF3, 0},
    {"F4", scan::kF4, 0},
    {"F5", scan::kF5, 0},
    {"F6", scan::kF6, 0},
    {"F7", scan::kF7, 0},
    {"F8", scan::kF8, 0},
    {"F9", scan::kF9, 0},
    {"F10", scan::kF10, 0},
    {"Up", scan::kUp, 0},
    {"Down", scan::kDown, 0},
    {"Left", scan::kLeft, 0},
    {"Right", scan::kRight, 0},
    {"PgUp", scan::kPgUp, 0},
    {"PgDn", scan::kPgDn, 0},
    {"Home", scan::kHome, 0},
    {"End", scan::kEnd, 0},
    {"Ins", scan::kIns, 0},
    {"Del", scan::kDel, 0},
    {"Ctrl+PgUp", scan::kCtrlPgUp, 0},
    {"Ctrl+PgDn", scan::kCtrlPgDn, 0},
    {"Ctrl+Home", scan::kCtrlHome, 0},
    {"Ctrl+End", scan::kCtrlEnd, 0},
    {"Ctrl+Left", scan::kCtrlLeft, 0},
    {"Ctrl+Right", scan::kCtrlRight, 0},
    {"Shift+Tab", scan::kShiftTab, 0},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, hence the cast to unsigned char before each call.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

ScriptItem KeyItem(std::string key) {
  ScriptItem item;
  item.key = std::move(key);
  return item;
}

// Tries the table first, then the patterns for modified letters, digits and function keys; no
// match gives nullopt, which the parser reports as an unknown key.
std::optional<std::string> KeyForName(std::string_view name) {
  for (const auto& k : kNamedKeys)
    if (EqualNoCase(k.name, name)) return k.scan >= 0 ? ExtKey(k.scan) : std::string(1, k.plain);
  if (name.size() == 6 && EqualNoCase(name.substr(0, 5), "Ctrl+") &&
      std::isalpha(static_cast<unsigned char>(name[5])))
    return CtrlKey(name[5]);
  if (name.size() == 5 && EqualNoCase(name.substr(0, 4), "Alt+")) {
    if (const int s = AltLetterScan(name[4]); s >= 0) return ExtKey(s);
    // The digit scans run 1 to 9 and then 0, so Alt+3 is kAlt1 + 2 and Alt+0 is kAlt1 + 9.
    if (name[4] >= '1' && name[4] <= '9') return ExtKey(scan::kAlt1 + (name[4] - '1'));
    if (name[4] == '0') return ExtKey(scan::kAlt1 + 9);
  }
  if (name.size() >= 7 &&
      (EqualNoCase(name.substr(0, 7), "Shift+F") || EqualNoCase(name.substr(0, 6), "Ctrl+F") ||
       EqualNoCase(name.substr(0, 5), "Alt+F"))) {
    // The search starts at the "+" because "Shift" has an "f" of its own: in "Shift+F3" it finds
    // index 6, leaving "3" and so kShiftF1 + 2.
    const size_t f = name.find_first_of("Ff", name.find('+'));
    const int n = std::atoi(std::string(name.substr(f + 1)).c_str());
    if (n >= 1 && n <= 10) {
      const int base = name[0] == 'S' || name[0] == 's'   ? scan::kShiftF1
                       : name[0] == 'C' || name[0] == 'c' ? scan::kCtrlF1
                                                          : scan::kAltF1;
      return ExtKey(base + n - 1);
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text, std::string* error) {
  std::vector<ScriptItem> items;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') continue;
    if (c != '{') {
      items.push_back(KeyItem(std::string(1, c)));
      continue;
    }
    // Tested before the search for "}", since a doubled brace has no closing one.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      items.push_back(KeyItem("{"));
      ++i;
      continue;
    }
    const size_t close = text.find('}', i);
    if (close == std::string_view::npos) {
      if (error) *error = "unclosed '{' at offset " + std::to_string(i);
      return std::nullopt;
    }
    // For "{wait 2}" at offset 0, close is 7 and the body is the 6 characters "wait 2", split at
    // the first blank into "wait" and "2".
    const std::string_view body = text.substr(i + 1, close - i - 1);
    i = close;
    const size_t sp = body.find(' ');
    const std::string_view word = body.substr(0, sp);
    const std::string arg = sp == std::string_view::npos ? "" : std::string(body.substr(sp + 1));
    if (EqualNoCase(word, "wait")) {
      // strtod gives 0 for empty text, so a missing number needs its own test; the end pointer
      // catches trailing characters, as in "2s".
      char* end = nullptr;
      const double s = std::strtod(arg.c_str(), &end);
      // A wait must be a finite number of seconds that fits the clock's microseconds.
      if (arg.empty() || (end && *end) || !std::isfinite(s) || s < 0 || s > 1e9) {
        if (error) *error = "bad wait: {" + std::string(body) + "}";
        return std::nullopt;
      }
      ScriptItem w;
      w.kind = ScriptItem::Kind::kWait;
      w.wait_s = s;
      items.push_back(w);
    } else if (EqualNoCase(word, "snap") || EqualNoCase(word, "text") ||
               EqualNoCase(word, "state") || EqualNoCase(word, "mouse")) {
      if (arg.empty()) {
        if (error) *error = "missing argument: {" + std::string(body) + "}";
        return std::nullopt;
      }
      std::string name(word);
      // Lower case here lets the handler compare against a single spelling, however the script
      // wrote it.
      for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      ScriptItem d;
      d.kind = ScriptItem::Kind::kDirective;
      d.name = name;
      d.arg = arg;
      items.push_back(d);
    } else if (auto key = KeyForName(body)) {
      items.push_back(KeyItem(*key));
    } else {
      if (error) *error = "unknown key name: {" + std::string(body) + "}";
      return std::nullopt;
    }
  }
  return items;
}

// The first item also waits one gap, 0.1 s or 100000 microseconds, from construction.
ScriptKeyboard::ScriptKeyboard(Clock& clock, std::vector<ScriptItem> items,
                               DirectiveHandler on_directive)
    : clock_(clock),
      items_(items.begin(), items.end()),
      on_directive_(std::move(on_directive)),
      ready_us_(clock.Micros() + static_cast<int64_t>(kKeyGapS * 1e6)) {}

// Directives leave ready_us_ alone, so several in a row run in one poll.
void ScriptKeyboard::Process() {
  while (!items_.empty() && clock_.Micros() >= ready_us_) {
    ScriptItem& head = items_.front();
    if (head.kind == ScriptItem::Kind::kKey) return;
    if (head.kind == ScriptItem::Kind::kWait) {
      // Counted from the poll that reaches the wait, not from when it fell due, so a late poll
      // lengthens the pause.
      ready_us_ = clock_.Micros() + static_cast<int64_t>(head.wait_s * 1e6);
      items_.pop_front();
      continue;
    }
    // Taken off the queue before the handler runs, so a handler that throws or polls the keyboard
    // again does not meet the same directive twice.
    ScriptItem item = std::move(head);
    items_.pop_front();
    if (on_directive_) on_directive_(item.name, item.arg);
  }
  // The time test makes a wait at the end of the script, or the gap after its last key, run out
  // before the run ends.
  if (items_.empty() && end_control_ && clock_.Micros() >= ready_us_) {
    end_control_->RequestStop();
    throw RunEnded{};
  }
}

// Not a plain query: it may call the directive handler or throw RunEnded. The time is tested again
// because Process also returns while the front key is still held back.
bool ScriptKeyboard::KeyWaiting() {
  Process();
  return !items_.empty() && items_.front().kind == ScriptItem::Kind::kKey &&
         clock_.Micros() >= ready_us_;
}

// Never blocks; an empty string means no key is due. The gap counts from the actual read, so a
// slow program does not get a burst of overdue keys.
std::string ScriptKeyboard::ReadKey() {
  if (!KeyWaiting()) return {};
  std::string key = std::move(items_.front().key);
  items_.pop_front();
  ready_us_ = clock_.Micros() + static_cast<int64_t>(kKeyGapS * 1e6);
  return key;
}

void ScriptKeyboard::Flush() {
  // A script types each key when the program is ready for it; nothing is typed ahead, so
  // there is nothing to throw away.
}

// The script is parsed completely before anything is appended, so a bad one throws and leaves the
// queue as it was.
void ScriptKeyboard::Type(std::string_view script) {
  std::string error;
  auto items = ParseKeyScript(script, &error);
  if (!items) throw std::invalid_argument(error);
  for (auto& it : *items) items_.push_back(std::move(it));
}

}  // namespace platform

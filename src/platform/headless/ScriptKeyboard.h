// Keys from a script, typed at a steady pace of program time, with directives between them:
// "{wait S}", "{snap FILE.png}", "{text FILE}", "{state FILE}", "{mouse X,Y,B}".
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/RunControl.h"

namespace platform {

struct ScriptItem {
  enum class Kind { kKey, kWait, kDirective };
  Kind kind = Kind::kKey;
  std::string key;    // the key as the program reads it
  double wait_s = 0;  // for kWait
  std::string name;   // directive name: snap, text, state, mouse
  std::string arg;    // directive argument
};

// Parses a key script. Plain characters are keys (line ends in the file are ignored, "{{" is a
// "{"); named keys are written in braces: {Enter} {Esc} {Tab} {Bksp} {Space} {F1}..{F10} {Up}
// {Down} {Left} {Right} {PgUp} {PgDn} {Home} {End} {Ins} {Del} {Ctrl+X} {Alt+X} {Ctrl+PgUp}
// {Ctrl+PgDn} {Ctrl+Home} {Ctrl+End} {Ctrl+Left} {Ctrl+Right} {Shift+Tab}. Returns nothing and
// a message on an unknown name.
std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text, std::string* error);

class ScriptKeyboard : public Keyboard {
 public:
  using DirectiveHandler = std::function<void(const std::string& name, const std::string& arg)>;
  // Program time between one key being read and the next becoming available.
  static constexpr double kKeyGapS = 0.1;

  ScriptKeyboard(Clock& clock, std::vector<ScriptItem> items = {},
                 DirectiveHandler on_directive = {});
  bool KeyWaiting() override;
  std::string ReadKey() override;
  void Flush() override;

  // Ends the run (RunEnded) at the first poll after the last item, once its key had its time.
  void EndRunWhenDone(RunControl* control) { end_control_ = control; }
  // Appends keys given in script form (tests type with this).
  void Type(std::string_view script);
  bool done() const { return items_.empty(); }

 private:
  void Process();

  Clock& clock_;
  std::deque<ScriptItem> items_;
  DirectiveHandler on_directive_;
  RunControl* end_control_ = nullptr;
  int64_t ready_us_ = 0;
};

}  // namespace platform

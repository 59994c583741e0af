// An editor on a headless test platform with a copy of the shipped installation, its screen
// set and its error handler installed; keys are typed ahead and a run ends when they run out.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "korvel/Editor.h"
#include "korvel/ErrorHandler.h"
#include "korvel/StartUp.h"
#include "korvel/View.h"
#include "platform/RunControl.h"
#include "support/TestPlatform.h"

namespace korvel_test {

struct KorvelRig {
  KorvelRig() : tp(true), ed(tp.platform) {
    korvel::SetEditorScreen(ed);
    korvel::MakeCursorImage(ed);
    korvel::InstallEditorErrorHandler(ed);
    tp.keyboard.EndRunWhenDone(&control);
  }
  // Types `keys` and runs `fn` until it returns, the keys run out or the program ends.
  // Returns "exit" when the program ended, "ended" when the keys ran out, "" otherwise.
  std::string Run(const std::string& keys, const std::function<void()>& fn) {
    tp.Type(keys);
    try {
      fn();
    } catch (const platform::RunEnded&) {
      return "ended";
    } catch (const platform::ProgramExit&) {
      return "exit";
    }
    return "";
  }
  std::string Row(int row) const { return tp.screen.RowText(row); }
  std::string Screen() const {
    std::string out;
    for (int r = 1; r <= 43; ++r) out += tp.screen.RowText(r) + "\n";
    return out;
  }
  // A file of the installation, its name looked up without regard to case (as DOS does).
  std::filesystem::path Path(const std::string& relative) const {
    std::filesystem::path p = tp.dir.path() / relative;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(p.parent_path(), ec))
      if (Upper(e.path().filename().string()) == Upper(p.filename().string())) return e.path();
    return p;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream f(Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static std::string Upper(std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
  }

  testing_support::TestPlatform tp;
  platform::RunControl control;
  korvel::Editor ed;
};

}  // namespace korvel_test

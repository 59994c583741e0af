// A started station driven by key scripts through the key dispatcher, with a record of what the
// bottom rows showed whenever a key was taken.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/CoreRig.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/loop/KeyDispatch.h"
#include "vexa/loop/StartUp.h"
#include "vexa/maps/ViewMove.h"

namespace vexa::dispatch_test {

// The scripted keyboard, noting the bottom line and the prompt line at every key taken. A
// program that waits for a key the script does not hold fails the test instead of hanging.
class RecordingKeyboard : public platform::Keyboard {
 public:
  RecordingKeyboard(platform::ScriptKeyboard& keys, const platform::Screen& screen)
      : keys_(keys), screen_(screen) {}
  bool KeyWaiting() override {
    // Notices are seen by the waits that follow them.
    if (rows != nullptr) {
      std::string row = screen_.RowText(*rows - 1);
      if (prompt.empty() || prompt.back() != row) prompt.push_back(std::move(row));
    }
    const bool waiting = keys_.KeyWaiting();
    if (!waiting && keys_.done() && ++idle_polls_ > kMaxIdlePolls)
      throw std::runtime_error("the program waits for a key the script does not hold");
    return waiting;
  }
  std::string ReadKey() override {
    std::string key = keys_.ReadKey();
    if (!key.empty()) {
      idle_polls_ = 0;
      bottom.push_back(screen_.RowText(*rows));
      prompt.push_back(screen_.RowText(*rows - 1));
    }
    return key;
  }
  // True when some key was taken while the bottom line showed `text` as a menu.
  bool ShowedMenu(std::string_view text) const {
    const std::string row = core_test::PadTo(" " + std::string(text) + " ? _");
    for (const std::string& b : bottom)
      if (b == row) return true;
    return false;
  }
  bool ShowedPrompt(std::string_view text) const {
    for (const std::string& p : prompt)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> bottom, prompt;
  const int* rows = nullptr;  // the station's row count

 private:
  static constexpr int kMaxIdlePolls = 20000;  // 200 seconds of program time
  platform::ScriptKeyboard& keys_;
  const platform::Screen& screen_;
  int idle_polls_ = 0;
};

struct DispatchRig {
  // A station started from the configuration fixture, showing its map.
  explicit DispatchRig(bool start = true) {
    keys.rows = &st.core.rows;
    tp.screen.SetMode(9);
    InstallErrorHandler(st);
    if (!start) return;
    Fixture("MAPLIST.USA", "MAPLISTS/MAPLIST.USA");
    Fixture("USA.MAP", "MAPS/USA.MAP");
    Fixture("CFIG800.VEX", "CFIG800.VEX");
    StartStation(st, {});
    RedrawView(st);
  }
  void Fixture(const std::string& fixture, const std::string& name) {
    std::filesystem::copy_file(testing_support::SourceDir() / "tests/fixtures/core" / fixture,
                               tp.dir.path() / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Types the script and dispatches keys until every key was used.
  void Keys(std::string_view script) {
    tp.Type(script);
    while (!tp.keyboard.done()) {
      KeyDispatch(st);
      tp.clock.Idle();
    }
  }
  std::string Row(int row) const { return tp.screen.RowText(row); }
  bool ScreenHas(std::string_view text) const {
    for (int row = 1; row <= st.core.rows; ++row)
      if (Row(row).find(text) != std::string::npos) return true;
    return false;
  }
  testing_support::FakeSerialPort* Tnc() const { return tp.serial.Port(1); }

  testing_support::TestPlatform tp{true};
  RecordingKeyboard keys{tp.keyboard, tp.screen};
  platform::Platform p{tp.screen, keys,  tp.mouse,   tp.speaker, tp.clock,
                       tp.serial, tp.fs, tp.printer, tp.shell};
  Station st{p};
};

}  // namespace vexa::dispatch_test

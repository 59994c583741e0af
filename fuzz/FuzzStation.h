// A station on a headless platform for the fuzz targets: no sound, no ports, no printer, a
// fake clock and a file system rooted in a fresh temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <deque>
#include <fstream>

#include "platform/headless/FakeClock.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/headless/SilentSpeaker.h"
#include "platform/posix/HostDosFs.h"
#include "vexa/Station.h"
#include "vexa/maps/MapList.h"

namespace fuzzing {

class NoPorts : public platform::SerialPorts {
 public:
  std::unique_ptr<platform::SerialPort> Open(int, int, int* error) override {
    if (error != nullptr) *error = platform::dos_error::kDeviceIo;
    return nullptr;
  }
};

class NoPrinter : public platform::Printer {
 public:
  int Write(std::string_view) override { return 0; }
};

class NoShell : public platform::Shell {
 public:
  bool RunInteractive() override { return false; }
};

// Thrown when a prompt waits for a key that no one will type: the input is over.
struct NoMoreKeys {};

// Keys typed ahead for the prompts of one input, thrown away before the next. A prompt that
// keeps asking once they are used up ends the input (NoMoreKeys): an operator would answer it,
// and a prompt with a time-out (30 seconds of 10 ms idle steps) ends by its clock before.
class TypedKeys : public platform::Keyboard {
 public:
  static constexpr int kPollsWithoutKeys = 4000;

  // Keys in key-script form ("NAME{Enter}").
  void Type(std::string_view script) {
    std::string error;
    if (auto items = platform::ParseKeyScript(script, &error))
      for (const platform::ScriptItem& item : *items)
        if (item.kind == platform::ScriptItem::Kind::kKey) keys_.push_back(item.key);
  }
  void Clear() {
    keys_.clear();
    empty_polls_ = 0;
  }
  bool KeyWaiting() override {
    if (!keys_.empty()) return true;
    if (++empty_polls_ > kPollsWithoutKeys) {
      empty_polls_ = 0;
      throw NoMoreKeys{};
    }
    return false;
  }
  std::string ReadKey() override {
    if (!KeyWaiting()) return {};
    empty_polls_ = 0;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void Flush() override { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
  int empty_polls_ = 0;
};

// A fresh folder for the station's files, in memory where the host has a memory file system
// (the configuration and replay targets write a file for every input).
inline std::filesystem::path MakeRoot() {
  const bool shm = std::filesystem::is_directory("/dev/shm");
  char pattern[] = "/dev/shm/vexa-fuzz-XXXXXX";
  char fallback[] = "/tmp/vexa-fuzz-XXXXXX";
  const char* dir = mkdtemp(shm ? pattern : fallback);
  return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

struct FuzzStation {
  FuzzStation()
      : root(MakeRoot()),
        fs(root),
        platform{screen, keyboard, mouse, speaker, clock, serial, fs, printer, shell},
        st(platform) {
    screen.SetMode(9);
    st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
  }

  // Writes `bytes` as the file `relative` of the program folder (folders made as needed).
  void WriteFile(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path path = root / relative;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

#ifdef VEXA_SOURCE_DIR
  // A map list and its one map (the test fixtures), read as at start-up: the targets that show
  // the map need one, or the station ends as it does without its maps.
  void UseMaps() {
    const std::filesystem::path fixtures =
        std::filesystem::path(VEXA_SOURCE_DIR) / "tests/fixtures/core";
    std::error_code ec;
    std::filesystem::create_directories(root / "MAPLISTS", ec);
    std::filesystem::create_directories(root / "MAPS", ec);
    std::filesystem::copy_file(fixtures / "MAPLIST.USA", root / "MAPLISTS/MAPLIST.USA",
                               std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::copy_file(fixtures / "USA.MAP", root / "MAPS/USA.MAP",
                               std::filesystem::copy_options::overwrite_existing, ec);
    vexa::ReadMapList(st);
  }
#endif

  std::filesystem::path root;  // the program folder and DOS root
  platform::Screen screen;
  platform::FakeClock clock{{2026, 6, 15, 12, 0, 0}};
  TypedKeys keyboard;
  platform::ScriptMouse mouse;
  platform::SilentSpeaker speaker;
  NoPorts serial;
  platform::HostDosFs fs;
  NoPrinter printer;
  NoShell shell;
  platform::Platform platform;
  vexa::Station st;
};

}  // namespace fuzzing

// A station on a headless platform for the fuzz targets: no sound, no ports, no printer, a
// fake clock and a file system rooted in a fresh temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/FakeClock.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/headless/SilentSpeaker.h"
#include "platform/posix/HostDosFs.h"
#include "vexa/Station.h"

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
        keyboard(clock),
        fs(root),
        platform{screen, keyboard, mouse, speaker, clock, serial, fs, printer, shell},
        st(platform) {
    screen.SetMode(9);
    st.tables.lines[0] = "N0CALL    @151200z4000.00N/07500.00W-Own station";
    st.core.zulu_stamp = "151200z";
    st.core.local_stamp = "150800 ";
  }

  std::filesystem::path root;  // the program folder and DOS root
  platform::Screen screen;
  platform::FakeClock clock{{2026, 6, 15, 12, 0, 0}};
  platform::ScriptKeyboard keyboard;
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

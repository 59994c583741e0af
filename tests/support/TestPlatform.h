// A headless platform for tests: fake clock, scripted keys, recorded tones, a temporary
// installation directory, and serial ports that tests feed by hand.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/headless/FakeClock.h"
#include "platform/headless/RecordingSpeaker.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/posix/HostDosFs.h"
#include "support/FakeSerial.h"

namespace testing_support {

// A directory under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (parents created); `text` as it stands.
  void Write(const std::string& relative, const std::string& text) const;
  std::string Read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// The source tree and the build tree.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
// The shipped installation tree in the repository.
std::filesystem::path ShippedInstallation();
// Copies the shipped installation into `dir`.
void CopyInstallation(const std::filesystem::path& dir);

class ShellStub : public platform::Shell {
 public:
  bool RunInteractive() override {
    ++runs;
    return true;
  }
  int runs = 0;
};

class PrinterStub : public platform::Printer {
 public:
  int Write(std::string_view text) override {
    printed += text;
    return error;
  }
  std::string printed;
  int error = 0;
};

// Everything a program needs, headless, on a fresh temporary installation directory.
struct TestPlatform {
  explicit TestPlatform(bool with_installation = false,
                        platform::DateTime start = {2026, 6, 15, 12, 0, 0},
                        platform::DisplayCaps caps = {});
  TestPlatform(const TestPlatform&) = delete;
  TestPlatform& operator=(const TestPlatform&) = delete;

  // Types keys in script form ("N0CALL{Enter}").
  void Type(std::string_view script) { keyboard.Type(script); }

  TempDir dir;
  platform::Screen screen;
  platform::FakeClock clock;
  platform::ScriptKeyboard keyboard;
  platform::ScriptMouse mouse;
  platform::RecordingSpeaker speaker;
  FakeSerialPorts serial;
  platform::HostDosFs fs;
  PrinterStub printer;
  ShellStub shell;
  platform::Platform platform;
};

}  // namespace testing_support

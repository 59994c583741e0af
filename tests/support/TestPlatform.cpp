// A headless platform for tests on a fresh temporary installation directory.
#include "support/TestPlatform.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace fs = std::filesystem;

// Makes the temporary directory a test runs on and wires the headless devices into one Platform. A
// TempDir creates its directory when constructed and removes it when destroyed. TestPlatform holds
// one, fills it with the shipped files on request, and gives its path to the DOS file system.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    path_ = base / ("vexa-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // False for a name that already exists, such as one left by an earlier process with the same
    // id; the next counter value is then tried.
    if (fs::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  const fs::path p = path_ / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream f(path_ / relative, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

fs::path SourceDir() {
  return VEXA_SOURCE_DIR;
}
fs::path BinaryDir() {
  return VEXA_BINARY_DIR;
}
fs::path ShippedInstallation() {
  return SourceDir() / "installation";
}

void CopyInstallation(const fs::path& dir) {
  fs::copy(ShippedInstallation(), dir,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace {
// Runs in TestPlatform's initializer list, so the files are in place before fs is built. dir must
// stay declared ahead of fs, because members are constructed in declaration order.
fs::path PrepareDir(const TempDir& dir, bool with_installation) {
  if (with_installation) CopyInstallation(dir.path());
  return dir.path();
}
}  // namespace

TestPlatform::TestPlatform(bool with_installation, platform::DateTime start,
                           platform::DisplayCaps caps)
    : screen(caps),
      clock(start),
      keyboard(clock),
      speaker(clock),
      serial(&clock),
      fs(PrepareDir(dir, with_installation)),
      platform{screen, keyboard, mouse, speaker, clock, serial, fs, printer, shell} {}

}  // namespace testing_support

// A station on a headless test platform, with the error handler installed, for the core tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/ScreenText.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"
#include "vexa/core/ErrorHandler.h"

namespace vexa::core_test {

struct CoreRig {
  explicit CoreRig(bool with_installation = false,
                   platform::DateTime start = {2026, 6, 15, 12, 0, 0},
                   platform::DisplayCaps caps = {})
      : tp(with_installation, start, caps), st(tp.platform) {
    tp.screen.SetMode(9);
    InstallErrorHandler(st);
  }
  // Copies a fixture of tests/fixtures/core into the installation directory under `name`.
  void UseFixture(const std::string& fixture, const std::string& name) {
    std::filesystem::copy_file(testing_support::SourceDir() / "tests/fixtures/core" / fixture,
                               tp.dir.path() / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The map list the start-up reads and the one map it lists, from the fixtures.
  void UseMapList() {
    UseFixture("MAPLIST.USA", "MAPLISTS/MAPLIST.USA");
    UseFixture("USA.MAP", "MAPS/USA.MAP");
  }
  std::string Row(int row) const { return tp.screen.RowText(row); }

  testing_support::TestPlatform tp;
  Station st;
};

// A screen row's text: `text` padded to 80 columns.
inline std::string PadTo(std::string_view text) {
  return common::PadTo(text, 80);
}

// The bytes of a file of the fixtures folder.
inline std::string FixtureText(const std::string& fixture) {
  std::ifstream f(testing_support::SourceDir() / "tests/fixtures/core" / fixture, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace vexa::core_test

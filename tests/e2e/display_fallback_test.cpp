// A stale display: the window library falls back to drawing into memory, which is no display
// at all; the program says so and runs headless, writing its end-of-run files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;

TEST(DisplayFallback, AnOffscreenVideoDriverRunsHeadlessWithANotice) {
  testing_support::TempDir dir;
  const fs::path root = dir.path() / "VEXA";
  testing_support::CopyInstallation(root);
  const fs::path err = dir.path() / "stderr.txt";
  const fs::path text = dir.path() / "screen.txt";
  const std::string program = (testing_support::BinaryDir() / "bin/vexa").string();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (std::freopen(err.c_str(), "w", stderr) == nullptr) _exit(126);
    setenv("DISPLAY", ":97", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    execl(program.c_str(), program.c_str(), "--root", root.c_str(), "--run-for", "2", "--text",
          text.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream f(err);
  std::ostringstream s;
  s << f.rdbuf();
  if (s.str().find("no window") != std::string::npos)
    GTEST_SKIP() << "this SDL has no offscreen driver: " << s.str();
  EXPECT_NE(s.str().find("running headless"), std::string::npos) << s.str();
  EXPECT_TRUE(fs::exists(text)) << "the headless run wrote its screen text";
}

}  // namespace

// The end-of-run files are whole or absent: on a full disk the run says so and fails, and an
// earlier file of the same name is left as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the program headless for a second; `max_file_bytes` > 0 makes every file it writes
// fail past that size, as on a full disk.
int RunVexa(const fs::path& root, const fs::path& out_dir, long max_file_bytes) {
  const std::string program = (testing_support::BinaryDir() / "bin/vexa").string();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (std::freopen((out_dir / "stderr.txt").c_str(), "w", stderr) == nullptr) _exit(126);
    if (max_file_bytes > 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(max_file_bytes), static_cast<rlim_t>(max_file_bytes)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execl(program.c_str(), program.c_str(), "--headless", "--root", root.c_str(), "--run-for", "1",
          "--snapshot", (out_dir / "screen.png").c_str(), "--text",
          (out_dir / "screen.txt").c_str(), "--port", "COM1=null", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(EndFiles, AFullDiskFailsTheRunAndLeavesTheEarlierFile) {
  testing_support::TempDir dir;
  const fs::path root = dir.path() / "VEXA";
  testing_support::CopyInstallation(root);
  fs::copy_file(testing_support::SourceDir() / "tests/fixtures/radio/CFIG800.VEX",
                root / "CFIG800.VEX");
  ASSERT_EQ(RunVexa(root, dir.path(), 0), 0);
  const std::string first = ReadText(dir.path() / "screen.png");
  ASSERT_GT(first.size(), 1000u);

  EXPECT_NE(RunVexa(root, dir.path(), 600), 0) << "a file that could not be written fails the run";
  EXPECT_NE(ReadText(dir.path() / "stderr.txt").find("cannot write"), std::string::npos);
  EXPECT_EQ(ReadText(dir.path() / "screen.png"), first) << "the earlier snapshot is whole";
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().string().find(".tmp~"), std::string::npos) << "no copy is left behind";
}

}  // namespace

// The built editor, headless on a copy of the shipped installation: it loads each shipped map
// and shows its status rows, quits through the modified-map question, and ends on SIGTERM
// with its end files written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mapfile/MapFile.h"
#include "support/TestPlatform.h"

namespace {
namespace fs = std::filesystem;
using testing_support::TempDir;

std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

pid_t StartKorvel(const std::vector<std::string>& args) {
  const std::string program = (testing_support::BinaryDir() / "bin/korvel").string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Install {
  TempDir dir;
  fs::path root = dir.path() / "VEXA";
  fs::path text = dir.path() / "screen.txt";
  Install() { testing_support::CopyInstallation(root); }
  std::vector<std::string> Args(const std::string& keys) {
    dir.Write("keys.txt", keys);
    return {"--headless",
            "--root",
            root.string(),
            "--keys",
            (dir.path() / "keys.txt").string(),
            "--clock",
            "2026-06-15T12:00:00",
            "--text",
            text.string()};
  }
  int Run(const std::string& keys) { return Wait(StartKorvel(Args(keys))); }
};

TEST(E2eKorvel, EveryShippedMapLoadsWithItsStatusRows) {
  Install in;
  for (const auto& e : fs::directory_iterator(in.root / "MAPS")) {
    if (e.path().extension() != ".MAP") continue;
    const std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    const mapfile::MapReadResult r = mapfile::ParseMap(ReadText(e.path()));
    ASSERT_TRUE(r.problem.ok());
    // The opening page's key, then the map's name at the load prompt.
    ASSERT_EQ(in.Run("{Enter}" + name + "{Enter}"), 0);
    const std::vector<std::string> rows = Lines(ReadText(in.text));
    ASSERT_EQ(rows.size(), 43u);
    // Labels may be written over any row; the fields are found on the screen.
    const std::string screen = ReadText(in.text);
    EXPECT_EQ(rows[0].substr(19, 8), "LOADtime");
    EXPECT_NE(screen.find("PTS " + std::to_string(r.map.entry_count()) + " "), std::string::npos);
    if (name != "ANNAPOLS") continue;
    // On this map no label falls on the status fields.
    EXPECT_EQ(rows[0],
              "Rng   4   Decimal  LOADtime   0 COMPRSSED  REDRAW-ON  PS\\ANNAPOLS.MAP PTS 276   ");
    EXPECT_EQ(rows[1].substr(0, 17), "38 58.80  38.98  ");
    EXPECT_EQ(rows[1].substr(70, 10), "LBLS  86  ");
    EXPECT_EQ(rows[2].substr(0, 17), " 76 29.40  76.49 ");
    EXPECT_EQ(rows[2].substr(70, 10), "PPD 3777  ");
    EXPECT_EQ(rows[3].substr(70, 10), "Rng 7.94  ");
    EXPECT_EQ(rows[39].substr(0, 23), "Fture# 1   County line ");
    EXPECT_EQ(rows[40].substr(0, 28), "MapPt# 2   vals: 3083  312  ");
    EXPECT_EQ(rows[41].substr(0, 16), "Cursor coordnts:");
    EXPECT_EQ(rows[42],
              "Use +/- to move MAPpoint.   N/P for Next/Previous Feature.   H for HELP!.       ");
  }
}

TEST(E2eKorvel, QuitsThroughTheModifiedMapQuestion) {
  Install in;
  const std::string before = ReadText(in.root / "MAPS/ANNAPOLS.MAP");
  // The cursor up, CHANGE Center there (a change); Q and ENTER quit; N to the save question.
  ASSERT_EQ(in.Run("{Enter}ANNAPOLS{Enter}8CCQ{Enter}N"), 0);
  EXPECT_EQ(ReadText(in.root / "MAPS/ANNAPOLS.MAP"), before);
  // The same with Y: the map is saved Compressed under its own name.
  ASSERT_EQ(in.Run("{Enter}ANNAPOLS{Enter}8CCQ{Enter}YC{Enter}"), 0);
  const std::string after = ReadText(in.root / "MAPS/ANNAPOLS.MAP");
  EXPECT_TRUE(after != before);
  EXPECT_EQ(after.substr(0, 60), before.substr(0, 60));  // only the centre changed
  EXPECT_EQ(after.substr(after.find("Reserved")), before.substr(before.find("Reserved")));
}

TEST(E2eKorvel, SigtermEndsTheRunWritingTheScreenText) {
  Install in;
  const std::vector<std::string> args = {"--headless", "--root", in.root.string(), "--text",
                                         in.text.string()};
  const pid_t pid = StartKorvel(args);
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 50 && !fs::exists(in.text); ++i) {
    usleep(100000);
    if (i == 5) kill(pid, SIGTERM);
  }
  EXPECT_EQ(Wait(pid), 0);
  const std::string screen = ReadText(in.text);
  EXPECT_NE(screen.find("Use KORVEL to build and edit VEXA maps"), std::string::npos) << screen;
}

}  // namespace

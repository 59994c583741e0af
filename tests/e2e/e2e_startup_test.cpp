// The built station program, headless on a copy of the shipped installation: the first start
// runs the set-up from a key script and reaches the main loop with its notices; a start with
// a configuration file goes straight to the main loop.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Runs the program with `args` and returns its exit code (-1 when it could not run).
int RunVexa(const std::vector<std::string>& args) {
  const std::string program = (testing_support::BinaryDir() / "bin/vexa").string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct Install {
  TempDir dir;
  fs::path root = dir.path() / "VEXA";
  fs::path text = dir.path() / "screen.txt";
  Install() {
    testing_support::CopyInstallation(root);
    // A map list and its map of our own, so that the run does not depend on the shipped ones.
    const fs::path fixtures = testing_support::SourceDir() / "tests/fixtures/core";
    fs::copy_file(fixtures / "MAPLIST.USA", root / "MAPLISTS/MAPLIST.USA",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(fixtures / "USA.MAP", root / "MAPS/USA.MAP",
                  fs::copy_options::overwrite_existing);
  }
  int Run(const std::string& keys, const std::string& run_for) {
    dir.Write("keys.txt", keys);
    return RunVexa({"--headless", "--root", root.string(), "--keys",
                    (dir.path() / "keys.txt").string(), "--clock", "2026-06-15T12:00:00",
                    "--run-for", run_for, "--text", text.string()});
  }
};

TEST(E2eStartUp, FirstStartRunsTheSetUpAndShowsTheMapNotices) {
  Install in;
  // Callsign, TNC on COM1, default baud, VHF, other TNC, no dual band, local clock, zone -5,
  // no second port.
  ASSERT_EQ(in.Run("n0call{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}-5{Enter}{Enter}", "20"), 0);
  const std::string screen = ReadText(in.text);
  EXPECT_NE(screen.find("** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of "
                        "MAPLIST.USA file **"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("** Non-US stations should use text editor to center this map on your "
                        "country **"),
            std::string::npos);
  EXPECT_NE(screen.find(" DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS:"), std::string::npos);
  // The answers are saved when the set-up ends: the next start asks nothing.
  EXPECT_NE(screen.find(" Set-up saved in \\CFIG800.VEX."), std::string::npos);
  ASSERT_TRUE(fs::exists(in.root / "CFIG800.VEX"));
  ASSERT_EQ(in.Run("", "10"), 0);
  const std::string again = ReadText(in.text);
  EXPECT_EQ(again.find("CALLSIGN"), std::string::npos) << again;
  EXPECT_EQ(again.find("MAP is defaulted"), std::string::npos);
}

TEST(E2eStartUp, WithAConfigFileStartsStraightIntoTheMainLoop) {
  Install in;
  fs::copy_file(testing_support::SourceDir() / "tests/fixtures/core/CFIG800.VEX",
                in.root / "CFIG800.VEX");
  ASSERT_EQ(in.Run("", "10"), 0);
  const std::string screen = ReadText(in.text);
  EXPECT_EQ(screen.find("MAP is defaulted"), std::string::npos);
  EXPECT_EQ(screen.find("CALLSIGN"), std::string::npos);
  EXPECT_NE(screen.find("| GPS | AGL= 250| 20 |GGA|"), std::string::npos) << screen;
}

// A GPS from gpsd chosen in the GPS menu is written into the port table of the installation,
// so that the next start reads the GPS from gpsd too; the table's other lines stay, and a
// table kept from other users' eyes (it holds the passcode) stays so.
TEST(E2eStartUp, GpsdChosenInTheMenuIsKeptInThePortTable) {
  Install in;
  fs::copy_file(testing_support::SourceDir() / "tests/fixtures/core/CFIG800.VEX",
                in.root / "CFIG800.VEX");
  in.dir.Write("VEXA/PORTS.CFG", "# the TNC\nCOM1=null\nPASSCODE=12345\n");
  fs::permissions(in.root / "PORTS.CFG", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(in.Run("{wait 1}{Alt+S}GSG{wait 1}", "30"), 0);
  EXPECT_EQ(ReadText(in.root / "PORTS.CFG"),
            "# the TNC\nCOM1=null\nPASSCODE=12345\nCOM2=gpsd:127.0.0.1\n");
  EXPECT_EQ(fs::status(in.root / "PORTS.CFG").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

// Quitting with X and starting again with /B: the built program continues with the same
// tables and the same view.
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

// Runs the built program as a child process on a temporary installation and judges it by the files
// it leaves: the backup, a state dump and a screen text. The main test writes a backup by hand,
// starts from it, quits with X, starts again and expects the same state and the same top rows. The
// other starts without a backup. Both go through Install, whose Run passes /B every time.
std::string ReadText(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty text, so a missing dump shows up in the later
  // checks on its contents.
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

struct Install {
  testing_support::TempDir dir;
  // Derived from `dir`, so it must be declared after it.
  fs::path root = dir.path() / "VEXA";
  Install() {
    // Comes first, because the fixture map and map list replace files of the copied installation.
    testing_support::CopyInstallation(root);
    const fs::path fixtures = testing_support::SourceDir() / "tests/fixtures/core";
    fs::copy_file(fixtures / "MAPLIST.USA", root / "MAPLISTS/MAPLIST.USA",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(fixtures / "USA.MAP", root / "MAPS/USA.MAP",
                  fs::copy_options::overwrite_existing);
    // Without overwrite_existing, copy_file throws if the target is already there, so the copied
    // installation must not bring its own CFIG800.VEX.
    fs::copy_file(fixtures / "CFIG800.VEX", root / "CFIG800.VEX");
  }
  // Runs the program with /B and the key script; the exit code, -1 when it could not run.
  int Run(const std::string& keys) {
    dir.Write("keys.txt", keys);
    const std::string program = (testing_support::BinaryDir() / "bin/vexa").string();
    const std::string keys_path = (dir.path() / "keys.txt").string();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      // The fixed clock and the null port give every run the same start time and no device, so
      // that two runs can be compared.
      execl(program.c_str(), program.c_str(), "--headless", "--root", root.c_str(), "--keys",
            keys_path.c_str(), "--clock", "2026-06-15T12:00:00", "--port", "COM1=null", "/B",
            static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit ends the child without running destructors, so it
      // cannot remove the parent's temporary directory or carry on with the tests; Run then
      // returns 127.
      _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit code and counts as -1, which fails the tests'
    // comparison with 0.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

TEST(BackupRestart, QuitWithXAndStartWithBContinuesWhereItWas) {
  Install in;
  // The picture the first run starts from: a view of its own, status lines, messages,
  // stations, paths, a traffic log, the message ring and hourly counts.
  std::string empty_slots;
  // These 38 empty slots and the two filled "r" lines below make 40, which is why the last message
  // is looked for under number 40.
  for (int i = 0; i < 38; ++i) empty_slots += "r,\r\n";
  in.dir.Write("VEXA/BAKS/BACKUP.BK",
               "c, 39.2 , 76.8 , 16 \r\n"
               "l,N0CALL-9  151200 >from the file\r\n"
               "l,W3ABC     151130 >Net tonight at 8\r\n"
               "l,K3XYZ-7   151145 >QRV 146.52\r\n"
               "s,   W3ABC    :See you at the net{1\r\n"
               "t,W3ABC    :Roger, 8 it is\r\n"
               "d,*W3ABC>APVX,WIDE2-2:\r\n"
               "d, K3XYZ-7>APVX,RELAY*:\r\n"
               "p,W3ABC     @151130z3858.00N/07630.00W-PHG5130/home\r\n"
               "p,K3XYZ-7   /151145z3900.50N/07700.25W>180/040\r\n"
               "a,W3ABC     151130 >Net tonight at 8\r\n"
               "a,K3XYZ-7   151145 >QRV 146.52\r\n" +
                   empty_slots +
                   "r,W3ABC>K3XYZ:Meet at 8\r\n"
                   "r,K3XYZ>W3ABC:OK\r\n"
                   "n,N0CALL-9 ,\r\n"
                   "n,W3ABC    # !\r\n"
                   "n,K3XYZ-7  %\r\n");
  const fs::path first_state = in.dir.path() / "state1.txt";
  const fs::path first_text = in.dir.path() / "text1.txt";
  // The state is dumped before the keys that follow can change anything, and the second run does
  // so at the same point. The closing QX is the quit under test.
  ASSERT_EQ(in.Run("{wait 3}{state " + first_state.string() + "}{Space}{wait 2}{text " +
                   first_text.string() + "}QX"),
            0);
  const std::string saved = ReadText(in.root / "BAKS/BACKUP.BK");
  // The first 20 characters are the whole view record: centre 39.2 and 76.8, range 16.
  EXPECT_EQ(saved.substr(0, 20), "c, 39.2 , 76.8 , 16 ") << saved;

  const fs::path second_state = in.dir.path() / "state2.txt";
  const fs::path second_text = in.dir.path() / "text2.txt";
  ASSERT_EQ(in.Run("{wait 3}{state " + second_state.string() + "}{Space}{wait 2}{text " +
                   second_text.string() + "}{Esc}Q{Esc}"),
            0);
  const std::string state = ReadText(second_state);
  // Compares the complete dumps. The searches below make sure that the entries of the backup are
  // really in them, as two empty dumps would also be equal.
  EXPECT_EQ(state, ReadText(first_state));
  EXPECT_NE(state.find("2 K3XYZ-7   /151145z3900.50N/07700.25W>180/040"), std::string::npos)
      << state;
  EXPECT_NE(state.find("STATUS 2"), std::string::npos) << state;
  EXPECT_NE(state.find("1    W3ABC    :See you at the net{1"), std::string::npos) << state;
  EXPECT_NE(state.find("1 W3ABC    :Roger, 8 it is"), std::string::npos) << state;
  EXPECT_NE(state.find("40 K3XYZ>W3ABC:OK"), std::string::npos) << state;
  // The view: the scale box shows the range and the centre of the file.
  const std::vector<std::string> first = Rows(ReadText(first_text));
  const std::vector<std::string> second = Rows(ReadText(second_text));
  ASSERT_GE(second.size(), 2u);
  EXPECT_NE(second[0].find("Nmile  16"), std::string::npos) << second[0];
  // The centre latitude in degrees and minutes: 39.2 is 39 degrees and 0.2 * 60 = 12 minutes.
  EXPECT_NE(second[1].find("3912.00N"), std::string::npos) << second[1];
  // Only the two rows with the scale box are compared, not the rest of the screen.
  EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 2),
            std::vector<std::string>(first.begin(), first.begin() + 2));
}

TEST(BackupRestart, AStartWithBAndNoBackupStillShowsTheMap) {
  Install in;
  const fs::path text = in.dir.path() / "text.txt";
  ASSERT_EQ(in.Run("{wait 3}{text " + text.string() + "}{Esc}Q{Esc}"), 0);
  const std::vector<std::string> rows = Rows(ReadText(text));
  ASSERT_GE(rows.size(), 2u);
  // With no backup to read, the range is 64 rather than the 16 that the other test takes from its
  // file.
  EXPECT_NE(rows[0].find("Nmile  64"), std::string::npos) << rows[0];
}

}  // namespace

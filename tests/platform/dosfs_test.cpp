// DOS paths on a host directory: drive letters, "\", "..", case, 8.3 names, patterns, errors.
#include <gtest/gtest.h>

#include "platform/posix/HostDosFs.h"
#include "support/TestPlatform.h"

namespace {
using platform::HostDosFs;
using testing_support::TempDir;
namespace err = platform::dos_error;

// Each test gets a fresh directory, so renaming and deleting in one cannot disturb another. The
// host names are in mixed case on purpose, and one is too long for 8.3.
class DosFsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("MAPS/DCAREA.MAP", "x");
    dir.Write("SYSTEM/initAEA.tnc", "z");
    dir.Write("README/ONE.TXT", "1");
    dir.Write("README/TWO.TXT", "2");
    dir.Write("README/a-long-host-name.txt", "3");
    dir.Write("CFIG800.VEX", "c");
  }
  TempDir dir;
};

TEST_F(DosFsTest, ResolvesDosPathsWithoutRegardToCase) {
  HostDosFs fs(dir.path());
  // A missing file in a directory that exists is no error, since the path can still be used to
  // create it. A missing directory is one, and so is a file used as a directory.
  struct Case {
    const char* dos;
    bool exists;
    int error;
  } cases[] = {
      {"\\CFIG800.VEX", true, 0},
      {"C:\\CFIG800.VEX", true, 0},
      {"cfig800.vex", true, 0},
      {"SYSTEM\\INITAEA.TNC", true, 0},
      {"system\\initAEA.tnc", true, 0},
      {"C:MAPS\\DCAREA.MAP", true, 0},
      {"MAPS\\NEW.MAP", false, 0},
      {"NOWHERE\\X.MAP", false, err::kPathNotFound},
      {"MAPS\\DCAREA.MAP\\X", false, err::kPathNotFound},
      {"BAD|NAME.TXT", false, err::kBadFileName},
      {"TWO.DOTS.TXT", false, err::kBadFileName},
      {"..\\CFIG800.VEX", true, 0},  // the root's parent is the root
      {"MAPS\\..\\CFIG800.VEX", true, 0},
  };
  for (const auto& c : cases) {
    const auto r = fs.Resolve(c.dos);
    EXPECT_EQ(r.error, c.error) << c.dos;
    EXPECT_EQ(r.exists, c.exists) << c.dos;
  }
  // A new file gets its DOS name, upper case and cut to 8.3, in the directory found.
  const auto r = fs.Resolve("baks\\verylongname.bkup");
  EXPECT_EQ(r.error, err::kPathNotFound);
  // The base is cut to eight characters and the extension to three, so "verylongname.mapx" becomes
  // VERYLONG.MAP.
  const auto n = fs.Resolve("MAPS\\verylongname.mapx");
  EXPECT_EQ(std::filesystem::path(n.host).filename(), "VERYLONG.MAP");
}

TEST_F(DosFsTest, TheRootCanLieElsewhere) {
  TempDir root;
  root.Write("CFIG800.GPS", "g");
  // The second argument is where paths that begin with "\" start; without it, as in the other
  // tests, they start in the program directory.
  HostDosFs fs(dir.path(), root.path());
  EXPECT_TRUE(fs.Resolve("\\CFIG800.GPS").exists);
  EXPECT_FALSE(fs.Resolve("\\CFIG800.VEX").exists);
  EXPECT_TRUE(fs.Resolve("CFIG800.VEX").exists);  // relative paths start in the program directory
}

TEST_F(DosFsTest, ListsPatternsAsDosDoes) {
  HostDosFs fs(dir.path());
  int error = 0;
  // The third text file matches "*.TXT" on the host but has no 8.3 name, so it must not be listed.
  EXPECT_EQ(fs.List("README\\*.TXT", &error), (std::vector<std::string>{"ONE.TXT", "TWO.TXT"}));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(fs.List("readme\\T?O.*", &error), std::vector<std::string>{"TWO.TXT"});
  EXPECT_EQ(fs.List("MAPS\\*.MAP", &error).size(), 1u);
  fs.List("NONE\\*.*", &error);
  EXPECT_EQ(error, err::kPathNotFound);
  // Each "?" stands for one character: the six of them cover 221530.
  EXPECT_TRUE(HostDosFs::MatchesPattern("TK221530.HST", "TK??????.HST"));
  EXPECT_FALSE(HostDosFs::MatchesPattern("TK221530.HST", "*.BK"));
  EXPECT_TRUE(HostDosFs::MatchesPattern("MAPLIST.USA", "MAPLIST.*"));
}

TEST_F(DosFsTest, DeleteAndRenameAreNativeWithDosErrors) {
  HostDosFs fs(dir.path());
  // An existing target is refused and not overwritten; ONE.TXT must still be there for the next
  // rename.
  EXPECT_EQ(fs.Rename("README\\ONE.TXT", "README\\TWO.TXT"), err::kFileExists);
  EXPECT_EQ(fs.Rename("README\\ONE.TXT", "README\\THREE.TXT"), 0);
  EXPECT_TRUE(fs.Resolve("README\\THREE.TXT").exists);
  // ONE.TXT is gone because of the rename above, so these calls depend on their order.
  EXPECT_EQ(fs.Remove("README\\ONE.TXT"), err::kFileNotFound);
  EXPECT_EQ(fs.Remove("README\\THREE.TXT"), 0);
  // TWO.TXT is still there and would match, so a pattern passed on to the host could delete it.
  EXPECT_EQ(fs.Remove("README\\*.TXT"), err::kBadFileName);  // no wildcards reach the host
}

}  // namespace

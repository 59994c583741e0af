// The FILE menu's Load, Append and Save, and the quit keys, driven by key scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../loop/DispatchRig.h"
#include "platform/RunControl.h"
#include "vexa/state/BackupNames.h"

namespace vexa::dispatch_test {
namespace {

namespace fs = std::filesystem;

// One station goes with two n records, the own station's first and then W3ABC's, whose # stands
// for a count of 3 (35 less 32).
constexpr const char* kFile =
    "c, 39.2 , 76.8 , 16 \r\n"
    "l,W3ABC     151130 >Net tonight at 8\r\n"
    "p,W3ABC     @151130z3858.00N/07630.00W-PHG5130/home\r\n"
    "n,N0CALL-9 \r\n"
    "n,W3ABC    #\r\n";

TEST(FileMenu, LoadTakesTheNamedFileAndNoNameGivesTheMapBack) {
  struct Case {
    const char* keys;
    int stations;
  } cases[] = {
      {"FLb{Enter}", 1}, {"FL{Enter}", 0}, {"FAb17{Enter}", 0},  // no such file
  };
  for (const Case& c : cases) {
    DispatchRig rig;
    // The file is there in every case, so the bare Enter loads nothing because no name was given;
    // a lone b is enough to pick BACKUP.BK.
    rig.tp.dir.Write("BAKS/BACKUP.BK", kFile);
    rig.Keys(c.keys);
    EXPECT_TRUE(rig.keys.ShowedPrompt(kReloadPrompt)) << c.keys;
    EXPECT_EQ(rig.st.tables.count, c.stations) << c.keys;
    if (c.stations == 0) {
      EXPECT_TRUE(rig.ScreenHas(" Nmile")) << c.keys << ": the map again";
    }
  }
}

TEST(FileMenu, SaveOffersTheTimestampNameAndQuitXSavesTheStandingBackup) {
  DispatchRig rig;
  // The blank that ends the stamp does not reach the name BK151234.BK.
  rig.st.core.local_stamp = "151234 ";
  rig.Keys("FS{Enter}");
  EXPECT_TRUE(rig.keys.ShowedPrompt("Enter (N)ONE or filename if other than [BK151234.BK]"));
  EXPECT_TRUE(fs::exists(rig.tp.dir.path() / "BAKS/BK151234.BK"));

  // Quitting surfaces as an exception, and FS saved under another name, so BACKUP.BK read below
  // comes from QX.
  EXPECT_THROW(rig.Keys("QX"), platform::ProgramExit);
  const std::string saved = rig.tp.dir.Read("BAKS/BACKUP.BK");
  EXPECT_EQ(saved.substr(0, 2), "c,");
  // Count records are written last, after every other kind.
  EXPECT_NE(saved.find("\r\nn,N0CALL-9"), std::string::npos) << saved;
}

}  // namespace
}  // namespace vexa::dispatch_test

// Numbered files and their errors through the error model.
#include <gtest/gtest.h>

#include <cerrno>
#include <utility>

#include "common/DosFiles.h"
#include "support/TestPlatform.h"

namespace {
using common::DosFiles;
using common::ErrorAction;
using common::FileMode;
namespace err = platform::dos_error;

// Runs DosFiles on a test platform and checks file contents, error numbers and the file name that
// goes with each error. The fixture's handler notes every error it is given and answers kContinue,
// so a failing call returns to the test, which then compares the notes in order. One test installs
// a handler of its own to count retries.
struct Files {
  testing_support::TestPlatform tp;
  common::ErrorModel errors;
  // Built from tp.fs and errors, so it has to be declared after both.
  DosFiles files{tp.fs, errors};
  std::vector<std::string> seen;  // "number file" as the handler saw them
  Files() {
    // The handler keeps a pointer to this fixture, so a Files object must not be copied or moved.
    errors.Install([this](int n) {
      seen.push_back(std::to_string(n) + " " + errors.current_file);
      return ErrorAction::kContinue;
    });
  }
};

TEST(DosFilesTest, WritesDosLinesAndReadsThemBack) {
  Files f;
  f.tp.dir.Write("LOGS/.keep", "");
  ASSERT_TRUE(f.files.Open(3, "LOGS\\TEST.LOG", FileMode::kOutput));
  f.files.PrintLine(3, "first");
  f.files.Print(3, "\"a\",1");
  // Print leaves the line open; this empty PrintLine supplies only its CR LF.
  f.files.PrintLine(3, "");
  f.files.Close(3);
  EXPECT_EQ(f.tp.dir.Read("LOGS/TEST.LOG"), "first\r\n\"a\",1\r\n");
  ASSERT_TRUE(f.files.Open(3, "logs\\test.log", FileMode::kAppend));
  f.files.PrintLine(3, "more");
  f.files.Close(3);
  ASSERT_TRUE(f.files.Open(4, "LOGS\\TEST.LOG", FileMode::kInput));
  EXPECT_EQ(f.files.LineInput(4), "first");
  // The field reads share one line: InputText takes the quoted "a", InputNumber the 1 behind the
  // comma, and the next LineInput starts on "more".
  EXPECT_EQ(f.files.InputText(4), "a");
  EXPECT_DOUBLE_EQ(f.files.InputNumber(4), 1);
  EXPECT_EQ(f.files.LineInput(4), "more");
  EXPECT_TRUE(f.files.Eof(4));
  EXPECT_TRUE(f.seen.empty());
  EXPECT_EQ(f.files.LineInput(4), "");  // past the end: error 62, the step goes on
  EXPECT_EQ(f.errors.last_error, err::kInputPastEnd);
}

TEST(DosFilesTest, OpenFailuresRaiseTheirNumbersAndNameTheFile) {
  Files f;
  EXPECT_FALSE(f.files.Open(3, "\\CFIG800.VEX", FileMode::kInput));
  EXPECT_FALSE(f.files.Open(3, "NODIR\\X.TXT", FileMode::kOutput));
  EXPECT_FALSE(f.files.Open(3, "BAD>NAME", FileMode::kInput));
  EXPECT_FALSE(f.files.Open(16, "X", FileMode::kInput));
  // No file is open under 5. LineInput has no name to report, so the error still carries "X" from
  // the open before it.
  f.files.LineInput(5);
  EXPECT_EQ(f.seen, (std::vector<std::string>{"53 \\CFIG800.VEX", "76 NODIR\\X.TXT", "64 BAD>NAME",
                                              "52 X", "52 X"}));
  f.tp.dir.Write("A.TXT", "x");
  ASSERT_TRUE(f.files.Open(3, "A.TXT", FileMode::kInput));
  // A number in use is refused even for the same file; it has to be closed first.
  EXPECT_FALSE(f.files.Open(3, "A.TXT", FileMode::kInput));
  EXPECT_EQ(f.errors.last_error, err::kFileAlreadyOpen);
}

TEST(DosFilesTest, AnOutputFileIsReplacedOnlyWhenComplete) {
  Files f;
  f.tp.dir.Write("CFIG800.VEX", "old\r\n");
  ASSERT_TRUE(f.files.Open(3, "\\CFIG800.VEX", FileMode::kOutput));
  f.files.PrintLine(3, "new");
  EXPECT_EQ(f.tp.dir.Read("CFIG800.VEX"), "old\r\n");  // nothing half-written on disk
  f.files.CloseAll();
  EXPECT_EQ(f.tp.dir.Read("CFIG800.VEX"), "new\r\n");
}

TEST(DosFilesTest, RetryGivesUpOnADeviceThatKeepsFailing) {
  Files f;
  int calls = 0;
  f.errors.Install([&](int) {
    ++calls;
    return ErrorAction::kRetry;
  });
  EXPECT_FALSE(f.files.Open(3, "MISSING.TXT", FileMode::kInput));
  // The handler is called for the first failure and again after each allowed retry, hence the one
  // extra call.
  EXPECT_EQ(calls, common::ErrorModel::kMaxRetries + 1);
}

}  // namespace

namespace {

// The file name variable itself is the usual argument: its new value must not pull the path
// from under the open.
TEST(DosFilesTest, OpensThePathGivenAsTheCurrentFileName) {
  Files f;
  f.tp.dir.Write("HSTS/TK151300.HST", "one\r\n");
  // A text this long lives on the heap, so a new value for current_file could free the memory that
  // a view of the path still points to.
  f.errors.current_file = "HSTS\\..\\HSTS\\..\\HSTS\\TK151300.HST";  // longer than a short string
  const std::optional<std::string> text = f.files.ReadWhole(f.errors.current_file);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "one\r\n");
  ASSERT_TRUE(f.files.Open(3, f.errors.current_file, FileMode::kInput));
  EXPECT_EQ(f.files.LineInput(3), "one");
  f.files.Close(3);
  EXPECT_TRUE(f.seen.empty());
}

}  // namespace

namespace {

// The host's reason goes with the number, so that the error box can say it in plain words; a
// raise without one leaves none from before.
TEST(DosFilesTest, ErrorsCarryTheHostsPlainReason) {
  const std::pair<int, const char*> reasons[] = {
      {ENOSPC, "disk full"},     {EROFS, "read-only"},  {EACCES, "no permission"},
      {EFBIG, "file too large"}, {ENOENT, "not found"}, {EISDIR, "a folder"},
  };
  for (const auto& [error, text] : reasons) EXPECT_EQ(common::ReasonOf(error), text) << error;

  testing_support::TempDir dir;
  std::string reason;
  EXPECT_EQ(common::WriteHostFileWhole((dir.path() / "NODIR/X.TXT").string(), "x", &reason),
            err::kPathFileAccess);
  EXPECT_EQ(reason, "not found");
  common::ErrorModel errors;
  errors.Raise(err::kPathFileAccess, reason);
  EXPECT_EQ(errors.reason, "not found");
  errors.Raise(err::kFileNotFound);
  EXPECT_EQ(errors.reason, "");
}

}  // namespace

// The error handler: the texts at row 1 column 56, the files it closes, retry and continue,
// the silent Morse of error 62 and the error box with its resume and quit.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/RunControl.h"
#include "support/CoreRig.h"
#include "vexa/core/ErrorHandler.h"
#include "vexa/core/Signals.h"
#include "vexa/radio/Transmit.h"

namespace vexa {
namespace {
using common::ErrorAction;
using core_test::CoreRig;

// The tones of "EH" at the default 20 words per minute.
std::vector<platform::RecordedTone> EhTones() {
  // The expected tones come from the real sender on a fresh station, not from a typed table. The
  // tests compare whole tone lists, so one extra or missing tone fails them.
  CoreRig rig;
  SendCw(rig.st, "EH");
  return rig.tp.speaker.tones();
}

TEST(ErrorHandler, ReactionsAndTexts) {
  struct Case {
    int number;
    const char* text;  // on row 1 from column 56, or ending at column 80 when longer
    ErrorAction action;
    bool eh;
  };
  const Case cases[] = {
      {57, "I/O-glitch-", ErrorAction::kRetry, false},
      {69, "Comm-buffer-overflow", ErrorAction::kContinue, false},
      {24, "*DEVICE FAULT* ", ErrorAction::kContinue, true},
      {25, "*DEVICE FAULT* ", ErrorAction::kContinue, true},
      {27, "*DEVICE FAULT* ", ErrorAction::kContinue, true},
      {53, "MAPS\\X.MAP-NotFound", ErrorAction::kContinue, true},
      {52, "MAPS\\X.MAP-Bad#", ErrorAction::kContinue, true},
      {64, "MAPS\\X.MAP-BadName", ErrorAction::kContinue, true},
      {62, "", ErrorAction::kContinue, true},
      {76, "ERROR! Check your VEXA SUBDIRECTORIES", ErrorAction::kContinue, true},
  };
  for (const Case& c : cases) {
    CoreRig rig;
    rig.st.errors.current_file = "MAPS\\X.MAP";
    EXPECT_EQ(HandleError(rig.st, c.number), c.action) << c.number;
    // A text too long for columns 56 to 80 stays on its row, moved left so that it ends at
    // column 55.
    const std::string text = c.text;
    const size_t at = text.size() <= 25 ? 55 : 55 - text.size();
    EXPECT_EQ(rig.Row(1).substr(at, text.size()), text) << c.number;
    if (at + text.size() < 80) {
      EXPECT_EQ(rig.Row(1).substr(at + text.size(), 1), " ") << c.number;
    }
    EXPECT_EQ(rig.Row(2), std::string(80, ' ')) << c.number;
    if (c.eh)
      EXPECT_EQ(rig.tp.speaker.tones(), EhTones()) << c.number;
    else
      EXPECT_TRUE(rig.tp.speaker.tones().empty()) << c.number;
  }
}

TEST(ErrorHandler, FileErrorsCloseTheirFiles) {
  struct Case {
    int number;
    std::vector<int> closed;
  };
  // Number 2 is in no list, so it must survive each error. Only 52 also closes 5, and only 99 also
  // closes 4.
  const Case cases[] = {{53, {3}}, {52, {3, 5}}, {64, {3}}, {99, {3, 4}}};
  for (const Case& c : cases) {
    CoreRig rig;
    rig.tp.dir.Write("A.TXT", "x\r\n");
    // Four numbers are open on one file. The assert matters: a number that failed to open would
    // later pass for one closed by the handler.
    for (int n = 2; n <= 5; ++n)
      ASSERT_TRUE(rig.st.files.Open(n, "A.TXT", common::FileMode::kInput));
    rig.tp.Type("{Enter}");  // the error box of 99 is resumed
    // Errors 52, 53 and 64 return an action, while 99 leaves through the exception when its box is
    // resumed. Catching it here lets the same check of open files follow both ways out.
    try {
      HandleError(rig.st, c.number);
    } catch (const ResumeMainLoop&) {
    }
    for (int n = 2; n <= 5; ++n) {
      const bool closed = std::find(c.closed.begin(), c.closed.end(), n) != c.closed.end();
      EXPECT_EQ(rig.st.files.IsOpen(n), !closed) << c.number << " file " << n;
    }
  }
}

// Without a GPS the same error 69 writes "Comm-buffer-overflow". Here the 25 columns from 56 must
// stay blank, and the marker "TNCcomms" must be emptied.
TEST(ErrorHandler, OverflowIsQuietWithAGpsAndEndsTerminalMode) {
  CoreRig rig;
  rig.st.settings.gps_other_port = kOn;
  SetMarker(rig.st.errors, "TNCcomms");
  EXPECT_EQ(HandleError(rig.st, 69), ErrorAction::kContinue);
  EXPECT_EQ(rig.Row(1).substr(55), std::string(25, ' '));
  EXPECT_EQ(rig.st.errors.marker, "");
}

TEST(ErrorHandler, MissingFileOpenedThroughTheFilesGivesLastError53) {
  CoreRig rig(true);
  // The test never calls the handler or sets the file name. The failed open has to do both, report
  // 53 and return false instead of throwing.
  EXPECT_FALSE(rig.st.files.Open(3, "LOGS\\NONE.LOG", common::FileMode::kInput));
  EXPECT_EQ(rig.st.errors.last_error, 53);
  EXPECT_EQ(rig.Row(1).substr(55, 22), "LOGS\\NONE.LOG-NotFound");
}

TEST(ErrorHandler, MissingSubdirectoryIsNamed) {
  CoreRig rig;
  EXPECT_FALSE(rig.st.files.Open(4, "HSTS\\TK151200.HST", common::FileMode::kOutput));
  EXPECT_EQ(rig.st.errors.last_error, 76);
  // A message too long for the room from column 56 ends at column 55: it leaves row 2 (the
  // cursor readout) alone, and the clock and countdowns written from column 56 leave it whole.
  EXPECT_EQ(rig.Row(1).substr(55 - 37, 37), "ERROR! Check your VEXA SUBDIRECTORIES");
  EXPECT_EQ(rig.Row(2).find("SUBDIRECTORIES"), std::string::npos);
  rig.st.settings.tnc_port_in_use = kOn;
  ShowCountdowns(rig.st);
  EXPECT_EQ(rig.Row(1).substr(55 - 37, 37), "ERROR! Check your VEXA SUBDIRECTORIES");
  EXPECT_EQ(rig.Row(1).substr(55, 4), "1200");
}

TEST(ErrorHandler, ErrorBoxResumesOnEnter) {
  CoreRig rig;
  rig.st.core.current_station = 7;
  rig.st.core.last_key = "F";
  rig.st.core.prompt_text = "typed";
  SetMarker(rig.st.errors, "In DoRcvPkt");
  rig.st.errors.current_file = "MAPS\\X.MAP";
  rig.tp.Type("{Enter}");
  // Raise does not return for an error that needs the box. Enter ends it with the exception, and
  // the box is still on the screen afterwards, so the rows can be read below.
  EXPECT_THROW(rig.st.errors.Raise(5), ResumeMainLoop);
  EXPECT_EQ(rig.Row(1).substr(55, 3), "***");
  // The row reports the state set above: station 7, last key "F", prompt text "typed" and the
  // marker after ES$. The -1 is a value this test leaves at its default.
  EXPECT_EQ(rig.Row(13).substr(2, 44), "LM,PM: 7,-1  A$:F  C$:typed  ES$ In DoRcvPkt");
  EXPECT_EQ(rig.Row(15).substr(2, 54), "OOOPS! ERR number  5  Hit ENTER to resume or Q to Quit");
  // The red box over rows 11 to 18.
  EXPECT_EQ(rig.tp.screen.Point(5, rig.tp.screen.RowTop(11)), 4);
  // One pixel above the top of row 19 is the last pixel line of row 18. Together with the next
  // check this fixes the lower edge exactly.
  EXPECT_EQ(rig.tp.screen.Point(635, rig.tp.screen.RowTop(19) - 1), 4);
  EXPECT_EQ(rig.tp.screen.Point(5, rig.tp.screen.RowTop(19)), 0);
  // Resuming clears the error number and puts "COMM" back as the current file, so a later error
  // does not name MAPS\X.MAP.
  EXPECT_EQ(rig.st.errors.last_error, 0);
  EXPECT_EQ(rig.st.errors.current_file, "COMM");
}

TEST(ErrorBox, SyntaxAndMemoryTexts) {
  {
    CoreRig rig;
    rig.tp.Type("{Enter}");
    EXPECT_THROW(HandleError(rig.st, 2), ResumeMainLoop);
    EXPECT_EQ(rig.Row(14).substr(2, 12), "SYNTAX-error");
  }
  {
    // A fresh station, so nothing of the first box is left. This text takes row 13, where error 5
    // shows the station and key values.
    CoreRig rig;
    rig.tp.Type("{Enter}");
    EXPECT_THROW(HandleError(rig.st, 7), ResumeMainLoop);
    EXPECT_EQ(rig.Row(13).substr(2, 45), "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
  }
}

TEST(ErrorHandler, ErrorBoxQuitsOnAnyText) {
  // Only an empty answer resumes. Even the word "resume" quits, with exit code 0.
  for (const char* answer : {"q{Enter}", "resume{Enter}"}) {
    CoreRig rig;
    rig.tp.Type(answer);
    try {
      HandleError(rig.st, 11);
      ADD_FAILURE() << "the box returned";
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, 0);
    }
  }
}

// While a received line is handled nobody need be at the station: the box is shown, the
// line's work ends there and nothing waits for a key.
TEST(ErrorBox, AReceivedLineIsGivenUpWithoutWaiting) {
  struct Case {
    const char* name;
    std::function<void(Station&)> fail;
    const char* text;
  };
  const Case cases[] = {
      {"numbered", [](Station& st) { st.errors.Raise(58); },
       "OOOPS! ERR number  58  The received line was given up"},
      {"internal", [](Station&) { throw std::out_of_range("substr"); },
       "OOOPS! ERR number  51  The received line was given up"},
  };
  for (const Case& c : cases) {
    CoreRig rig;
    rig.tp.Type("Q{Enter}");
    bool went_on = false;
    HandleReceivedLine(rig.st, [&] {
      c.fail(rig.st);
      went_on = true;
    });
    EXPECT_FALSE(went_on) << c.name;
    EXPECT_EQ(rig.Row(15).substr(2, std::string(c.text).size()), c.text) << c.name;
    EXPECT_FALSE(rig.tp.keyboard.done()) << c.name << ": a key was read";
    EXPECT_FALSE(rig.st.core.receiving) << c.name;
    EXPECT_EQ(rig.st.errors.last_error, 0) << c.name;
  }
}

TEST(ErrorHandler, DisplayProbesOnlyRecord) {
  CoreRig rig;
  rig.st.core.probing = true;
  // Error 5 opens the box in the test above. While probing, Raise returns false without waiting
  // for a key, and the number stays in last_error for the caller to read.
  EXPECT_FALSE(rig.st.errors.Raise(5));
  EXPECT_EQ(rig.st.errors.last_error, 5);
  EXPECT_EQ(rig.Row(1), std::string(80, ' '));
  EXPECT_TRUE(rig.tp.speaker.tones().empty());
}

}  // namespace
}  // namespace vexa

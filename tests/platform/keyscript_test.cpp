// Key scripts: names, directives, pacing in program time and the end of a scripted run.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "platform/headless/FakeClock.h"
#include "platform/headless/ScriptKeyboard.h"

namespace {
using namespace platform;

// A named key is a string that may hold one byte or an ExtKey sequence, which is why the expected
// value is a std::string and not a char. The names in braces ignore case, as {Ctrl+N} and {ctrl+x}
// show, and a doubled brace stands for one literal brace.
TEST(KeyScript, NamedKeysGiveTheirCodes) {
  struct Case {
    const char* script;
    std::string key;
  } cases[] = {
      {"a", "a"},
      {"{Enter}", "\r"},
      {"{Esc}", "\x1b"},
      {"{Tab}", "\t"},
      {"{Bksp}", "\b"},
      {"{Space}", " "},
      {"{{", "{"},
      {"{F1}", ExtKey(59)},
      {"{F10}", ExtKey(68)},
      {"{Up}", ExtKey(72)},
      {"{Down}", ExtKey(80)},
      {"{Left}", ExtKey(75)},
      {"{Right}", ExtKey(77)},
      {"{PgUp}", ExtKey(73)},
      {"{PgDn}", ExtKey(81)},
      {"{Home}", ExtKey(71)},
      {"{End}", ExtKey(79)},
      {"{Ins}", ExtKey(82)},
      {"{Del}", ExtKey(83)},
      {"{Ctrl+PgUp}", ExtKey(132)},
      {"{Ctrl+PgDn}", ExtKey(118)},
      {"{Ctrl+N}", "\x0e"},
      {"{ctrl+x}", "\x18"},
      {"{Alt+S}", ExtKey(31)},
      {"{Alt+E}", ExtKey(18)},
      {"{Alt+T}", ExtKey(20)},
      {"{Alt+N}", ExtKey(49)},
      {"{Shift+Tab}", ExtKey(15)},
  };
  for (const auto& c : cases) {
    std::string error;
    auto items = ParseKeyScript(c.script, &error);
    ASSERT_TRUE(items) << c.script << ": " << error;
    // The count must be asserted before the next line indexes element 0.
    ASSERT_EQ(items->size(), 1u) << c.script;
    EXPECT_EQ((*items)[0].key, c.key) << c.script;
  }
}

TEST(KeyScript, BadScriptsAreRefusedWithAMessage) {
  // A good start does not save a script: "abc{Enter" fails for its unclosed brace. A wait needs a
  // finite number that is not negative and not absurdly large, since nan, inf, -1 and 1e300 all
  // parse as doubles.
  for (const char* bad : {"{Nope}", "{wait}", "{wait x}", "{snap}", "abc{Enter", "{wait nan}",
                          "{wait inf}", "{wait 1e300}", "{wait -1}"}) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(KeyScript, KeysComeAtTypingPaceAndWaitsHoldThemBack) {
  FakeClock clock;
  std::vector<std::string> directives;
  std::string error;
  auto items = ParseKeyScript("ab{wait 2}{snap x.png}c\r\n", &error);
  ASSERT_TRUE(items);
  // The callback holds a reference to directives, so that vector is declared before the keyboard
  // and outlives it.
  ScriptKeyboard kb(clock, *items, [&](const std::string& n, const std::string& a) {
    directives.push_back(n + " " + a);
  });
  EXPECT_FALSE(kb.KeyWaiting());  // nothing is typed ahead of the program
  clock.Advance(ScriptKeyboard::kKeyGapS);
  EXPECT_EQ(kb.ReadKey(), "a");
  EXPECT_EQ(kb.ReadKey(), "");  // the next key needs its own moment
  clock.Advance(ScriptKeyboard::kKeyGapS);
  EXPECT_EQ(kb.ReadKey(), "b");
  // One second after "b" lies inside the two-second wait, so neither the snap nor "c" may have
  // happened yet.
  clock.Advance(1.0);
  EXPECT_FALSE(kb.KeyWaiting());
  EXPECT_TRUE(directives.empty());
  // Now three seconds have passed since "b", which covers the wait and the key gap. The snap must
  // have run by the time "c" is reported.
  clock.Advance(2.0);
  EXPECT_TRUE(kb.KeyWaiting());
  EXPECT_EQ(directives, std::vector<std::string>{"snap x.png"});
  EXPECT_EQ(kb.ReadKey(), "c");
  kb.Flush();  // a script never loses keys to a flush
  clock.Advance(1.0);
  EXPECT_FALSE(kb.KeyWaiting());
  // The script ended in CR LF after "c", yet the run is done: line ends in a script are not typed
  // as Enter.
  EXPECT_TRUE(kb.done());
}

TEST(KeyScript, TheRunEndsAfterTheLastKey) {
  FakeClock clock;
  RunControl control;
  ScriptKeyboard kb(clock);
  kb.Type("q");
  kb.EndRunWhenDone(&control);
  clock.Advance(1);
  EXPECT_EQ(kb.ReadKey(), "q");
  EXPECT_NO_THROW(kb.KeyWaiting());  // the key still has its moment
  clock.Advance(1);
  EXPECT_THROW(kb.KeyWaiting(), RunEnded);
}

TEST(RunControlTest, TheLimitEndsTheRunAndASignalAsksForTheQuit) {
  FakeClock fake({2026, 1, 1, 23, 59, 59});
  RunControl control;
  ControlledClock clock(fake, control);
  // The limit is an absolute time in microseconds, here 3 s ahead. Waiting 2.9 s stays below it
  // though the date changes on the way; one second more crosses it.
  control.SetLimit(clock.Micros() + 3'000'000);
  EXPECT_NO_THROW(clock.Wait(2.9));
  EXPECT_THROW(clock.Wait(1), RunEnded);

  // A signal, or a closed window, unwinds every wait until the program takes the quit up;
  // its own quit then waits as it needs to.
  for (const bool signal : {true, false}) {
    // A fresh control is needed, because the first one has already reached its limit.
    RunControl other;
    ControlledClock clock2(fake, other);
    EXPECT_NO_THROW(clock2.Idle());
    if (signal)
      RunControl::SignalFlag() = true;
    else
      other.RequestQuit();
    EXPECT_TRUE(other.quit_requested());
    EXPECT_THROW(clock2.Idle(), QuitRequested);
    EXPECT_THROW(clock2.Wait(0.1), QuitRequested);
    other.TakeQuit();
    EXPECT_NO_THROW(clock2.Wait(0.1));
    // This comes after TakeQuit on purpose: taking up the quit silences QuitRequested but must not
    // shield the program from a stop.
    other.RequestStop();
    EXPECT_THROW(clock2.Idle(), RunEnded) << "a stop still ends the run at once";
    // The flag is reached through the class, not through one control, so a value left set would
    // leak into the next pass and into other tests.
    RunControl::SignalFlag() = false;
  }
}

}  // namespace

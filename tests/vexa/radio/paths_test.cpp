// Digipeater paths: the draw among the normal and alternate paths, the switch of the TNC's
// UNPROTO, the stored paths of OPS-DIGI with their list, the "U" key, and the path warnings.
#include <gtest/gtest.h>

#include <map>

#include "EngineTnc.h"
#include "common/ScreenText.h"

namespace vexa::radio_test {
namespace {

TEST(ChoosePath, SwitchesTheTncOnlyWhenThePathDiffers) {
  RadioRig rig;
  auto& port = rig.Open();
  RadioState& r = rig.st.radio;
  rig.tp.clock.Advance(10);
  ChoosePath(rig.st, true);  // the normal path is in the TNC already
  EXPECT_EQ(port.written, "");
  // A stored path: Ctrl-C, the UNPROTO command, back to converse.
  EXPECT_TRUE(SelectPath(rig.st, "WW"));
  EXPECT_EQ(port.written, "\x03UN VEXA VIA WIDE,WIDE\rconv\r");
  EXPECT_EQ(r.tnc_path, " VIA WIDE,WIDE");
  // The next drawn frame goes back to the normal path.
  port.written.clear();
  ChoosePath(rig.st, true);
  EXPECT_EQ(port.written, "\x03UN VEXA VIA RELAY,WIDE\rconv\r");
  EXPECT_FALSE(SelectPath(rig.st, "ZZ"));
  EXPECT_FALSE(SelectPath(rig.st, "W"));
  EXPECT_EQ(StoredPathText("NO VIA NONE   "), " VIA NONE");
}

TEST(ChoosePath, AChangeWaitsFiveSecondsAfterTheLastFrame) {
  RadioRig rig;
  rig.Open();
  rig.st.radio.last_xmt_time = rig.tp.clock.Timer();
  rig.tp.clock.Advance(1);
  const double before = rig.Seconds();
  SelectPath(rig.st, "W1");
  // Four more seconds of waiting, then the commands.
  EXPECT_GE(rig.Seconds() - before, 4);
  EXPECT_LT(rig.Seconds() - before, 6);
  EXPECT_EQ(rig.st.radio.tnc_path, " VIA WIDE");
}

TEST(ChoosePath, AlternatesAreDrawnWithTheirSharesAndALaterOneWins) {
  struct Shares {
    float slot1, slot2;
    double normal, used1, used2;  // expected parts of the frames
  };
  // Slot 2 is taken with its share; slot 1 with its own when slot 2 is not.
  const Shares cases[] = {{50, 50, 0.25, 0.25, 0.5}, {40, 20, 0.48, 0.32, 0.2}};
  for (const Shares& c : cases) {
    RadioRig rig;
    rig.Open();
    Settings& s = rig.st.settings;
    s.alt_paths[1] = {"W1", c.slot1};
    s.alt_paths[2] = {"W3", c.slot2};
    std::map<std::string, int> used;
    constexpr int kFrames = 2000;
    for (int i = 0; i < kFrames; ++i) {
      rig.tp.clock.Advance(6);
      ChoosePath(rig.st, true);
      ++used[rig.st.radio.tnc_path];
    }
    EXPECT_NEAR(used[" VIA RELAY,WIDE"], c.normal * kFrames, kFrames / 20) << c.slot1;
    EXPECT_NEAR(used[" VIA WIDE"], c.used1 * kFrames, kFrames / 20) << c.slot1;
    EXPECT_NEAR(used[" VIA WIDE3-3"], c.used2 * kFrames, kFrames / 20) << c.slot1;
    ShowDigiList(rig.st);
    EXPECT_EQ(s.alt_paths[0].percent, 100 - c.slot1 - c.slot2);
  }
}

TEST(DigiMenu, PromptShowsTheNamesOfTheTwelveEntries) {
  RadioRig rig;
  rig.tp.Type("{Enter}");
  DigiMenu(rig.st);
  EXPECT_EQ(rig.st.core.prompt_text, "");
  rig.tp.Type("X{Enter}");
  rig.keyboard.before_key = [&](const std::string&) {
    EXPECT_NE(
        rig.Row(24).find(" Enter/List/Save/Del/Alt, *, *, *, *, *, NO, RW, T3, TR, W1, W3, WW"),
        std::string::npos)
        << rig.Row(24);
    rig.keyboard.before_key = nullptr;
  };
  DigiMenu(rig.st);
}

struct MenuCase {
  const char* name;
  const char* keys;
  int entry;             // 1..12, the entry to look at
  const char* expected;  // its text afterwards
};

TEST(DigiMenu, SaveAndDeleteKeepTheTwelveEntries) {
  const MenuCase cases[] = {
      {"save replaces the entry of the same name", "S{Enter}WW VIA WIDE2-2{Enter}", 12,
       "WW VIA WIDE2-2"},
      {"save takes the last free entry", "S{Enter}N3 VIA N3XQD-1,WIDE{Enter}", 5,
       "N3 VIA N3XQD-1,WIDE"},
      {"a short answer saves nothing", "S{Enter}N3{Enter}", 5, "*"},
      {"delete frees every entry of the name", "D{Enter}RW{Enter}", 7, "*"},
      {"delete of an unknown name", "D{Enter}QQ{Enter}", 7, "RW VIA RELAY,WIDE"},
  };
  for (const MenuCase& c : cases) {
    RadioRig rig;
    rig.tp.Type(c.keys);
    DigiMenu(rig.st);
    EXPECT_EQ(rig.st.settings.digi_table[static_cast<size_t>(c.entry - 1)], c.expected) << c.name;
    // The list was shown and is shown again.
    EXPECT_EQ(rig.st.core.current_screen, ScreenShown::kDigipeaterPaths) << c.name;
  }
  // All twelve in use: a new name replaces entry 12.
  RadioRig full;
  for (size_t i = 0; i < 5; ++i)
    full.st.settings.digi_table[i] = "P" + std::to_string(i) + " VIA X";
  full.tp.Type("S{Enter}ZZ VIA WIDE{Enter}");
  DigiMenu(full.st);
  EXPECT_EQ(full.st.settings.digi_table[11], "ZZ VIA WIDE");
  EXPECT_EQ(full.st.settings.digi_table[10], "W3 VIA WIDE3-3");
}

TEST(DigiMenu, AltPathsAreCappedAtFiftyAndAnEmptyNameEndsThem) {
  RadioRig rig;
  Settings& s = rig.st.settings;
  s.alt_paths[3] = {"TR", 10};
  rig.tp.Type("A{Enter}W1{Enter}80{Enter}WW{Enter}20{Enter}{Enter}");
  DigiMenu(rig.st);
  EXPECT_EQ(s.alt_paths[1].name, "W1");
  EXPECT_EQ(s.alt_paths[1].percent, 50);
  EXPECT_EQ(s.alt_paths[2].name, "WW");
  EXPECT_EQ(s.alt_paths[2].percent, 20);
  EXPECT_EQ(s.alt_paths[3].name, "");  // cleared by the empty answer
  EXPECT_EQ(s.alt_paths[3].percent, 0);
  EXPECT_EQ(s.alt_paths[0].percent, 30);
  // The list: the 64-character entry and the share of each slot that names it.
  EXPECT_EQ(rig.Row(2).substr(2, 24), " DIGIPEATER PATHS SAVED ");
  EXPECT_EQ(rig.Row(2).substr(57, 19), " AltPATH Usage (%) ");
  EXPECT_EQ(rig.Row(13), common::PadTo(common::PadTo("W1 VIA WIDE", 64) + " 50", 80));
  EXPECT_EQ(rig.Row(15), common::PadTo(common::PadTo("WW VIA WIDE,WIDE", 64) + " 20", 80));
  const std::string dump = DumpDigiPathSection(rig.st);
  EXPECT_NE(dump.find("DIGIPATHS 12\n0  VIA RELAY,WIDE\n1 *\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("ALTPATHS 3\n0    30\n1 W1 50\n2 WW 20\n3    0\n"), std::string::npos)
      << dump;
}

TEST(DigiMenu, ANameSelectsItsPathAsTheNormalOne) {
  RadioRig rig;
  auto& port = rig.Open();
  rig.tp.clock.Advance(10);
  rig.tp.Type("t3{Enter}");
  DigiMenu(rig.st);
  EXPECT_EQ(rig.st.settings.unproto_path, " VIA TRACE3-3");
  EXPECT_EQ(rig.st.settings.alt_paths[0].name, "T3");
  EXPECT_EQ(port.written, "\x03UN VEXA VIA TRACE3-3\rconv\r");
  rig.tp.Type("QQ{Enter}");
  DigiMenu(rig.st);
  EXPECT_NE(
      rig.Row(25).find("NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath."),
      std::string::npos);
  EXPECT_EQ(rig.st.settings.unproto_path, " VIA TRACE3-3");
}

struct UnprotoCase {
  const char* answer;
  const char* path;  // the normal path afterwards, as the TNC reports it
};

TEST(ChangeUnproto, ThePathIsWhatTheTncReportsBack) {
  const UnprotoCase cases[] = {
      {"WIDE2-2", " VIA WIDE2-2"},
      {"relay,wide", " VIA RELAY,WIDE"},
      {"NONE", ""},
      {"", " VIA RELAY,WIDE"},                   // nothing changes
      {"A,B,C,D,E,F,G,H,I", " VIA RELAY,WIDE"},  // the TNC refuses nine and keeps its path
  };
  for (const UnprotoCase& c : cases) {
    EngineRig rig;
    rig.tp.Type(std::string(c.answer) + "{Enter}");
    ChangeUnproto(rig.st);
    EXPECT_EQ(rig.st.settings.unproto_path, c.path) << c.answer;
    EXPECT_EQ(rig.st.radio.tnc_path, c.path) << c.answer;
    EXPECT_TRUE(rig.tnc->engine().converse()) << c.answer;
  }
}

TEST(ChangeUnproto, WithoutATncTheAnswerIsThePath) {
  RadioRig rig;  // no port open
  rig.tp.Type("WIDE{Enter}");
  ChangeUnproto(rig.st);
  EXPECT_EQ(rig.st.settings.unproto_path, " VIA WIDE");
  rig.tp.Type("{Enter}");
  ChangeUnproto(rig.st);
  EXPECT_EQ(rig.st.settings.unproto_path, " VIA WIDE");
}

struct WarningCase {
  bool hf;
  float dual_band;
  const char* path;
  const char* first_line;  // nullptr: no warning
};

TEST(PathWarning, BadPathsOnEachBand) {
  const WarningCase cases[] = {
      {true, 0, " VIA ECHO", " You have ECHO in your HF path!  Every packet from "},
      {true, 0, " VIA WIDE,GATE,X", " Do you really need to digipeat on HF?.  This cuts "},
      {true, 0, " VIA GATE,X", nullptr},  // the gateway as first hop is fine on HF
      {false, 0, " VIA RELAY,GATE,WIDE", " You have GATE in your VHF path!  This is bad!  HF "},
      {false, 1, " VIA RELAY,GATE,WIDE", nullptr},  // a dual-port TNC looks further on
      {false, 2, " VIA RELAY,WIDE,WIDE,X,GATE,X",
       " You have GATE in your VHF path!  This is bad!  HF "},
      {false, 0, " VIA WIDE,WIDE,WIDE", " Please do not do W,W,W  unless it is very urgent! "},
      {false, 0, " VIA ECHO", nullptr},
      {false, 0, " VIA RELAY,WIDE", nullptr},
  };
  for (const WarningCase& c : cases) {
    RadioRig rig;
    rig.st.settings.hf_mode = c.hf ? kOn : kOff;
    rig.st.settings.dual_band = c.dual_band;
    const PathWarning w = CheckPath(rig.st, c.path);
    if (c.first_line == nullptr)
      EXPECT_FALSE(w.any()) << c.path;
    else
      EXPECT_STREQ(w.lines[0], c.first_line) << c.path;
  }
}

TEST(PathWarning, IsShownInARedBoxWithAMorseQuestionAndThePacketStillGoes) {
  RadioRig rig;
  auto& port = rig.Open();
  rig.st.settings.hf_mode = kOn;
  rig.st.settings.unproto_path = " VIA ECHO";
  rig.tp.speaker.Clear();
  SendPacket(rig.st, PacketType::kChecked, ">status   ");
  EXPECT_EQ(port.written, ">status\r");
  EXPECT_EQ(rig.Row(7).substr(16, 51), " You have ECHO in your HF path!  Every packet from ");
  EXPECT_EQ(rig.Row(9).substr(16, 51), " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! ");
  EXPECT_EQ(rig.tp.screen.Point(130, 80), 4);  // inside the box, above its text
  int morse = 0;
  for (const auto& t : rig.tp.speaker.tones()) morse += t.frequency_hz == 800 ? 1 : 0;
  EXPECT_EQ(morse, 6);  // "?" is ..--..
  // A plain frame is not checked.
  RadioRig plain;
  plain.Open();
  plain.st.settings.hf_mode = kOn;
  plain.st.settings.unproto_path = " VIA ECHO";
  SendPacket(plain.st, PacketType::kPlain, "Ping! CQ");
  EXPECT_EQ(plain.Row(7), std::string(80, ' '));
}

TEST(SendPacket, SecondPortCopyAndZipLan) {
  struct Case {
    const char* name;
    bool hf;
    float dual_band;
    float ziplan;
    PacketType type;
    const char* written;
  };
  const Case cases[] = {
      {"vhf, pk-900", false, 2, 0, PacketType::kChecked, ">hi\r|0>hi\r|A"},
      {"hf, kam", true, 1, 0, PacketType::kAnswer, ">hi\r|A>hi\r~a"},
      {"plain frames get no copy", false, 1, 0, PacketType::kPlain, ">hi\r"},
      {"ziplan", false, 0, -1, PacketType::kPlain, "N3XQA-9>AIR:>hi\r"},
  };
  for (const Case& c : cases) {
    RadioRig rig;
    auto& port = rig.Open();
    Settings& s = rig.st.settings;
    s.two_port = c.ziplan == 0 ? kOn : kOff;
    s.hf_mode = c.hf ? kOn : kOff;
    s.dual_band = c.dual_band;
    s.master_ziplan = c.ziplan;
    rig.st.core.doz = true;                   // no path check
    SendPacket(rig.st, c.type, ">h\x03i\r");  // control characters never reach the TNC
    EXPECT_EQ(port.written, c.written) << c.name;
    EXPECT_FLOAT_EQ(rig.st.radio.last_xmt_time, rig.tp.clock.Timer()) << c.name;
  }
}

}  // namespace
}  // namespace vexa::radio_test

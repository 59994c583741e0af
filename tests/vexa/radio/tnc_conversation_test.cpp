// The TNC conversation loses nothing: the reply reader tells the TNC's answers from the frames
// it prints meanwhile, the flush keeps the frames, and a stream of new stations heard across
// every kind of command exchange all reaches the intake, in order, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "EngineTnc.h"
#include "platform/RunControl.h"
#include "vexa/decode/Intake.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/Menus.h"
#include "vexa/stations/StationTable.h"

namespace vexa::radio_test {
namespace {

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(IsMonitorLine, FramesAreToldFromTheTncsOwnText) {
  struct Case {
    const char* line;
    bool frame;
  };
  const Case cases[] = {
      {"N3XQB-7>APVX,RELAY*,WIDE2-1:!3859.12N/07629.45W>", true},
      {"N3XQB>APVX::N3XQA-9  :Hello{3", true},
      {"cmd:N3XQB>APVX:>after the prompt", true},  // a TNC-2 prints it right after "cmd:"
      {"cmd:cmd:N3XQB>APVX:>after two", true},
      {"p1 N3XQB>APVX:>dual-port TNC", true},
      {"N3XQB>APVX [06/15/26 12:00:00]:>time stamped", true},
      {"N3XQB>APVX,TCPIP*,qAC,T2EAST:>from a feed", true},
      {"N3XQB>APVX:", true},  // an empty information field is still a frame
      {"cmd:", false},
      {"", false},
      {"MYCALL was NOCALL", false},
      {"UNPROTO VEXA VIA RELAY,WIDE", false},
      {"BTEXT was !3858.50N/07629.40W>VEXA QRT @151200z", false},
      {"BT !3858.50N/07629.40W>VEXA QRT @151200z", false},  // the echo of a command
      {"EH?", false},
      {"conv", false},
      {"*** CONNECTED to N3XQB", false},
      {"$GPGGA,120000,3858.50,N,07629.40,W,1,05,1.0,10,M,,,,*4A", false},
      {"N3>APVX:>source too short", false},
      {"N3XQBXXXXXX>APVX:>source too long", false},
      {"N3XQB>:>no destination", false},
      {"N3XQB APVX:>blank in the header", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMonitorLine(c.line), c.frame) << c.line;
}

// Takes the frames kept so far, oldest first.
std::vector<std::string> TakeHeld(Station& st) {
  std::vector<std::string> out;
  while (!st.radio.held.empty()) out.push_back(st.radio.held.Pop());
  return out;
}

TEST(ReadTncReply, FramesBetweenTheAnswersAreKeptInOrder) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("N3XQB>APVX:>one\rMYCALL was NOCALL\rcmd:N3XQC>APVX:>two\rcmd:N3XQD>APVX:>thr");
  EXPECT_EQ(ReadTncReply(rig.st), "MYCALL was NOCALL");
  // A prompt in front of a frame is the answer.
  EXPECT_EQ(ReadTncReply(rig.st), "cmd:");
  // After the second: the prompt is the answer, the frame still arriving stays.
  const double start = rig.Seconds();
  EXPECT_EQ(ReadTncReply(rig.st), "cmd:");
  EXPECT_NEAR(rig.Seconds() - start, 1.0, 0.1);
  EXPECT_EQ(rig.st.radio.rx_buffer, "N3XQD>APVX:>thr");
  EXPECT_EQ(TakeHeld(rig.st), (std::vector<std::string>{"N3XQB>APVX:>one", "N3XQC>APVX:>two"}));
  // The rest comes; the receive loop hands the kept frames out first, then the rest.
  port.Feed("ee\r");
  rig.st.radio.held.Push("N3XQE>APVX:>kept earlier");
  ReceiveFrames(rig.st);
  const ViewBuffer& view = rig.st.decode.view;
  EXPECT_EQ(view.Line(0), "N3XQE>APVX:>kept earlier");
  EXPECT_EQ(view.Line(1), "N3XQD>APVX:>three");
}

TEST(ReadTncReply, ASilentTncGivesAnEmptyAnswerAfterOneSecondWhateverFramesCome) {
  RadioRig rig;
  auto& port = rig.Open();
  for (int i = 0; i < 20; ++i) port.Feed("N3XQB>APVX:>frame " + std::to_string(i) + "\r", 0.1 * i);
  const double start = rig.Seconds();
  EXPECT_EQ(ReadTncReply(rig.st), "");
  EXPECT_LT(rig.Seconds() - start, 1.2);
  EXPECT_GE(rig.st.radio.held.size(), 9u);
}

TEST(FlushTnc, DiscardsOnlyWhatIsNotAFrame) {
  struct Case {
    const char* name;
    const char* waiting;
    std::vector<std::string> kept;
    const char* left;  // in the receive buffer
  };
  const Case cases[] = {
      {"answers and a frame",
       "MYALIAS was \rcmd:N3XQB>APVX:>heard\rcmd:",
       {"N3XQB>APVX:>heard"},
       ""},
      {"a frame still arriving", "\rcmd:N3XQB>APVX,WI", {}, "N3XQB>APVX,WI"},
      {"a prompt alone", "\r\ncmd:", {}, ""},
      {"echoes and values", "UN VEXA\rUNPROTO was CQ\rEH?\r", {}, ""},
      {"two frames and the LF",
       "N3XQB>APVX:>a\r\nN3XQC>APVX:>b\r\n",
       {"N3XQB>APVX:>a", "N3XQC>APVX:>b"},
       ""},
  };
  for (const Case& c : cases) {
    RadioRig rig;
    auto& port = rig.Open();
    port.Feed(c.waiting);
    FlushTnc(rig.st);
    EXPECT_EQ(port.Waiting(), 0) << c.name;
    EXPECT_EQ(TakeHeld(rig.st), c.kept) << c.name;
    EXPECT_EQ(rig.st.radio.rx_buffer, c.left) << c.name;
  }
}

TEST(EnterCommandMode, AFrameRightAfterThePromptIsKeptAndThePromptCounts) {
  RadioRig rig;
  auto& port = rig.Open();
  port.Feed("\rcmd:N3XQB>APVX:>busy channel\r", 0.05);
  port.Feed("cmd:", 1.3);
  EXPECT_TRUE(EnterCommandMode(rig.st));
  EXPECT_EQ(rig.Row(1).find("TNC not responding"), std::string::npos);
  EXPECT_EQ(TakeHeld(rig.st), (std::vector<std::string>{"N3XQB>APVX:>busy channel"}));
}

TEST(ReceiveFrames, TheChannelLoadCountsFramesNotTheTncsAnswers) {
  RadioRig rig;
  auto& port = rig.Open();
  rig.st.lists.channel_frames = 0;
  port.Feed("cmd:\rUNPROTO was VEXA VIA RELAY,WIDE\rcmd:N3XQB>APVX:>one\rN3XQC>APVX:>two\r");
  ReceiveFrames(rig.st);
  EXPECT_EQ(rig.st.lists.channel_frames, 2);
}

// A station whose TNC prints what it hears in the middle of its answers, started as the
// start-up starts it, with a stream of new stations beginning at once.
struct BusyChannelRig : RadioRig {
  static constexpr int kStations = 100;

  BusyChannelRig() {
    Open();
    auto port = std::make_unique<EngineTnc>(tp.clock, "N3XQA-9", true);
    tnc = port.get();
    st.radio.tnc_port = std::move(port);
    // Four new stations a second; one sends this station a message, one a query.
    for (int i = 0; i < kStations; ++i) {
      std::string info = "!3850.00N/07620.00W-Station " + std::to_string(i);
      if (i == 30) info = ":N3XQA-9  :Are you there{7";
      if (i == 60) info = ":N3XQA-9  :?VEXAD";
      tnc->HearAt(0.3 + 0.25 * i, Call(i) + ">APVX,WIDE1-1:" + info);
    }
    st.tables.status[0] = StatusLine("N3XQA-9   151200 >151200zOn the bay");
    // An own object on its schedule.
    StationTables& t = st.tables;
    t.count = 1;
    t.lines[1] = StationLine("EVENT     +151200z3859.00N/07630.00W/Picnic");
    t.object_interval[1] = 8;
    t.object_xmt_time[1] = tp.clock.Timer() + 3;
    InitTnc(st, true);
    FlushTnc(st);  // the start-up's step 14
    RestartAtStartUp(st);
  }
  // Calls that do not sort in the order they are heard.
  static std::string Call(int i) {
    return "N" + std::string(1, static_cast<char>('Z' - i % 26)) + std::to_string(i / 26) + "X";
  }
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const AirFrame& f : tnc->frames) out.push_back(f.line);
    return out;
  }
  EngineTnc* tnc = nullptr;
};

TEST(BusyChannel, EveryFrameHeardAcrossEveryExchangeReachesTheIntakeOnceAndInOrder) {
  BusyChannelRig rig;
  Station& st = rig.st;
  // A message (never acknowledged, so it is retried), a path change, XMT-All, the path read
  // back and replaced with the "U" exchange, XMT-Status, and the quit with the TNC restore.
  rig.tp.Type(
      "{wait 4}SN3XQZ{Enter}Hello there{Enter}"
      "{wait 5}ODWW{Enter}"
      "{wait 5}XA"
      "{wait 10}OERELAY,WIDE{Enter}"
      "{wait 10}XS"
      "{wait 15}QX");
  bool quit = false;
  const double start = rig.Seconds();
  try {
    while (rig.Seconds() - start < 120) MainLoopPass(st, LoopPorts{st.radio.tnc_port.get()});
  } catch (const platform::ProgramExit&) {
    quit = true;
  }
  ASSERT_TRUE(quit);
  ASSERT_TRUE(rig.tnc->all_heard());
  int last = 0;
  for (int i = 0; i < BusyChannelRig::kStations; ++i) {
    const std::string call = BusyChannelRig::Call(i);
    const int index = FindStation(st, CallKey(call));
    ASSERT_GT(index, last) << call << " lost or out of order";
    last = index;
    // One frame each: the hour's count is 1.
    EXPECT_EQ(st.tables.hourly[static_cast<size_t>(index)].At(1), ' ' + 1) << call;
  }
  EXPECT_EQ(st.tables.count, BusyChannelRig::kStations + 1) << "the object and the stream";
  // Every kind of own frame went out.
  const std::vector<std::string> sent = rig.Sent();
  const auto count = [&](const std::string& text) {
    return std::count_if(sent.begin(), sent.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  };
  EXPECT_GE(count("N3XQA-9>VEXA,RELAY,WIDE:=3858.50N/07629.40W-Annapolis"), 1);
  EXPECT_GE(count(":=3858.50N/07629.40W-Annapolis"), 2) << "start-up and XMT-All";
  EXPECT_GE(count("zOn the bay"), 3) << "status at start-up, XMT-All and XMT-Status";
  EXPECT_GE(count(":N3XQZ    :Hello there{0"), 2) << "the message and its retry";
  EXPECT_GE(count(":EVENT    *151200z3859.00N/07630.00W/Picnic"), 1);
  const auto padded = [](const std::string& call) {
    return call + std::string(9 - call.size(), ' ');
  };
  EXPECT_EQ(count("::" + padded(BusyChannelRig::Call(30)) + ":ack7"), 1) << "the acknowledgement";
  EXPECT_EQ(count(":" + padded(BusyChannelRig::Call(60)) + ":Dir= "), 1) << "the query answer";
  EXPECT_GE(count(">VEXA,WIDE,WIDE:"), 1) << "after the path change";
  EXPECT_EQ(sent.back().substr(0, 24), "N3XQA-9>VEXA,RELAY,WIDE:") << "the path typed with U";
  // The beacon text and the restore reached the TNC as commands.
  EXPECT_EQ(rig.tnc->engine().Value("BTEXT").substr(0, 30), "!3858.50N/07629.40W-VEXA QRT @");
  EXPECT_EQ(rig.tnc->engine().Value("ECHO"), "ON");
}

TEST(Quit, FramesHeardUpToTheSaveAreInTheBackupAndNothingIsTypedAfterTheRestore) {
  RadioRig rig;
  auto& port = rig.Open();
  // One frame waited while the quit menu was up; two come during the restore.
  port.Feed("N3XQB>APVX::N3XQA-9  :Before the quit{3\r");
  port.Feed("N3XQC>APVX:!3859.12N/07629.45W>during the restore\r", 0.5);
  port.Feed("N3XQD>APVX::N3XQA-9  :Too late to answer{4\r", 1.0);
  rig.tp.Type("X");
  EXPECT_THROW(QuitCommand(rig.st), platform::ProgramExit);
  const std::string backup = ReadFileText(rig.tp.dir.path() / "BAKS" / "BACKUP.BK");
  for (const char* call : {"N3XQB", "N3XQC", "N3XQD"})
    EXPECT_NE(backup.find(call), std::string::npos) << call;
  // The first message was answered while the TNC still sent; the last one is not typed to a
  // TNC in command mode.
  const size_t restore = port.written.find("B E");
  ASSERT_NE(restore, std::string::npos);
  EXPECT_LT(port.written.find(":N3XQB    :ack3\r"), restore);
  EXPECT_EQ(port.written.find("ack4"), std::string::npos);
}

}  // namespace
}  // namespace vexa::radio_test

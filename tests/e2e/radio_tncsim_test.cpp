// The TNC stand-in on its own: its command interpreter, converse mode, the monitor lines other
// instances print, the digipeater, the replay and the log, as a computer sees them on TCP.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "radio_support.h"

namespace radio_e2e {
namespace {

// Sets a TNC up as the station's initialisation file does: no echo, CR-only line ends.
void Quiet(TcpClient& c) {
  c.Send("\x03");
  c.Send("ECHO OFF\rAUTOLF OFF\r");
  c.ReadUntil("AUTOLF was ON\r\ncmd:");
}

TEST(TncSim, CommandModeAnswersLikeATnc2) {
  TncSim sim({"--tcp", "0", "--no-channel"});
  TcpClient c(sim.TcpPort());
  ASSERT_TRUE(c.connected());
  EXPECT_NE(c.ReadUntil("cmd:").find("TNCSIM"), std::string::npos) << "the sign-on";
  c.Send("MYCALL n3xqa-9\r");
  EXPECT_EQ(c.ReadUntil("cmd:"), "MYCALL n3xqa-9\r\nMYCALL was NOCALL\r\ncmd:") << "echo on";
  Quiet(c);
  struct Exchange {
    const char* sent;
    const char* answer;
  };
  const Exchange exchanges[] = {
      {"UN VEXA V RELAY WIDE2-2\r", "UNPROTO was CQ\rcmd:"},
      // The form the station reads its path from: "VIA" at character 14.
      {"UN \r", "UNPROTO VEXA VIA RELAY,WIDE2-2\rcmd:"},
      {"MY\r", "MYCALL N3XQA-9\rcmd:"},
      {"MYA ECHO/RELAY\r", "MYALIAS was \rcmd:"},
      {"BT !3858.50N/07629.40W-VEXA QRT @151200z\r", "BTEXT was \rcmd:"},
      {"B E 180 \r", "BEACON was EVERY 0\rcmd:"},
      {"B\r", "BEACON EVERY 180\rcmd:"},
      {"FULL ON\r", "FULLDUP was OFF\rcmd:"},
      {"~a\r", "cmd:"},
      {"|A\r", "cmd:"},
      {"HBAUD 300\r", "HBAUD was 1200\rcmd:"},
      {"MAX 1\r", "MAXFRAME was 4\rcmd:"},
      {"AX25 off\r", "AX25L2V2 was ON\rcmd:"},
      {"D\r", "cmd:"},
      {"FROBNICATE\r", "EH?\rcmd:"},
      {"ECHO maybe\r", "EH?\rcmd:"},
      {"UN TOOLONGCALL\r", "EH?\rcmd:"},
  };
  for (const Exchange& e : exchanges) {
    c.Send(e.sent);
    EXPECT_EQ(c.ReadUntil("cmd:"), e.answer) << e.sent;
  }
  c.Send("\x03");
  EXPECT_EQ(c.ReadUntil("cmd:"), "\rcmd:");
}

TEST(TncSim, ConverseLineIsOneFrameOnTheChannelAndMonitoredElsewhere) {
  const std::string channel = UniqueChannel("converse");
  TncSim a({"--tcp", "0", "--channel", channel, "--mycall", "N3XQA-9"});
  TncSim b({"--tcp", "0", "--channel", channel});
  TcpClient ca(a.TcpPort()), cb(b.TcpPort());
  ASSERT_TRUE(ca.connected() && cb.connected());
  ca.ReadUntil("cmd:");
  cb.ReadUntil("cmd:");
  Quiet(ca);
  Quiet(cb);
  ca.Send("UN VEXA VIA RELAY,WIDE\rconv\r");
  ca.ReadUntil("cmd:");
  ca.Send(">Testing 1 2 3\r");
  EXPECT_EQ(cb.ReadUntil(":>Testing 1 2 3\r"), "N3XQA-9>VEXA,RELAY,WIDE:>Testing 1 2 3\r");
  // The sender's own TNC does not show its own frame.
  EXPECT_EQ(ca.ReadFor(300), "");
  // A TNC-2 digipeats for its MYALIAS: B's TNC repeats the frame, and A hears that.
  cb.Send("MYA RELAY\r");
  cb.ReadUntil("cmd:");
  ca.Send(">Second\r");
  EXPECT_EQ(ca.ReadUntil(":>Second\r"), "N3XQA-9>VEXA,RELAY*,WIDE:>Second\r");
  // AUTOLF on adds the LF; HEADERLN on puts the text on a line of its own.
  cb.Send("AUTOLF ON\rHEADERLN ON\r");
  cb.ReadUntil("cmd:");
  cb.ReadUntil("cmd:");
  ca.Send(">Third\r");
  EXPECT_EQ(cb.ReadUntil(">Third\r\n"), "N3XQA-9>VEXA,RELAY,WIDE:\r\n>Third\r\n");
}

TEST(TncSim, InterleavePutsTheFramesHeardInCommandModeInsideTheAnswers) {
  const std::string channel = UniqueChannel("interleave");
  TncSim a({"--tcp", "0", "--channel", channel, "--interleave"});
  TncSim b({"--tcp", "0", "--channel", channel, "--mycall", "N3XQB"});
  TcpClient ca(a.TcpPort()), cb(b.TcpPort());
  ASSERT_TRUE(ca.connected() && cb.connected());
  ca.ReadUntil("cmd:");
  cb.ReadUntil("cmd:");
  Quiet(ca);
  Quiet(cb);
  cb.Send("UN APVX\rconv\r>one\r>two\r>three\r");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  // Before the answer, between the answer and the prompt, right after the prompt.
  ca.Send("MYCALL N3XQA-9\r");
  EXPECT_EQ(ca.ReadUntil(">three\r"),
            "N3XQB>APVX:>one\rMYCALL was NOCALL\rN3XQB>APVX:>two\rcmd:N3XQB>APVX:>three\r");
  // Without a command a frame waits half a second at most; in converse mode none waits.
  cb.Send(">four\r");
  EXPECT_EQ(ca.ReadUntil(">four\r", 1500), "N3XQB>APVX:>four\r");
  ca.Send("conv\r");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  cb.Send(">five\r");
  EXPECT_EQ(ca.ReadUntil(">five\r", 300), "N3XQB>APVX:>five\r");
}

TEST(TncSim, DigipeaterMarksTheHopsItRepeated) {
  const std::string channel = UniqueChannel("digi");
  TncSim digi({"--no-serial", "--channel", channel, "--digi", "N3XQD-1", "--digi-delay", "0.1"});
  TncSim a({"--tcp", "0", "--channel", channel, "--mycall", "N3XQA-9"});
  TncSim b({"--tcp", "0", "--channel", channel});
  ASSERT_FALSE(digi.WaitFor("channel").empty());
  TcpClient ca(a.TcpPort()), cb(b.TcpPort());
  ca.ReadUntil("cmd:");
  cb.ReadUntil("cmd:");
  Quiet(ca);
  Quiet(cb);
  struct Hop {
    const char* path;
    const char* heard_direct;
    const char* repeated;
  };
  const Hop hops[] = {
      {"RELAY,WIDE", "VEXA,RELAY,WIDE", "VEXA,RELAY*,WIDE"},
      {"WIDE2-2", "VEXA,WIDE2-2", "VEXA,N3XQD-1*,WIDE2-1"},
      {"WIDE1-1", "VEXA,WIDE1-1", "VEXA,N3XQD-1,WIDE1*"},
      {"TRACE", "VEXA,TRACE", "VEXA,N3XQD-1*"},
      {"N3XQD-1", "VEXA,N3XQD-1", "VEXA,N3XQD-1*"},
  };
  int n = 0;
  for (const Hop& h : hops) {
    const std::string text = ">hop " + std::to_string(++n);
    ca.Send(std::string("\x03") + "UN VEXA VIA " + h.path + "\rconv\r");
    ca.ReadUntil("UNPROTO was");
    ca.ReadUntil("cmd:");
    ca.Send(text + "\r");
    EXPECT_EQ(cb.ReadUntil(text + "\r"),
              std::string("N3XQA-9>") + h.heard_direct + ":" + text + "\r");
    EXPECT_EQ(cb.ReadUntil(text + "\r"), std::string("N3XQA-9>") + h.repeated + ":" + text + "\r");
    EXPECT_EQ(ca.ReadUntil(text + "\r"), std::string("N3XQA-9>") + h.repeated + ":" + text + "\r");
  }
  // A hop that is neither its call nor an alias is not repeated.
  ca.Send(std::string("\x03") + "UN VEXA VIA N3XQE\rconv\r>not mine\r");
  EXPECT_EQ(cb.ReadUntil(">not mine\r"), "N3XQA-9>VEXA,N3XQE:>not mine\r");
  EXPECT_EQ(cb.ReadFor(400), "");
}

TEST(TncSim, BeaconGoesOutAtItsPeriod) {
  const std::string channel = UniqueChannel("beacon");
  TncSim a({"--tcp", "0", "--channel", channel, "--mycall", "N3XQA-9", "--beacon-unit", "0.2"});
  TncSim b({"--tcp", "0", "--channel", channel});
  TcpClient ca(a.TcpPort()), cb(b.TcpPort());
  ca.ReadUntil("cmd:");
  cb.ReadUntil("cmd:");
  Quiet(cb);
  ca.Send("UN VEXA VIA WIDE\rBT >Station off the air\rB E 2\r");
  EXPECT_EQ(cb.ReadUntil("air\r", 3000), "N3XQA-9>BEACON,WIDE:>Station off the air\r");
  EXPECT_EQ(cb.ReadUntil("air\r", 3000), "N3XQA-9>BEACON,WIDE:>Station off the air\r");
  ca.Send("B E 0\r");
  ca.ReadUntil("BEACON was EVERY 2");
  cb.ReadFor(500);
  EXPECT_EQ(cb.ReadFor(800), "");
}

TEST(TncSim, ReplayPlaysTheFileWithItsTimesAndStampsOnTheLog) {
  testing_support::TempDir dir;
  dir.Write("t.rpl",
            "# two lines, one loop of 1.5 seconds\n"
            "LOOP 1.5\n"
            "0.2 N3XQB>VEXA,RELAY*:@{{DHM}}z3858.50N/07629.40W_090/005g010t072\n"
            "+0.5 N3XQC-7>BEACON:>Second line\n");
  const std::string log = (dir.path() / "log").string();
  TncSim sim(
      {"--tcp", "0", "--no-channel", "--replay", (dir.path() / "t.rpl").string(), "--log", log});
  EXPECT_FALSE(sim.WaitFor("replaying").empty());
  TcpClient c(sim.TcpPort());
  c.ReadUntil("cmd:");
  Quiet(c);
  const std::string first = c.ReadUntil("t072\r", 3000);
  // The time stamp is the day, hour and minute of now.
  const std::string head = "N3XQB>VEXA,RELAY*:@";
  const size_t at = first.find(head);
  ASSERT_NE(at, std::string::npos) << first;
  const std::string stamp = first.substr(at + head.size(), 11);
  EXPECT_TRUE(stamp.size() == 11 && stamp.find_first_not_of("0123456789") == 6 &&
              stamp.substr(6) == "z3858" && stamp[0] <= '3' && stamp[2] <= '2' && stamp[4] <= '5')
      << first;
  EXPECT_EQ(c.ReadUntil("line\r", 2000), "N3XQC-7>BEACON:>Second line\r");
  // Looped: the first line again.
  EXPECT_NE(c.ReadUntil("t072\r", 3000).find("N3XQB>VEXA"), std::string::npos);
  EXPECT_EQ(ReadFile(log),
            "\x03"
            "ECHO OFF\rAUTOLF OFF\r");
}

TEST(TncSim, BadReplayFileIsRefusedWithTheLine) {
  testing_support::TempDir dir;
  // Times that are no number, not finite, or too far ahead to count are refused alike.
  for (const char* bad : {"soon", "nan", "inf", "1e300", "+1e300"}) {
    dir.Write("bad.rpl", "0 N3XQB>VEXA:fine\n" + std::string(bad) + " N3XQC>VEXA:no time\n");
    TncSim sim({"--no-serial", "--no-channel", "--replay", (dir.path() / "bad.rpl").string()});
    EXPECT_TRUE(sim.WaitFor("replaying", 1000).empty()) << bad;
  }
}

}  // namespace
}  // namespace radio_e2e

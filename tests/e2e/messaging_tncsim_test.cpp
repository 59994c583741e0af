// Two stations on one simulated channel exchange a message: the receiver acknowledges it at
// once, the sender marks its line acknowledged and stops retrying it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "radio_support.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Tnc.h"

namespace radio_e2e {
namespace {

// Shared by both tests: the commands the station finds in SYSTEM/initTAPR.TNC, one to a CRLF line.
constexpr const char* kShortInit = "ECHO OFF\r\nAUTOLF OFF\r\nSCREENLN 0\r\n";

// The init file is written before the ports open, so that it is already there when the station
// sets up its TNC.
void Start(RealStation& s) {
  s.dir.Write("SYSTEM/initTAPR.TNC", kShortInit);
  vexa::OpenPorts(s.st);
  vexa::FlushTnc(s.st);
}

TEST(MessagingE2e, MessageIsAcknowledgedAtOnceAndNoLongerRetried) {
  // Both simulators join the same named channel, which is what lets A and B hear each other; port
  // 0 lets the system pick a free port, read back below.
  const std::string channel = UniqueChannel("messages");
  TncSim sim_a({"--tcp", "0", "--channel", channel});
  TncSim sim_b({"--tcp", "0", "--channel", channel});
  const int port_a = sim_a.TcpPort(), port_b = sim_b.TcpPort();
  ASSERT_GT(port_a, 0);
  ASSERT_GT(port_b, 0);
  RealStation a("tcp:127.0.0.1:" + std::to_string(port_a), "N3XQA-9");
  RealStation b("tcp:127.0.0.1:" + std::to_string(port_b), "N3XQB-5");
  Start(a);
  Start(b);
  ASSERT_NE(a.st.radio.tnc_port, nullptr);
  ASSERT_NE(b.st.radio.tnc_port, nullptr);

  vexa::MessageState& out = a.st.messaging;
  const vexa::MessageState& in = b.st.messaging;
  // The last argument is the message number: it travels behind the "{" of the text and comes back
  // in the acknowledgement, so "0" gives "{0" and then "ack0".
  ASSERT_TRUE(vexa::AddOutgoing(a.st, "To ", "N3XQB-5", "Dinner at eight?", "0"));
  ASSERT_TRUE(vexa::AddOutgoing(a.st, "To ", "N3XQB-5", "Bring the antenna", "1"));
  vexa::MessageSender(a.st, "");

  ASSERT_TRUE(b.ReceiveUntil([&] { return in.in_count >= 1; }, 10)) << "B never got it";
  EXPECT_EQ(in.received[1], "N3XQA-9  :Dinner at eight?{0");
  EXPECT_EQ(in.last_ack, ":N3XQA-9  :ack0");

  // A hears the ack, marks the line and sends the next one to B at once.
  ASSERT_TRUE(a.ReceiveUntil([&] { return vexa::IsAcknowledged(out.outgoing[1]); }, 10))
      << "A never saw the ack";
  // The 18 characters are "To " (3), the call padded to nine, and the six of "*ACK* ", which
  // overwrite the start of the message.
  EXPECT_EQ(out.outgoing[1].substr(0, 18), "To N3XQB-5  *ACK* ");
  ASSERT_TRUE(b.ReceiveUntil([&] { return in.in_count >= 2; }, 10));
  EXPECT_EQ(in.received[2], "N3XQA-9  :Bring the antenna{1");
  ASSERT_TRUE(a.ReceiveUntil([&] { return vexa::IsAcknowledged(out.outgoing[2]); }, 10));

  // Nothing is left to retry: the sender sends nothing more and B hears no duplicate.
  a.st.radio.immediate = true;
  vexa::MessageSender(a.st, "");
  // A negative check: the condition must stay false, so a good run spends the full 2 seconds here.
  EXPECT_FALSE(b.ReceiveUntil([&] { return in.duplicates[1] > 0 || in.duplicates[2] > 0; }, 2));
  EXPECT_EQ(in.in_count, 2);
}

// A copy of the shipped installation with a station whose TNC is on COM1, run as the built
// program, headless on the real clock.
struct Program {
  // The installation is copied first, because the fixture files then replace some of its own.
  explicit Program(const std::string& call) {
    namespace fs = std::filesystem;
    testing_support::CopyInstallation(root);
    const fs::path core = testing_support::SourceDir() / "tests/fixtures/core";
    fs::copy_file(core / "MAPLIST.USA", root / "MAPLISTS/MAPLIST.USA",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(core / "USA.MAP", root / "MAPS/USA.MAP", fs::copy_options::overwrite_existing);
    std::string cfig =
        ReadFile((testing_support::SourceDir() / "tests/fixtures/radio/CFIG800.VEX").string());
    // The search resumes behind the inserted call, so replacing N3XQA-9 by itself still ends; 7 is
    // the length of the call sought.
    for (size_t at = cfig.find("N3XQA-9"); at != std::string::npos;
         at = cfig.find("N3XQA-9", at + call.size()))
      cfig.replace(at, 7, call);
    dir.Write("VEXA/CFIG800.VEX", cfig);
    dir.Write("VEXA/SYSTEM/initTAPR.TNC", kShortInit);
  }
  // Returns at once with the child's pid, so two programs can run side by side; the caller must
  // pass it to Wait.
  pid_t Start(int tnc_port, double seconds, const std::string& keys) const {
    dir.Write("keys.txt", keys);
    const std::string program = (testing_support::BinaryDir() / "bin/vexa").string();
    std::vector<std::string> args = {
        program,        "--headless",
        "--root",       root.string(),
        "--port",       "COM1=tcp:127.0.0.1:" + std::to_string(tnc_port),
        "--run-for",    std::to_string(seconds),
        "--keys",       (dir.path() / "keys.txt").string(),
        "--dump-state", (dir.path() / "state.txt").string()};
    // The pointers lead into the strings of args, which must stay unchanged until execv; the null
    // ends the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    return pid;
  }
  // Gives -1 for a failed fork or a death by signal, and 127 if execv failed. The pid is tested
  // first because waitpid would take 0 or -1 to mean other children.
  static int Wait(pid_t pid) {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::string State() const { return ReadFile((dir.path() / "state.txt").string()); }

  // Must stay declared before root, whose initializer uses it.
  testing_support::TempDir dir;
  std::filesystem::path root = dir.path() / "VEXA";
};

TEST(MessagingE2e, OperatorTypesAMessageAndTheOtherProgramAcknowledgesIt) {
  const std::string channel = UniqueChannel("typed");
  TncSim sim_a({"--tcp", "0", "--channel", channel});
  TncSim sim_b({"--tcp", "0", "--channel", channel});
  const int port_a = sim_a.TcpPort(), port_b = sim_b.TcpPort();
  ASSERT_GT(port_a, 0);
  ASSERT_GT(port_b, 0);
  Program a("N3XQA-9"), b("N3XQB-5");
  // B starts first, and A waits 6 seconds before typing, so that both are up when the message goes
  // out; the 24 seconds leave time for the acknowledgement.
  const pid_t pb = b.Start(port_b, 24, "");
  const pid_t pa = a.Start(port_a, 24, "{wait 6}S{wait 1}n3xqb-5{Enter}Dinner at eight?{Enter}");
  ASSERT_EQ(Program::Wait(pa), 0);
  ASSERT_EQ(Program::Wait(pb), 0);
  // Read only after both programs have ended. The newlines at both ends make the match a whole
  // line.
  EXPECT_NE(b.State().find("\n1 N3XQA-9  :Dinner at eight?{0\n"), std::string::npos) << b.State();
  // The mark covers six characters, the separator and "Dinne", which leaves "r at eight?".
  EXPECT_NE(a.State().find("\n1 To N3XQB-5  *ACK* r at eight?{0\n"), std::string::npos)
      << a.State();
}

}  // namespace
}  // namespace radio_e2e

// A stream of new stations, four a second, heard while the built program talks to its TNC in
// every kind of exchange (the start-up, the status with the TNC's beacon text, a message and
// its retries, an object, a path change, the XMT menu, the path read back with "U", a query
// answer, an acknowledgement, the quit with the TNC restore): over a pseudo-terminal TNC that
// prints frames between its answers, over KISS TCP with Debian's Dire Wolf, and over a feed.
// No station is lost, each is heard once and in order, and every kind of own frame goes out.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "radio_support.h"

namespace radio_e2e {
namespace {

constexpr int kStations = 100;
constexpr double kStreamStartS = 1.0;
constexpr double kStreamGapS = 0.25;
// The own station of the radio fixture's configuration.
constexpr const char* kOwn = "N3XQA-9>";

// Calls that do not sort in the order they are heard.
std::string Call(int i) {
  return "N" + std::string(1, static_cast<char>('Z' - i % 26)) + std::to_string(i / 26) + "X";
}

std::string Padded(const std::string& call) {
  return call + std::string(9 - call.size(), ' ');
}

// The stream: one frame from each new station; one of them messages this station, one asks
// it which stations it hears direct.
std::string StreamLine(int i) {
  std::string info = "!3850.00N/07620.00W-Station " + std::to_string(i);
  if (i == 30) info = ":N3XQA-9  :Are you there{7";
  if (i == 60) info = ":N3XQA-9  :?VEXAD";
  return Call(i) + ">APVX,WIDE1-1:" + info;
}

// The operator's part, in program seconds: an own object (the position saved as an uplinked
// object), a message to a station that never answers, a path change, XMT-All, the path read
// back and replaced with "U", XMT-Status, and the quit with the TNC restore once the stream
// is over.
constexpr const char* kKeys =
    "{wait 9}IU{wait 1}SN3XQZ{Enter}Hello there{Enter}{wait 3}ODWW{Enter}{wait 3}XA"
    "{wait 3}OERELAY,WIDE{Enter}{wait 9}XS{wait 6}QX";
constexpr double kRunForS = 90;

// The table of a state dump: index -> call, and each station's frames of this hour and the
// last (a run may cross the hour).
struct Dump {
  explicit Dump(const std::string& text) {
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      if (line[0] < '0' || line[0] > '9') {
        section = line.substr(0, line.find(' '));
        continue;
      }
      const size_t blank = line.find(' ');
      const int index = std::atoi(line.c_str());
      const std::string record = line.substr(blank + 1);
      if (section == "STATIONS") {
        std::string call = record.substr(0, 9);
        call.erase(call.find_last_not_of(' ') + 1);
        calls[call] = index;
      } else if (section == "HOURLY" && record.size() >= 2) {
        heard[index] = (record[0] - ' ') + (record[1] - ' ');
      }
    }
  }
  std::map<std::string, int> calls;
  std::map<int, int> heard;
};

void ExpectEveryStationOnceInOrder(const Install& in, const std::string& dump_text) {
  const Dump dump(dump_text);
  const std::string backup = ReadFile((in.root / "BAKS" / "BACKUP.BK").string());
  EXPECT_FALSE(backup.empty()) << "the quit saved the backup";
  int last = 0, lost = 0;
  for (int i = 0; i < kStations; ++i) {
    const std::string call = Call(i);
    const auto it = dump.calls.find(call);
    if (it == dump.calls.end()) {
      ADD_FAILURE() << call << " (frame " << i << ") was lost";
      ++lost;
      continue;
    }
    EXPECT_GT(it->second, last) << call << " out of order";
    last = it->second;
    EXPECT_EQ(dump.heard.at(it->second), 1) << call << " heard once";
    EXPECT_NE(backup.find(Padded(call)), std::string::npos) << call << " in the backup";
  }
  std::cout << "stations heard " << kStations - lost << " of " << kStations << "\n";
}

// Every kind of own frame, in the monitor lines of what went out (other lines are ignored).
void ExpectEveryKindOfOwnFrame(const std::string& sent_text) {
  std::vector<std::string> own;
  std::istringstream in(sent_text);
  for (std::string line; std::getline(in, line, '\n');) {
    const size_t at = line.find(kOwn);
    if (at != std::string::npos) own.push_back(line.substr(at));
  }
  const auto count = [&](const std::string& text) {
    return std::count_if(own.begin(), own.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  };
  EXPECT_GE(count(":=3858.50N/07629.40W-VEXA 808 Annapolis"), 2) << "position";
  EXPECT_GE(count("zDemo station on the bay"), 3) << "status at 8 s, XMT-All, XMT-Status";
  EXPECT_GE(count(":N3XQZ    :Hello there{0"), 2) << "the message and its retries";
  EXPECT_GE(count(":XQA1     *"), 1) << "the own object";
  EXPECT_EQ(count("::" + Padded(Call(30)) + ":ack7"), 1) << "the acknowledgement";
  EXPECT_EQ(count(":" + Padded(Call(60)) + ":Dir= "), 1) << "the query answer";
  EXPECT_GE(count(">VEXA,WIDE,WIDE:"), 1) << "the path change";
  std::cout << "own frames sent " << own.size() << "\n";
  for (const std::string& line : own) std::cout << "  " << line << "\n";
}

TEST(RadioStream, APseudoTerminalTncThatPrintsFramesBetweenItsAnswersLosesNothing) {
  Install in;
  const std::string channel = UniqueChannel("stream");
  std::string replay = "# the stream of new stations\n";
  for (int i = 0; i < kStations; ++i) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f ", kStreamStartS + kStreamGapS * i);
    replay += at + StreamLine(i) + "\n";
  }
  in.dir.Write("stream.rpl", replay);
  in.dir.Write("keys.txt", kKeys);
  const std::string link = (in.dir.path() / "tnc-port").string();
  const std::string log = (in.dir.path() / "tnc.log").string();
  TncSim tnc({"--pty-link", link, "--interleave", "--channel", channel, "--log", log});
  TncSim monitor({"--tcp", "0", "--channel", channel});
  ASSERT_FALSE(tnc.WaitFor("serial side on pseudo-terminal").empty());
  TcpClient air(monitor.TcpPort());
  ASSERT_TRUE(air.connected());
  air.ReadUntil("cmd:");
  air.Send(
      "\x03"
      "ECHO OFF\rAUTOLF ON\r");
  air.ReadUntil("AUTOLF was ON\r\ncmd:");
  const std::string dump = (in.dir.path() / "state.txt").string();
  // The stream starts with the program, so that its start-up hears it too.
  TncSim traffic({"--no-serial", "--channel", channel, "--replay",
                  (in.dir.path() / "stream.rpl").string(), "--once"});
  const pid_t pid = in.Start(
      link, kRunForS, {"--keys", (in.dir.path() / "keys.txt").string(), "--dump-state", dump});
  ASSERT_EQ(Install::Wait(pid), 0);
  ExpectEveryStationOnceInOrder(in, ReadFile(dump));
  ExpectEveryKindOfOwnFrame(air.ReadFor(1500));
  // The quit gave the TNC its beacon and its own settings back.
  const std::string typed = ReadFile(log);
  const size_t beacon = typed.find("B E 180 \r");
  ASSERT_NE(beacon, std::string::npos);
  EXPECT_NE(typed.find("ECHO ON\r", beacon), std::string::npos);
}

TEST(RadioStream, AFeedLosesNothing) {
  Install in;
  in.dir.Write("keys.txt", kKeys);
  // The feed: a TCP server that sends the stream and keeps what the station sends back.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  ::listen(listener, 2);
  std::atomic<bool> stop{false};
  std::string sent_back;
  std::thread feed([&] {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return;
    const int conn = ::accept(listener, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    int next = 0;
    while (!stop) {
      const double now =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      while (next < kStations && now >= kStreamStartS + kStreamGapS * next) {
        const std::string line = StreamLine(next++) + "\r\n";
        [[maybe_unused]] ssize_t n = ::send(conn, line.data(), line.size(), MSG_NOSIGNAL);
      }
      pollfd q{conn, POLLIN, 0};
      if (::poll(&q, 1, 20) > 0) {
        char buf[2048];
        const ssize_t n = ::read(conn, buf, sizeof buf);
        if (n > 0) sent_back.append(buf, static_cast<size_t>(n));
      }
    }
    ::close(conn);
  });
  const std::string dump = (in.dir.path() / "state.txt").string();
  const pid_t pid =
      in.Start("feed-tcp:127.0.0.1:" + std::to_string(ntohs(a.sin_port)), kRunForS,
               {"--keys", (in.dir.path() / "keys.txt").string(), "--dump-state", dump});
  const int code = Install::Wait(pid);
  stop = true;
  feed.join();
  ::close(listener);
  ASSERT_EQ(code, 0);
  ExpectEveryStationOnceInOrder(in, ReadFile(dump));
  ExpectEveryKindOfOwnFrame(sent_back);
}

TEST(RadioStream, KissTcpWithDireWolfLosesNothing) {
  if (::access(kDireWolf, X_OK) != 0 || ::access(kGenPackets, X_OK) != 0)
    GTEST_SKIP() << "the Debian package direwolf is not installed";
  Install in;
  in.dir.Write("keys.txt", kKeys);
  // The stream as 9600-baud audio: one recording of each frame, played at its time into Dire
  // Wolf's standard input, silence between (Dire Wolf's transmitter keeps time by the audio
  // it reads, so the audio never stops while the test runs).
  constexpr int kRate = 44100;
  std::vector<std::string> frames;
  for (int i = 0; i < kStations; ++i) {
    const std::string text = (in.dir.path() / "frame.txt").string();
    const std::string wav = (in.dir.path() / "frame.wav").string();
    in.dir.Write("frame.txt", StreamLine(i) + "\n");
    const std::string gen = std::string(kGenPackets) + " -B 9600 -r " + std::to_string(kRate) +
                            " -o " + wav + " " + text + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(gen.c_str()), 0);
    frames.push_back(ReadFile(wav).substr(44));  // the samples after the RIFF header
  }
  const int port = FreeTcpPort();
  in.dir.Write("dw.conf", "ADEVICE stdin null\nARATE " + std::to_string(kRate) +
                              "\nCHANNEL 0\nMYCALL N0CALL\nMODEM 9600\nAGWPORT 0\nKISSPORT " +
                              std::to_string(port) + "\n");
  DireWolf dw((in.dir.path() / "dw.conf").string());
  ASSERT_TRUE(dw.WaitFor("Ready to accept KISS TCP", 10000)) << dw.printed();
  std::atomic<bool> stop{false};
  const auto play = [&] {
    const size_t chunk = kRate / 100 * 2;  // 10 ms of 16-bit samples
    const auto start = std::chrono::steady_clock::now();
    std::string pending;
    int next = 0;
    for (size_t written = 0; !stop; written += chunk) {
      const double at = static_cast<double>(written) / (2.0 * kRate);
      while (next < kStations && at >= kStreamStartS + kStreamGapS * next)
        pending += frames[static_cast<size_t>(next++)];
      std::string out = pending.substr(0, chunk);
      pending.erase(0, out.size());
      out.resize(chunk, '\0');
      if (::write(dw.audio(), out.data(), out.size()) <= 0) return;
      std::this_thread::sleep_until(start + std::chrono::duration<double>(at));
    }
  };
  const std::string dump = (in.dir.path() / "state.txt").string();
  const pid_t pid =
      in.Start("kiss-tcp:127.0.0.1:" + std::to_string(port), kRunForS,
               {"--keys", (in.dir.path() / "keys.txt").string(), "--dump-state", dump});
  std::thread player(play);
  const int code = Install::Wait(pid);
  // What the station handed over last still goes on the air.
  dw.WaitFor("never printed", 3000);
  stop = true;
  player.join();
  ASSERT_EQ(code, 0);
  ExpectEveryStationOnceInOrder(in, ReadFile(dump));
  ExpectEveryKindOfOwnFrame(dw.printed());
}

}  // namespace
}  // namespace radio_e2e

// Support for the radio end-to-end tests: the TNC stand-in (or the relay server stand-in) as a
// child process, and a station on the real clock whose COM1 leads to it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/headless/RecordingSpeaker.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/posix/HostDosFs.h"
#include "platform/posix/HostSerial.h"
#include "platform/posix/RealClock.h"
#include "support/TestPlatform.h"
#include "vexa/Station.h"

namespace radio_e2e {

// tncsim (or another stand-in of tools/, such as relaysim) started with `args` (and a --run-for
// limit, so that nothing outlives a failed test); stopped when the object goes.
class TncSim {
 public:
  explicit TncSim(const std::vector<std::string>& args, const std::string& program = "tncsim");
  ~TncSim();
  TncSim(const TncSim&) = delete;
  TncSim& operator=(const TncSim&) = delete;
  bool running() const { return pid_ > 0; }
  // Sends it a signal (relaysim falls silent on SIGUSR1 and talks again on SIGUSR2).
  void Signal(int signal) const;
  // The first line of its standard output containing `text` (empty when none came in time).
  std::string WaitFor(const std::string& text, int timeout_ms = 5000);
  // The TCP port it announced with "listening on tcp:HOST:PORT" (0 when none).
  int TcpPort();

 private:
  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::string output_;
};

// The computer's end of a TCP serial side.
class TcpClient {
 public:
  explicit TcpClient(int port);
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;
  bool connected() const { return fd_ >= 0; }
  void Send(const std::string& bytes);
  // Everything received until `text` has come (or the time-out); what is returned is taken.
  std::string ReadUntil(const std::string& text, int timeout_ms = 3000);
  // Everything received within `ms`.
  std::string ReadFor(int ms);

 private:
  int fd_ = -1;
  std::string pending_;
};

// A channel name of this test run alone, so that parallel runs do not hear each other.
std::string UniqueChannel(const std::string& base);

// The bytes of a file (empty when it does not exist).
std::string ReadFile(const std::string& path);

// A station on the real clock, on a copy of the shipped installation, its COM1 mapped to
// `com1_spec` ("tcp:127.0.0.1:N" or a device path); `port_table` adds the lines of a PORTS.CFG.
struct RealStation {
  explicit RealStation(const std::string& com1_spec, const std::string& call = "N3XQA-9",
                       const std::string& port_table = "");

  // Runs the main loop's receive step whenever more than 5 characters wait, until `done`
  // says so or `timeout_s` has passed. Returns whether `done` was reached.
  bool ReceiveUntil(const std::function<bool()>& done, double timeout_s);
  // Runs whole passes of the main loop (the housekeeping with them) the same way.
  bool PassUntil(const std::function<bool()>& done, double timeout_s);
  // The lines in the VIEW ring, oldest first.
  std::vector<std::string> ViewLines() const;
  bool ViewHas(const std::string& text) const;

  testing_support::TempDir dir;
  platform::Screen screen;
  platform::RealClock clock;
  platform::ScriptKeyboard keyboard{clock};
  platform::ScriptMouse mouse;
  platform::RecordingSpeaker speaker{clock};
  platform::HostSerialPorts serial;
  platform::HostDosFs fs;
  testing_support::PrinterStub printer;
  testing_support::ShellStub shell;
  platform::Platform platform;
  vexa::Station st;
};

// A copy of the shipped installation with a configuration of a station whose TNC is on COM1
// (the built program runs on it).
struct Install {
  explicit Install(const std::string& call = "N3XQA-9");
  void SetInitFile(const std::string& text) const { dir.Write("VEXA/SYSTEM/initTAPR.TNC", text); }
  // Starts the program headless for `seconds` of real time; returns its process id.
  pid_t Start(const std::string& com1, double seconds,
              const std::vector<std::string>& extra = {}) const;
  // The exit code of a started program (-1 when it did not end normally).
  static int Wait(pid_t pid);
  std::string Screen() const { return ReadFile(screen_file.string()); }
  std::string BottomRow() const;

  testing_support::TempDir dir;
  std::filesystem::path root = dir.path() / "VEXA";
  std::filesystem::path screen_file = dir.path() / "screen.txt";
};

// Debian's Dire Wolf and its packet generator (the tests that use them skip without them).
inline constexpr const char* kDireWolf = "/usr/bin/direwolf";
inline constexpr const char* kGenPackets = "/usr/bin/gen_packets";

// A free TCP port in the range the software TNC accepts for its KISS port (below 49152).
int FreeTcpPort();

// Dire Wolf as a child: audio on its standard input, what it prints on a pipe.
class DireWolf {
 public:
  explicit DireWolf(const std::string& config);
  ~DireWolf();
  DireWolf(const DireWolf&) = delete;
  DireWolf& operator=(const DireWolf&) = delete;
  // Waits until what it printed holds `text`.
  bool WaitFor(const std::string& text, int timeout_ms);
  int audio() const { return audio_; }
  const std::string& printed() const { return printed_; }

 private:
  pid_t pid_ = -1;
  int audio_ = -1;
  int out_ = -1;
  std::string printed_;
};

}  // namespace radio_e2e

// tncsim: a stand-in for a TNC-2-style TNC, so that the station runs end to end without radio
// hardware. It offers a serial side (pseudo-terminal, device or TCP), shares a simulated
// channel with other instances, and can replay recorded traffic and act as a digipeater.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Digipeater.h"
#include "Frame.h"
#include "Kiss.h"
#include "Net.h"
#include "Replay.h"
#include "TncEngine.h"

namespace tncsim {
namespace {

// The signal handler does nothing but set this flag, and Run tests it at the top of each turn.
// volatile sig_atomic_t is the kind of object that the language lets a handler write to.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}

// Printed to standard output for --help, and to standard error after a bad option. The defaults
// quoted in it are set separately in Config and ParseDigi, so a change there needs one here too.
const char* kUsage =
    "usage: tncsim [options]\n"
    "A stand-in for a TNC-2-style TNC: command mode with the \"cmd:\" prompt (Ctrl-C enters it),\n"
    "converse mode (each line typed is one UI frame from MYCALL to the UNPROTO destination and\n"
    "path), and a monitor line for every frame heard on the simulated channel.\n"
    "\n"
    "Serial side (one of):\n"
    "  --pty                 a new pseudo-terminal (the default); its path is printed\n"
    "  --pty-link PATH       the same, with a symbolic link PATH to it\n"
    "  --device PATH         an existing terminal device, such as the pseudo-terminal a program\n"
    "                        made with COMn=pty:PATH; retried until it exists and when it goes\n"
    "  --tcp [HOST:]PORT     listen on a TCP port (default host 127.0.0.1; port 0: any free\n"
    "                        port, printed); map the program's port with COMn=tcp:HOST:PORT\n"
    "  --kiss-tcp [HOST:]PORT  listen on a TCP port and speak KISS there instead of text: each\n"
    "                        KISS data frame from the computer (an AX.25 UI frame) goes on the\n"
    "                        channel, each frame heard comes back as one; map the program's port\n"
    "                        with COMn=kiss-tcp:HOST:PORT\n"
    "  --no-serial           no serial side (a channel-only replay or digipeater station)\n"
    "\n"
    "Channel:\n"
    "  --channel NAME        the simulated channel to share (default \"local\"); instances with\n"
    "                        the same name hear each other (UDP on 127.0.0.1, 16 instances)\n"
    "  --channel-port N      first UDP port of the channel instead of one derived from the name\n"
    "  --no-channel          stay off the shared channel\n"
    "\n"
    "TNC:\n"
    "  --mycall CALL         MYCALL at power-up (default NOCALL)\n"
    "  --beacon-unit S       seconds per count of \"BEACON EVERY n\" (default 10)\n"
    "  --interleave          hold the frames heard in command mode and print them in the\n"
    "                        middle of the answers to the computer's commands (before an\n"
    "                        answer, between an answer and its prompt, right after \"cmd:\"),\n"
    "                        each at most half a second late, as a busy TNC-2 prints them\n"
    "\n"
    "Traffic:\n"
    "  --replay FILE         play the monitor lines in FILE onto the channel, looped\n"
    "                        (format: \"SECONDS MONITOR-LINE\" or \"+SECONDS MONITOR-LINE\" per\n"
    "                        line, \"LOOP SECONDS\", \"#\" comments; {{DHM}}, {{HMS}} and {{DMY}}\n"
    "                        become the UTC time when played, {{CS}} an NMEA checksum)\n"
    "  --speed X             replay X times faster than real time (default 1)\n"
    "  --once                play the file once instead of looping\n"
    "  --digi CALL[,ALIAS..] also run a digipeater with this call and these aliases; the aliases\n"
    "                        WIDEn-N and TRACEn-N serve the counted hops (default: RELAY,WIDE,\n"
    "                        TRACE,WIDEn-N,TRACEn-N)\n"
    "  --digi-delay S        seconds before the digipeater repeats a frame (default 0.5)\n"
    "\n"
    "Other:\n"
    "  --log FILE            append every byte the computer sends to FILE, unchanged\n"
    "  --run-for S           exit after S seconds\n"
    "  --verbose             show every frame sent and heard on standard error\n"
    "  --help                this text\n"
    "\n"
    "Example (the demo traffic on a TCP port for the station's COM1):\n"
    "  tncsim --tcp 127.0.0.1:8001 --replay tools/tncsim/demo/CHESBAY.RPL --digi N3XQD-1,RELAY\n"
    "  vexa --port COM1=tcp:127.0.0.1:8001\n";

// ParseArgs fills this once; Simulator then reads it by reference for its whole life.
struct Config {
  enum class Serial { kPty, kDevice, kTcp, kKissTcp, kNone } serial = Serial::kPty;
  std::string pty_link;
  std::string device;
  std::string tcp_host = "127.0.0.1";
  int tcp_port = 0;
  std::string channel = "local";
  // 0 means that no port was given, and it is passed to Channel::Open as it is.
  int channel_port = 0;
  bool use_channel = true;
  std::string mycall = "NOCALL";
  double beacon_unit_s = 10;
  bool interleave = false;
  std::string replay;
  double speed = 1;
  bool loop = true;
  std::string digi;
  double digi_delay_s = 0.5;
  std::string log;
  // Empty means no time limit. That differs from 0, which ends the run before its first turn.
  std::optional<double> run_for_s;
  bool verbose = false;
};

// Accepts the text only if strtod used up all of it: "0.5" passes, while "12x" and an empty string
// are refused.
bool ParseNumber(const std::string& text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0';
}

// Handles the options in order, so a later one overrides an earlier one; after "--pty --tcp 8001"
// the serial side is TCP. On failure it sets *error and returns false, with *c possibly part
// filled.
bool ParseArgs(int argc, char** argv, Config* c, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances the loop's own i, so the value is not looked at again as an option. It takes the
    // next word whatever it is, even one that starts with dashes.
    const auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = a + " wants a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    const auto number = [&](double* out) {
      std::string v;
      if (!value(&v)) return false;
      if (!ParseNumber(v, out) || *out < 0) {
        *error = a + " wants a number, not " + v;
        return false;
      }
      return true;
    };
    std::string v;
    double d = 0;
    if (a == "--pty") {
      c->serial = Config::Serial::kPty;
    } else if (a == "--pty-link") {
      if (!value(&c->pty_link)) return false;
      c->serial = Config::Serial::kPty;
    } else if (a == "--device") {
      if (!value(&c->device)) return false;
      c->serial = Config::Serial::kDevice;
    } else if (a == "--tcp" || a == "--kiss-tcp") {
      if (!value(&v)) return false;
      const size_t colon = v.rfind(':');
      if (colon != std::string::npos) c->tcp_host = v.substr(0, colon);
      const std::string port = colon == std::string::npos ? v : v.substr(colon + 1);
      // 0 has to pass this test, because it asks for any free port. "host:" is refused, since its
      // port part is empty.
      if (!ParseNumber(port, &d) || d < 0 || d > 65535) {
        *error = a + " wants [HOST:]PORT, not " + v;
        return false;
      }
      c->tcp_port = static_cast<int>(d);
      c->serial = a == "--tcp" ? Config::Serial::kTcp : Config::Serial::kKissTcp;
    } else if (a == "--no-serial") {
      c->serial = Config::Serial::kNone;
    } else if (a == "--channel") {
      if (!value(&c->channel)) return false;
    } else if (a == "--channel-port") {
      if (!number(&d)) return false;
      c->channel_port = static_cast<int>(d);
    } else if (a == "--no-channel") {
      c->use_channel = false;
    } else if (a == "--mycall") {
      if (!value(&c->mycall)) return false;
      // Only tests that the call parses; the text itself is kept as typed and handed to the
      // engine.
      if (!ParseAddress(c->mycall)) {
        *error = "--mycall wants a call such as N3XQA-9, not " + c->mycall;
        return false;
      }
    } else if (a == "--beacon-unit") {
      if (!number(&c->beacon_unit_s)) return false;
    } else if (a == "--interleave") {
      c->interleave = true;
    } else if (a == "--replay") {
      if (!value(&c->replay)) return false;
    } else if (a == "--speed") {
      if (!number(&c->speed)) return false;
      // number() lets 0 through, so the replay speed needs this stricter test.
      if (c->speed <= 0) {
        *error = "--speed must be above 0";
        return false;
      }
    } else if (a == "--once") {
      c->loop = false;
    } else if (a == "--digi") {
      if (!value(&c->digi)) return false;
    } else if (a == "--digi-delay") {
      if (!number(&c->digi_delay_s)) return false;
    } else if (a == "--log") {
      if (!value(&c->log)) return false;
    } else if (a == "--run-for") {
      if (!number(&d)) return false;
      c->run_for_s = d;
    } else if (a == "--verbose") {
      c->verbose = true;
    } else {
      *error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

// Reads "CALL,ALIAS,...": the first part is the digipeater's own call, the others its aliases. A
// part that does not parse as an address makes the whole list fail. "N3XQD-1,RELAY" gives that
// call with the single alias RELAY and no counted hops.
std::optional<DigiRules> ParseDigi(const std::string& spec) {
  DigiRules rules;
  size_t start = 0;
  bool first = true;
  for (;;) {
    const size_t comma = spec.find(',', start);
    // With no comma left, npos as the count takes the rest of the text. In "N3XQD-1,RELAY" the
    // comma is at 7, so the first part is characters 0 to 6 and the next starts at 8.
    std::string part = spec.substr(start, comma == std::string::npos ? comma : comma - start);
    // toupper needs a value in the unsigned char range, hence the inner cast. Upper case also
    // turns the documented "WIDEn-N" into the "WIDEN-N" tested below.
    for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The two counted forms are switches, not addresses, so they are picked out before
    // ParseAddress sees them. In first place they get no such treatment, because that place is for
    // the call.
    if (!first && part == "WIDEN-N") {
      rules.counted_wide = true;
    } else if (!first && part == "TRACEN-N") {
      rules.counted_trace = true;
    } else {
      auto a = ParseAddress(part);
      if (!a) return std::nullopt;
      if (first)
        rules.call = *a;
      else
        rules.aliases.push_back(a->Text());
    }
    first = false;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The defaults apply only when the call stands alone. Naming even one alias replaces the whole
  // set, counted hops included.
  if (rules.aliases.empty() && !rules.counted_wide && !rules.counted_trace) {
    rules.aliases = {"RELAY", "WIDE", "TRACE"};
    rules.counted_wide = rules.counted_trace = true;
  }
  return rules;
}

// Seconds since the first call of this function, on a clock that changes to the system time do not
// move. Due times, the engine's times and the replay's start all use this scale, so they can be
// compared directly.
double Now() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

// Where a frame on the air came from: decides who else hears it.
enum class Origin { kTnc, kReplay, kDigi, kChannel };

// Joins the engine, serial side, channel, digipeater and replay in one thread. Frames from the
// engine or a KISS computer wait in pending_ until RunDue passes them to OnAir, which decides who
// gets them; replayed and received frames go to OnAir directly.
class Simulator : public TncEngine::Sink {
 public:
  // The config is kept by reference and must outlive this object. Members are built in declared
  // order, so tnc_ gets its sink while serial_ and pending_ do not exist yet; its constructor must
  // not call the sink. The 0.1 repeats the default digipeat delay, because the values are given by
  // position and interleave comes after it.
  explicit Simulator(const Config& config)
      : config_(config),
        tnc_(*this,
             TncEngine::Options{config.mycall, config.beacon_unit_s, 0.1, config.interleave}) {}

  int Run();

  // The engine keeps ticking in KISS mode too, so any text it produces is dropped here, where it
  // would otherwise land between KISS frames.
  void ToSerial(std::string_view bytes) override {
    if (!kiss()) serial_.Write(std::string(bytes));
  }
  // Even a frame with no delay is queued, so the engine finishes its current call before the frame
  // goes out and OnAir is not entered from inside it.
  void Transmit(const Frame& frame, double delay_s) override {
    Schedule(frame, Origin::kTnc, delay_s);
  }

 private:
  // due_s is on the Now() scale. The origin travels with the frame, since OnAir needs it when the
  // frame finally goes out.
  struct Pending {
    double due_s = 0;
    Frame frame;
    Origin origin = Origin::kTnc;
  };
  bool Setup();
  bool kiss() const { return config_.serial == Config::Serial::kKissTcp; }
  void Schedule(const Frame& frame, Origin origin, double delay_s) {
    pending_.push_back({Now() + delay_s, frame, origin});
  }
  void OnAir(const Frame& frame, Origin origin);
  void RunDue(double now);
  void Log(const std::string& bytes);

  const Config& config_;
  TncEngine tnc_;
  SerialSide serial_;
  KissReader kiss_reader_;
  Channel channel_;
  // Null unless --digi was given, as replay_ is without --replay; test both before use.
  std::unique_ptr<Digipeater> digi_;
  std::unique_ptr<ReplayPlayer> replay_;
  std::vector<Pending> pending_;
  std::FILE* log_ = nullptr;
  // Set at the first sign-on and never cleared, so a device that comes back or a second TCP client
  // does not get the sign-on text again.
  bool signed_on_ = false;
};

// Flushed after each write, so the log is up to date while the program still runs or if it is
// killed.
void Simulator::Log(const std::string& bytes) {
  if (!log_ || bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), log_);
  std::fflush(log_);
}

// Routes one frame by origin. The engine's own goes to the channel and the digipeater; a replayed
// one to the channel, the computer's side and the digipeater; a digipeated one to the channel and
// the computer's side; one from the channel to the computer's side and the digipeater.
void Simulator::OnAir(const Frame& frame, Origin origin) {
  if (config_.verbose)
    std::cerr << "tncsim: " << (origin == Origin::kChannel ? "heard " : "sent  ")
              << frame.MonitorLine() << "\n";
  // A frame that came from the channel must not go back to it, or instances would pass the same
  // frame round among themselves.
  if (origin != Origin::kChannel) channel_.Send(frame);
  // A TNC does not monitor its own transmissions; everything else on the air it hears.
  if (origin != Origin::kTnc) {
    if (kiss())
      serial_.Write(EncodeKiss(frame));
    else
      tnc_.Heard(frame, Now());
  }
  // The digipeater is not offered its own output. A repeat is scheduled rather than sent here,
  // which gives it its delay and keeps OnAir from calling itself.
  if (digi_ && origin != Origin::kDigi)
    if (auto repeated = digi_->Repeat(frame, Now()))
      Schedule(*repeated, Origin::kDigi, config_.digi_delay_s);
}

// now stays fixed for the whole call, so a repeat that OnAir schedules from in here, 0.5 s ahead
// by default, waits for a later turn.
void Simulator::RunDue(double now) {
  tnc_.Tick(now);
  if (replay_) {
    for (const std::string& line : replay_->Due(now)) {
      // Tokens are filled in at the moment of playing, so a looped line carries a new time on each
      // pass. A line that then does not parse as a monitor line is skipped without a message.
      const std::string expanded = ExpandTokens(line, static_cast<long long>(std::time(nullptr)));
      if (auto f = ParseMonitorLine(expanded)) OnAir(*f, Origin::kReplay);
    }
  }
  // Pending transmissions in the order they fall due.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Pending& a, const Pending& b) { return a.due_s < b.due_s; });
  // The sort is stable, so frames due at the same time leave in the order they were queued.
  while (!pending_.empty() && pending_.front().due_s <= now) {
    // Taken out of the list before OnAir runs, because OnAir may append a repeat to pending_ and
    // so move its elements.
    Pending p = std::move(pending_.front());
    pending_.erase(pending_.begin());
    OnAir(p.frame, p.origin);
  }
}

// Opens everything the options ask for and prints where it can be reached. At the first failure it
// prints the reason and returns false, which Run turns into exit code 2.
bool Simulator::Setup() {
  std::string error;
  if (!config_.log.empty()) {
    // Append mode keeps what earlier runs logged, and binary mode keeps the bytes unchanged.
    log_ = std::fopen(config_.log.c_str(), "ab");
    if (!log_) {
      std::cerr << "tncsim: cannot write the log " << config_.log << "\n";
      return false;
    }
  }
  if (!config_.digi.empty()) {
    auto rules = ParseDigi(config_.digi);
    if (!rules) {
      std::cerr << "tncsim: --digi wants CALL[,ALIAS...], not " << config_.digi << "\n";
      return false;
    }
    digi_ = std::make_unique<Digipeater>(*rules);
    std::cout << "tncsim: digipeater " << rules->call.Text() << " (aliases";
    for (const auto& a : rules->aliases) std::cout << " " << a;
    if (rules->counted_wide) std::cout << " WIDEn-N";
    if (rules->counted_trace) std::cout << " TRACEn-N";
    std::cout << ")\n";
  }
  if (!config_.replay.empty()) {
    auto script = LoadReplay(config_.replay, &error);
    if (!script) {
      std::cerr << "tncsim: " << error << "\n";
      return false;
    }
    std::cout << "tncsim: replaying " << config_.replay << " (" << script->entries.size()
              << " lines, loop " << script->loop_s << " s, speed " << config_.speed
              << (config_.loop ? ", looped" : ", once") << ")\n";
    // The script is moved into the player, so its line count and loop length have to be printed
    // before this point.
    replay_ =
        std::make_unique<ReplayPlayer>(std::move(*script), Now(), config_.speed, config_.loop);
  }
  if (config_.use_channel) {
    if (!channel_.Open(config_.channel, config_.channel_port, &error)) {
      std::cerr << "tncsim: " << error << "\n";
      return false;
    }
    std::cout << "tncsim: channel '" << config_.channel
              << "' on udp 127.0.0.1:" << channel_.base_port() << "+" << channel_.slot() << "\n";
  }
  switch (config_.serial) {
    case Config::Serial::kPty: {
      std::string path;
      if (!serial_.OpenPty(config_.pty_link, &path, &error)) {
        std::cerr << "tncsim: " << error << "\n";
        return false;
      }
      std::cout << "tncsim: serial side on pseudo-terminal " << path
                << (config_.pty_link.empty() ? "" : " (link " + config_.pty_link + ")") << "\n";
      // The pseudo-terminal exists from here on, so the sign-on can be written at once. The device
      // and TCP cases leave it to Run, which waits for the device to open or a client to connect.
      tnc_.SignOn();
      signed_on_ = true;
      break;
    }
    case Config::Serial::kDevice:
      serial_.UseDevice(config_.device);
      std::cout << "tncsim: serial side on device " << config_.device << "\n";
      break;
    case Config::Serial::kTcp:
    case Config::Serial::kKissTcp: {
      // Receives the port for the message below; with a configured port of 0 only this value tells
      // the user where to connect.
      int port = 0;
      if (!serial_.ListenTcp(config_.tcp_host, config_.tcp_port, &port, &error)) {
        std::cerr << "tncsim: " << error << "\n";
        return false;
      }
      std::cout << "tncsim: listening on tcp:" << config_.tcp_host << ":" << port
                << (kiss() ? " (KISS)" : "") << "\n";
      break;
    }
    case Config::Serial::kNone:
      break;
  }
  // Output to a pipe is buffered, so without the flush a script waiting for the terminal path or
  // the port might not see it until much later.
  std::cout.flush();
  return true;
}

// Each turn sleeps in poll until input arrives or something is due, then handles serial input, a
// new connection and channel frames, and last the timed work.
int Simulator::Run() {
  if (!Setup()) return 2;
  // 1e18 seconds stands for never. The --run-for time starts only after Setup has finished.
  const double end_s = config_.run_for_s ? Now() + *config_.run_for_s : 1e18;
  while (!g_stop && Now() < end_s) {
    const double now = Now();
    // RetryDevice has to stay on the left: with the operands swapped, it would no longer be called
    // after the first sign-on, and a lost device would not be reopened.
    if (serial_.RetryDevice() && !signed_on_) {
      tnc_.SignOn();
      signed_on_ = true;
    }
    // The 0.25 s cap wakes the loop about four times a second even when nothing is due, which also
    // sets the pace for RetryDevice.
    double next =
        std::min({end_s, tnc_.NextDue(), replay_ ? replay_->NextDue() : 1e18, now + 0.25});
    for (const Pending& p : pending_) next = std::min(next, p.due_s);

    std::vector<pollfd> fds;
    // The descriptors present vary with the options and the connection, so each one's place in fds
    // is noted; -1 means it is not polled this turn.
    int serial_index = -1, listen_index = -1, channel_index = -1;
    if (serial_.data_fd() >= 0) {
      serial_index = static_cast<int>(fds.size());
      fds.push_back({serial_.data_fd(), POLLIN, 0});
    }
    if (serial_.listen_fd() >= 0) {
      listen_index = static_cast<int>(fds.size());
      fds.push_back({serial_.listen_fd(), POLLIN, 0});
    }
    if (channel_.fd() >= 0) {
      channel_index = static_cast<int>(fds.size());
      fds.push_back({channel_.fd(), POLLIN, 0});
    }
    // Rounds to the nearest millisecond; the 0.25 s cap gives 250. Work already overdue gives a
    // negative number, which poll would take as waiting without limit, so it is raised to 0.
    const int timeout_ms = std::max(0, static_cast<int>((next - now) * 1000 + 0.5));
    const int r = ::poll(fds.data(), fds.size(), timeout_ms);
    if (r < 0) continue;  // a signal; the loop condition decides

    // Tests for any event, not just POLLIN, because poll also reports hang-ups and errors. Read
    // has to see those too, or poll would return at once on every turn.
    if (serial_index >= 0 && fds[static_cast<size_t>(serial_index)].revents) {
      bool gone = false;
      const std::string bytes = serial_.Read(&gone);
      Log(bytes);
      if (kiss()) {
        // Queued as the TNC's own transmissions, so they reach the channel and the digipeater but
        // are not sent back to the computer.
        for (const Frame& f : kiss_reader_.Feed(bytes)) Schedule(f, Origin::kTnc, 0);
      } else {
        tnc_.FromSerial(bytes, Now());
      }
      // A pseudo-terminal nobody holds open reports hang-ups without end: wait a little.
      if (gone && bytes.empty()) ::usleep(50'000);
    }
    if (listen_index >= 0 && (fds[static_cast<size_t>(listen_index)].revents & POLLIN) &&
        serial_.Accept()) {
      if (kiss()) {
        // A new reader for each connection, so that nothing left over from the previous client
        // runs into the first frame of this one.
        kiss_reader_ = KissReader();
      } else if (!signed_on_) {
        tnc_.SignOn();
        signed_on_ = true;
      } else if (!tnc_.converse()) {
        // The engine keeps its state between connections, so a later client gets just a prompt. In
        // converse mode it gets nothing, since no command is expected there.
        ToSerial("\r\ncmd:");
      }
    }
    if (channel_index >= 0 && (fds[static_cast<size_t>(channel_index)].revents & POLLIN))
      for (const Frame& f : channel_.Receive()) OnAir(f, Origin::kChannel);
    // Takes the time afresh: frames queued above with no delay are due after the now from the top
    // of the loop, and with that value they would wait another turn.
    RunDue(Now());
  }
  if (log_) std::fclose(log_);
  return 0;
}

}  // namespace
}  // namespace tncsim

int main(int argc, char** argv) {
  // Looks for help before any parsing, so it works even next to a wrong option.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << tncsim::kUsage;
      return 0;
    }
  }
  tncsim::Config config;
  std::string error;
  if (!tncsim::ParseArgs(argc, argv, &config, &error)) {
    std::cerr << "tncsim: " << error << "\n" << tncsim::kUsage;
    return 2;
  }
  std::signal(SIGINT, tncsim::OnSignal);
  std::signal(SIGTERM, tncsim::OnSignal);
  // With SIGPIPE ignored, writing to a connection that the other side has closed returns an error
  // instead of ending the program.
  std::signal(SIGPIPE, SIG_IGN);
  // config is declared before the simulator and so destroyed after it, as the reference held
  // inside requires.
  tncsim::Simulator simulator(config);
  return simulator.Run();
}

// Support for the radio end-to-end tests.
#include "radio_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "vexa/core/ErrorHandler.h"
#include "vexa/decode/Intake.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/radio/Tnc.h"

namespace radio_e2e {
namespace {

// Runs the tools, Dire Wolf and the built program as child processes, and a station inside the
// test's own process. Each child is made by fork and exec; the two wrapper classes also join its
// output to a pipe, whose text collects in a string that their waits search. A test usually asks
// TncSim for its port and hands that to TcpClient, or puts it in the COM1 spec of a station.
// Failures of the setup leave descriptors or process ids negative, and later calls check for that
// instead of throwing.
platform::PortMap MapCom1(const std::string& spec, const std::string& table) {
  platform::PortMap map;
  map.Load(table, nullptr);
  map.Set("COM1=" + spec);
  return map;
}

// Returns the path only after the copy is made, so the installation already exists when the
// initializer list hands it to the file system object.
std::filesystem::path Installed(const testing_support::TempDir& dir) {
  testing_support::CopyInstallation(dir.path());
  return dir.path();
}

}  // namespace

TncSim::TncSim(const std::vector<std::string>& args, const std::string& name) {
  const std::string program = (testing_support::BinaryDir() / "bin" / name).string();
  std::vector<std::string> all = {program, "--run-for", "120"};
  all.insert(all.end(), args.begin(), args.end());
  // The pointers lead into the strings of `all`, so that vector must not change between here and
  // the exec.
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipe_fds[2];
  // Without a pipe no child starts: running() stays false and WaitFor returns empty at once.
  if (::pipe(pipe_fds) != 0) return;
  pid_ = ::fork();
  // The child leaves by _exit if exec fails, so it does not run the test process's exit handlers.
  // The parent closes its write end, because otherwise read would never report the end of the
  // output once the child is gone.
  if (pid_ == 0) {
    ::dup2(pipe_fds[1], STDOUT_FILENO);
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[1]);
  out_fd_ = pipe_fds[0];
}

TncSim::~TncSim() {
  // The guard matters: kill with -1 would signal every process this user may signal. The wait
  // afterwards reaps the child, so no zombie stays behind.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (out_fd_ >= 0) ::close(out_fd_);
}

void TncSim::Signal(int signal) const {
  if (pid_ > 0) ::kill(pid_, signal);
}

// Searches whole lines only, and from the start of all output so far. Nothing is consumed, so a
// line that came before the call still matches and repeated calls find the same one.
std::string TncSim::WaitFor(const std::string& text, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    size_t start = 0;
    for (size_t nl = output_.find('\n'); nl != std::string::npos;
         start = nl + 1, nl = output_.find('\n', start)) {
      const std::string line = output_.substr(start, nl - start);
      if (line.find(text) != std::string::npos) return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    // The time is checked after the search, so text already received is found even with a time-out
    // of 0.
    if (left <= 0 || out_fd_ < 0) return {};
    pollfd p{out_fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return {};
    char buf[512];
    const ssize_t n = ::read(out_fd_, buf, sizeof buf);
    if (n <= 0) return {};
    output_.append(buf, static_cast<size_t>(n));
  }
}

int TncSim::TcpPort() {
  const std::string line = WaitFor("listening on tcp:");
  const size_t colon = line.rfind(':');
  return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

TcpClient::TcpClient(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

TcpClient::~TcpClient() {
  if (fd_ >= 0) ::close(fd_);
}

void TcpClient::Send(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE would end
  // the whole test process.
  if (fd_ >= 0) [[maybe_unused]]
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::string TcpClient::ReadUntil(const std::string& text, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (const size_t at = pending_.find(text); at != std::string::npos) {
      // Takes the text up to and including the match and keeps the rest for the next call. With
      // "MY\rcmd:x" pending and "cmd:" wanted, the match is at 3, seven characters are returned
      // and "x" stays.
      std::string out = pending_.substr(0, at + text.size());
      pending_.erase(0, at + text.size());
      return out;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    pollfd p{fd_, POLLIN, 0};
    // On time-out or a closed connection the caller gets the partial text, and pending_ is left
    // empty.
    if (left <= 0 || fd_ < 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) {
      std::string out;
      out.swap(pending_);
      return out;
    }
    char buf[1024];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) {
      ::close(fd_);  // the other end is gone
      fd_ = -1;
      // Another turn searches what is pending, then returns the remainder because fd_ is now
      // negative.
      continue;
    }
    pending_.append(buf, static_cast<size_t>(n));
  }
}

std::string TcpClient::ReadFor(int ms) {
  // The wanted text starts with a NUL that ordinary TNC output does not hold, so the read runs its
  // full time. The NUL is built separately because a literal beginning with one would convert to
  // an empty string, which matches at once.
  return ReadUntil(std::string(1, '\0') + "never", ms);
}

std::string UniqueChannel(const std::string& base) {
  // The process id separates parallel runs, and the clock digits separate calls within one run.
  return base + "-" + std::to_string(::getpid()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 100000);
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Members are initialised in the order the header declares them, so `dir` must stay ahead of `fs`,
// and the devices ahead of `platform` and `st`.
RealStation::RealStation(const std::string& com1_spec, const std::string& call,
                         const std::string& port_table)
    : serial(MapCom1(com1_spec, port_table)),
      fs(Installed(dir)),
      platform{screen, keyboard, mouse, speaker, clock, serial, fs, printer, shell},
      st(platform) {
  screen.SetMode(9);
  vexa::InstallErrorHandler(st);
  vexa::Settings& s = st.settings;
  s.tnc_port = "COM1:";
  s.tnc_port_in_use = vexa::kOn;
  vexa::StationLine own;
  own.Set(1, call.substr(0, 9));
  own.Set(11, "@151200z3858.50N/07629.40W-");
  st.tables.lines[0] = own;
}

bool RealStation::ReceiveUntil(const std::function<bool()>& done, double timeout_s) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    // As the main loop's step: also the frames kept during an exchange.
    if (vexa::TncWaiting(st) > 5 || vexa::TncLinesKept(st)) vexa::ReceiveFrames(st);
    clock.Idle();
  }
  // One more check, so that a condition met by the last step still counts.
  return done();
}

bool RealStation::PassUntil(const std::function<bool()>& done, double timeout_s) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    // The ports are fetched anew for each pass, so a port that one pass opens or replaces is the
    // one the next pass gets.
    vexa::MainLoopPass(st, vexa::LoopPorts{st.radio.tnc_port.get(), st.radio.second_port.get()});
  }
  return done();
}

std::vector<std::string> RealStation::ViewLines() const {
  std::vector<std::string> out;
  const vexa::ViewBuffer& v = st.decode.view;
  for (int i = 0; i < vexa::ViewBuffer::kSlots; ++i) {
    // Starts at the slot to be written next, which holds the oldest line of a full ring: with next
    // at 3 it reads 3, 4 and so on, then wraps to 0, 1, 2. Unused slots are empty and skipped.
    const std::string_view line = v.Line((v.next + i) % vexa::ViewBuffer::kSlots);
    if (!line.empty()) out.emplace_back(line);
  }
  return out;
}

bool RealStation::ViewHas(const std::string& text) const {
  for (const std::string& l : ViewLines())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

Install::Install(const std::string& call) {
  namespace fs = std::filesystem;
  testing_support::CopyInstallation(root);
  const fs::path core = testing_support::SourceDir() / "tests/fixtures/core";
  fs::copy_file(core / "MAPLIST.USA", root / "MAPLISTS/MAPLIST.USA",
                fs::copy_options::overwrite_existing);
  fs::copy_file(core / "USA.MAP", root / "MAPS/USA.MAP", fs::copy_options::overwrite_existing);
  std::string cfig =
      ReadFile((testing_support::SourceDir() / "tests/fixtures/radio/CFIG800.VEX").string());
  // The search resumes behind the inserted call. The default call equals the text sought, so
  // resuming at the same place would loop forever.
  for (size_t at = cfig.find("N3XQA-9"); at != std::string::npos;
       at = cfig.find("N3XQA-9", at + call.size()))
    cfig.replace(at, 7, call);
  dir.Write("VEXA/CFIG800.VEX", cfig);
}

// Returns without waiting and does not keep the process id; the caller has to pass it to Wait to
// reap the child.
pid_t Install::Start(const std::string& com1, double seconds,
                     const std::vector<std::string>& extra) const {
  const std::string program = (testing_support::BinaryDir() / "bin/vexa").string();
  std::vector<std::string> args = {
      program,  "--headless",        "--root",    root.string(),
      "--port", "COM1=" + com1,      "--run-for", std::to_string(seconds),
      "--text", screen_file.string()};
  args.insert(args.end(), extra.begin(), extra.end());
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

int Install::Wait(pid_t pid) {
  int status = 0;
  // Ids of 0 or below are turned away first, since waitpid would take them as a group or any
  // child. A child killed by a signal also gives -1.
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string Install::BottomRow() const {
  const std::string s = Screen();
  const size_t end = s.find_last_not_of('\n');
  const size_t start = s.rfind('\n', end);
  // For "ab\ncd\n\n", end is 4 and start is 2, which gives "cd". If no newline precedes the row,
  // start is npos and the unsigned subtraction wraps to end + 1, the right length.
  return s.substr(start == std::string::npos ? 0 : start + 1, end - start);
}

int FreeTcpPort() {
  for (int attempt = 0; attempt < 200; ++attempt) {
    // Stays within 20000 to 44999. Process 1000 tries 27000 first, then 27131, so parallel tests
    // tend to begin at different ports.
    const int port = 20000 + (::getpid() * 7 + attempt * 131) % 25000;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    if (free) return port;
  }
  return 0;
}

DireWolf::DireWolf(const std::string& config) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return;
  pid_ = ::fork();
  // Standard output and error share one pipe, so WaitFor sees both. "-t 0" turns off the text
  // colours, whose escape codes could split a searched phrase.
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(in[1]);
    ::close(out[0]);
    ::execl(kDireWolf, kDireWolf, "-c", config.c_str(), "-t", "0", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  audio_ = in[1];
  out_ = out[0];
}

DireWolf::~DireWolf() {
  // Closing the audio pipe first ends Dire Wolf's input before the signal is sent.
  if (audio_ >= 0) ::close(audio_);
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  if (out_ >= 0) ::close(out_);
}

bool DireWolf::WaitFor(const std::string& text, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Searches all the output as one string, so a match may lie in an unfinished line or have come
  // before the call.
  while (printed_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    pollfd p{out_, POLLIN, 0};
    // If the pipes failed, out_ is -1; poll ignores a negative descriptor, so the call runs out
    // its time and returns false.
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[1024];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    printed_.append(buf, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace radio_e2e

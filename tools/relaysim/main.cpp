// relaysim: a stand-in for an internet relay server, so that the station's net link runs end to
// end on the loopback interface. It checks each client's login line, answers as the servers do,
// sends keep-alives, relays the frames of verified clients to the others and can fall silent.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Login.h"
#include "Replay.h"

namespace relaysim {
namespace {

// Runs a small TCP relay in one thread. main reads the options, installs the signal handlers and
// calls Server::Run, whose poll loop accepts clients, reads their lines, plays the replay file,
// drops clients that do not log in and sends keep-alives. A frame goes from ReadClient through
// ClientLine and GatedLine to Relay and Send. The signal handlers only set two flags, which the
// loop and Send look at. All times are seconds from Now.
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_silent = 0;
void OnSignal(int) {
  g_stop = 1;
}
// Serves both signals: SIGUSR1 sets the flag, SIGUSR2 clears it.
void OnSilence(int signal) {
  g_silent = signal == SIGUSR1;
}

const char* kUsage =
    "usage: relaysim [options]\n"
    "A stand-in for an internet relay server. A client connects, gets a \"#\" banner and sends\n"
    "its login line, \"user CALL pass CODE vers NAME VERSION filter FILTER\" ended by CR LF;\n"
    "the answer is \"# logresp CALL verified, server NAME\" when CODE is the call's passcode,\n"
    "else \"unverified\" (-1 asks for receive only). A line that is no login ends the\n"
    "connection. Frames (monitor lines) from a verified client go to every other client, a q\n"
    "construct added to the path (qAC and the server for a client's own frames, qAR and the\n"
    "client's call for frames it gated from the radio); an unverified client's are dropped.\n"
    "Lines beginning \"#\" from clients are ignored. Every client gets a \"#\" keep-alive now\n"
    "and then. Nothing that a client sends as its passcode is ever printed.\n"
    "\n"
    "SIGUSR1 makes the server fall silent, as a hung one does: nothing is sent to anyone (no\n"
    "keep-alive, no answer, no frame) and the connections are left open; SIGUSR2 makes it talk\n"
    "again.\n"
    "\n"
    "  --listen [HOST:]PORT  where to listen (default 127.0.0.1:0: any free port, printed as\n"
    "                        \"listening on tcp:HOST:PORT\")\n"
    "  --name NAME           the server's name (default RELAYSIM)\n"
    "  --keepalive S         seconds between keep-alives (default 20)\n"

    "  --login-timeout S     a client that has not logged in by then is dropped (default 30)\n"
    "  --replay FILE         frames of a tncsim replay file, as gated from the radio by the\n"
    "                        gate --gate, to every client (looped unless --once)\n"
    "  --gate CALL           the gate of the replayed frames (default N3XQG-10)\n"
    "  --speed X             replay X times faster than real time (default 1)\n"
    "  --once                play the replay file once\n"
    "  --run-for S           exit after S seconds\n"
    "  --help                this text\n"
    "\n"
    "Example (the demo traffic for the station's COM1):\n"
    "  relaysim --listen 127.0.0.1:14580 --replay tools/tncsim/demo/CHESBAY.RPL\n"
    "  vexa --port COM1=net:127.0.0.1:14580\n";

// The defaults are also written out in kUsage, so change both together.
struct Config {
  std::string host = "127.0.0.1";
  int port = 0;
  std::string name = "RELAYSIM";
  double keepalive_s = 20;
  double login_timeout_s = 30;
  std::string replay;
  std::string gate = "N3XQG-10";
  double speed = 1;
  bool loop = true;
  // Empty means no end; 0 is a real value and ends the run at once.
  std::optional<double> run_for_s;
};

// Refuses empty text, trailing characters ("20s"), negative numbers and NaN, for which the
// comparison is false. *out is overwritten even when the result is false.
bool ParseNumber(const std::string& text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && *out >= 0;
}

// Stops at the first bad option with *error set; by then *c may hold the options before it.
bool ParseArgs(int argc, char** argv, Config* c, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i on to the value, so that the outer loop does not take it for an option.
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
      if (!ParseNumber(v, out)) {
        *error = a + " wants a number, not " + v;
        return false;
      }
      return true;
    };
    std::string v;
    double d = 0;
    if (a == "--listen") {
      if (!value(&v)) return false;
      // The last colon splits host from port. "14580" alone keeps the default host, and port 0
      // lets the system choose one.
      const size_t colon = v.rfind(':');
      if (colon != std::string::npos) c->host = v.substr(0, colon);
      if (!ParseNumber(colon == std::string::npos ? v : v.substr(colon + 1), &d) || d > 65535) {
        *error = "--listen wants [HOST:]PORT, not " + v;
        return false;
      }
      c->port = static_cast<int>(d);
    } else if (a == "--name") {
      if (!value(&c->name)) return false;
    } else if (a == "--keepalive") {
      if (!number(&c->keepalive_s)) return false;
    } else if (a == "--login-timeout") {
      if (!number(&c->login_timeout_s)) return false;
    } else if (a == "--replay") {
      if (!value(&c->replay)) return false;
    } else if (a == "--gate") {
      if (!value(&c->gate)) return false;
    } else if (a == "--speed") {
      // ParseNumber lets 0 through, so it is refused here. This message also replaces the one set
      // by the lambda.
      if (!number(&c->speed) || c->speed <= 0) {
        *error = "--speed wants a number above 0";
        return false;
      }
    } else if (a == "--once") {
      c->loop = false;
    } else if (a == "--run-for") {
      if (!number(&d)) return false;
      c->run_for_s = d;
    } else {
      *error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

// Seconds since the first call, from a clock that never goes back, so setting the system time
// upsets no timeout.
double Now() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

void Say(const std::string& text) {
  std::cout << "relaysim: " << text << "\n";
  // Flushed so that a program reading through a pipe sees the "listening on" line, and the port in
  // it, at once.
  std::cout.flush();
}

// A text from a client shown on the output: printable characters only.
std::string Shown(std::string_view text) {
  // Cuts the text at 300 bytes. Control characters and 127 become dots; bytes from 128 up are
  // kept.
  std::string out;
  for (const char c : text.substr(0, 300))
    out.push_back(static_cast<unsigned char>(c) >= ' ' && c != 127 ? c : '.');
  return out;
}

// Plain data that the vector copies freely, so it has no destructor that closes fd: a copy going
// away would close a live connection. Drop closes it, or Run at its end.
struct Client {
  int fd = -1;
  double connected_s = 0;
  // Bytes received after the last complete line.
  std::string input;
  bool logged_in = false;
  bool verified = false;
  std::string call;
  // Set at login, so the first keep-alive comes a full interval after that.
  double last_keepalive_s = 0;
};

// Holds the listening socket, the clients and the replay. Everything happens within Run, so no
// locks are needed.
class Server {
 public:
  explicit Server(const Config& config) : config_(config) {}
  int Run();

 private:
  bool Setup();
  void Accept();
  // Reads what a client sent; false when it has gone.
  bool ReadClient(Client& client);
  // One line from a client (the line end taken off); false when the connection is to end.
  bool ClientLine(Client& client, const std::string& line, bool crlf);
  void Relay(const std::string& line, const Client* from);
  void Send(Client& client, const std::string& text);
  void Drop(size_t index, const std::string& why);
  // Whether the server is silent now; says so when that changes.
  bool Silent();

  // A reference, so the Config must outlive the server.
  const Config& config_;
  int listen_fd_ = -1;
  std::vector<Client> clients_;
  std::unique_ptr<tncsim::ReplayPlayer> replay_;
  // The state last announced, kept so that Silent reports changes only.
  bool silent_ = false;
};

bool Server::Silent() {
  const bool silent = g_silent != 0;
  if (silent != silent_) Say(silent ? "falls silent" : "talks again");
  silent_ = silent;
  return silent;
}

bool Server::Setup() {
  if (!config_.replay.empty()) {
    std::string error;
    auto script = tncsim::LoadReplay(config_.replay, &error);
    if (!script) {
      std::cerr << "relaysim: " << error << "\n";
      return false;
    }
    // The replay starts on the same clock that Run later passes to Due.
    replay_ = std::make_unique<tncsim::ReplayPlayer>(std::move(*script), Now(), config_.speed,
                                                     config_.loop);
  }
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Lets a restarted server bind its port while old connections are still in TIME_WAIT.
  const int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(config_.port));
  // Takes numeric addresses only; a host name such as "localhost" is refused.
  if (::inet_pton(AF_INET, config_.host.c_str(), &a.sin_addr) != 1) {
    std::cerr << "relaysim: --listen wants an IPv4 address, not " << config_.host << "\n";
    return false;
  }
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(listen_fd_, 16) != 0) {
    std::cerr << "relaysim: cannot listen on " << config_.host << ":" << config_.port << ": "
              << std::strerror(errno) << "\n";
    return false;
  }
  // Reads back the address, since with port 0 the system has just picked the real one.
  socklen_t len = sizeof a;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
  Say("listening on tcp:" + config_.host + ":" + std::to_string(ntohs(a.sin_port)));
  return true;
}

void Server::Send(Client& client, const std::string& text) {
  // Silence is enforced here, so callers need no check of their own. Text sent in the meantime is
  // lost, not kept for later.
  if (Silent()) return;
  // A client that does not take it at once loses it, as on a busy server.
  [[maybe_unused]] const ssize_t n =
      ::send(client.fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void Server::Accept() {
  // The client's socket is non-blocking, so that a recv with nothing to read cannot hold up the
  // other clients.
  const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return;
  Client client;
  client.fd = fd;
  client.connected_s = Now();
  // May move the whole vector, so references to clients taken earlier are no longer valid.
  clients_.push_back(client);
  Send(clients_.back(), "# relaysim 1.0 " + config_.name + "\r\n");
  Say("client connected");
}

// The message needs the call, so it is written before erase. Clients behind this one move down a
// place, which is why the loops in Run go from last to first.
void Server::Drop(size_t index, const std::string& why) {
  Client& client = clients_[index];
  ::close(client.fd);
  Say((client.call.empty() ? std::string("client") : client.call) + " " + why);
  clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Server::ClientLine(Client& client, const std::string& line, bool crlf) {
  if (!client.logged_in) {
    const std::optional<Login> login = ParseLogin(line);
    // CR LF is demanded of the login line only; later lines may end with a bare LF.
    if (!login || !crlf) {
      // The line may hold a passcode: it is not shown.
      Say(!login ? "login refused: not a login line"
                 : "login refused: the line ends without CR LF");
      Send(client, "# login refused\r\n");
      return false;
    }
    // An unverified client is logged in as well: it stays connected and receives frames, but its
    // own go no further.
    client.logged_in = true;
    client.verified = login->verified();
    client.call = login->call;
    client.last_keepalive_s = Now();
    const char* result = client.verified ? "verified" : "unverified";
    Send(client, "# logresp " + client.call + " " + result + ", server " + config_.name + "\r\n");
    Say("login " + client.call + " " + result + " (vers " + Shown(login->software) + ", filter " +
        Shown(login->filter) + ")");
    return true;
  }
  // Checked before verification, so that comment lines of an unverified client are not reported as
  // dropped frames.
  if (line.empty() || line[0] == '#') return true;
  if (!client.verified) {
    Say("dropped from unverified " + client.call + ": " + Shown(line));
    return true;
  }
  // Empty when the line has no usable header. Such a line is reported and the connection stays
  // open.
  const std::string gated = GatedLine(line, client.call, config_.name);
  if (gated.empty()) {
    Say("not a frame from " + client.call + ": " + Shown(line));
    return true;
  }
  Say("frame from " + client.call + ": " + Shown(gated));
  Relay(gated, &client);
  return true;
}

// Makes one recv per call; poll reports the socket again while more is waiting. False makes Run
// drop the client.
bool Server::ReadClient(Client& client) {
  char buf[4096];
  const ssize_t n = ::recv(client.fd, buf, sizeof buf, 0);
  // 0 means that the other end has closed. EAGAIN and EINTR only mean that there is nothing to
  // read now.
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return false;
  if (n < 0) return true;
  client.input.append(buf, static_cast<size_t>(n));
  // One read may bring several lines or part of one. Whole lines are handled in order, and the
  // rest waits in input for the next read.
  for (size_t nl = client.input.find('\n'); nl != std::string::npos; nl = client.input.find('\n')) {
    std::string line = client.input.substr(0, nl);
    client.input.erase(0, nl + 1);
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) line.pop_back();
    if (!ClientLine(client, line, crlf)) return false;
  }
  // A line without an end that grows beyond any frame is no client of ours.
  return client.input.size() < 2048;
}

// The sender is told apart by its address in clients_. Replayed frames pass nullptr, so every
// logged-in client gets them.
void Server::Relay(const std::string& line, const Client* from) {
  for (Client& c : clients_)
    if (&c != from && c.logged_in) Send(c, line + "\r\n");
}

int Server::Run() {
  if (!Setup()) return 2;
  // 1e18 seconds stands for no end.
  const double end_s = config_.run_for_s ? Now() + *config_.run_for_s : 1e18;
  while (!g_stop && Now() < end_s) {
    // Entry 0 is the listening socket and entry i + 1 belongs to clients_[i]. Accept adds at the
    // back, so the pairing still holds after it, and a new client is first polled on the next
    // turn.
    std::vector<pollfd> fds = {{listen_fd_, POLLIN, 0}};
    for (const Client& c : clients_) fds.push_back({c.fd, POLLIN, 0});
    // Waits a quarter of a second at most, so that timeouts, keep-alives and changed flags are
    // noticed without any traffic.
    double next = std::min(end_s, Now() + 0.25);
    if (replay_) next = std::min(next, replay_->NextDue());
    // Rounds to the nearest millisecond: 0.0126 s gives 13. A negative value would make poll wait
    // without limit, so a replay line already due gives 0.
    const int timeout_ms = std::max(0, static_cast<int>((next - Now()) * 1000 + 0.5));
    // A signal interrupts poll; going back to the loop's head checks g_stop at once.
    if (::poll(fds.data(), fds.size(), timeout_ms) < 0) continue;
    if (fds[0].revents & POLLIN) Accept();
    // Clients from the last to the first, so that a dropped one leaves the others' places.
    for (size_t i = fds.size() - 1; i >= 1; --i) {
      const size_t index = i - 1;
      // Any event counts, also a hang-up or an error, since recv then tells that the client has
      // gone.
      if (index < clients_.size() && fds[i].revents && !ReadClient(clients_[index]))
        Drop(index, "left");
    }
    const double now = Now();
    // Called for its message, so that a change is announced even when there is nothing to send.
    Silent();
    if (replay_) {
      // Runs during silence too, and Send then discards the frames. Tokens are expanded with the
      // wall-clock time, as Now counts only from the start.
      for (const std::string& line : replay_->Due(now)) {
        const std::string expanded =
            tncsim::ExpandTokens(line, static_cast<long long>(std::time(nullptr)));
        const std::string gated = GatedLine(expanded, config_.gate, config_.name);
        if (!gated.empty()) Relay(gated, nullptr);
      }
    }
    // Going down, a drop moves only clients already seen. After Drop, c no longer refers to this
    // client, hence the continue.
    for (size_t i = clients_.size(); i-- > 0;) {
      Client& c = clients_[i];
      if (!c.logged_in && now - c.connected_s > config_.login_timeout_s) {
        Drop(i, "sent no login in time");
        continue;
      }
      if (c.logged_in && now - c.last_keepalive_s >= config_.keepalive_s) {
        Send(c, "# relaysim keep-alive, server " + config_.name + "\r\n");
        // Counts from now, not from the time it was due, so a delay is not followed by a burst of
        // keep-alives.
        c.last_keepalive_s = now;
      }
    }
  }
  for (const Client& c : clients_) ::close(c.fd);
  return 0;
}

}  // namespace
}  // namespace relaysim

int main(int argc, char** argv) {
  // Looked for before parsing, so that --help works beside a bad option. The text then goes to
  // standard output with status 0; after an error it goes to standard error with status 2.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << relaysim::kUsage;
      return 0;
    }
  }
  relaysim::Config config;
  std::string error;
  if (!relaysim::ParseArgs(argc, argv, &config, &error)) {
    std::cerr << "relaysim: " << error << "\n" << relaysim::kUsage;
    return 2;
  }
  std::signal(SIGINT, relaysim::OnSignal);
  std::signal(SIGTERM, relaysim::OnSignal);
  std::signal(SIGUSR1, relaysim::OnSilence);
  std::signal(SIGUSR2, relaysim::OnSilence);
  // A write to a closed pipe then fails with an error instead of ending the server.
  std::signal(SIGPIPE, SIG_IGN);
  relaysim::Server server(config);
  return server.Run();
}

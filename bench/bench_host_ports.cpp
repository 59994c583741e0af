// Received lines through the host's real ports, as the program reads them: a peer writes the
// channel into a pseudo-terminal or a socket, the port's own reader thread takes it in, and
// the station's main loop hands every line to ReceiveFrames when more than 5 characters wait,
// idling as the program does otherwise. The Chesapeake Bay map is drawn as start-up draws it.
// Lines per second (real time: the reader thread and the peer run beside the station) and
// heap allocations per line, every thread counted, beside Dire Wolf's decoder on the same lines.
//   link (first argument)  0 "pty", the station's own pseudo-terminal; 1 a device (the slave
//                          side of a pseudo-terminal the benchmark makes); 2 "tcp:"; 3
//                          "kiss-tcp:"; 4 "kiss:" on a device; 5 "feed-tcp:"; 6 "net:", logged in
//   feed (second)          0 the channel off the map, 1 the local feed
// KISS links carry the lines whose header makes an AX.25 frame (those after junk do not).
// BENCH_ITERATIONS=N in the environment fixes the iterations (for callgrind).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/Ax25.h"
#include "platform/posix/HostSerial.h"
#include "platform/posix/Kiss.h"
#include "support/Allocations.h"
#include "support/Channel.h"
#include "vexa/decode/Intake.h"
#include "vexa/radio/Tnc.h"

namespace {

using bench_support::Feed;

enum class Link { kPty, kDevice, kTcp, kKissTcp, kKiss, kFeedTcp, kNet };
constexpr const char* kLinkNames[] = {
    "pty", "device", "tcp:", "kiss-tcp:", "kiss:", "feed-tcp:", "net:"};

bool Kiss(Link link) {
  return link == Link::kKissTcp || link == Link::kKiss;
}

// The port as the station holds it, counting the line ends it hands out: every line the link
// delivers ends in a CR, so once ReceiveFrames has returned, that many lines have been read.
class CountingPort : public platform::SerialPort {
 public:
  explicit CountingPort(std::unique_ptr<platform::SerialPort> inner) : inner_(std::move(inner)) {}
  int Waiting() override { return inner_->Waiting(); }
  std::string Read(int count) override {
    std::string s = inner_->Read(count);
    Count(s.data(), s.size());
    return s;
  }
  int ReadInto(char* out, int count) override {
    const int n = inner_->ReadInto(out, count);
    if (n > 0) Count(out, static_cast<size_t>(n));
    return n;
  }
  void Write(std::string_view bytes) override { inner_->Write(bytes); }
  void SetDtr(bool on) override { inner_->SetDtr(on); }
  void SetRts(bool on) override { inner_->SetRts(on); }
  bool Dtr() const override { return inner_->Dtr(); }
  bool Rts() const override { return inner_->Rts(); }
  bool Dsr() override { return inner_->Dsr(); }
  bool TakeOverflow() override { return inner_->TakeOverflow(); }
  std::string Description() const override { return inner_->Description(); }
  bool Lost() override { return inner_->Lost(); }
  bool LinkUp() override { return inner_->LinkUp(); }

  long long lines() const { return lines_.load(std::memory_order_acquire); }

 private:
  void Count(const char* p, size_t n) {
    long long found = 0;
    for (const char* end = p + n;
         (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)))); ++p)
      ++found;
    lines_.fetch_add(found, std::memory_order_release);
  }

  std::unique_ptr<platform::SerialPort> inner_;
  std::atomic<long long> lines_{0};
};

// The channel as the peer sends it: each line's bytes and where each ends.
struct Stream {
  std::string bytes;
  std::vector<size_t> ends;
};

Stream MakeStream(Feed feed, Link link) {
  Stream s;
  for (const std::string& line : bench_support::Lines(feed)) {
    if (Kiss(link)) {
      std::string frame;
      if (!platform::MonitorLineToAx25(line, &frame)) continue;
      platform::AppendKissFrame(frame, 0, &s.bytes);
    } else {
      s.bytes += line;
      s.bytes += "\r\n";
    }
    s.ends.push_back(s.bytes.size());
  }
  return s;
}

// The peer: writes the channel, over and over, up to the line the benchmark allows and never
// more than `ahead` lines before what the station has read (a device cannot outrun the
// station, and a connection waits for it anyway).
class Peer {
 public:
  Peer(int fd, const Stream& stream, const CountingPort& port, long long ahead)
      : fd_(fd), stream_(stream), port_(port), ahead_(ahead) {
    struct stat info {};
    socket_ = ::fstat(fd_, &info) == 0 && S_ISSOCK(info.st_mode);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] { Run(); });
  }
  ~Peer() {
    stop_ = true;
    thread_.join();
  }
  // Lets `lines` more lines go.
  void Allow(long long lines) { allowed_.fetch_add(lines); }

 private:
  void Run() {
    long long sent = 0;  // lines written in all
    size_t at = 0;       // byte offset in the stream
    size_t line = 0;     // the stream's line being written
    while (!stop_) {
      const long long target = std::min(port_.lines() + ahead_, allowed_.load());
      if (sent >= target) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        continue;
      }
      const size_t last = std::min(stream_.ends.size(), line + static_cast<size_t>(target - sent));
      const size_t end = stream_.ends[last - 1];
      const char* from = stream_.bytes.data() + at;
      const ssize_t w =
          socket_ ? ::send(fd_, from, end - at, MSG_NOSIGNAL) : ::write(fd_, from, end - at);
      if (w <= 0) {
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 20);
        continue;
      }
      at += static_cast<size_t>(w);
      while (line < stream_.ends.size() && stream_.ends[line] <= at) ++line, ++sent;
      if (at == stream_.bytes.size()) at = line = 0;
    }
  }

  int fd_;
  const Stream& stream_;
  const CountingPort& port_;
  const long long ahead_;
  bool socket_ = false;
  std::atomic<long long> allowed_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A listening socket on the loopback interface.
struct Listener {
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 4);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd); }
  // The connection the port made; -1 when none came within a few seconds.
  int Accept() const {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) != 1) return -1;
    return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
  }
  int fd = -1;
  int port = 0;
};

// The master side of a new pseudo-terminal, raw, and its slave's path.
int OpenPtyMaster(std::string* slave) {
  const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) return -1;
  *slave = ::ptsname(fd);
  platform::MakeRawTerminal(fd, 9600);
  return fd;
}

// Reads the net login line and answers it as a server does.
bool AnswerLogin(int fd) {
  std::string got;
  char c = 0;
  while (got.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) != 1 || ::read(fd, &c, 1) != 1) return false;
    got.push_back(c);
  }
  const std::string answer = "# logresp N0CALL unverified, server BENCH\r\n";
  return ::write(fd, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
}

// The station's port for the link and the descriptor the peer writes to.
struct Connection {
  std::unique_ptr<platform::SerialPort> port;
  int peer_fd = -1;
  std::string failure;  // empty when both are there
};

Connection Connect(Link link, const Listener& listener) {
  Connection c;
  int error = 0;
  std::string description, slave;
  const std::string tcp = "127.0.0.1:" + std::to_string(listener.port);
  platform::LinkOptions options;
  options.client = "bench 0";
  switch (link) {
    case Link::kPty:
      c.port = platform::OpenSerialSpec("pty", 9600, &error, &description);
      if (c.port) c.peer_fd = ::open(c.port->Description().c_str(), O_RDWR | O_NOCTTY);
      break;
    case Link::kDevice:
    case Link::kKiss: {
      const int master = OpenPtyMaster(&slave);
      if (master < 0) break;
      c.port = platform::OpenSerialSpec((link == Link::kKiss ? "kiss:" : "") + slave, 9600, &error,
                                        &description, {}, options);
      c.peer_fd = master;
      break;
    }
    case Link::kTcp:
    case Link::kKissTcp:
    case Link::kFeedTcp:
    case Link::kNet: {
      const char* scheme = link == Link::kTcp       ? "tcp:"
                           : link == Link::kKissTcp ? "kiss-tcp:"
                           : link == Link::kFeedTcp ? "feed-tcp:"
                                                    : "net:";
      c.port = platform::OpenSerialSpec(scheme + tcp, 9600, &error, &description, {}, options);
      if (c.port) c.peer_fd = listener.Accept();
      break;
    }
  }
  if (!c.port || c.peer_fd < 0)
    c.failure =
        std::string(kLinkNames[static_cast<int>(link)]) + " could not be opened: " + description;
  return c;
}

void BM_HostPortLines(benchmark::State& state) {
  const Link link = static_cast<Link>(state.range(0));
  const Feed feed = bench_support::FeedOf(state.range(1));
  const Stream stream = MakeStream(feed, link);
  bench_support::BenchClock clock;
  bench_support::RunningStation r(clock, bench_support::View::kChesapeake);
  Listener listener;
  Connection c = Connect(link, listener);
  if (!c.failure.empty()) {
    if (c.peer_fd >= 0) ::close(c.peer_fd);
    state.SkipWithError(c.failure.c_str());
    return;
  }
  auto counting = std::make_unique<CountingPort>(std::move(c.port));
  CountingPort& port = *counting;
  r.st.radio.tnc_port = std::move(counting);
  if (link == Link::kNet) {
    port.Write("MYCALL N0CALL\r");  // as the TNC's set-up names the call: the login goes out
    if (!AnswerLogin(c.peer_fd)) {
      ::close(c.peer_fd);
      state.SkipWithError("the net link sent no login");
      return;
    }
  }
  bool stalled = false;
  // The main loop's receive step and its idle pass, until the station has read `lines` lines
  // in all (the net link's first line may come after a line end of its own).
  auto run_until = [&](long long lines) {
    auto last_progress = std::chrono::steady_clock::now();
    long long seen = port.lines();
    while (port.lines() < lines) {
      if (port.Waiting() > 5 || vexa::TncLinesKept(r.st))
        vexa::ReceiveFrames(r.st);
      else
        clock.Idle();
      if (port.lines() != seen) {
        seen = port.lines();
        last_progress = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - last_progress > std::chrono::seconds(10)) {
        stalled = true;
        return;
      }
    }
  };
  {
    Peer peer(c.peer_fd, stream, port, 4000);
    long long allowed = 20'000;  // the table fills first
    peer.Allow(allowed);
    run_until(allowed);
    const long long batch = 10'000;
    long long allocations = 0, processed = 0;
    for (auto _ : state) {
      if (stalled) {
        state.SkipWithError("the link stopped delivering lines");
        break;
      }
      const long long before_lines = port.lines();
      const long long before = bench_support::Allocations();
      peer.Allow(batch);
      allowed += batch;
      run_until(allowed);
      allocations += bench_support::Allocations() - before;
      processed += port.lines() - before_lines;
    }
    bench_support::ReportLines(state, processed, allocations);
  }
  ::close(c.peer_fd);
  state.SetLabel(std::string(kLinkNames[static_cast<int>(link)]) + " " +
                 bench_support::FeedName(feed));
  state.counters["stations"] = r.st.tables.count;
}
BENCHMARK(BM_HostPortLines)
    ->ArgNames({"link", "feed"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench_support::FixedIterations);

// The same 100,000 lines of each channel through Dire Wolf's decoder, for comparison.
BENCHMARK(bench_support::DireWolfDecoderSameLines)
    ->Name("BM_DireWolfDecoderSameLines")
    ->ArgName("feed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench_support::FixedIterations);

}  // namespace

BENCHMARK_MAIN();

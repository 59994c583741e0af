// The gpsd source: the watch request, gpsd's reports dropped and the sentences kept, a lost
// connection taken up again, and the specs it accepts.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/DosFileSystem.h"
#include "platform/posix/HostGpsd.h"
#include "platform/posix/HostSerial.h"

namespace {
using namespace platform;

// A listening socket on a free loopback port, standing in for gpsd.
class Listener {
 public:
  // The port stays 0 in addr, so the kernel picks a free one at bind, and getsockname reads back
  // which. Since the socket already listens here, a client's connect can complete before Accept is
  // called, which lets a test open its port first and accept afterwards on the same thread.
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    ::listen(fd_, 2);
    port_ = ntohs(addr.sin_port);
  }
  ~Listener() { ::close(fd_); }
  int port() const { return port_; }
  // The next client, or -1 after `timeout_ms`.
  int Accept(int timeout_ms) {
    pollfd p{fd_, POLLIN, 0};
    // A timeout gives 0 and a failure -1; both return here, so accept is not left blocking when no
    // client comes.
    if (::poll(&p, 1, timeout_ms) != 1) return -1;
    return ::accept(fd_, nullptr, nullptr);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Returns early once `want` bytes are in, otherwise with what came by the deadline, so missing
// text fails the caller's comparison. Whole reads are appended, so the result may be longer than
// `want`.
std::string ReadFor(SerialPort& port, size_t want, int timeout_ms) {
  std::string got;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (got.size() < want && std::chrono::steady_clock::now() < end) {
    got += port.Read(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

std::string Receive(int fd, size_t want, int timeout_ms) {
  std::string got;
  char buf[256];
  pollfd p{fd, POLLIN, 0};
  // The timeout starts anew for each chunk, so it limits the silence between chunks and not the
  // whole call.
  while (got.size() < want && ::poll(&p, 1, timeout_ms) == 1) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

// MSG_NOSIGNAL turns a write to a closed peer into an error return; a SIGPIPE would end the whole
// test program.
void Send(int fd, const std::string& text) {
  ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

const std::string kWatch = "?WATCH={\"enable\":true,\"nmea\":true}\n";
const std::string kRmc = "$GPRMC,151805,A,3012.3456,N,04506.7891,W,012.5,054.7,150626,,*05\r\n";

TEST(GpsdTest, AsksForNmeaAndKeepsOnlyTheSentences) {
  Listener gpsd;
  int error = 0;
  std::string description;
  auto port =
      OpenSerialSpec("gpsd:127.0.0.1:" + std::to_string(gpsd.port()), 4800, &error, &description);
  ASSERT_TRUE(port) << error;
  EXPECT_EQ(description, "gpsd:127.0.0.1:" + std::to_string(gpsd.port()));
  const int client = gpsd.Accept(3000);
  ASSERT_GE(client, 0);
  EXPECT_EQ(Receive(client, kWatch.size(), 2000), kWatch);
  // A report split across two sends, a sentence, a report with a sentence in it.
  Send(client, "{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n{\"class\":\"DEV");
  // The TPV report has a `$` inside it, so a sentence must be known by how its line starts.
  Send(client, "ICES\"}\r\n" + kRmc + "{\"class\":\"TPV\",\"x\":\"$GPGGA\"}\r\n");
  EXPECT_EQ(ReadFor(*port, kRmc.size(), 2000), kRmc);
  // ReadFor returns as soon as the sentence is in, perhaps before the TPV report arrives. The
  // pause lets it arrive, so an empty port means dropped and not merely late.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(port->Waiting(), 0);
  port->Write("$GPWPL,3012.34,N,04506.78,W,K1ABC\r\n");  // nowhere to go, and no harm
  ::close(client);
}

TEST(GpsdTest, ALostConnectionIsTakenUpAgain) {
  Listener gpsd;
  int error = 0;
  std::string description;
  auto port =
      OpenSerialSpec("gpsd:localhost:" + std::to_string(gpsd.port()), 4800, &error, &description);
  ASSERT_TRUE(port);
  int client = gpsd.Accept(3000);
  ASSERT_GE(client, 0);
  // Takes the first request off the socket, since closing with unread data would reset the
  // connection instead of ending it normally.
  Receive(client, kWatch.size(), 2000);
  ::close(client);  // gpsd went away
  // The constant is in seconds and poll wants milliseconds; 3000 ms are added as slack beyond one
  // retry interval.
  client = gpsd.Accept(static_cast<int>(kGpsdRetryS * 1000) + 3000);
  ASSERT_GE(client, 0);
  EXPECT_EQ(Receive(client, kWatch.size(), 2000), kWatch);
  Send(client, kRmc);
  EXPECT_EQ(ReadFor(*port, kRmc.size(), 2000), kRmc);
  ::close(client);
}

TEST(GpsdTest, AGpsdNotThereYetGivesASilentPort) {
  int port_number = 0;
  {
    // The inner block matters: its end closes the socket, so nothing listens on this number when
    // the port is opened.
    Listener closed;  // a port that was free a moment ago
    port_number = closed.port();
  }
  int error = 0;
  std::string description;
  auto port =
      OpenSerialSpec("gpsd:127.0.0.1:" + std::to_string(port_number), 4800, &error, &description);
  ASSERT_TRUE(port);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(port->Waiting(), 0);
  EXPECT_TRUE(port->Dsr());
}

TEST(GpsdTest, Specs) {
  struct Case {
    const char* spec;
    const char* description;  // nullptr: refused with error 64
  };
  const Case cases[] = {
      {"gpsd", "gpsd:localhost:2947"},
      {"gpsd:10.0.0.7", "gpsd:10.0.0.7:2947"},
      {"gpsd:127.0.0.2:3000", "gpsd:127.0.0.2:3000"},
      {"gpsd:[::1]:2948", "gpsd:[::1]:2948"},
      {"gpsd:[::1]", "gpsd:[::1]:2947"},
      {"gpsd:host:", nullptr},
      {"gpsd::2947", nullptr},
      {"gpsd:host:port", nullptr},
      {"gpsd:host:99999", nullptr},
      {"gpsd:host:0", nullptr},
      {"gpsd:[::1", nullptr},
      {"gpsd:[::1]x", nullptr},
  };
  for (const Case& c : cases) {
    int error = 0;
    std::string description;
    auto port = OpenGpsdSpec(c.spec, &error, &description);
    if (c.description == nullptr) {
      EXPECT_FALSE(port) << c.spec;
      EXPECT_EQ(error, dos_error::kBadFileName) << c.spec;
    } else {
      EXPECT_TRUE(port) << c.spec;
      EXPECT_EQ(description, c.description) << c.spec;
    }
  }
  // The prefix alone is not enough: the accepted specs either end after "gpsd" or go on with a
  // colon.
  EXPECT_FALSE(IsGpsdSpec("gpsdx"));
}

}  // namespace

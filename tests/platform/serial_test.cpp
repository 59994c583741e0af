// Serial ports on the host: a pseudo-terminal and a TCP connection carry bytes both ways; the
// receive side keeps draining while the program is busy; the port map file.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/DosFileSystem.h"
#include "platform/posix/HostSerial.h"
#include "support/Pty.h"
#include "support/TestPlatform.h"

namespace {
using namespace platform;

std::string ReadFor(SerialPort& port, size_t want, int timeout_ms) {
  std::string got;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (got.size() < want && std::chrono::steady_clock::now() < end) {
    got += port.Read(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

// A listening socket on a free loopback port; -1 when none could be made.
int ListenOnLoopback(int* port) {
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
  socklen_t len = sizeof addr;
  ::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
  ::listen(server, 1);
  *port = ntohs(addr.sin_port);
  return server;
}

TEST(PortMapTest, ReadsAssignmentsAndRefusesBadLines) {
  PortMap map;
  std::string message;
  EXPECT_TRUE(
      map.Load("# ports\nCOM1=tcp:127.0.0.1:8001\n com2 = /dev/ttyUSB0 \nCOM4:=null\n", &message));
  EXPECT_EQ(map.Spec(1), "tcp:127.0.0.1:8001");
  EXPECT_EQ(map.Spec(2), "/dev/ttyUSB0");
  EXPECT_EQ(map.Spec(3), "pty");
  EXPECT_EQ(map.Spec(4), "null");
  EXPECT_FALSE(map.Load("COM5=pty\n", &message));
  EXPECT_NE(message.find("line 1"), std::string::npos);
  EXPECT_TRUE(map.Set("COM3=pty"));
  EXPECT_FALSE(map.Set("COM3"));
}

// A port the program leads elsewhere (a GPS from gpsd) is written into the port table: its
// line replaced, or added, every other line and comment kept with the table's own line ends.
TEST(PortMapTest, AnAssignmentIsKeptInThePortTable) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "COM2=gpsd:127.0.0.1\n"},
      {"# ports\r\nCOM1=/dev/ttyUSB0\r\n",
       "# ports\r\nCOM1=/dev/ttyUSB0\r\nCOM2=gpsd:127.0.0.1\r\n"},
      {"COM1=tcp:h:1\nCOM2=/dev/ttyS0   # the old GPS\nCOM3=null",
       "COM1=tcp:h:1\nCOM2=gpsd:127.0.0.1  # the old GPS\nCOM3=null\n"},
      {" com2: = pty\nCOM2=null\n", "COM2=gpsd:127.0.0.1\n"},
      {"#COM2=/dev/ttyS0\n", "#COM2=/dev/ttyS0\nCOM2=gpsd:127.0.0.1\n"},
  };
  for (const Case& c : cases) {
    const std::string after = PortTableWith(c.before, 2, "gpsd:127.0.0.1");
    EXPECT_EQ(after, c.after) << c.before;
    PortMap map;
    std::string message;
    EXPECT_TRUE(map.Load(after, &message)) << message;
    EXPECT_EQ(map.Spec(2), "gpsd:127.0.0.1");
  }
  // The host's ports: the new lead holds from the next Open, and the keeper decides.
  HostSerialPorts ports{PortMap{}};
  std::vector<std::string> kept;
  ports.SetKeeper([&](int com, const std::string& spec) {
    kept.push_back(std::to_string(com) + spec);
    return com != 4;
  });
  EXPECT_TRUE(ports.Assign(2, "null"));
  EXPECT_EQ(ports.Spec(2), "null");
  EXPECT_FALSE(ports.Assign(4, "null"));  // not kept: not taken either
  EXPECT_EQ(ports.Spec(4), "pty, no spec for the port");
  EXPECT_EQ(kept, (std::vector<std::string>{"2null", "4null"}));
}

TEST(SerialTest, ADeviceOnAPseudoTerminalCarriesBytesBothWays) {
  testing_support::PtyPeer peer;  // stands in for the TNC's end of the cable
  int error = 0;
  std::string description;
  auto port = OpenSerialSpec(peer.path(), 4800, &error, &description);
  ASSERT_TRUE(port) << error;
  port->Write("MYCALL N0CALL\r");
  EXPECT_EQ(peer.Read(14, 2000), "MYCALL N0CALL\r");
  // Lines keep arriving while nobody reads: the buffer holds far more than 2048 bytes.
  std::string big;
  for (int i = 0; i < 200; ++i) big += "N0CALL>VEXA:line " + std::to_string(i) + "\r";
  peer.Write(big);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadFor(*port, big.size(), 3000), big);
  EXPECT_FALSE(port->TakeOverflow());
  port->SetDtr(false);
  EXPECT_FALSE(port->Dtr());
}

// A device cannot be told to wait: what comes while its buffer is full is lost, and that is
// told once. What was in the buffer stays whole and in order.
TEST(SerialTest, ADeviceThatOverrunsItsBufferLosesOnlyWhatCameAfter) {
  testing_support::PtyPeer peer;
  int error = 0;
  std::string description;
  auto port = OpenSerialSpec(peer.path(), 4800, &error, &description);
  ASSERT_TRUE(port) << error;
  std::string sent;
  for (int i = 0; sent.size() < kHostReceiveBuffer + kHostReceiveBuffer / 2; ++i)
    sent += "N0CALL>VEXA:line " + std::to_string(i) + "\r";
  peer.Write(sent);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (static_cast<size_t>(port->Waiting()) < kHostReceiveBuffer &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(static_cast<size_t>(port->Waiting()), kHostReceiveBuffer);
  EXPECT_TRUE(port->TakeOverflow());
  EXPECT_FALSE(port->TakeOverflow());
  std::string got(kHostReceiveBuffer, '\0');
  EXPECT_EQ(static_cast<size_t>(port->ReadInto(got.data(), static_cast<int>(got.size()))),
            kHostReceiveBuffer);
  EXPECT_TRUE(got == sent.substr(0, kHostReceiveBuffer));
  // Read in time, the next lines come whole and nothing counts as lost.
  peer.Write("K1ABC>VEXA:after\r");
  EXPECT_EQ(ReadFor(*port, 17, 2000), "K1ABC>VEXA:after\r");
  EXPECT_FALSE(port->TakeOverflow());
}

TEST(SerialTest, ADeviceIsSetToTheFramingAskedFor) {
  struct Case {
    Framing framing;
    tcflag_t size, parity;
  };
  const Case cases[] = {
      {{7, Parity::kEven}, CS7, PARENB},
      {{7, Parity::kOdd}, CS7, PARENB | PARODD},
      {{8, Parity::kNone}, CS8, 0},
  };
  for (const Case& c : cases) {
    termios t{};
    // What a device may have been left with: odd parity, 7 bits, two stop bits, flow control.
    t.c_cflag = CS7 | PARENB | PARODD | CSTOPB | CRTSCTS;
    SetRawTermios(&t, 9600, c.framing);
    EXPECT_EQ(t.c_cflag & CSIZE, c.size) << c.framing.data_bits;
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD), c.parity) << c.framing.data_bits;
    EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
  }
}

TEST(SerialTest, APortOfItsOwnOnAPseudoTerminal) {
  int error = 0;
  std::string description;
  auto port = OpenSerialSpec("pty", 9600, &error, &description);
  ASSERT_TRUE(port);
  EXPECT_NE(description.find("/dev/pts/"), std::string::npos);
}

TEST(SerialTest, TcpConnectionAndAFailedConnect) {
  int tcp_port = 0;
  const int server = ListenOnLoopback(&tcp_port);
  ASSERT_GE(server, 0);
  int error = 0;
  std::string description;
  auto port =
      OpenSerialSpec("tcp:127.0.0.1:" + std::to_string(tcp_port), 4800, &error, &description);
  ASSERT_TRUE(port);
  const int peer = ::accept(server, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  port->Write("cmd:\r");
  char buf[16] = {};
  EXPECT_EQ(::read(peer, buf, 5), 5);
  EXPECT_STREQ(buf, "cmd:\r");
  ::write(peer, "K1ABC>VEXA:!\r", 13);
  EXPECT_EQ(ReadFor(*port, 13, 2000), "K1ABC>VEXA:!\r");
  EXPECT_TRUE(port->Dsr());  // no modem lines: DSR stays high
  ::close(peer);
  ::close(server);
  port.reset();
  auto none =
      OpenSerialSpec("tcp:127.0.0.1:" + std::to_string(tcp_port), 4800, &error, &description);
  EXPECT_FALSE(none);
  EXPECT_EQ(error, dos_error::kDeviceTimeout);
}

// A peer sending far more than the host buffer holds while nobody reads: the connection is
// not read while the buffer is full, so every byte arrives and nothing counts as lost.
TEST(SerialTest, ATcpPeerWaitsWhileTheBufferIsFull) {
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
  ::listen(server, 1);
  int error = 0;
  std::string description;
  auto port = OpenSerialSpec("tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), 4800, &error,
                             &description);
  ASSERT_TRUE(port);
  const int peer = ::accept(server, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  std::string sent;
  for (int i = 0; sent.size() < 3 * kHostReceiveBuffer; ++i)
    sent += "N0CALL>VEXA:line " + std::to_string(i) + "\r";
  std::thread writer([&] {
    size_t done = 0;
    while (done < sent.size()) {
      const ssize_t n = ::write(peer, sent.data() + done, sent.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LE(static_cast<size_t>(port->Waiting()), kHostReceiveBuffer + 4096);
  std::string got;
  char buf[65536];
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got.size() < sent.size() && std::chrono::steady_clock::now() < end) {
    const int n = port->ReadInto(buf, sizeof buf);
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    got.append(buf, static_cast<size_t>(n));
  }
  writer.join();
  EXPECT_TRUE(got == sent) << got.size() << " of " << sent.size();
  EXPECT_FALSE(port->TakeOverflow());
  ::close(peer);
  ::close(server);
}

// A port spec never touches a file the user did not make for it: a pty link is not put over a
// file or a folder, and a plain file is not opened as a device, plain or KISS.
TEST(SerialTest, SpecsThatWouldTouchOtherFilesAreRefused) {
  testing_support::TempDir dir;
  const std::string file = (dir.path() / "notes.txt").string();
  dir.Write("notes.txt", "keep me\n");
  std::filesystem::create_directory(dir.path() / "empty");
  for (const std::string& spec :
       {"pty:" + file, "pty:" + (dir.path() / "empty").string(), file, "kiss:" + file,
        "kiss:" + file + ":9600", "kiss:" + (dir.path() / "empty").string()}) {
    int error = 0;
    std::string description;
    EXPECT_FALSE(OpenSerialSpec(spec, 9600, &error, &description)) << spec;
    EXPECT_EQ(error, dos_error::kBadFileName) << spec;
    EXPECT_NE(description.find(spec), std::string::npos) << "the message names what was asked for";
    EXPECT_NE(description.find("refused"), std::string::npos) << description;
  }
  std::ifstream f(file);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep me\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "empty"));

  // Where nothing stands, or an earlier link to a pseudo-terminal does, the link is made.
  const std::string link = (dir.path() / "tnc").string();
  for (int run = 0; run < 2; ++run) {
    int error = 0;
    std::string description;
    auto port = OpenSerialSpec("pty:" + link, 9600, &error, &description);
    ASSERT_TRUE(port) << description;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (run == 0) {
      // A link left behind by a run that did not end cleanly.
      std::error_code ec;
      const auto target = std::filesystem::read_symlink(link, ec);
      port.reset();
      std::filesystem::create_symlink(target, link, ec);
    }
  }
}

TEST(SerialTest, AClosedTcpConnectionIsReportedLost) {
  int tcp_port = 0;
  const int server = ListenOnLoopback(&tcp_port);
  ASSERT_GE(server, 0);
  int error = 0;
  std::string description;
  auto port =
      OpenSerialSpec("tcp:127.0.0.1:" + std::to_string(tcp_port), 4800, &error, &description);
  ASSERT_TRUE(port);
  const int peer = ::accept(server, nullptr, nullptr);
  EXPECT_FALSE(port->Lost());
  ::close(peer);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!port->Lost() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(port->Lost());
  ::close(server);
}

}  // namespace

// KISS framing, AX.25 UI frames against their monitor lines, the TNC-2-style text interface,
// a KISS link over TCP that reconnects, a feed, and the net link to an internet relay server.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/posix/Ax25.h"
#include "platform/posix/HostSerial.h"
#include "platform/posix/Kiss.h"
#include "platform/posix/Tnc2Emulation.h"

namespace {
using namespace platform;
using namespace std::string_literals;

// ---- KISS framing -------------------------------------------------------------------------

struct KissCase {
  // Also becomes the last part of the test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  std::vector<std::string> reads;   // the stream as it arrives, piece by piece
  std::vector<std::string> frames;  // "p:" + data of each frame handed out
};

class KissFraming : public ::testing::TestWithParam<KissCase> {};

TEST_P(KissFraming, HandsOutEachDataFrameOnce) {
  // One deframer takes all the pieces, so a frame or an escape cut between two reads must be
  // carried over inside it from one Feed to the next.
  KissDeframer d;
  std::vector<std::string> got;
  for (const std::string& piece : GetParam().reads)
    d.Feed(piece, [&](int port, std::string_view data) {
      // The view is copied into a string of its own, prefixed with the port. The port is the high
      // half of the type byte: 0x10 gives "1:" and 0xF0 gives "15:". A low half other than 0, as
      // in 0x01 or 0x55, marks a frame that is not data and is not handed out.
      got.push_back(std::to_string(port) + ":" + std::string(data));
    });
  EXPECT_EQ(got, GetParam().frames);
}

// The s suffix keeps the zero bytes, at which a plain C string would end. Literals are broken up
// after some escapes because a following a, b or c would be read as another hex digit. On the wire
// DB DC stands for C0 and DB DD for DB. A single C0 may close one frame and open the next. The
// length limit counts the data without the type byte: kMaxFrame bytes pass and one more loses the
// frame, but not the frame after it.
INSTANTIATE_TEST_SUITE_P(
    Table, KissFraming,
    ::testing::Values(
        KissCase{"OneFrame", {"\xC0\x00hello\xC0"s}, {"0:hello"}},
        KissCase{"EscapesBothWays",
                 {"\xC0\x00"
                  "a\xDB\xDC"
                  "b\xDB\xDD"
                  "c\xC0"s},
                 {"0:a\xC0"
                  "b\xDB"
                  "c"s}},
        KissCase{
            "SplitAcrossReads", {"\xC0\x00he"s, "l"s, "lo\xDB"s, "\xDC\xC0"s}, {"0:hello\xC0"s}},
        KissCase{"JoinedInOneRead", {"\xC0\x00one\xC0\xC0\x00two\xC0"s}, {"0:one", "0:two"}},
        KissCase{"SharedFend", {"\xC0\x00one\xC0\x00two\xC0"s}, {"0:one", "0:two"}},
        KissCase{"GarbageBeforeTheFirstFend", {"noise\x00\xDB"s, "\xC0\x00ok\xC0"s}, {"0:ok"}},
        KissCase{"NonDataFramesBetween", {"\xC0\x01\x32\xC0\x00ok\xC0\xC0\x55junk\xC0"s}, {"0:ok"}},
        KissCase{"OtherPortsKeepTheirNumber",
                 {"\xC0\x10"
                  "a\xC0\xC0\xF0"
                  "b\xC0"s},
                 {"1:a", "15:b"}},
        KissCase{"BadEscapeDropsOnlyThatFrame",
                 {"\xC0\x00"
                  "a\xDBx\xC0\x00"
                  "b\xC0"s},
                 {"0:b"}},
        KissCase{"EmptyFramesAreNothing", {"\xC0\xC0\xC0\x00\xC0"s}, {}},
        KissCase{"TooLongIsDropped",
                 {"\xC0\x00"s + std::string(KissDeframer::kMaxFrame + 1, 'x') + "\xC0\x00ok\xC0"s},
                 {"0:ok"}},
        KissCase{"LongestFrameIsKept",
                 {"\xC0\x00"s + std::string(KissDeframer::kMaxFrame, 'x') + "\xC0"s},
                 {"0:" + std::string(KissDeframer::kMaxFrame, 'x')}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KissFraming, WhatIsSentComesBackWhole) {
  // Has both framing bytes, which need escaping, and DC and DD, which mean something only after DB
  // and must pass unchanged.
  const std::string data = "\xC0\xDB\xDC\xDD plain \xC0"s;
  std::string wire;
  AppendKissFrame(data, 3, &wire);
  // The search starts at 1 to step over the opening FEND. The next one found must be the last
  // byte, or the data would have ended the frame early.
  EXPECT_EQ(wire.find('\xC0', 1), wire.size() - 1) << "no FEND inside the frame";
  KissDeframer d;
  std::string got;
  // Starts at a value no frame can carry, so a callback that never ran shows up as a failure.
  int port = -1;
  d.Feed(wire, [&](int p, std::string_view f) { port = p, got = f; });
  EXPECT_EQ(port, 3);
  EXPECT_EQ(got, data);
}

// ---- AX.25 frames and monitor lines -------------------------------------------------------

// An address field as a TNC sends it.
std::string Field(const std::string& call, int ssid, bool high, bool last) {
  std::string out;
  std::string padded = call;
  // Calls shorter than six characters are filled with blanks, so the field has seven bytes with
  // the SSID byte. A longer call would be cut here without a word.
  padded.resize(6, ' ');
  // Address characters travel shifted left by one bit, which leaves the low bit free to mark the
  // end of the address: 'A' 0x41 becomes 0x82 and a blank 0x20 becomes 0x40.
  for (char c : padded) out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  // Bits 1 to 4 hold the SSID, bit 7 the command or has-been-repeated mark, and bit 0 the end of
  // the address. WIDE2-1 as last hop, not yet repeated, gives 0x60 | 0x02 | 0x01 = 0x63.
  out += static_cast<char>(0x60 | ssid << 1 | (high ? 0x80 : 0) | (last ? 1 : 0));
  return out;
}

struct FrameCase {
  const char* name;
  // A plain C string, so a case cannot carry a zero byte in its text; the binary case does without
  // one.
  const char* line;
};

class MonitorLines : public ::testing::TestWithParam<FrameCase> {};

// A line becomes a frame and the frame the same line again.
TEST_P(MonitorLines, RoundTrip) {
  std::string frame, line;
  ASSERT_TRUE(MonitorLineToAx25(GetParam().line, &frame));
  ASSERT_TRUE(Ax25ToMonitorLine(frame, &line));
  // Equality holds only for lines in the form the decoder writes, so new cases must be in upper
  // case and carry a single star.
  EXPECT_EQ(line, GetParam().line);
}

// The star follows the last hop that has repeated the frame, and the hops before it count as
// repeated too. In "N3XQD-1,WIDE1*,WIDE2-1" the first two therefore have their high bit set in the
// frame, and the line shows just one star again.
INSTANTIATE_TEST_SUITE_P(
    Table, MonitorLines,
    ::testing::Values(FrameCase{"Direct", "N3XQA>APVX:!3858.50N/07629.40W-Home"},
                      FrameCase{"Ssids", "N3XQA-9>APVX-15:>status"},
                      FrameCase{"SsidTen", "N3XQA-10>VEXA,WIDE2-1:x"},
                      FrameCase{"LastRepeatedHop", "N3XQA>VEXA,N3XQD-1,WIDE1*,WIDE2-1:x"},
                      FrameCase{"FirstHopRepeated", "N3XQA>VEXA,RELAY*,WIDE:x"},
                      FrameCase{"AllRepeated", "N3XQA>VEXA,A,B*:x"},
                      FrameCase{"EightDigipeaters", "N3XQA>VEXA,D1,D2,D3,D4*,D5,D6,D7,D8:x"},
                      FrameCase{"EmptyInfo", "N3XQA>VEXA:"},
                      FrameCase{"BinaryInfo", "N3XQA>S32U6T:`d0](<O>/\x1d\x1c\xC0\xDB"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MonitorLines, FrameBytesAsATncSendsThem) {
  // The destination comes first in the frame although the line begins with the source. RELAY has
  // its high bit set for the star, and WIDE2-1 ends the address. Then follow the control byte 03
  // for UI, the PID F0 and the text. This checks the encoder against bytes built by hand, which a
  // round trip alone cannot do.
  const std::string frame = Field("APVX", 0, true, false) + Field("N3XQA", 9, false, false) +
                            Field("RELAY", 0, true, false) + Field("WIDE2", 1, false, true) +
                            "\x03\xF0" + "hi";
  std::string encoded;
  ASSERT_TRUE(MonitorLineToAx25("N3XQA-9>APVX,RELAY*,WIDE2-1:hi", &encoded));
  EXPECT_EQ(encoded, frame);
}

TEST(MonitorLines, WhatIsNotAUiFrameGivesNoLine) {
  // A complete address of 14 bytes with its end bit set, so the cases built on it fail for what
  // follows the address and not for the address itself.
  const std::string two = Field("APVX", 0, true, false) + Field("N3XQA", 0, false, true);
  std::string nine_digis = Field("APVX", 0, true, false) + Field("N3XQA", 0, false, false);
  // The end bit is set on the ninth hop, i == 8, so this address is well formed and is refused for
  // its count alone.
  for (int i = 0; i < 9; ++i) nine_digis += Field("D" + std::to_string(i), 0, false, i == 8);
  const struct {
    const char* why;
    std::string frame;
  } cases[] = {
      {"connected-mode I frame", two + "\x00\xF0text"s},
      {"SABM", two + "\x2F"},
      {"no PID", two + "\x03"},
      {"too short", two.substr(0, 10)},
      {"no last-address bit",
       Field("APVX", 0, true, false) + Field("N3XQA", 0, false, false) + "\x03\xF0x"},
      {"nine digipeaters", nine_digis + "\x03\xF0x"},
      {"lower-case call",
       Field("APVX", 0, true, false) + Field("n3xqa", 0, false, true) + "\x03\xF0x"},
      {"blank inside a call",
       Field("AP VX", 0, true, false) + Field("N3XQA", 0, false, true) + "\x03\xF0x"},
      {"empty call", Field("", 0, true, false) + Field("N3XQA", 0, false, true) + "\x03\xF0x"},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that a refused frame leaves the caller's string untouched.
    std::string line = "kept";
    EXPECT_FALSE(Ax25ToMonitorLine(c.frame, &line)) << c.why;
    EXPECT_EQ(line, "kept") << c.why;
  }
  // UI with the poll bit is still a UI frame.
  std::string line;
  // 0x13 is the UI control byte 0x03 with the poll bit 0x10 added.
  EXPECT_TRUE(Ax25ToMonitorLine(two + "\x13\xF0ok", &line));
  EXPECT_EQ(line, "N3XQA>APVX:ok");
}

TEST(MonitorLines, LineEndsInsideTheTextNeverSplitTheLine) {
  std::string frame, line;
  ASSERT_TRUE(MonitorLineToAx25("N3XQA>APVX:a\rb\nc\r\n", &frame));
  ASSERT_TRUE(Ax25ToMonitorLine(frame, &line));
  // Line ends inside the text become blanks and the CR LF at its end disappears. Otherwise one
  // frame would be printed as several lines, and a reader could take the second for a new frame.
  EXPECT_EQ(line, "N3XQA>APVX:a b c");
}

TEST(MonitorLines, BadHeadersMakeNoFrame) {
  // In order: no colon, a call of eight characters, an SSID above 15, no source, an empty hop,
  // nine digipeaters and a blank inside the call.
  for (const char* bad :
       {"N3XQA>APVX", "N3XQAAAA>APVX:x", "N3XQA-16>APVX:x", ">APVX:x", "N3XQA>APVX,:x",
        "N3XQA>APVX,D1,D2,D3,D4,D5,D6,D7,D8,D9:x", "N3 QA>X:x"}) {
    std::string frame;
    EXPECT_FALSE(MonitorLineToAx25(bad, &frame)) << bad;
  }
}

// ---- The TNC-2-style text interface -------------------------------------------------------

struct Typed {
  std::string printed;
  // Monitor lines as text, one for each frame to send; turning them into AX.25 bytes is a separate
  // step.
  std::vector<std::string> frames;
};

Typed Type(Tnc2Emulation& t, std::string_view bytes) {
  // Starts empty on each call, so a check sees just what these bytes caused, while the settings
  // stay in the emulation.
  Typed out;
  t.FromStation(bytes, &out.printed, &out.frames);
  return out;
}

TEST(Tnc2Emulation, AnswersTheStationsInitialisationLikeATnc) {
  Tnc2Emulation t;
  EXPECT_EQ(Type(t, "\x03\x03\x03").printed, "\r\ncmd:\r\ncmd:\r\ncmd:");
  // The lines of an initialisation file are taken, each with its prompt.
  EXPECT_EQ(Type(t, "ECHO OFF\rAUTOLF OFF\rHBAUD 1200\rTXDELAY 30\r|A\r").printed,
            "cmd:cmd:cmd:cmd:cmd:");
  // Commands may be shortened, as UN and MYA show; with an argument they set the value, and below,
  // without one, they read it back.
  EXPECT_EQ(Type(t, "UN VEXA VIA RELAY,WIDE\rMYCALL N3XQA-9\rMYA RELAY\r").printed, "cmd:cmd:cmd:");
  // The path read-back: "VIA" at character 14 of the answer.
  EXPECT_EQ(Type(t, "UN \r").printed, "UNPROTO VEXA VIA RELAY,WIDE\rcmd:");
  EXPECT_EQ(Type(t, "MY\r").printed, "MYCALL N3XQA-9\rcmd:");
  // A refused line gets EH? and still its prompt, so the station's count of prompts stays right.
  // The answers end in a bare CR here because AUTOLF was turned off above.
  EXPECT_EQ(Type(t, "UN TOOLONGCALL\rMYCALL N3XQA-99\rECHO maybe\r").printed,
            "EH?\rcmd:EH?\rcmd:EH?\rcmd:");
  EXPECT_EQ(t.Unproto(), "VEXA VIA RELAY,WIDE") << "a refused command changes nothing";
  // Header punctuation in a call would make frames that can never be sent (found by fuzzing:
  // "KXJ>EK:x" passed as a destination).
  EXPECT_EQ(Type(t, "UN KXJ>EK:x\rMYCALL N0A:B\rUN CQ VIA WIDE*\r").printed,
            "EH?\rcmd:EH?\rcmd:EH?\rcmd:");
  EXPECT_EQ(t.Unproto(), "VEXA VIA RELAY,WIDE");
  EXPECT_FALSE(t.converse());
  // Entering converse mode prints no prompt; the station must not wait for one after conv.
  EXPECT_EQ(Type(t, "conv\r").printed, "");
  EXPECT_TRUE(t.converse());
}

TEST(Tnc2Emulation, EachConverseLineIsOneFrameThroughThePath) {
  Tnc2Emulation t;
  // The call is given in lower case and comes out in upper case. V serves for VIA, and blanks part
  // the hops as well as commas do.
  Type(t, "MYCALL n3xqa-9\rUN VEXA V RELAY WIDE2-2\rCONV\r");
  // Has four line ends but two lines of text: the LF after a CR and the empty line at the end must
  // not become frames.
  const Typed sent = Type(t, "!3858.50N/07629.40W-Home\r\n>Status\r\r");
  EXPECT_EQ(sent.frames,
            (std::vector<std::string>{"N3XQA-9>VEXA,RELAY,WIDE2-2:!3858.50N/07629.40W-Home",
                                      "N3XQA-9>VEXA,RELAY,WIDE2-2:>Status"}));
  EXPECT_EQ(sent.printed, "") << "no echo";
  // Ctrl-C back to command mode; K back to converse; a backspace edits the line.
  EXPECT_EQ(Type(t, "\x03").printed, "\r\ncmd:");
  // UN without VIA also clears the old path, so the frame has no hops. The backspace takes back
  // the "b", which leaves "ac".
  EXPECT_EQ(Type(t, "UN BEACON\rK\rab\bc\r").frames, std::vector<std::string>{"N3XQA-9>BEACON:ac"});
  // With ECHO on (the operator's terminal) every character comes back.
  EXPECT_EQ(Type(t,
                 "\x03"
                 "ECHO ON\rCONV\rhi\r")
                .printed,
            "\r\ncmd:cmd:CONV\r\nhi\r\n");
}

// The station's own exchanges, byte for byte as it types them (the TNC's beacon text before
// each status, a path switch before a message, the check that the TNC answers), with frames
// heard between every write: each converse line after them is still exactly one frame.
TEST(Tnc2Emulation, EveryConverseLineAfterTheStationsExchangesIsOneFrame) {
  Tnc2Emulation t;
  std::string printed;
  std::vector<std::string> frames;
  // Passes each write on by itself with a heard frame before it. Monitor output thus falls between
  // a command's text and its CR, and must not disturb the line being put together. The printed
  // text is gathered but not checked.
  const auto type = [&](std::initializer_list<std::string_view> writes) {
    for (std::string_view w : writes) {
      t.Heard("N3XQB>APVX:!3859.12N/07629.45W>", &printed);
      t.FromStation(w, &printed, &frames);
    }
  };
  // Most commands arrive as two writes, text and then CR, so the emulation has to keep an
  // unfinished line between calls.
  type({"\x03\x03\x03", "ECHO OFF", "\r", "AUTOLF OFF", "\r", "UN VEXA VIA RELAY,WIDE", "\r",
        "MYCALL N3XQA-9", "\r", "MYA RELAY", "\r", "conv", "\r"});
  type({"=3858.50N/07629.40W-Annapolis", "\r"});
  // UpdateBeaconText, then the status.
  type({"\x03", "\r\n", "\r", "MYCALL N3XQA-9", "\r", "D", "\r",
        "BT !3858.50N/07629.40W-VEXA QRT @151200z\r", "UN VEXA VIA RELAY,WIDE\r", "conv", "\r"});
  type({">151200zOn the bay", "\r"});
  // ChoosePath's switch, then a message; an acknowledgement in the same path.
  type({"\x03", "UN VEXA VIA WIDE,WIDE", "\r", "conv", "\r"});
  // The first text begins without a colon and the second with one. The header adds its own, which
  // is why the acknowledgement shows two in the list below.
  type({"N3XQZ    :Hello there{0", "\r", ":N3XQB    :ack7", "\r"});
  // The list spans all the exchanges above, so a stray CR or a command taken for text would appear
  // here as an extra frame.
  EXPECT_EQ(frames, (std::vector<std::string>{
                        "N3XQA-9>VEXA,RELAY,WIDE:=3858.50N/07629.40W-Annapolis",
                        "N3XQA-9>VEXA,RELAY,WIDE:>151200zOn the bay",
                        "N3XQA-9>VEXA,WIDE,WIDE:N3XQZ    :Hello there{0",
                        "N3XQA-9>VEXA,WIDE,WIDE::N3XQB    :ack7",
                    }));
  // Each of them makes a frame for the KISS TNC.
  for (const std::string& line : frames) {
    std::string frame, back;
    ASSERT_TRUE(MonitorLineToAx25(line, &frame)) << line;
    ASSERT_TRUE(Ax25ToMonitorLine(frame, &back)) << line;
    // The texts hold colons of their own; the first colon ends the header and the others must
    // survive the trip.
    EXPECT_EQ(back, line);
  }
}

TEST(Tnc2Emulation, MonitorLinesFollowTheSettings) {
  Tnc2Emulation t;
  std::string out;
  t.Heard("N3XQB>VEXA,RELAY*:x", &out);
  EXPECT_EQ(out, "N3XQB>VEXA,RELAY*:x\r\n");
  // Heard appends to the string it is given, so it is emptied before each new check.
  out.clear();
  Type(t, "AUTOLF OFF\r");
  // After a prompt the monitor line starts a line of its own.
  t.Heard("N3XQB>VEXA,RELAY*:x", &out);
  t.Heard("N3XQB>VEXA:y", &out);
  // The leading CR leaves the line on which the prompt still stands. The second line has none,
  // since the first already ended its own.
  EXPECT_EQ(out, "\rN3XQB>VEXA,RELAY*:x\rN3XQB>VEXA:y\r");
  out.clear();
  Type(t, "MRPT OFF\r");
  t.Heard("N3XQB>VEXA,RELAY*:x,y:z", &out);
  // With MRPT OFF the path is dropped from the header alone; the comma and the colon in the text
  // stay.
  EXPECT_EQ(out, "\rN3XQB>VEXA:x,y:z\r");
  out.clear();
  Type(t, "MONITOR OFF\r");
  t.Heard("N3XQB>VEXA:x", &out);
  // Not even the CR that would leave the prompt's line may be printed when nothing follows it.
  EXPECT_EQ(out, "");
}

// ---- A KISS link over TCP -----------------------------------------------------------------

// A KISS TNC's listening socket.
class KissServer {
 public:
  // Port 0 lets the system pick a free port, so tests can run side by side; getsockname then tells
  // which one it was. Once listen has been called, a client can connect before Accept runs. The
  // tests count on this, as they open the port and accept on the same thread.
  explicit KissServer(int port = 0) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 1);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~KissServer() {
    if (peer_ >= 0) ::close(peer_);
    ::close(listen_);
  }
  int port() const { return port_; }
  // Blocks until a client connects, so after a lost link it also serves as the wait for the
  // reconnection. Send and Receive then use the new connection.
  bool Accept() { return (peer_ = ::accept(listen_, nullptr, nullptr)) >= 0; }
  void Send(const std::string& bytes) {
    [[maybe_unused]] auto n = ::write(peer_, bytes.data(), bytes.size());
  }
  // Returns as soon as at least the wanted number of bytes is there, or whatever came by the
  // deadline. With a count of 1 and a short time it checks that nothing is sent: the result must
  // be empty.
  std::string Receive(size_t want, int timeout_ms) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // Each read gives up after 50 ms, so the loop can look at its deadline even when the client
    // stays silent.
    timeval tv{0, 50'000};
    ::setsockopt(peer_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    while (got.size() < want && std::chrono::steady_clock::now() < end) {
      char buf[512];
      const ssize_t n = ::read(peer_, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
  void Drop() {
    ::close(peer_);
    // Keeps the destructor from closing the same descriptor a second time.
    peer_ = -1;
  }

 private:
  int listen_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

std::string ReadUntil(SerialPort& port, const std::string& end, int timeout_ms = 3000) {
  std::string got;
  const auto stop = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // Searches all that has been gathered, so an end mark split between two reads is still found.
  // After the deadline the partial text is returned and the caller's comparison shows what was
  // missing.
  while (got.find(end) == std::string::npos && std::chrono::steady_clock::now() < stop) {
    got += port.Read(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

// Gives the bytes expected on the wire for a monitor line, on KISS port 0, using the same two
// conversions that are checked on their own above.
std::string KissOf(const std::string& line) {
  std::string frame, out;
  MonitorLineToAx25(line, &frame);
  AppendKissFrame(frame, 0, &out);
  return out;
}

TEST(KissTcpPort, CarriesFramesBothWaysAndComesBackAfterALostConnection) {
  KissServer server;
  int error = 0;
  std::string description;
  auto port = OpenSerialSpec("kiss-tcp:127.0.0.1:" + std::to_string(server.port()), 9600, &error,
                             &description);
  ASSERT_TRUE(port) << error;
  ASSERT_TRUE(server.Accept());
  // Ctrl-C, MYCALL and UN bring the three prompts awaited next. conv brings none, and the text
  // after it goes out as a frame.
  port->Write("\x03MYCALL N3XQA-9\rUN VEXA VIA WIDE2-1\rconv\r>On the air\r");
  EXPECT_EQ(ReadUntil(*port, "\r\ncmd:cmd:cmd:"), "\r\ncmd:cmd:cmd:");
  const std::string beacon = KissOf("N3XQA-9>VEXA,WIDE2-1:>On the air");
  EXPECT_EQ(server.Receive(beacon.size(), 2000), beacon);
  // Heard: garbage, a connected-mode frame and a UI frame; only the UI frame is printed.
  server.Send("junk\xC0\x00" + std::string(14, '\x40') + "\x00\xC0" +
              KissOf("N3XQB-7>APVX,RELAY*,WIDE:!3858.50N/07629.40W>"));
  EXPECT_EQ(ReadUntil(*port, "W>\r\n"), "\r\nN3XQB-7>APVX,RELAY*,WIDE:!3858.50N/07629.40W>\r\n");
  // The TNC goes away and comes back: the port reconnects by itself.
  server.Drop();
  // Gives the port time to notice the closed connection before the next line is written.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  port->Write(">lost\r");  // nobody to hear it
  ASSERT_TRUE(server.Accept());
  server.Send(KissOf("N3XQC>APVX:>back"));
  // The longer time leaves room for the reconnection. No CR LF comes first here, because the last
  // monitor line already ended its own line.
  EXPECT_EQ(ReadUntil(*port, ">back\r\n", 5000), "N3XQC>APVX:>back\r\n");
  port->Write(">again\r");
  const std::string again = KissOf("N3XQA-9>VEXA,WIDE2-1:>again");
  // The first bytes on the new connection must be this frame, so the line written while the link
  // was down was not kept for later.
  EXPECT_EQ(server.Receive(again.size(), 2000), again) << "the settings survived";
}

TEST(KissTcpPort, BadSpecsAreRefusedByName) {
  // In order: no host, an empty port, a letter after the port number, no device, a speed that is
  // not a number, and a feed without a port.
  for (const char* spec : {"kiss-tcp:8001", "kiss-tcp:host:", "kiss-tcp:host:80x",
                           "kiss:", "kiss:/dev/ttyUSB0:fast", "feed-tcp:nohost"}) {
    int error = 0;
    std::string description;
    EXPECT_EQ(OpenSerialSpec(spec, 1200, &error, &description), nullptr) << spec;
    EXPECT_EQ(error, 64) << spec;
  }
}

TEST(FeedTcpPort, ReadsMonitorLinesAndSendsConverseLinesBack) {
  KissServer server;  // a plain TCP listener is all a feed needs
  int error = 0;
  std::string description;
  auto port = OpenSerialSpec("feed-tcp:127.0.0.1:" + std::to_string(server.port()), 1200, &error,
                             &description);
  ASSERT_TRUE(port) << error;
  ASSERT_TRUE(server.Accept());
  port->Write("MYCALL N3XQA-9\rUN VEXA VIA WIDE\rK\r>feed test\r");
  // A feed carries the monitor line as plain text ended by CR LF, with neither KISS framing nor
  // AX.25 bytes.
  const std::string sent = "N3XQA-9>VEXA,WIDE:>feed test\r\n";
  EXPECT_EQ(server.Receive(sent.size(), 2000), sent);
  // Ends in the middle of a line whose last letter comes with the next Send, so the port has to
  // join the two halves.
  server.Send("# remark of the feed\r\nN3XQB>APVX:>one\nN3XQC>APVX,WIDE*:>tw");
  server.Send("o\r\n" + std::string(600, 'x') + "\nN3XQD>APVX:>three\n");
  // The remark and the line of 600 characters leave no trace, and what follows them is read
  // correctly. Lines that came with a bare LF are printed with CR LF like the others.
  EXPECT_EQ(ReadUntil(*port, ">three\r\n"),
            "cmd:cmd:\r\nN3XQB>APVX:>one\r\nN3XQC>APVX,WIDE*:>two\r\nN3XQD>APVX:>three\r\n");
}

// ---- The net link to an internet relay server ----------------------------------------------

struct NetRig {
  // The long default silence keeps the link from being given up during tests about other things,
  // and the short retry keeps reconnections quick. A refused spec leaves port null, so tests
  // assert it before use.
  explicit NetRig(const std::string& filter = "", double silence_s = 120, double retry_s = 0.2) {
    LinkOptions options;
    options.passcode = "9344";
    options.client = "VEXA 808";
    options.retry_s = retry_s;
    options.silence_s = silence_s;
    int error = 0;
    port = OpenSerialSpec("net:127.0.0.1:" + std::to_string(server.port()) + filter, 1200, &error,
                          &description, {}, options);
  }
  // The station sets its call and goes to converse mode, as the TNC set-up does.
  void SetUp(const std::string& call = "N3XQA-9") {
    // The leading Ctrl-C returns to command mode, so this also works when the station is already
    // in converse mode, as on a second call.
    port->Write("\x03MYCALL " + call + "\rUN VEXA VIA WIDE1-1,WIDE2-1\rconv\r");
  }
  // Declared before port: it is listening when the constructor body connects to it, and it is
  // destroyed after the port.
  KissServer server;  // a plain TCP listener is all a server needs here
  std::string description;
  std::unique_ptr<SerialPort> port;
};

TEST(NetPort, LogsInWithTheCallOnceItIsKnownAndTheFilterOfItsSpec) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "m/50"},   // none: the stations around the own position
      {":", "m/50"},  // an empty one likewise
      {":r/38.9/-76.5/100 t/p", "r/38.9/-76.5/100 t/p"},  // everything after the colon
  };
  for (const auto& [filter, sent] : cases) {
    NetRig rig(filter);
    ASSERT_TRUE(rig.port) << filter;
    ASSERT_TRUE(rig.server.Accept());
    // The connection is made at once, but the login needs the call, which the station has not set
    // yet.
    EXPECT_EQ(rig.server.Receive(1, 300), "") << "no login before the station names its call";
    rig.SetUp();
    const std::string login = "user N3XQA-9 pass 9344 vers VEXA 808 filter " + sent + "\r\n";
    EXPECT_EQ(rig.server.Receive(login.size(), 2000), login);
    EXPECT_EQ(rig.description.find("9344"), std::string::npos) << "the passcode is no notice";
    EXPECT_EQ(rig.port->Description().find("9344"), std::string::npos);
  }
}

TEST(NetPort, SendsOwnFramesOnlyOnceVerifiedAndTellsTheAnswerOnce) {
  struct Case {
    const char* answer;
    bool verified;
    const char* notice;
  };
  const Case cases[] = {
      {"# logresp N3XQA-9 verified, server RELAY1\r\n", true,
       "login N3XQA-9 verified by RELAY1: own frames go out"},
      {"# logresp N3XQA-9 unverified, server RELAY1\r\n", false,
       "login N3XQA-9 unverified: receive only, check PASSCODE in PORTS.CFG"},
      // An answer for another call verifies nothing.
      {"# logresp K1ABC verified, server RELAY1\r\n", false,
       "login N3XQA-9 unverified: receive only, check PASSCODE in PORTS.CFG"},
  };
  for (const Case& c : cases) {
    NetRig rig;
    // The order matters: Accept blocks, so it must not run when the port was not opened.
    ASSERT_TRUE(rig.port && rig.server.Accept());
    rig.SetUp();
    const std::string login = "user N3XQA-9 pass 9344 vers VEXA 808 filter m/50\r\n";
    ASSERT_EQ(rig.server.Receive(login.size(), 2000), login);
    // Typed before the server's answer, so it must never reach the server, not even later. The
    // check at the end of the loop would find it ahead of the expected frame.
    rig.port->Write(">before the answer\r");
    rig.server.Send("# relaysim 1.0\r\n"s + c.answer +
                    "# keep-alive\r\nK1ABC>APVX,qAR,N3XQG-10:>heard\r\n");
    // The answer stands before this frame in the stream, so once the frame has been read the
    // notice below is ready.
    EXPECT_EQ(ReadUntil(*rig.port, ">heard\r\n"),
              "\r\ncmd:cmd:cmd:\r\nK1ABC>APVX,qAR,N3XQG-10:>heard\r\n")
        << "remarks are no frames";
    EXPECT_EQ(rig.port->TakeNotice(), c.notice) << c.answer;
    EXPECT_EQ(rig.port->TakeNotice(), "") << "told once";
    rig.port->Write(">after the answer\r");
    // The radio path set with UN is not used on the net; the frame goes out with TCPIP* in its
    // place.
    const std::string frame = "N3XQA-9>VEXA,TCPIP*:>after the answer\r\n";
    // An expected frame may take up to 2 s. Where none may come, 300 ms of silence is the proof,
    // and the result is empty.
    EXPECT_EQ(rig.server.Receive(frame.size(), c.verified ? 2000 : 300), c.verified ? frame : "")
        << c.answer;
  }
}

TEST(NetPort, ASilentServerIsLeftAndLoggedInToAgain) {
  // One second of silence ends the link, and one second passes before the next try, which leaves
  // time to see the link down.
  NetRig rig("", 1.0, 1.0);
  ASSERT_TRUE(rig.port && rig.server.Accept());
  rig.SetUp();
  const std::string login = "user N3XQA-9 pass 9344 vers VEXA 808 filter m/50\r\n";
  ASSERT_EQ(rig.server.Receive(login.size(), 2000), login);
  rig.server.Send("# logresp N3XQA-9 verified, server RELAY1\r\n");
  // Remarks keep the link: it stays up while they come.
  for (int i = 0; i < 6; ++i) {
    // Six pauses of 200 ms make 1.2 s, longer than the silence allowed, so the link can only be up
    // at the end if remarks count as signs of life.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    rig.server.Send("# keep-alive\r\n");
    EXPECT_TRUE(rig.port->LinkUp()) << i;
  }
  EXPECT_EQ(rig.port->TakeNotice(), "login N3XQA-9 verified by RELAY1: own frames go out");
  // Then nothing: the link is given up, down meanwhile, and made again with the same login.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline stops the loop should the link never be given up; the check after it then fails
  // instead of hanging.
  while (rig.port->LinkUp() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(rig.port->LinkUp());
  ASSERT_TRUE(rig.server.Accept());
  EXPECT_EQ(rig.server.Receive(login.size(), 2000), login);
  rig.server.Send(
      "# logresp N3XQA-9 verified, server RELAY1\r\nK1ABC>APVX,TCPIP*,qAC,RELAY1:>back\r\n");
  // Searched for rather than compared, because the prompts from SetUp have not been read and still
  // come first.
  EXPECT_NE(ReadUntil(*rig.port, ">back\r\n").find("K1ABC>APVX,TCPIP*,qAC,RELAY1:>back\r\n"),
            std::string::npos);
  EXPECT_TRUE(rig.port->LinkUp());
  EXPECT_EQ(rig.port->TakeNotice(), "") << "the same answer is not told again";
}

TEST(NetPort, AnotherCallLogsInOnANewConnection) {
  NetRig rig;
  ASSERT_TRUE(rig.port && rig.server.Accept());
  rig.SetUp();
  const std::string first = "user N3XQA-9 pass 9344 vers VEXA 808 filter m/50\r\n";
  ASSERT_EQ(rig.server.Receive(first.size(), 2000), first);
  rig.SetUp("N3XQA-9");  // the same call again (the TNC set up again): nothing new
  EXPECT_EQ(rig.server.Receive(1, 300), "");
  rig.SetUp("K1ABC");
  // A changed call cannot be told on the old login, so the port connects again, and from here the
  // server talks on that second connection.
  ASSERT_TRUE(rig.server.Accept());
  const std::string second = "user K1ABC pass 9344 vers VEXA 808 filter m/50\r\n";
  EXPECT_EQ(rig.server.Receive(second.size(), 2000), second);
}

TEST(NetPort, BadSpecsAreRefusedByName) {
  // In order: nothing at all, no port, no host, an empty port, a word for the port, a port above
  // 65535, and two filters with control characters. The filter becomes part of the login line,
  // where such characters have no place.
  for (const char* spec : {"net:", "net:host", "net::14580", "net:host:", "net:host:port",
                           "net:host:145800", "net:host:14580:m/50\x01", "net:host:14580:\x7f"}) {
    int error = 0;
    std::string description;
    EXPECT_EQ(OpenSerialSpec(spec, 1200, &error, &description), nullptr) << spec;
    EXPECT_EQ(error, 64) << spec;
  }
}

TEST(PortTable, KeepsThePasscodeAndNeverShowsIt) {
  struct Case {
    const char* text;
    bool loads;
    const char* passcode;
  };
  // The keyword ignores case, blanks around the equals sign and a remark after the value, and
  // leading zeros are dropped: 00042 gives 42. Without a passcode the table holds -1. 32768 is
  // refused as too large, and a misspelt keyword or a missing value fails the load.
  const Case cases[] = {
      {"COM1=net:server.example:14580\nPASSCODE=12345\n", true, "12345"},
      {"passcode = 00042  # the call's\n", true, "42"},
      {"PASSCODE=-1\n", true, "-1"},
      {"COM1=net:server.example:14580\n", true, "-1"},  // none: receive only
      {"PASSCODE=32768\n", false, ""},
      {"PASSCODE=12a45\n", false, ""},
      {"PASSCODE 12345\n", false, ""},
      {"PASSWORD=12345\n", false, ""},
      {"PASSCODE=\n", false, ""},
  };
  for (const Case& c : cases) {
    PortMap map;
    std::string message;
    EXPECT_EQ(map.Load(c.text, &message), c.loads) << c.text;
    if (c.loads) {
      EXPECT_EQ(map.passcode(), c.passcode) << c.text;
    } else {
      EXPECT_NE(message, "") << c.text;
      // "12" begins both 12345 and 12a45, so one search finds either value if a message quotes the
      // refused line.
      EXPECT_EQ(message.find("12"), std::string::npos) << "the value is not shown: " << message;
    }
  }
  EXPECT_FALSE(PortMap().Set("PASSCODE=12345")) << "not an assignment of a port";
  // Finds the keyword after a leading blank and in lower case, as Load also accepts it, so a line
  // cannot hold a passcode unnoticed through its spelling.
  EXPECT_TRUE(PortMap::HoldsPasscode(" passcode=1"));
  EXPECT_FALSE(PortMap::HoldsPasscode("COM1=net:server.example:14580"));
}

}  // namespace

// The TNC link: paced commands, received lines, the reply reader that keeps the frames heard
// during a command exchange, flushing and the command-mode check.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/DosFileSystem.h"
#include "platform/Keys.h"
#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

constexpr char kStx = 2;
// ReadTncLine gives up waiting for the CR after this long.
constexpr float kLineWaitS = 1;
constexpr std::string_view kPrompt = "cmd:";
// The source call of a monitor line is 3 to 10 characters (as the intake takes it).
constexpr size_t kShortestSource = 3;
constexpr size_t kLongestSource = 10;

bool IsSourceChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Calls of the destination and the digipeaters (feeds carry "qAR" and the like), the repeated
// mark, the commas between them, and the ">" of TNCs that chain their headers.
bool IsPathChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '*' || c == ',' || c == '>';
}

enum class Header { kNone, kStart, kWhole };

// How much of a monitor header a text holds: "SRC>DEST,DIGI*,...:" with a dual-port TNC's
// port mark ("p1 ") in front and a time stamp (" [06/15/26 12:00:00]") before the colon
// allowed. kStart: the text is the beginning of one, the rest has not come yet.
Header ReadHeader(std::string_view text) {
  const size_t n = text.size();
  size_t i = 0;
  if (n >= 3 && text[0] == 'p' && (text[1] == '1' || text[1] == '2') && text[2] == ' ') i = 3;
  const size_t source_start = i;
  while (i < n && IsSourceChar(text[i])) ++i;
  if (i < n && text[i] == '*') ++i;
  const size_t source = i - source_start;
  if (i == n) return source > 0 && source <= kLongestSource ? Header::kStart : Header::kNone;
  if (text[i] != '>' || source < kShortestSource || source > kLongestSource) return Header::kNone;
  const size_t path_start = ++i;
  while (i < n && IsPathChar(text[i])) ++i;
  if (i == n) return Header::kStart;
  if (i == path_start) return Header::kNone;
  if (text[i] == ' ') {
    if (i + 1 == n) return Header::kStart;
    if (text[i + 1] != '[') return Header::kNone;
    const size_t close = text.find(']', i + 2);
    if (close == std::string_view::npos) return Header::kStart;
    i = close + 1;
    if (i == n) return Header::kStart;
  }
  return text[i] == ':' ? Header::kWhole : Header::kNone;
}

// Where the text after the TNC's prompts begins (a TNC-2 prints a monitor line right after
// its "cmd:").
size_t AfterPrompts(std::string_view line) {
  size_t at = 0;
  while (line.substr(at, kPrompt.size()) == kPrompt) at += kPrompt.size();
  return at;
}

// Where the frame in a whole line begins, or npos when the line holds none.
size_t FrameOffset(std::string_view line) {
  const size_t at = AfterPrompts(line);
  return ReadHeader(line.substr(at)) == Header::kWhole ? at : std::string_view::npos;
}

// Where a frame that is still arriving begins in text without its line end, or npos.
size_t PartialFrameOffset(std::string_view text) {
  const size_t at = AfterPrompts(text);
  return ReadHeader(text.substr(at)) != Header::kNone ? at : std::string_view::npos;
}

// The front of a line as ReadTncLine hands it out: control characters (the LF after the
// previous CR) go, stopping at an STX, which stays.
std::string_view StripFront(std::string_view line) {
  size_t junk = 0;
  while (junk < line.size() && static_cast<unsigned char>(line[junk]) < ' ' && line[junk] != kStx)
    ++junk;
  return line.substr(junk);
}

// A frame heard during an exchange waits for the receive loop.
void Hold(Station& st, std::string_view frame) {
  if (!st.radio.held.Push(frame)) st.errors.Raise(platform::dos_error::kCommBufferOverflow);
}

// Reads up to `budget` waiting characters into the receive buffer, as far as it has room.
// Returns how many it read.
int FillRx(Station& st, int budget) {
  RxBuffer& rx = st.radio.rx_buffer;
  int read = 0;
  while (read < budget) {
    size_t room = 0;
    char* at = rx.Room(&room);
    const int want = std::min({budget - read, TncWaiting(st), static_cast<int>(room)});
    if (want <= 0) break;
    const int got = ReadTncPortInto(st, rx, at, want);
    if (got <= 0) break;
    rx.Commit(static_cast<size_t>(got));
    read += got;
  }
  return read;
}

}  // namespace

bool IsMonitorLine(std::string_view line) {
  return FrameOffset(line) != std::string_view::npos;
}

float BaudFactor(std::string_view tnc_baud) {
  if (tnc_baud == "2400") return 4;
  // Compared as text, as the rate is stored: "1200" and below count, but so does "110" and not
  // "300" or "600" (kept: the original compared the texts).
  if (tnc_baud <= std::string_view("1200")) return 8;
  return 2;
}

float TncPause(Station& st, float t) {
  // Every command goes out without a line end; its TncPause 0.05 ends the line.
  if (t == 0.05f) SendTnc(st, "\r");
  if (t < 0.1f) t *= BaudFactor(st.settings.tnc_baud);
  t *= 2;
  platform::Clock& clock = st.platform.clock;
  float start = clock.Timer();
  for (;;) {
    const float now = clock.Timer();
    // TIMER restarts at midnight: the wait starts again from there rather than for a day.
    if (now < start) start = now;
    if (now > start + t) break;
    clock.Idle();
  }
  return t;
}

void SendTnc(Station& st, std::string_view text) {
  if (st.radio.tnc_port) st.radio.tnc_port->Write(text);
}

void TncCommand(Station& st, std::string_view text) {
  SendTnc(st, text);
  TncPause(st, 0.05f);
}

std::string_view ReadTncLine(Station& st) {
  RadioState& r = st.radio;
  platform::Clock& clock = st.platform.clock;
  // The wait for the rest of a line starts when a part of one is all there is: a line already
  // in the buffer (nearly every line of a burst) costs no clock reading.
  std::optional<float> start;
  std::string_view line;
  for (;;) {
    // A whole line comes out as one, also from a port that has gone meanwhile.
    if (const size_t cr = r.rx_buffer.find('\r'); cr != std::string_view::npos) {
      line = r.rx_buffer.view().substr(0, cr);
      r.rx_buffer.Consume(cr + 1);
      break;
    }
    const float now = clock.Timer();
    if (!start) start = now;
    if (std::fabs(now - *start) > kLineWaitS || !r.tnc_port) {
      line = r.rx_buffer.view();
      r.rx_buffer.Consume(line.size());
      break;
    }
    size_t room = 0;
    char* at = r.rx_buffer.Room(&room);
    const int waiting = std::min<int>(TncWaiting(st), static_cast<int>(room));
    if (waiting > 0)
      r.rx_buffer.Commit(static_cast<size_t>(ReadTncPortInto(st, r.rx_buffer, at, waiting)));
    else
      clock.Idle();
  }
  return StripFront(line);
}

std::string ReadTncReply(Station& st) {
  RadioState& r = st.radio;
  RxBuffer& rx = r.rx_buffer;
  platform::Clock& clock = st.platform.clock;
  const float start = clock.Timer();
  for (;;) {
    if (const size_t cr = rx.find('\r'); cr != std::string_view::npos) {
      const std::string_view line = StripFront(rx.view().substr(0, cr));
      const size_t frame = FrameOffset(line);
      // A prompt in front of the frame is the TNC's answer.
      std::string reply(line.substr(0, frame));
      if (frame != std::string_view::npos) Hold(st, line.substr(frame));
      rx.Consume(cr + 1);
      if (frame == std::string_view::npos || !reply.empty()) return reply;
      continue;
    }
    if (std::fabs(clock.Timer() - start) > kLineWaitS || !r.tnc_port) {
      // After the second, what has come is the answer; a frame still arriving behind it
      // stays for the receive loop.
      const std::string_view rest = StripFront(rx.view());
      const size_t frame = PartialFrameOffset(rest);
      std::string reply(rest.substr(0, frame));
      rx.Consume(rx.size() - rest.size() + reply.size());
      return reply;
    }
    FillRx(st, TncWaiting(st));
    if (rx.find('\r') == std::string_view::npos) clock.Idle();
  }
}

void SweepTnc(Station& st) {
  RxBuffer& rx = st.radio.rx_buffer;
  // What was waiting when the flush began; what comes later is the receive loop's.
  int budget = TncWaiting(st);
  for (;;) {
    const int got = FillRx(st, budget);
    budget -= got;
    for (size_t cr = rx.find('\r'); cr != std::string_view::npos; cr = rx.find('\r')) {
      const std::string_view line = StripFront(rx.view().substr(0, cr));
      if (const size_t frame = FrameOffset(line); frame != std::string_view::npos)
        Hold(st, line.substr(frame));
      rx.Consume(cr + 1);
    }
    if (budget <= 0 || TncWaiting(st) == 0) break;
    // A line longer than the whole buffer is no frame.
    if (rx.size() >= RxBuffer::kCapacity)
      rx.clear();
    else if (got == 0)
      break;
  }
  // The rest has no line end yet: a frame still arriving stays, anything else goes.
  const std::string_view rest = StripFront(rx.view());
  const size_t frame = PartialFrameOffset(rest);
  rx.Consume(frame == std::string_view::npos ? rx.size() : rx.size() - rest.size() + frame);
}

void FlushTnc(Station& st) {
  TncPause(st, 0.02f);
  SweepTnc(st);
}

bool EnterCommandMode(Station& st, bool check_alive) {
  SendTnc(st, std::string(1, platform::kCtrlC));
  TncPause(st, 0.1f);
  if (!check_alive) return true;
  std::string reply = ReadTncReply(st);
  if (reply.empty()) {
    SendTnc(st, "\r\n");
    TncPause(st, 0.05f);
    reply = ReadTncReply(st);
  }
  const bool alive = reply.size() >= 4 && reply.compare(reply.size() - 4, 4, "cmd:") == 0;
  if (!alive) ShowMessageBox(st, "TNC not responding ", 12);
  return alive;
}

}  // namespace vexa

// The TNC link: paced commands, received lines, flushing and the command-mode check.
#include <algorithm>
#include <cmath>
#include <string>

#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

constexpr char kCtrlC = 3;
constexpr char kStx = 2;
// ReadTncLine gives up waiting for the CR after this long.
constexpr float kLineWaitS = 1;

}  // namespace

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

std::string_view ReadTncLineView(Station& st) {
  RadioState& r = st.radio;
  platform::Clock& clock = st.platform.clock;
  const float start = clock.Timer();
  std::string_view line;
  for (;;) {
    if (std::fabs(clock.Timer() - start) > kLineWaitS || !r.tnc_port) {
      line = r.rx_buffer.view();
      r.rx_buffer.Consume(line.size());
      break;
    }
    if (const size_t cr = r.rx_buffer.find('\r'); cr != std::string_view::npos) {
      line = r.rx_buffer.view().substr(0, cr);
      r.rx_buffer.Consume(cr + 1);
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
  // The LF after the previous CR (and any other control character) goes; an STX stays.
  size_t junk = 0;
  while (junk < line.size() && static_cast<unsigned char>(line[junk]) < ' ' && line[junk] != kStx)
    ++junk;
  return line.substr(junk);
}

std::string ReadTncLine(Station& st) {
  return std::string(ReadTncLineView(st));
}

void FlushTnc(Station& st) {
  TncPause(st, 0.02f);
  ReadPort(st, true, TncWaiting(st));
}

bool EnterCommandMode(Station& st, bool check_alive) {
  SendTnc(st, std::string(1, kCtrlC));
  TncPause(st, 0.1f);
  if (!check_alive) return true;
  std::string reply = ReadTncLine(st);
  if (reply.empty()) {
    SendTnc(st, "\r\n");
    TncPause(st, 0.05f);
    reply = ReadTncLine(st);
  }
  const bool alive = reply.size() >= 4 && reply.compare(reply.size() - 4, 4, "cmd:") == 0;
  if (!alive) ShowMessageBox(st, "TNC not responding ", 12);
  return alive;
}

}  // namespace vexa

// Reading the two serial ports.
#include "vexa/ports/PortReads.h"

#include <algorithm>

#include "vexa/Station.h"

namespace vexa {
namespace {

// A line that never ends is cut at this length.
constexpr size_t kMaxPortLine = 255;

}  // namespace

int TncWaiting(Station& st) {
  return st.radio.tnc_port ? st.radio.tnc_port->Waiting() : 0;
}

std::string ReadPort(Station& st, bool tnc, int count) {
  platform::SerialPort* port = tnc ? st.radio.tnc_port.get() : st.radio.second_port.get();
  if (!port) return {};
  if (port->TakeOverflow()) {
    // Characters were lost: the line they belonged to is lost too, and the error is shown.
    if (tnc) st.radio.rx_buffer.clear();
    st.errors.Raise(platform::dos_error::kCommBufferOverflow);
  }
  return port->Read(count);
}

int ReadTncPortInto(Station& st, RxBuffer& rx, char* out, int count) {
  platform::SerialPort* port = st.radio.tnc_port.get();
  if (!port) return 0;
  if (port->TakeOverflow()) {
    // Characters were lost: the line they belonged to is lost too, and the error is shown.
    rx.clear();
    st.errors.Raise(platform::dos_error::kCommBufferOverflow);
    size_t room = 0;
    out = rx.Room(&room);
    count = std::min(count, static_cast<int>(room));
  }
  return port->ReadInto(out, count);
}

void DiscardWeatherInput(Station& st) {
  if (st.settings.wx_station == 0 || !st.radio.second_port) return;
  ReadPort(st, false, st.radio.second_port->Waiting());
}

std::optional<std::string> ReadPortLine(Station& st, platform::SerialPort& port) {
  std::string& pending = st.core.gps_line;
  while (port.Waiting() > 0) {
    const std::string c = port.Read(1);
    if (c.empty()) break;
    if (c[0] == '\r') {
      std::string line = std::move(pending);
      pending.clear();
      return line;
    }
    // A line that never ends is cut rather than grown without bound.
    if (pending.size() < kMaxPortLine) pending += c[0];
  }
  return std::nullopt;
}

}  // namespace vexa

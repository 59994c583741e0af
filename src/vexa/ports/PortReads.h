// Reading the two serial ports the radio part opened: the characters waiting, reads with the
// overflow check, and whole lines from the second port.
#pragma once

#include <optional>
#include <string>

namespace platform {
class SerialPort;
}

namespace vexa {

struct Station;
class RxBuffer;

// Characters waiting on the TNC port (0 when it is not open).
int TncWaiting(Station& st);
// Reads up to `count` characters waiting on a port. A receive buffer that overflowed raises
// error 69 first.
std::string ReadPort(Station& st, bool tnc, int count);
// The same for the TNC port into the receive buffer's room `out` (ReadTncLine): an overflow
// empties `rx` and raises error 69 first. Returns how many characters were read.
int ReadTncPortInto(Station& st, RxBuffer& rx, char* out, int count);
// Reads and throws away everything waiting on the second port while a weather station is
// configured (the prompts and the frame loop keep its buffer from filling).
void DiscardWeatherInput(Station& st);
// One line from the second port: the text before a CR, once the CR has arrived; the
// characters of a line not yet complete wait in st.core.gps_line for the next call.
std::optional<std::string> ReadPortLine(Station& st, platform::SerialPort& port);

}  // namespace vexa

// Opening a TCP connection for the ports that lead over the network (TNC-2 text, KISS and feed
// links, gpsd).
#pragma once

#include <string>

namespace platform {

// A non-blocking, no-delay TCP socket connected to HOST:PORT, or -1 (errno says why). The
// connection is given up after `timeout_ms` (-1: as long as the system takes), so that an
// unreachable host holds up nothing longer than asked.
int ConnectTcp(const std::string& host, const std::string& port, int timeout_ms);

}  // namespace platform

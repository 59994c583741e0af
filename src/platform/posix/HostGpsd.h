// A GPS reached through a gpsd daemon instead of a serial cable: the port asks gpsd for the
// receiver's NMEA sentences and hands them on as if they came down the wire.
#pragma once

#include <memory>
#include <string>

#include "platform/Serial.h"

namespace platform {

// gpsd's own port.
inline constexpr int kGpsdDefaultPort = 2947;
// Seconds between attempts to reach a gpsd that is not (or no longer) there.
inline constexpr double kGpsdRetryS = 2;

// True for the specs "gpsd", "gpsd:HOST" and "gpsd:HOST:PORT".
bool IsGpsdSpec(const std::string& spec);

// Opens a gpsd source. A malformed spec gives error 64 and no port. A gpsd that cannot be
// reached yet gives a port all the same: it keeps trying, and a lost connection is taken up
// again the same way, while the station runs on with a silent GPS.
std::unique_ptr<SerialPort> OpenGpsdSpec(const std::string& spec, int* error,
                                         std::string* description);

}  // namespace platform

// Ports that reach a TNC through a frame link rather than a text terminal: a KISS TNC on a
// TCP port or a serial device, or a network feed of monitor lines. Behind each sits the
// TNC-2-style text interface, so that the station drives it as it drives a text-mode TNC.
//   kiss-tcp:HOST:PORT     a KISS TNC listening on TCP
//   kiss:DEVICE[:BAUD]     a KISS TNC on a serial device (BAUD: the device's speed; default the
//                          port's)
//   feed-tcp:HOST:PORT     a TCP stream of monitor lines, one frame a line; the frames the
//                          station sends go back as monitor lines
// A lost connection is retried every few seconds; the station runs on meanwhile and frames it
// sends then are lost, as on a radio that is switched off.
#pragma once

#include <memory>
#include <string>

#include "platform/Serial.h"

namespace platform {

// True for the specs above.
bool IsLinkSpec(const std::string& spec);

// Opens a link port. A malformed spec gives error 64 (bad file name) and no port; a peer that
// cannot be reached yet is not an error (the port keeps trying).
std::unique_ptr<SerialPort> OpenLinkSpec(const std::string& spec, int baud, int* error,
                                         std::string* description, double retry_s = 3);

}  // namespace platform

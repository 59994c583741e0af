// Ports that reach a TNC through a frame link rather than a text terminal: a KISS TNC on a
// TCP port or a serial device, or a network feed of monitor lines. Behind each sits the
// TNC-2-style text interface, so that the station drives it as it drives a text-mode TNC.
//   kiss-tcp:HOST:PORT     a KISS TNC listening on TCP
//   kiss:DEVICE[:BAUD]     a KISS TNC on a serial device (BAUD: the device's speed; default the
//                          port's)
//   feed-tcp:HOST:PORT     a TCP stream of monitor lines, one frame a line; the frames the
//                          station sends go back as monitor lines
//   net:HOST:PORT[:FILTER] an internet relay server: the feed's lines after a login line
//                          ("user CALL pass CODE vers NAME VERSION filter FILTER") with the
//                          station's MYCALL; everything after the third colon is the filter
//                          (blanks included; "m/50", the stations within 50 km of the own
//                          position, when there is none). Lines beginning "#" are the server's
//                          remarks; its answer to the login becomes a notice. The station's
//                          frames go out as "CALL>DEST,TCPIP*:info" only once the server has
//                          said the login is verified. A link silent for longer than the
//                          silence limit is dead and made again.
// A lost connection is retried every few seconds; the station runs on meanwhile and frames it
// sends then are lost, as on a radio that is switched off.
#pragma once

#include <memory>
#include <string>

#include "platform/Serial.h"

namespace platform {

// What the link ports take from elsewhere than their specs.
struct LinkOptions {
  double retry_s = 3;      // between two attempts to connect
  double silence_s = 120;  // a net link that hears nothing for this long is dead (the
                           // servers send a remark about every 20 seconds)
  // The net login's passcode: "-1" (receive only) or the number for the call. A secret: it
  // goes into the login line and nowhere else.
  std::string passcode = "-1";
  std::string client = "unknown 0";  // "NAME VERSION" for the net login
};

// The filter a net link asks for when its spec has none.
inline constexpr const char* kDefaultNetFilter = "m/50";

// True for the specs above.
bool IsLinkSpec(const std::string& spec);

// Opens a link port. A malformed spec gives error 64 (bad file name) and no port; a peer that
// cannot be reached yet is not an error (the port keeps trying).
std::unique_ptr<SerialPort> OpenLinkSpec(const std::string& spec, int baud, int* error,
                                         std::string* description, const LinkOptions& options = {});

}  // namespace platform

// The conventions of the internet relay servers that the stand-in plays: the passcode of a
// call, the login line a client sends, and the q construct a server adds to the path of a
// frame it takes in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace relaysim {

// The 15-bit passcode of a call: from 0x73E2, each pair of characters of the upper-cased call
// without its SSID XORed in (the first shifted left 8 bits, then the second; a last odd
// character alone, shifted); the low 15 bits.
int LoginPasscode(std::string_view call);

struct Login {
  std::string call;      // upper-cased, with its SSID
  int passcode = -1;     // -1: receive only
  std::string software;  // "NAME VERSION", empty when not given
  std::string filter;    // everything after "filter", empty when not given
  // The passcode is the call's.
  bool verified() const { return passcode >= 0 && passcode == LoginPasscode(call); }
};

// "user CALL pass CODE [vers NAME VERSION] [filter FILTER]" (the line end taken off); nothing
// when the line is not a login.
std::optional<Login> ParseLogin(std::string_view line);

// A frame from a client as the server passes it on: a path that holds a q construct stays as
// it is; one that says the frame came from a client ("TCPIP*", "TCPXX*") gets ",qAC," (",qAX,")
// and the server's name; any other frame was heard on the radio by the client, a gate, and
// gets ",qAR," and the client's call. Empty when the line has no header ("SRC>DEST...:").
std::string GatedLine(std::string_view line, std::string_view client_call,
                      std::string_view server_name);

}  // namespace relaysim

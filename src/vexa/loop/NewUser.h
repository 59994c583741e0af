// The first-run dialogue that fills the own identity, the ports and the devices when there is
// no configuration file, and the device period prompts it shares with SETUP-POSrate.
#pragma once

#include <string_view>

namespace vexa {

struct Station;

// The new-user set-up; `version` is the program's version text ("808"), used in the comment of
// the own position line. The start-up saves the answers when it ends.
void NewUserSetup(Station& st, std::string_view version);

// SETUP-POSrate: the device refresh period and the device transmit period.
void AskPosRate(Station& st);

// Where a GPS from gpsd on this computer is read (gpsd's own port, 2947).
inline constexpr const char* kGpsdSpec = "gpsd:127.0.0.1";
// Leads port `com` to gpsd for this run and the later ones (the host's port table) and makes it
// the GPS port; false, with a notice on the prompt line, when the host cannot.
bool UseGpsd(Station& st, int com);

// Whether two port texts ("COM1:" .. "COM4:") cannot be used together: the same port, or 1
// and 3, or 2 and 4 (they share an interrupt line).
bool PortsConflict(std::string_view tnc_port, std::string_view second_port);

}  // namespace vexa

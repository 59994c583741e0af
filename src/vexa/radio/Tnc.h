// The radio link's serial side: the two ports, the paced sending of TNC commands, received
// lines, the TNC's initialisation and restoration, the
// shared TNC/GPS port, and the terminal modes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vexa/ports/PortReads.h"

namespace vexa {

struct Station;
class RxBuffer;

// ---- Ports (Ports.cpp) -------------------------------------------------------------------

// The start-up step: home view, first due times, then the TNC port (BIOS table for COM3/COM4,
// modem control address, open, InitTnc in full) and the second port when a device uses it.
void OpenPorts(Station& st);
// The number of a port text "COM1:" .. "COM4:" (also "COM3"), or 0.
int PortNumber(std::string_view port_text);
// The housekeeping's check of the links: a port whose link is lost (TCP peer closed, device
// gone, or not there at start-up) is closed and opened again every few seconds; a port that
// brings its link back by itself is lost while it is down. A lost port shows LOST on the
// settings line; a TNC that is back is initialised again. The station's tables are not touched.
void CheckPortLinks(Station& st);
// Whether the TNC port is open and its link up: only then does what is typed reach a TNC.
bool TncLinkUp(Station& st);
// Whether received TNC lines wait besides the port's own characters: frames kept during an
// exchange, or a whole line left in the receive buffer.
bool TncLinesKept(Station& st);
// The quit's last step: the BIOS table gets the standard addresses back for COM3 and COM4.
void RestoreBiosTable(Station& st);
// The modem control register of the TNC port: the value last written, and writing it (bit 0
// DTR, bit 1 RTS reach the port).
uint8_t ModemControl(Station& st);
void SetModemControl(Station& st, uint8_t value);
// The modem status register of the TNC port: bit 20h is DSR.
uint8_t ModemStatus(Station& st);

// ---- The TNC link (TncLink.cpp) ----------------------------------------------------------

// The baud factor of the short pauses: 4 at "2400", 8 for a rate that compares at most
// "1200" as text, else 2.
float BaudFactor(std::string_view tnc_baud);
// The paced wait after a command. 0.05 exactly first sends a CR (so a command and its
// TncPause 0.05 make one line); below 0.1 the time is multiplied by the baud factor; then it is
// doubled and waited for on TIMER. Returns the seconds waited for.
float TncPause(Station& st, float t);
// Sends text to the TNC port as it stands (nothing when the port is not open).
void SendTnc(Station& st, std::string_view text);
// A command: the text, then TncPause 0.05 (the CR and the wait).
void TncCommand(Station& st, std::string_view text);
// The next line from the TNC: the text before a CR, or whatever has come after 1 second;
// leading control characters are stripped, stopping at an STX (character 2), which stays. A
// view into the receive buffer, good until the next read from the TNC port: the receive loop
// takes its lines this way, without making a string of each.
std::string_view ReadTncLine(Station& st);
// Whether a line the TNC printed is the monitor line of a frame heard ("SRC>DEST,DIGI*:info",
// after any "cmd:" prompts, with a dual-port TNC's "p1 " and a time stamp before the colon
// allowed). Everything else it prints is its own: prompts, echoes, "EH?", values.
bool IsMonitorLine(std::string_view line);
// The TNC's answer during a command exchange, read as ReadTncLine reads (the line before a CR,
// or what came within 1 second): monitor lines met on the way are kept for the receive loop
// in the order they came and skipped; a "cmd:" prompt in front of one is the answer. After the
// second, a frame still arriving behind the answer stays in the receive buffer.
std::string ReadTncReply(Station& st);
// Discards what waits on the TNC port and in the receive buffer except frames: whole monitor
// lines are kept for the receive loop, and a frame still arriving stays in the buffer.
void SweepTnc(Station& st);
// TncPause 0.02, then SweepTnc: everything waiting that is not a frame is discarded.
void FlushTnc(Station& st);
// Ctrl-C into command mode. With the liveness check: the TNC must answer with the "cmd:"
// prompt, else "TNC not responding " is shown. Returns whether the prompt came.
bool EnterCommandMode(Station& st, bool check_alive = true);

// ---- Receiving (Receive.cpp) -------------------------------------------------------------

// ---- Initialisation and restoration (TncInit.cpp) ----------------------------------------

// The UNPROTO command without its path ("UN VEXA", "UN SPCL", ...), by the current settings.
std::string BuildUnprotoCmd(Station& st);
// The six-character Maidenhead locator of a position (west-positive longitude), "FM19sm".
std::string MaidenheadLocator(double lat, double lon_west);
// Initialises the TNC; `full` also sends the TNC's initialisation file. Nothing in "ZipLan"
// mode, where there is no TNC.
void InitTnc(Station& st, bool full);
// Asks the TNC for its UNPROTO setting; the path of the answer (" VIA RELAY,WIDE", or empty)
// becomes the normal path and is returned.
std::string ReadTncPath(Station& st);
// The quit sequence for the quit key ("Q" asks for the beacon period, "X" does not).
void RestoreTnc(Station& st, std::string_view quit_key);

// ---- Shared TNC/GPS port (Hsp.cpp) -------------------------------------------------------

enum class HspSide { kGps, kTnc };
// Points the shared port's switch (DTR) to one side.
void HspSwitch(Station& st, HspSide side);
// The main loop's timer: to the GPS once per DevRefresh, back to the TNC after 2.2 seconds.
void HspTimer(Station& st);
// True while the shared port points to the TNC (DTR set).
bool HspOnTnc(Station& st);

// ---- Terminal modes (Terminal.cpp) -------------------------------------------------------

// The operator's direct connection to the TNC ('T'), or to the GPS behind the shared port
// ('G'); also entered with the line of an incoming connection ("*** CONNECTED to ...").
void TerminalMode(Station& st, char device, std::string first_line);
// The same for the weather, DF or GPS device on the second port.
void PortTerminal(Station& st);

}  // namespace vexa

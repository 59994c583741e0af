// State of the serial ports and the TNC: the two open ports, the emulated BIOS table of port
// addresses and the modem control register, the line being received, the UNPROTO texts, the
// shared-port switch and the transmission times the radio routines keep.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Serial.h"
#include "vexa/tables/HeldFrames.h"
#include "vexa/tables/Records.h"
#include "vexa/tables/RxBuffer.h"

namespace vexa {

// Base addresses of the UARTs as the BIOS table (segment 40h, words 0 and 2) holds them.
inline constexpr uint16_t kCom1Base = 0x3F8;
inline constexpr uint16_t kCom2Base = 0x2F8;
inline constexpr uint16_t kCom3Base = 0x3E8;
inline constexpr uint16_t kCom4Base = 0x2E8;
// Modem control register: base + 4; bit 0 DTR, bit 1 RTS. Modem status: base + 6, bit 20h DSR.
inline constexpr int kMcrOffset = 4;
inline constexpr int kMsrOffset = 6;
inline constexpr uint8_t kMcrDtr = 0x01;
inline constexpr uint8_t kMcrRts = 0x02;
inline constexpr uint8_t kMsrDsr = 0x20;

struct RadioState {
  // File 1 (the TNC port) and file 2 (the second port); nullptr when not open.
  std::unique_ptr<platform::SerialPort> tnc_port;
  std::unique_ptr<platform::SerialPort> second_port;
  // The open texts as the ports were opened ("COM1:4800,N,8,1,CS0,DS0,CD0"); COM3 and COM4
  // are reached through the BIOS table and opened under the names COM1 and COM2.
  std::string tnc_open_text;
  std::string second_open_text;
  // The second port a change of its device replaced: the loop's pass that ran the change may
  // still read it, so it is closed only at the next change.
  std::unique_ptr<platform::SerialPort> replaced_second_port;

  // The BIOS table of serial port addresses, words 0 and 2 of segment 40h.
  std::array<uint16_t, 2> bios_ports{kCom1Base, kCom2Base};
  // Address of the TNC port's modem control register (3FCh, 2FCh, 3ECh or 2ECh; 0 unused).
  int mcr_address = 0;
  // The last value written to that register: DTR and RTS are raised when the port opens.
  uint8_t mcr = kMcrDtr | kMcrRts;

  // ReadTncLine's receive buffer: characters read from the TNC port, not yet returned.
  RxBuffer rx_buffer;
  // Frames heard during a command exchange, waiting for the receive loop.
  HeldFrames held;

  // "UN VEXA" and its variants (no path); the path last written into the TNC's UNPROTO
  // setting; the path chosen for the next transmission.
  std::string unproto_cmd = "UN VEXA";
  std::string tnc_path;
  std::string next_path;

  // Shared port ("HSP"): TIMER of the last switch to the GPS.
  float hsp_switch_time = 0;

  // The TNC holds a connection to another station (a "*** CONNECTED" line came in terminal
  // mode, and no restore has disconnected it since).
  bool connected = false;

  // A port whose link is lost (gone, down, or never opened): shown as LOST, and a closed one
  // is opened again every few seconds (TIMER of the last try).
  bool tnc_lost = false;
  bool second_lost = false;
  float last_reopen_try = 0;
  // The quit has given the TNC its own settings back: nothing more is typed to it.
  bool tnc_restored = false;

  // Transmission times (TIMER values): the last frame sent, the next position and status.
  float last_xmt_time = 0;
  float next_pos_time = 0;
  float next_status_time = 0;

  // ---- Own transmissions ----------------------------------------------------------------
  // TIMER of the last XMT menu use (far in the past at start, so the first use goes through).
  float last_xmt_menu_time = -1000;
  // TIMER at the previous transmit check: a smaller TIMER means midnight has passed.
  float last_check_timer = 0;
  // The earliest due time of the own objects, and whether objects have been sent (the " O"
  // countdown is shown from then on).
  float earliest_object_time = 0;
  bool objects_sent = false;
  // The own line as the last position report was sent, for the change test.
  StationLine last_position_report;
  // TIMER when the manual weather entry set a temporary own symbol (0: none).
  float temp_symbol_time = 0;
  // The immediate mark: set only while an XMT menu entry (or net control's send) runs. Other
  // menu answers "X" (CONTROLS-Xmt, FILTERS-dX) are not a request to transmit.
  bool immediate = false;
  // XMT-LastACK: the held acknowledgement text and the count the housekeeping advances.
  std::string resend_text;
  int resend_count = 0;
  // Space format: the own frame came back digipeated (the mode box shows "SUCCESS "), when,
  // and the Autospace trigger already acted on.
  bool space_success = false;
  float space_success_time = 0;
  float autospace_trigger_used = -1;
};

}  // namespace vexa

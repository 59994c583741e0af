// The two serial ports: opening them (with the BIOS table of port addresses that COM3 and COM4
// are reached through), their links, and the modem control and status registers.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "platform/DosFileSystem.h"
#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/tables/Records.h"

namespace vexa {
namespace {

constexpr uint16_t kBaseOf[] = {0, kCom1Base, kCom2Base, kCom3Base, kCom4Base};
constexpr const char* kOpenOptions = ",N,8,1,CS0,DS0,CD0";
// A port of COM3 or COM4 has its address put in the BIOS table with this low byte; the quit
// puts the standard low byte back.
constexpr uint16_t kLowByteE8 = 0xE8;
constexpr uint16_t kLowByteF8 = 0xF8;

void SetLowByte(uint16_t& word, uint16_t low) {
  word = static_cast<uint16_t>((word & 0xFF00) | low);
}

// COM3 and COM4 have no names of their own: their addresses go into the first or second word
// of the BIOS table and they are opened as COM1 and COM2. Returns the name the port opens as.
std::string PatchBiosTable(RadioState& r, int com) {
  if (com == 3) {
    SetLowByte(r.bios_ports[0], kLowByteE8);
    return "COM1:";
  }
  if (com == 4) {
    SetLowByte(r.bios_ports[1], kLowByteE8);
    return "COM2:";
  }
  return "COM" + std::to_string(com) + ":";
}

// The baud rate of a setting's text. A number no port runs at (a damaged "1e999") reads 0,
// which leaves the port at its own speed.
int BaudOf(std::string_view text) {
  constexpr double kFastestBaud = 4'000'000;
  const double baud = common::Val(text);
  return baud >= 1 && baud <= kFastestBaud ? static_cast<int>(baud) : 0;
}

std::unique_ptr<platform::SerialPort> OpenPort(Station& st, int com, std::string_view baud_text,
                                               const std::string& open_name) {
  const int baud = BaudOf(baud_text);
  st.errors.current_file = open_name;
  for (int attempt = 0;; ++attempt) {
    int error = 0;
    auto port = st.platform.serial.Open(com, baud, &error);
    if (port) return port;
    if (error == 0) error = platform::dos_error::kDeviceIo;
    // The handler retries an I/O glitch; any other failure leaves the port closed.
    if (!st.errors.Raise(error) || attempt >= common::ErrorModel::kMaxRetries) return nullptr;
  }
}

// Rows of the port notices shown when the ports open.
constexpr int kTncNoticeRow = 2;
// Seconds between two tries to open a lost port again.
constexpr float kReopenGapS = 5;

// A notice about a port, in a box at the top of the screen.
void PortNoticeBox(Station& st, int row, std::string_view text, int frame) {
  text = text.substr(0, 76);
  common::ShowInFrame(st.platform.screen, row, 2, static_cast<int>(text.size()) + 2,
                      " " + std::string(text), st.settings.text_fg, frame);
}

// Says on the screen why a port could not be opened, or that it was left to a new
// pseudo-terminal.
void ShowPortNotice(Station& st, int com, platform::SerialPort* port, int row,
                    std::string_view device) {
  const std::string name = "COM" + std::to_string(com) + " (" + std::string(device) + "): ";
  std::string text;
  int frame = 10;
  if (port) {
    // A port mapped on purpose needs no word; one left to a new pseudo-terminal does, or the
    // screen would look connected to a TNC that is not there.
    if (st.platform.serial.Spec(com).find("no spec") == std::string::npos) return;
    text = name + port->Description() + " - no spec for the port in PORTS.CFG";
  } else {
    std::string why = st.platform.serial.LastFailure();
    if (why.empty()) why = "cannot be opened";
    text = name + why + (device == "TNC" ? " - nothing is sent" : "");
    frame = 12;
  }
  PortNoticeBox(st, row, text, frame);
}

// What a link has to tell the operator (a server's answer to the login), in a notice box
// where the port notices stand.
void ShowLinkNotice(Station& st, platform::SerialPort* port, std::string_view port_text, int row) {
  if (!port) return;
  const std::string notice = port->TakeNotice();
  if (notice.empty() || st.core.doz) return;
  PortNoticeBox(st, row, std::string(port_text.substr(0, 4)) + ": " + notice, 14);
}

bool SecondPortWanted(const Settings& s) {
  return s.wx_station != 0 || On(s.gps_other_port) || s.df_unit != 0 || On(s.out_gga);
}

}  // namespace

int PortNumber(std::string_view port_text) {
  if (port_text.size() < 4 || port_text.substr(0, 3) != "COM") return 0;
  const char n = port_text[3];
  return n >= '1' && n <= '4' ? n - '0' : 0;
}

void OpenPorts(Station& st) {
  Settings& s = st.settings;
  CoreState& c = st.core;
  RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  // 1: the End key comes back to this view.
  c.home_lat = s.map_lat;
  c.home_lon = s.map_lon;
  c.home_range = s.map_range;
  // 2: first device read in 5 seconds, status in 8, position in 2.
  c.last_device_read = now - (s.dev_refresh - 5);
  RestartAtStartUp(st);
  r.tnc_path = s.unproto_path;
  r.next_path = s.unproto_path;
  // A link that logs in to a server says who is calling.
  st.platform.serial.Identify("VEXA", kVersion);
  // 3
  if (const int com = PortNumber(s.tnc_port); On(s.tnc_port_in_use) && com != 0) {
    r.mcr_address = kBaseOf[com] + kMcrOffset;
    const std::string name = PatchBiosTable(r, com);
    r.tnc_open_text = name + s.tnc_baud + kOpenOptions;
    r.tnc_port = OpenPort(st, com, s.tnc_baud, name);
    r.mcr = kMcrDtr | kMcrRts;
    ShowPortNotice(st, com, r.tnc_port.get(), kTncNoticeRow, "TNC");
    if (r.tnc_port) {
      InitTnc(st, true);
    } else {
      // A TNC not there yet (not plugged in, not started) is tried again while the station
      // runs; until it opens nothing is sent.
      r.last_xmt_time = now - 3.5f;
      r.tnc_lost = true;
      r.last_reopen_try = now;
    }
  }
  // 4
  if (const int com = PortNumber(s.second_port); SecondPortWanted(s) && com != 0) {
    const std::string name = PatchBiosTable(r, com);
    r.second_open_text = name + s.second_baud + kOpenOptions;
    r.second_port = OpenPort(st, com, s.second_baud, name);
    ShowPortNotice(st, com, r.second_port.get(), kTncNoticeRow + 1, "device");
    if (!r.second_port) {
      r.second_lost = true;
      r.last_reopen_try = now;
    }
  }
}

void CheckPortLinks(Station& st) {
  RadioState& r = st.radio;
  const Settings& s = st.settings;
  platform::Clock& clock = st.platform.clock;
  const bool tnc_was_lost = r.tnc_lost;
  const bool second_was_lost = r.second_lost;
  const float now = clock.Timer();
  // A port whose link is gone for good is closed (the frames it still held are kept first)
  // and tried again after the gap: what has just gone is seldom back at once.
  if (r.tnc_port && r.tnc_port->Lost()) {
    SweepTnc(st);
    r.tnc_port.reset();
    r.tnc_lost = true;
    r.last_reopen_try = now;
  }
  if (r.second_port && r.second_port->Lost()) {
    r.second_port.reset();
    r.second_lost = true;
    r.last_reopen_try = now;
  }
  // A port that brings its link back by itself is lost while the link is down; the TNC behind
  // it may have been restarted, so it gets its whole set-up again when the link is back.
  if (r.tnc_port) {
    if (!r.tnc_port->LinkUp()) {
      r.tnc_lost = true;
    } else if (r.tnc_lost) {
      r.tnc_lost = false;
      InitTnc(st, true);
    }
  }
  if (r.second_port) r.second_lost = !r.second_port->LinkUp();
  // A closed port is tried again every few seconds.
  const bool reopen_tnc = r.tnc_lost && !r.tnc_port && PortNumber(s.tnc_port) != 0;
  const bool reopen_second = r.second_lost && !r.second_port && PortNumber(s.second_port) != 0;
  if ((reopen_tnc || reopen_second) && std::fabs(now - r.last_reopen_try) >= kReopenGapS) {
    r.last_reopen_try = now;
    int error = 0;
    if (reopen_tnc) {
      r.tnc_port = st.platform.serial.Open(PortNumber(s.tnc_port), BaudOf(s.tnc_baud), &error);
      if (r.tnc_port) {
        // A line begun before the loss never ends; the TNC may have been powered off too,
        // so it gets its whole set-up again.
        r.rx_buffer.clear();
        SetModemControl(st, r.mcr);
        r.tnc_lost = !r.tnc_port->LinkUp();
        InitTnc(st, true);
      }
    }
    if (reopen_second) {
      r.second_port =
          st.platform.serial.Open(PortNumber(s.second_port), BaudOf(s.second_baud), &error);
      if (r.second_port) r.second_lost = !r.second_port->LinkUp();
    }
  }
  if (r.tnc_lost != tnc_was_lost || r.second_lost != second_was_lost) ShowSettingsLine(st);
  ShowLinkNotice(st, r.tnc_port.get(), s.tnc_port, kTncNoticeRow);
  ShowLinkNotice(st, r.second_port.get(), s.second_port, kTncNoticeRow + 1);
}

void RestoreBiosTable(Station& st) {
  const Settings& s = st.settings;
  RadioState& r = st.radio;
  // A port whose open text is set had its address patched in, whether the open succeeded or not.
  for (const int com : {r.tnc_open_text.empty() ? 0 : PortNumber(s.tnc_port),
                        r.second_open_text.empty() ? 0 : PortNumber(s.second_port)}) {
    if (com == 3) SetLowByte(r.bios_ports[0], kLowByteF8);
    if (com == 4) SetLowByte(r.bios_ports[1], kLowByteF8);
  }
}

bool TncLinesKept(Station& st) {
  return !st.radio.held.empty() || st.radio.rx_buffer.find('\r') != std::string_view::npos;
}

bool TncLinkUp(Station& st) {
  platform::SerialPort* port = st.radio.tnc_port.get();
  return port != nullptr && !port->Lost() && port->LinkUp();
}

uint8_t ModemControl(Station& st) {
  return st.radio.mcr;
}

void SetModemControl(Station& st, uint8_t value) {
  st.radio.mcr = value;
  if (platform::SerialPort* port = st.radio.tnc_port.get()) {
    port->SetDtr((value & kMcrDtr) != 0);
    port->SetRts((value & kMcrRts) != 0);
  }
}

uint8_t ModemStatus(Station& st) {
  platform::SerialPort* port = st.radio.tnc_port.get();
  return port && port->Dsr() ? kMsrDsr : 0;
}

}  // namespace vexa

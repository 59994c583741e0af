// The shared TNC/GPS port ("HSP"): an external switch driven by DTR connects the PC's port to
// the GPS for a moment once per device period, and the timer brings it back to the TNC.
#include <cmath>

#include "common/ScreenText.h"
#include "vexa/Station.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

// The longest time the port stays with the GPS.
constexpr float kGpsSideS = 2.2f;
// A dual PicoPacket TNC is told of the switch by this character.
constexpr char kPicoSwitch = 5;

}  // namespace

bool HspOnTnc(Station& st) {
  return (ModemControl(st) & kMcrDtr) != 0;
}

void HspSwitch(Station& st, HspSide side) {
  platform::Clock& clock = st.platform.clock;
  if (side == HspSide::kGps) {
    SetModemControl(st, ModemControl(st) & 0xFE);
    st.radio.hsp_switch_time = clock.Timer();
    ShowMessageBox(st, "Toggling for NMEA...", 10);
    if (st.settings.tnc_type == 9) SendTnc(st, std::string(1, kPicoSwitch));
    return;
  }
  SetModemControl(st, ModemControl(st) | kMcrDtr | kMcrRts);
  // Two characters longer than the message box: it starts two columns further left.
  common::ShowInFrame(st.platform.screen, 1, 59, 22, "HSP returned to TNC...", st.settings.text_fg,
                      12);
  st.core.last_device_read = clock.Timer();
  TncPause(st, 0.1f);
  ReadPort(st, true, TncWaiting(st));
}

void HspTimer(Station& st) {
  const float now = st.platform.clock.Timer();
  if (HspOnTnc(st)) {
    if (std::fabs(now - st.core.last_device_read) > st.settings.dev_refresh)
      HspSwitch(st, HspSide::kGps);
  } else if (std::fabs(now - st.radio.hsp_switch_time) > kGpsSideS) {
    HspSwitch(st, HspSide::kTnc);
    ShowMessageBox(st, "HSP PORT TIME OUT...", 14);
  }
}

}  // namespace vexa

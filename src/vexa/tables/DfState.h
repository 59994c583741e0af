// State of the direction-finding part: the DF plots shown, the manual beam heading's time, the
// transmissions the TNC-port unit caused, the fade point counters and the bearing trail.
#pragma once

#include <string>

namespace vexa {

// Which stations of the omni DF plot are drawn.
enum class OmniChoice { kAll, kHeard, kNotHeard };

struct DfState {
  // MAPS PLOTS PwrHtGn: every station gets its power-height-gain circle.
  bool range_plot = false;
  // A DF plot (Omni, Heard, Notheard) stays on for later redraws until the view is reset;
  // while it is on, the stations' own DFS fields get no power-height-gain circle.
  bool omni_selected = false;
  OmniChoice omni_choice = OmniChoice::kAll;
  // The omni plot is being drawn: circles take the signal colours and are filled.
  bool drawing_omni = false;

  // TIMER of the last manual bearing, 0 when none.
  float beam_heading_time = 0;
  // TIMER of the last position report a TNC-port bearing made due.
  float tnc_bearing_xmt_time = 0;
  // Fade points: receiver configuration n (the letter A + n) and point digit k.
  int fade_config = 0;
  int fade_digit = 0;
  // Bearing objects left behind by a moving station: the last running number.
  int trail_number = 0;
  // A reading of the DF unit sharing the TNC port was taken while DSR was low.
  bool dfsp_pending = false;
  // Characters of a DF unit line whose end has not come yet.
  std::string pending;
};

}  // namespace vexa

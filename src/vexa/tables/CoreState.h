// State of the main loop and the station core: timers (TIMER readings, seconds since
// midnight), the current screen and station, the last key and the start-up results.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

// The screen shown.
enum class ScreenShown {
  kMap,
  // The list screens with a row cursor.
  kPositions,
  kJustPage,  // a JUST selection of the positions
  kDigisUsed,
  kHeardPerHour,
  kLatestStatus,
  kAllTexts,  // status texts, messages and bulletins in the order heard
  // The pages of the traffic.
  kMessages,
  kBulletins,
  kTraffic,
  kNtsForm,
  // Other screens.
  kView,  // the ring of the lines last received
  kSatellites,
  kTelemetry,
  kDigipeaterPaths,
  kDoze,       // the screen blanked
  kOtherText,  // a help text, the memory figures and other plain text pages
  kNone,       // none of the above: the satellite view has closed and nothing is drawn yet
};

struct CoreState {
  // Start-up results.
  std::string cfig_name = "\\CFIG800.VEX";
  std::string cfig_ext = "VEX";
  bool load_backup = false;  // "/B" on the command line
  bool new_user = false;     // the new-user set-up ran
  bool no_own_position = false;
  bool pending_query = false;  // one query goes out at the next housekeeping pass
  int display_mode = 9;        // 9, 8 or 2
  int row_height = 14;         // pixels of a text row
  int rows = 25;               // text rows in use
  int max_rows = 25;           // 43 when the adapter can
  bool second_page = false;    // a finished map stays on page 1
  float vf = 1;                // vertical factor: 1, or 4/7 on the 200-line screens
  int cy = 175;                // map centre row
  bool mouse_present = false;
  bool probing = false;  // the display probes run: the error handler only records
  // A received line is being handled: the station runs unattended, so the error box gives the
  // line up instead of waiting for a key.
  bool receiving = false;
  // The end asked for from outside (a signal, the window closed) is under way: nobody is there
  // to answer an error box, so it is shown and passed over.
  bool ending_on_request = false;
  std::string version = "808";

  // Time stamps (refreshed by the housekeeping).
  std::string zulu_stamp = "010000z";   // DDHHMMz
  std::string local_stamp = "010000 ";  // DDHHMM and a blank

  // Main loop.
  float next_housekeeping = 0;
  float held_position_time = 0;
  float last_device_read = 0;
  float last_wx_df_read = 0;
  float gps_cycle_start = 0;
  bool gps_cycle_done = false;
  std::string gps_line;  // characters of a second-port line whose CR has not come yet
  float last_tnc_line = 0;
  float last_key_time = 0;
  float net_minimize_time = 0;
  float last_autosave = 0;
  float fade_changed_time = 0;
  float last_channel_sample = 0;

  // Net control (Ctrl-N): the marked stations' positions are sent in turn, one per period.
  bool netcon = false;
  float netcon_period_s = 0;
  float netcon_last_step = 0;
  int netcon_index = 0;
  // The alert station already made current and shown by the housekeeping (-1 none).
  int alert_shown = -1;

  // The home view the End key returns to: the map centre and range of the last save or start.
  float home_lat = 0, home_lon = 0, home_range = 0;

  // The random generator's state (Rnd, Randomize).
  uint32_t random_state = 0x50000;

  // The station and screen being worked on.
  int current_station = -1;  // 0 own station, -1 none
  ScreenShown current_screen = ScreenShown::kMap;
  bool doz = false;         // screen blanked
  std::string last_key;     // the last key or menu answer, upper-cased
  std::string queued_key;   // a key another part wants run at the next pass
  std::string mouse_key;    // the key the mouse gave in this pass, taken before the keyboard
  std::string prompt_text;  // the last prompt answer exactly as typed
  int random_draw = 0;      // 0..239, drawn on every key
  bool map_needs_redraw = false;
  float band_factor = 1;  // 2 on HF
  // The last line prompt was left with Esc: callers for whom an empty answer does something
  // (the query's default radius) do nothing instead.
  bool prompt_cancelled = false;
  // The mode box holds a mode: when none is left it is taken away once.
  bool mode_box_shown = false;
};

}  // namespace vexa

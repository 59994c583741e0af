// State of the list screens: the first index of each list family, the row cursor, the JUST
// page, the hooked-station circle and the channel load count.
#pragma once

#include <string>

namespace vexa {

struct ListState {
  // First index shown per family: status lists (LSL), position lists (POS, POS-J, POD, POH)
  // and the chronological list (ALL).
  int first_status = 0;
  int first_positions = 0;
  int first_chrono = 0;
  // The text row the row cursor stands on.
  int cursor_row = 6;

  // The JUST selection: the station the next page starts from, the pages shown so far and the
  // print target ("O" none, "LPT1" or a file name).
  std::string just_selection;
  int just_next = 0;
  int just_page = 0;
  std::string print_target = "O";

  // The ALL page filtered to one call ("" all lines).
  std::string all_only_call;

  // The circle around the station of the last hooked-station display.
  bool hook_circle_drawn = false;
  int hook_circle_x = 0;
  int hook_circle_y = 0;

  // Channel load: frames counted since the last evaluation, its TIMER reading, the last load.
  int channel_frames = 0;
  float channel_since = 0;
  int channel_load = 0;
};

}  // namespace vexa

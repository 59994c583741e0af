// The editor's state beside the map: selection, cursor and view, display switches, the files
// and the map list, and the scales of the last redraw.
#pragma once

#include <string>
#include <vector>

#include "mapfile/MapTypes.h"

namespace korvel {

enum class DisplayMode { kOpening, kHelp, kMap, kBorders };

struct EditorState {
  int current_point = 2;
  int current_feature = 1;
  int current_colour = 0;  // colour of the current feature as last drawn
  int current_label = 0;
  double cursor_lat = 0, cursor_lon = 0;
  double centre_lat = 0, centre_lon = 0;  // screen centre, shown at (320, 175)
  double display_range = 1;               // miles
  bool redraw = true;
  bool auto_centre = false;
  bool end_points = true;
  bool points = false;
  bool white_railways = false;
  bool labels_on = true;
  bool beeps = true;
  bool edit_lock = false;
  bool label_move_pending = false;
  bool digitizer_cursor_mode = false;
  float box_ppd = 0;
  double borders_threshold = 256;
  bool map_list_loaded = false;
  bool digitizer_connected = false;
  bool mouse_present = false;
  std::string last_key;
  DisplayMode display_mode = DisplayMode::kOpening;
  bool map_drawn = false;  // the map page holds a drawn map
};

// The scales of the view, set at each redraw.
struct ViewScales {
  double v_scale = 1;           // pixels per map unit vertically
  double pixels_per_deg = 1;    // pixels per degree of latitude
  double h_factor = 1.3714286;  // horizontal pixels per vertical pixel at this latitude
  double h_scale = 1;           // pixels per map unit horizontally
  double xc = 0, yc = 0;        // screen centre in map units
};

// The cursor image on the screen.
struct CursorState {
  int x = 320, y = 175;  // screen position last drawn
  bool drawn = false;
  int point_x = 0, point_y = 0;  // screen position of the current point's circle
  bool point_drawn = false;
  bool recentring = false;  // an auto-centre redraw is under way
};

struct FileState {
  std::string map_dir = "\\VEXA\\MAPS\\";
  std::string file_name;
  std::string last_file_name;  // named by the message of a missing file
  std::string map_list_path = "\\VEXA\\MAPLISTS\\MAPLIST.USA";
  std::vector<mapfile::MapListEntry> map_list;  // 0..count-1
  int map_list_active = 0;
  double load_time_s = 0;
  // Set by FILES L before the tables are emptied: a map with features was in memory.
  bool had_features = false;
};

// The mouse as the command loop last saw it.
struct MouseTrack {
  int x = -1, y = -1;
  int buttons = 0;
  double last_add_timer = -10;  // TIMER of the last point added by the right button
};

// The bulk tasks' own state: the GPS track and the last import.
struct TaskState {
  struct TrackPoint {
    float lat = 0, lon = 0;
  };
  std::vector<TrackPoint> track = std::vector<TrackPoint>(1001);  // 1..track_count
  int track_count = 0;
  bool track_loaded = false;
  bool slow_track = false;
  std::string last_import;
  std::string import_dir;  // empty: the map directory
};

// The digitizer tablet: its calibration and the last record it sent.
struct DigitizerState {
  int com = 1;
  bool seven_bits = false;  // "E,7" instead of "N,8"
  bool one_button = false;
  double upper_lat = 0, upper_lon = 0, lower_lat = 0, lower_lon = 0;
  double xd1 = 0, yd1 = 0, xd2 = 0, yd2 = 0;  // tablet coordinates of the reference points
  double kx = 0, ky = 0;                      // degrees per tablet unit
  double x = 0, y = 0;                        // last record, X already mirrored
  bool button_field = false;
  int button = 0;
  std::string pending;  // characters of a record not ended yet
};

}  // namespace korvel

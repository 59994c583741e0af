// The settings record: every configuration value of the station, with its default. Most are
// stored in the configuration file (the line is given for each); the rest only take defaults.
#pragma once

#include <array>
#include <string>

#include "vexa/tables/Records.h"

namespace vexa {

struct AltPath {
  std::string name;  // two-letter path name; empty when the slot is free
  float percent = 0;
};

struct SavedView {
  float lat = 0, lon = 0, range = 0;  // all 0: not set
};

struct Settings {
  // Line 1, 2: the own position line and the own status line.
  StationLine own_line;
  StatusLine own_status;
  // Line 3
  std::string map_list_name = "MAPLIST.USA";
  // Line 4
  std::string tnc_port = "NONE";  // "COM1:" .. "COM4:" or "NONE"
  std::string first_port_device = "TNC";
  // Line 5
  float tnc_type = 0;   // -1 AEA, 3 Kantronics, 9 dual PicoPacket, 0 other
  float dual_band = 0;  // 0 none, 1 dual-band KAM, 2 AEA PK-900/2232
  // Line 6
  int tnc_port_in_use = kOff;
  std::string tnc_baud = "4800";
  std::string hf_alias = "ECHO";
  // Line 7: the map view (degrees, west positive; range in miles)
  float map_lat = 0, map_lon = 0, map_range = 0;
  // Line 8
  float max_gap = 1800;  // "Maximum seconds between packets"
  // Line 9
  std::string unproto_path = " VIA RELAY,WIDE";
  // Line 10
  std::string reserved_text;
  int hf_mode = kOff;
  // Line 11
  int gps_other_port = kOff;
  std::string second_port = "NONE";
  // Line 12
  float gps_shares_tnc = 0;  // 0 no, -1 yes ("SPM"/"HSP"), 99 "My$"
  int hsp = kOff;
  std::string second_baud = "4800";
  // Line 13
  float wx_station = 0;  // 0 none, -1 Ultimeter, -5 Davis, -4 Davis with barometer
  float rain_units = 0;  // 100, 10, 127 (0.2 mm) or 0
  int log_wx = kOff;     // "LogW"
  // Line 14
  float df_unit = 0;    // 0 none, -1 generic, 99 Doppler Systems, 98 DFjr
  float df_on_tnc = 0;  // 0, 55 "DFSP", 66 "J-dfJr"
  // Line 15
  int klynas = kOff;   // street-atlas output
  int out_gga = kOff;  // GGA output device on the second port
  // Line 16
  int autospace = kOff;
  int space = kOff;
  // Line 17
  float dev_refresh = 30;      // seconds
  float dev_xmt_period = 540;  // seconds
  // Line 18: the reserved number holds the guard number of the remote transmit-off frame
  // (0: remote transmit-off is not accepted).
  int dgps = kOff;
  float xmt_off_guard = 0;
  // Line 19
  std::array<float, 5> reserved_numbers{};
  // Line 20
  float time_zone = 0;  // hours added to UTC for local time
  int pc_clock_utc = kOff;
  int other_bcns = kOn;  // "Other/BCNS"
  // Line 21
  int beeps = kOff;
  int scrn_savr = kOff;
  // Line 22
  float intake_blank = 0;
  float cw_speed = 20;  // words per minute
  int log = kOff;
  // Line 23
  int freq = kOff;
  float dx_filter = 0;  // 0 all, 1 HF, 2 VHF
  // Line 24
  float redraw_period = 0;  // seconds
  float mag_var = 0;        // whole degrees, west negative
  float ground_level = 0;   // "AvgGndLvl", feet
  // Line 25
  float hi_temp_alarm = 999;
  float lo_temp_alarm = -99;
  float rain_alarm = 99;
  float wind_alarm = 99;
  int metric = kOff;
  float alarm_range = 1024;
  // Line 26
  std::string vhf_alias = "RELAY";
  float max_rows = 25;
  std::string altnet;
  // Line 27
  int lock = kOff;
  int redraw = kOff;
  float wx_display_mode = 0;
  int just_wx = kOff;
  // Line 28
  float master_ziplan = 0;  // 1 "Master", -1 "ZipLan", 0 neither
  float autosave_period = 0;
  std::string backup_path;
  // Line 29: map offsets in yards
  float offset_ns = 0, offset_ew = 0;
  // Line 30 (the first field is a placeholder, written empty)
  int g_all = kOff;
  int dr = kOn;
  int junk = kOff;
  int two_port = kOff;  // "2PORT"
  int hfgate = kOff;
  // Line 31
  float nmea_choice = 0;  // 0 GGA and RMC, 7 GGA only, -7 RMC only
  float print_mode = 0;
  // Line 32-34
  std::string owner_info =
      "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";
  std::string bulletin_groups;
  std::string message_groups = "ALL, CQ, QST, DOS";
  // Line 35 (two placeholder numbers follow, written 0)
  int special = kOff;
  // Lines 36-47: named digipeater paths, entries 1 to 12 ("*" free, or a two-letter name, a
  // blank, "VIA" and the digipeaters).
  std::array<std::string, 12> digi_table{"*",
                                         "*",
                                         "*",
                                         "*",
                                         "*",
                                         "NO VIA NONE",
                                         "RW VIA RELAY,WIDE",
                                         "T3 VIA TRACE3-3",
                                         "TR VIA TRACE,TRACE,TRACE",
                                         "W1 VIA WIDE",
                                         "W3 VIA WIDE3-3",
                                         "WW VIA WIDE,WIDE"};
  // Lines 48-51
  std::array<AltPath, 4> alt_paths{};
  // Lines 52-55: saved views 3, 5, 7 and 9
  std::array<SavedView, 4> saved_views{};

  // Not stored: defaults at every start.
  int xmt = kOn;
  int uplnks = kOn;
  float fade_minutes = 120;
  int fixed = kOn;  // "!Fixed"
  int pos_fltr = kOff;
  int direct = kOff;
  int mscatter = kOff;
  int grid_in_to = kOff;
  int cw_enabled =
      kOff;  // CONTROLS-CW; off at start, so that announcements do not hold up the intake
  int qrt = kOff;
  int gps_off = kOff;         // "Off/On-GPS"
  float mscatter_sector = 1;  // meteor-scatter transmit sector 1..4 (SETUP-FORMATS)
  float duty_cycle_pct = 0;   // meteor-scatter transmit duty cycle
  float status_interval_s = 300;
  float pos_interval_s = 30;
  std::string query_text = "?VEXA?";
  int text_fg = 15;
  int text_bg = 0;
};

}  // namespace vexa

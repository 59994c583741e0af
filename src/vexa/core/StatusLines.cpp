// The status lines, the mode box and the menu line.
#include "vexa/core/StatusLines.h"
#include "common/Text.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "vexa/Station.h"

namespace vexa {
namespace {
using common::NumDigits;
using common::NumText;

// Turns the settings and the radio state into the two status lines and the mode box, and draws
// these with the notices and the menu line. The text functions build strings by appending
// fixed-width items, and where several states compete for one item the later test mostly
// overwrites the earlier, so the order of the tests is the priority. The Show functions clear the
// rows and draw those strings. Drawing the settings line also draws the control line, and building
// the control line can switch transmitting off in the settings.
constexpr int kRed = 12;
constexpr int kYellow = 14;

// Text that is too long loses its front, not its end: "12345" in width 4 becomes "2345".
std::string RightAlign(std::string text, size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

using common::Upper;

bool GpsUsed(const Settings& s) {
  return On(s.gps_other_port) || s.gps_shares_tnc != 0;
}

// The last matching test wins, so a weather station on a TNC of type 3 shows the weather word, not
// KAN. Each word is six characters, as is "|LOST ", which keeps the items after it in their
// columns.
std::string DeviceWord(const Settings& s) {
  std::string w = "| TNC ";
  if (s.tnc_type == -1) w = "| AEA ";
  if (s.tnc_type == 3) w = "| KAN ";
  if (s.tnc_type == 9) w = "| pco ";
  if (s.wx_station != 0) w = (s.wx_station == -4 || s.wx_station == -5) ? "| dvs " : "| wx  ";
  if (s.df_unit != 0) w = "| df  ";
  if (s.gps_shares_tnc == -1) w = "| spm ";
  if (s.gps_shares_tnc == 99) w = "| my$ ";
  if (On(s.hsp)) w = "| hsp ";
  if (On(s.hsp) && s.tnc_type == 9) w = "| PCO ";
  if (On(s.gps_other_port)) w = "| gps ";
  if (On(s.klynas)) w = "|strts";
  if (On(s.out_gga)) w = "|G-OUT";
  if (On(s.g_all)) w = "|G-ALL";
  // This has to follow the choice of the word, since it raises whichever one was picked; "| pco "
  // and "| hsp " stay in lower case when none of these devices is set.
  if (GpsUsed(s) || s.df_unit != 0 || s.wx_station != 0 || On(s.klynas)) w = Upper(w);
  if (On(s.gps_off)) w = "| OFF ";
  return w;
}

// The MYALIAS the TNC was given: the HF or VHF alias, both on a dual-port TNC.
std::string AliasInUse(const Settings& s) {
  if (s.dual_band == 1 || s.dual_band == 2) return s.hf_alias + "/" + s.vhf_alias;
  return On(s.hf_mode) ? s.hf_alias : s.vhf_alias;
}

}  // namespace

std::string SettingsLineText(Station& st) {
  const Settings& s = st.settings;
  std::string t = s.df_on_tnc == 55 ? " DFS " : s.df_on_tnc == 66 ? " DFj " : "     ";
  // A link that is lost (the TNC's or the second port's) and is being opened again.
  t += st.radio.tnc_lost || st.radio.second_lost ? "|LOST " : DeviceWord(s);
  // One ten-column item shared by several states: LOCKED hides REDRAW, which hides the ground
  // level, which hides the screen saver or the baud rate and time zone.
  std::string item =
      On(s.scrn_savr) ? "| SCRNSVR " : "| " + s.tnc_baud + RightAlign(NumText(s.time_zone), 4);
  if (s.ground_level != 0) item = "| AGL=" + RightAlign(NumText(s.ground_level), 4);
  if (On(s.redraw)) item = "| REDRAW  ";
  if (On(s.lock)) item = "| LOCKED  ";
  t += item;
  t += On(s.log_wx) ? "|LogW" : "|" + common::PrintedNum(s.cw_speed);
  std::string nmea = "|   ";
  if (GpsUsed(s) && s.nmea_choice == 7) nmea = "|GGA";
  if (GpsUsed(s) && s.nmea_choice == -7) nmea = "|RMC";
  // Stands outside the GpsUsed tests, so GFL replaces the sentence name whether or not a GPS is
  // set.
  if (On(s.hfgate)) nmea = "|GFL";
  t += nmea;
  t += On(s.direct) ? "|DIRECT" : On(s.junk) ? "| JUNK " : "|filtrs";
  t += "|";
  t += RightAlign(NumDigits(s.dev_refresh) + "/" + NumDigits(s.dev_xmt_period), 7);
  // Lower case "beep" marks the setting in which Beep sounds only code 1, as a click; DGPS hides
  // either word.
  t += On(s.dgps) ? "|DGPS" : On(s.beeps) ? "|beep" : "|BEEP";
  t += "|MYA " + common::PadTo(AliasInUse(s), 5);
  std::string alts;
  // Entries 1 to 3 are shown and entry 0 is passed over. With two-character names each takes 1 + 2
  // + 2 = 5 columns, which fills the 15.
  for (int k = 1; k <= 3; ++k) {
    const AltPath& a = s.alt_paths[static_cast<size_t>(k)];
    alts += "|" + a.name + RightAlign(NumText(a.percent), 2);
  }
  t += common::PadTo(alts, 15);
  // Takes characters 9 to 11 of the name; the size test keeps substr from throwing on a name
  // shorter than its start position.
  t += "|" + (s.map_list_name.size() > 8 ? s.map_list_name.substr(8, 3) : std::string());
  return t.substr(0, 80);
}

// Not a pure text function: without a TNC port it sets xmt to off in the settings, and nothing
// here turns it back on when a port returns.
std::string ControlLineText(Station& st) {
  Settings& s = st.settings;
  // Nothing is sent without a TNC port.
  if (!On(s.tnc_port_in_use)) s.xmt = kOff;
  std::string t = On(s.xmt) ? " XMT " : " xmt ";
  t += On(s.qrt) ? "| QRT " : On(s.log) ? "| LOG " : "| log ";
  t += On(s.uplnks) ? "| UP " : "| up ";
  t += On(s.dr) ? "| DR " : "| dr ";
  t += On(s.freq) ? "|FREQ" : On(s.cw_enabled) ? "| CW " : "| cw ";
  // Here lower case stands for the setting being on, unlike the XMT, UP and DR items.
  t += On(s.pos_fltr) ? "|pfl" : "|PFL";
  if (!On(s.other_bcns) || On(s.space) || On(s.mscatter))
    t += "| OTHR ";
  else if (On(s.special))
    t += "|*SPCL*";
  else
    t += "| BCNS ";
  t += On(s.two_port) ? "| 2*" : "|   ";
  t += On(s.hf_mode) ? "HF  " : "VHF ";
  t += s.fade_minutes != 0 ? "|FADE" : "|fade";
  t += "|";
  // Drops the first character of the path and shows up to 28 more; an empty path starts at 0
  // because substr(1) would throw on it.
  t += s.master_ziplan == -1 ? std::string(" ON ZIPLAN")
                             : s.unproto_path.substr(s.unproto_path.empty() ? 0 : 1, 28);
  return t.substr(0, 80);
}

// Each later test replaces the mode found before it, so meteor scatter, tested last, wins over
// everything and also replaces the prefix.
std::string ModeBoxText(Station& st) {
  const Settings& s = st.settings;
  std::string prefix = s.print_mode != 0 ? "PRINT" : " Mode is set to  ";
  std::string mode;
  const int bits = static_cast<int>(s.print_mode);
  if (bits != 0) {
    static constexpr const char* kKinds[] = {" Blns", ",Msgs", ",Obj", ",Sta",
                                             ",Trf",  ",Wx",   ",Pos"};
    // Bit b of print_mode adds kind b: 5 has bits 0 and 2 set and gives "PRINT Blns,Obj". Higher
    // bits add nothing.
    for (int b = 0; b < 7; ++b)
      if (bits & (1 << b)) mode += kKinds[b];
  }
  if (On(s.special)) mode = "SPECIAL ";
  if (s.master_ziplan == -1) mode = "ZipLan  ";
  if (s.master_ziplan == 1) mode = "MASTER  ";
  if (st.commands.nmea_log_open) mode = "NMEA LOG";
  if (On(s.space)) mode = "SPACE   ";
  if (On(s.space) && st.radio.space_success) mode = "SUCCESS ";
  if (On(s.autospace) && !st.radio.space_success) mode = "AUTO!   ";
  if (On(s.grid_in_to)) {
    const std::string& cmd = st.radio.unproto_cmd;
    // Takes the last six characters of the command, or all of it when it is shorter.
    mode = "GS=" + cmd.substr(cmd.size() > 6 ? cmd.size() - 6 : 0);
  }
  if (!s.altnet.empty()) mode = s.altnet;
  if (On(s.mscatter)) {
    prefix = "MScat Sectr" + common::PrintedNum(s.mscatter_sector) +
             common::PrintedNum(s.duty_cycle_pct) + "% Secs ";
    const std::string time = st.platform.clock.TimeText();
    // Characters 7 and 8 of the clock text are the seconds, so the box is current only for the
    // second in which it is drawn.
    mode = time.substr(6, 2);
  }
  if (mode.empty()) return {};
  return prefix + mode;
}

void ShowControlLine(Station& st) {
  const int row = st.core.rows - 1;
  platform::Screen& screen = st.platform.screen;
  screen.ClearRows(row, row);
  common::ShowInFrame(screen, row, 1, 80, ControlLineText(st), st.settings.text_fg, kRed);
}

void ShowSettingsLine(Station& st) {
  const int row = st.core.rows - 2;
  platform::Screen& screen = st.platform.screen;
  screen.ClearRows(row, row);
  common::ShowInFrame(screen, row, 1, 80, SettingsLineText(st), st.settings.text_fg, kRed);
  ShowControlLine(st);
}

// Uses mode_box_shown to remember between calls whether the box on row 2 is its own; the flag must
// change together with the drawing, or a finished mode would stay on view or another text would be
// wiped.
void ShowModeBox(Station& st) {
  platform::Screen& screen = st.platform.screen;
  const std::string text = ModeBoxText(st);
  // An empty box shows nothing: only a box still standing from a mode just ended is taken away,
  // so that whatever else row 2 holds (a notice, a page heading) stays.
  if (text.empty()) {
    if (!st.core.mode_box_shown) return;
    st.core.mode_box_shown = false;
    screen.PutText(2, 54, std::string(27, ' '), st.settings.text_fg);
    common::FrameText(screen, 2, 54, 27, 0);
    return;
  }
  st.core.mode_box_shown = true;
  common::ShowInFrame(screen, 2, 54, 27, text, kYellow, kYellow);
}

void ShowMessageBox(Station& st, std::string_view text, int frame_color) {
  common::ShowInFrame(st.platform.screen, 1, 61, 20, text, st.settings.text_fg, frame_color);
}

void ShowTopRightNotice(Station& st, std::string_view text, int frame_color) {
  if (text.size() <= 20) {
    ShowMessageBox(st, text, frame_color);
    return;
  }
  // The width is capped at 80 so that the start column never falls below 1: 30 characters start at
  // column 51 and end at column 80.
  const int width = static_cast<int>(std::min<size_t>(text.size(), 80));
  common::ShowInFrame(st.platform.screen, 1, 81 - width, width, text, st.settings.text_fg,
                      frame_color);
}

void ClearForTextPage(Station& st) {
  platform::Screen& screen = st.platform.screen;
  // The switch to page 0 must come before Cls, or the clearing would hit the page holding the map.
  if (st.core.second_page && screen.page_count() > 1) screen.SetPages(0, 0);
  screen.Cls();
}

void ShowMenuLine(Station& st, bool more) {
  platform::Screen& screen = st.platform.screen;
  const int row = st.core.rows;
  screen.ClearRows(row, row);
  common::ShowInFrame(screen, row, 1, 80, kMenuLine, st.settings.text_fg, kRed);
  // The hint takes the row of the control status line, which stays covered until that line is
  // drawn again.
  if (more) {
    screen.ClearRows(row - 1, row - 1);
    screen.PutText(row - 1, 1, " Move cursor down and hit ENTER for more options. ",
                   st.settings.text_fg);
  }
}

}  // namespace vexa

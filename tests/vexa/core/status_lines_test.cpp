// The settings and control status lines and the mode box, from the settings.
#include <gtest/gtest.h>

#include "support/CoreRig.h"
#include "vexa/core/StatusLines.h"

namespace vexa {
namespace {
using core_test::CoreRig;

TEST(StatusLines, DefaultSettings) {
  CoreRig rig;
  // The whole line is compared, blanks included, because the cells have fixed places; a changed
  // width in one cell shifts those after it.
  EXPECT_EQ(SettingsLineText(rig.st),
            "     | TNC | 4800   0| 20 |   |filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0      |USA");
  EXPECT_EQ(ControlLineText(rig.st),
            " xmt | log | UP | DR | cw |PFL| BCNS |   VHF |FADE|VIA RELAY,WIDE");
  EXPECT_EQ(ModeBoxText(rig.st), "");
}

TEST(StatusLines, DevicesAndFlags) {
  CoreRig rig;
  Settings& s = rig.st.settings;
  s.tnc_port_in_use = kOn;
  s.df_on_tnc = 66;
  s.tnc_type = 3;
  s.gps_other_port = kOn;  // the last word that applies, upper-cased with a GPS
  s.time_zone = -10;
  s.ground_level = 250;
  s.log_wx = kOn;
  s.nmea_choice = 7;
  s.junk = kOn;
  s.dgps = kOn;
  s.hf_mode = kOn;
  s.dual_band = 1;
  // The number takes two columns, right-aligned, so 5 shows as "W3 5"; the unset third path stays
  // at 0.
  s.alt_paths[1] = AltPath{"WW", 25};
  s.alt_paths[2] = AltPath{"W3", 5};
  s.map_list_name = "MAPLIST.WES";
  EXPECT_EQ(SettingsLineText(rig.st),
            " DFj | GPS | AGL= 250|LogW|GGA| JUNK | 30/540|DGPS|MYA ECHO/|WW25|W3 5| 0  |WES");
  // The GPS settings and ground level from above stay set, so this shows that "OFF" and "LOCKED"
  // take precedence over them.
  s.gps_off = kOn;
  s.lock = kOn;
  EXPECT_EQ(SettingsLineText(rig.st).substr(5, 16), "| OFF | LOCKED  ");

  s.qrt = kOn;
  s.cw_enabled = kOff;
  s.pos_fltr = kOn;
  s.special = kOn;
  s.two_port = kOn;
  s.fade_minutes = 0;
  s.unproto_path = "";
  EXPECT_EQ(ControlLineText(rig.st), " XMT | QRT | UP | DR | cw |pfl|*SPCL*| 2*HF  |fade|");
  // The special flag is still on, yet its cell now reads "OTHR".
  s.master_ziplan = -1;
  s.space = kOn;
  EXPECT_EQ(ControlLineText(rig.st),
            " XMT | QRT | UP | DR | cw |pfl| OTHR | 2*HF  |fade| ON ZIPLAN");
}

TEST(StatusLines, ModeBox) {
  CoreRig rig;
  Settings& s = rig.st.settings;
  // The print mode is a sum of bits, and each one set adds its name to the list: 1, 4 and 64 give
  // three names.
  s.print_mode = 1 + 4 + 64;
  EXPECT_EQ(ModeBoxText(rig.st), "PRINT Blns,Obj,Pos");
  s.print_mode = 0;
  // From here each mode stays on while the next is added, so the order of precedence is tested:
  // grid square over master, the alternate net over both, and meteor scatter over them all.
  s.master_ziplan = 1;
  EXPECT_EQ(ModeBoxText(rig.st), " Mode is set to  MASTER  ");
  s.grid_in_to = kOn;
  rig.st.radio.unproto_cmd = "UN FM19sm";
  EXPECT_EQ(ModeBoxText(rig.st), " Mode is set to  GS=FM19sm");
  s.altnet = "QNET";
  EXPECT_EQ(ModeBoxText(rig.st), " Mode is set to  QNET");
  s.mscatter = kOn;
  s.mscatter_sector = 2;
  s.duty_cycle_pct = 25;
  EXPECT_EQ(ModeBoxText(rig.st), "MScat Sectr 2  25 % Secs 00");
  ShowModeBox(rig.st);
  EXPECT_EQ(rig.Row(2).substr(53, 27), "MScat Sectr 2  25 % Secs 00");
}

// An empty mode box writes nothing, so a page heading or notice on row 2 stays; a box left from
// a mode that has just ended is taken away once.
TEST(StatusLines, EmptyModeBoxLeavesRowTwoAlone) {
  CoreRig rig;
  const std::string heading = " AltPATH Usage (%) ";
  // Column 58 lies inside the box, which covers columns 54 to 80, so a box that wrote blanks would
  // wipe the heading.
  const auto put_heading = [&] { rig.tp.screen.PutText(2, 58, heading, 15); };
  put_heading();
  ShowModeBox(rig.st);
  EXPECT_EQ(rig.Row(2).substr(57, heading.size()), heading);
  rig.st.settings.master_ziplan = 1;
  ShowModeBox(rig.st);
  // The 25-character text is padded to the box's 27 columns, which also removes what the heading
  // left there.
  EXPECT_EQ(rig.Row(2).substr(53, 27), " Mode is set to  MASTER    ");
  rig.st.settings.master_ziplan = 0;
  ShowModeBox(rig.st);
  EXPECT_EQ(rig.Row(2).substr(53, 27), std::string(27, ' '));
  // The heading is put back after the box was cleared; a second clearing would erase it, so the
  // call must know that the box is already gone.
  put_heading();
  ShowModeBox(rig.st);
  EXPECT_EQ(rig.Row(2).substr(57, heading.size()), heading);
}

}  // namespace
}  // namespace vexa

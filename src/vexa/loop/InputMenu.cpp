// The INPUT menu with INPUT MY, and the OPERATIONS menu.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"
#include "vexa/df/Df.h"
#include "vexa/loop/ListCommands.h"
#include "vexa/loop/MainLoop.h"
#include "vexa/loop/Menus.h"
#include "vexa/loop/OwnObjects.h"
#include "vexa/loop/PositionEntry.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/state/Replay.h"
#include "vexa/stations/OwnStatus.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
// Turns the keys of the INPUT, INPUT MY and OPERATIONS menus into commands. Each menu reads one
// key with MenuKey and either hands over to the function for that job or asks for a value itself;
// INPUT leads on to INPUT MY with M. Entries about the own station go to slot 0 of the station
// lines. Where a value is asked for here, an empty answer leaves the stored one unchanged. A
// heading is stored twice from the same converted text, in the own line and as a number, so the
// two agree.
void InputMyMenu(Station& st) {
  Settings& s = st.settings;
  const std::string key = MenuKey(st, kInputMyMenu);
  std::string answer;
  float unused = 0;
  if (key == "B") {
    PromptLine(st, answer, unused, "Enter list of BULLETIN Group calls separated by commas");
    if (!answer.empty()) s.bulletin_groups = answer;
  } else if (key == "M") {
    PromptLine(st, answer, unused, "Enter list of MSG groups separated by commas");
    if (!answer.empty()) s.message_groups = answer;
  } else if (key == "H") {
    PromptLine(st, answer, unused, "Your Vehicle heading (End with M for magnetic)");
    if (answer.empty()) return;
    const std::string heading = BearingFromEntry(st, answer);
    st.tables.lines[0].Set(38, heading);
    st.commands.vehicle_heading = static_cast<float>(common::Val(heading));
  } else if (key == "P") {
    InputMyPosition(st);
  } else if (key == "S") {
    InputMyStatus(st);
  }
}

void InputMenu(Station& st) {
  const std::string key = MenuKey(st, kInputMenu);
  if (key == "A") {
    InputAddObject(st);
  } else if (key == "D") {
    // Slot 0 is the own station, so the bearing is entered for it and not for a hooked one.
    EnterDFBearing(st, st.tables.lines[0]);
  } else if (key == "P") {
    EnterPowerHeightGain(st, false, st.tables.lines[0]);
  } else if (key == "S") {
    SaveOwnPosition(st, false);
  } else if (key == "U") {
    SaveOwnPosition(st, true);
  } else if (key == "M") {
    InputMyMenu(st);
  }
}

void OpsMenu(Station& st) {
  const std::string key = MenuKey(st, kOpsMenu);
  if (key == "C") {
    const std::string device = MenuKey(st, kCommMenu);
    if (device == "T") {
      TerminalMode(st, 'T', "Entering CMD: mode...");
    } else if (device == "G" && On(st.settings.hsp)) {
      TerminalMode(st, 'G', "Entering HSP: mode...");
    } else if (!device.empty()) {
      // Any other key opens the port terminal, also G while HSP is off; only an empty key leaves
      // the menu without a terminal.
      PortTerminal(st);
    }
  } else if (key == "D") {
    DigiMenu(st);
  } else if (key == "E") {
    ChangeUnproto(st);
  } else if (key == "F") {
    FindCommand(st);
  } else if (key == "R") {
    ReplayTracks(st);
    // Runs after every track replay, whereas the file replay of the FILE menu makes it depend on
    // the result.
    Housekeeping(st);
  } else if (key == "S") {
    std::string answer;
    float miles = 0;
    PromptLine(st, answer, miles, "Set Proximity radar range in miles");
    // The radius is kept as miles divided by 70, so 35 miles are stored as 0.5. Without the test,
    // Enter alone would store the initial 0.
    if (!answer.empty()) st.tables.proximity_radius = miles / 70;
  } else if (key == "P" || key == "Q") {
    // P, Q and U only tell where the command has moved; they change nothing.
    ShowPromptNoticeAndWait(st, "Ping and Query moved to XMT Key menu");
  } else if (key == "U") {
    ShowPromptNoticeAndWait(st, "UNPROTO changed to OPS-DIGI-ENTER");
  }
}

}  // namespace vexa

// The INPUT menu with INPUT MY, and the OPERATIONS menu.
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/PositionEntry.h"
#include "vexa/core/Prompts.h"
#include "vexa/core/Signals.h"
#include "vexa/loop/Menus.h"
#include "vexa/radio/Tnc.h"
#include "vexa/radio/Transmit.h"
#include "vexa/state/Replay.h"
#include "vexa/stations/ListActions.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// A typed heading as three digits: "M" at the end adds the magnetic variation, "R" counts from
// the vehicle heading. Call site: BearingFromEntry(st, typed, result) of the DF part converts
// the entry once it exists; until then the same rules are applied here.
std::string HeadingFromEntry(Station& st, const std::string& typed) {
  double bearing = common::Val(typed);
  const char last = typed.empty() ? ' ' : common::UpperChar(typed.back());
  if (last == 'R') {
    if (st.commands.vehicle_heading == 0) {
      ShowPromptNotice(st, "Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!");
      Beep(st, 1);
      bearing = 0;
    } else {
      bearing += st.commands.vehicle_heading;
    }
  } else if (last == 'M') {
    bearing += st.settings.mag_var;
  }
  if (bearing > 360) bearing -= 360;
  if (bearing < 0) bearing += 360;
  const std::string digits = std::to_string(static_cast<int>(std::floor(bearing)));
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// Save-pos (" *") and Up-pos (" +"): a new entry at the own position, named by the last three
// characters of the own call before its SSID and a running number.
void AddAtOwnPosition(Station& st, std::string_view type) {
  StationTables& t = st.tables;
  std::string call(common::TrimRight(OwnCall(st).view()));
  call = call.substr(0, call.find('-'));
  const std::string base = call.size() > 3 ? call.substr(call.size() - 3) : call;
  const std::string name = base + std::to_string(++st.commands.saved_position_number);
  StationLine line(common::PadTo(name, 9) + std::string(type));
  line.Set(12, t.lines[0].Mid(12));
  line.Set(42, "000");
  const int index = AddStation(st, CallKey(name));
  if (index < 0) return;
  t.new_line = line;
  st.core.current_station = index;
  UpdateStation(st);
}

}  // namespace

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
    const std::string heading = HeadingFromEntry(st, answer);
    st.tables.lines[0].Set(38, heading);
    st.commands.vehicle_heading = static_cast<float>(common::Val(heading));
  } else if (key == "P") {
    InputMyPosition(st);
  } else if (key == "S") {
    // Call site: EnterOwnStatus(st) — "Enter your STATUS text (or NONE)" of the status part.
  }
}

void InputMenu(Station& st) {
  const std::string key = MenuKey(st, kInputMenu);
  if (key == "A") {
    // Call site: AddOwnObject(st) — the object entry; a new object is sent soon.
  } else if (key == "D") {
    // Call site: EnterDFBearing(st, st.tables.lines[0]) — the own DF bearing.
  } else if (key == "P") {
    // Call site: EnterPowerHeightGain(st, "PHG") — power, height and gain of the own station.
  } else if (key == "S") {
    AddAtOwnPosition(st, " *");
  } else if (key == "U") {
    AddAtOwnPosition(st, " +");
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
  } else if (key == "S") {
    std::string answer;
    float miles = 0;
    PromptLine(st, answer, miles, "Set Proximity radar range in miles");
    if (!answer.empty()) st.tables.proximity_radius = miles / 70;
  } else if (key == "P" || key == "Q") {
    ShowPromptNotice(st, "Ping and Query moved to XMT Key menu");
  } else if (key == "U") {
    ShowPromptNotice(st, "UNPROTO changed to OPS-DIGI-ENTER");
  }
}

}  // namespace vexa

// Own transmissions: the one send routine every frame goes through, the decaying schedules, the
// digipeater path chosen before each frame, and the periodic reports.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

struct Station;

// What a SendPacket call checks and copies.
enum class PacketType {
  kPlain = 1,    // no path check, no second-port copy (CQ, re-sent ack, pending query)
  kChecked = 2,  // path check and second-port copy (position, status, objects, messages)
  kAnswer = 3,   // second-port copy without path check (answers to queries)
};

// Sends one information field through the TNC in converse mode (trailing blanks removed) and
// notes the time of the last transmission. Nothing is sent, and nothing noted, while the
// station cannot transmit (CanTransmit).
void SendPacket(Station& st, PacketType type, std::string_view text);
// Whether a frame typed now reaches a TNC: a TNC port is in use, open and its link up, and the
// quit has not given the TNC back yet. The schedules do not advance while it cannot.
bool CanTransmit(Station& st);

// The warning a path earns on the band in use (three or two lines of text), or none.
struct PathWarning {
  const char* lines[3] = {nullptr, nullptr, nullptr};
  bool any() const { return lines[0] != nullptr; }
};
PathWarning CheckPath(const Station& st, std::string_view path);

// Advances a decaying schedule in place: the interval grows by about `factor` (with a random
// part) up to `cap_multiple` times the ceiling of the path, and `next_due` becomes TIMER plus
// the new interval.
void ScheduleNext(Station& st, float& interval, float factor, float cap_multiple, bool cap,
                  float& next_due);
// The ceiling of the decaying schedules for the normal path: 450 seconds a digipeater from two
// on, 600 with one or none, never more than MaxGap.
float ScheduleCeiling(const Station& st);

// ---- Digipeater paths (Paths.cpp) ------------------------------------------------------

// Run before every own frame: with `draw` a path is drawn from the normal and alternate paths;
// the TNC's UNPROTO is switched only when the chosen path differs from the one it holds.
void ChoosePath(Station& st, bool draw);
// Looks a two-letter name up in the stored paths and switches the TNC to it at once. False
// when no entry has that name.
bool SelectPath(Station& st, std::string_view name);
// The path text of a stored entry: everything after its name, trailing blanks removed.
std::string StoredPathText(std::string_view entry);
// OPS-DIGI: the stored-path prompt and its commands.
void DigiMenu(Station& st);
// The path list screen " DIGIPEATER PATHS SAVED " (current screen "DigiP").
void ShowDigiList(Station& st);
// The "U" key (after its help text) and OPS-(E): show the TNC's path and replace it.
void ChangeUnproto(Station& st);
// The state dump's sections "DIGIPATHS 12" (index 0 the normal path, 1 to 12 the stored
// entries) and "ALTPATHS 3" (slots 0 to 3: the name in two characters and the percentage).
std::string DumpDigiPathSection(const Station& st);

// ---- Periodic reports (Reports.cpp) ----------------------------------------------------

// The periodic reports; each checks its own due time unless the immediate mark is set.
void SendStatus(Station& st);
void SendPosition(Station& st);
void SendObjects(Station& st);
void SendObject(Station& st, int index);
// SendObject as an immediate transmission (net control), whatever its due time.
void SendObjectNow(Station& st, int index);
// The TNC's own beacon text, kept current with the last position ("VEXA QRT @" + time).
void UpdateBeaconText(Station& st);

// The immediate mark: set while an XMT menu entry runs.
bool Immediate(const Station& st);

// ---- Timed work (Transmit.cpp) ---------------------------------------------------------

// The housekeeping's delayed re-send of the held acknowledgement (XMT-LastACK).
void ResendStep(Station& st);
// The housekeeping's last step: Autospace timing and meteor-scatter bursts.
void SpecialFormatStep(Station& st);

// ---- Events that restart a schedule ----------------------------------------------------

// Start-up: status due in 8 s, position in 2 s, intervals 300 and 30.
void RestartAtStartUp(Station& st);
// The own position changed: PosInterval 4, or DevXmtPeriod / 2 with a GPS, weather station or
// DF unit.
void RestartOnOwnChange(Station& st);
// A new status text: StatusInterval 8, status due now.
void RestartOnNewStatus(Station& st);
// SETUP-POSrate's transmit period: position due now, PosInterval DevXmtPeriod / 2.
void RestartOnPosRate(Station& st);
// A station or object moved by the operator: due now with interval 5; for the own station
// also the position.
void RestartOnMove(Station& st, int index);
// A weather or DF reading to report at once; a DF bearing also sets PosInterval 5.
void RestartOnReading(Station& st, bool df_bearing);
// The manual weather entry: position and status due now, both intervals 15.
void RestartOnManualWeather(Station& st);
// The own frame heard digipeated in the Space format: the success mark, and both intervals
// MaxGap, both due in MaxGap.
void RestartOnDigipeatSuccess(Station& st);

// ---- Countdowns (Countdowns.cpp) --------------------------------------------------------

// The "ToGo:" countdowns with the local time, the pending query and the digipeat check.
void ShowCountdowns(Station& st);
// The countdown text: "ToGo:" or "OFF! ", "S" and the seconds to each due time.
std::string CountdownText(Station& st);

}  // namespace vexa

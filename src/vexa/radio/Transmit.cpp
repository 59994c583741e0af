// Own transmissions: the send routine with its path warnings, the decaying schedule, the events
// that restart it, the held acknowledgement and the special formats.
#include "vexa/radio/Transmit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/OwnStation.h"
#include "vexa/core/Random.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/radio/Tnc.h"

namespace vexa {
namespace {

// Sends the station's own frames to the TNC and decides when its reports fall due. TransmitCheck
// compares TIMER with its last reading, resets the due times after midnight and then runs the
// senders; SendPacket strips a text, hands it to the TNC and notes the time. A schedule is an
// interval and a due time in TIMER seconds, kept in the settings, radio state and station tables:
// ScheduleNext lengthens the interval, and the restart functions overwrite one or both values.
// ResendStep repeats a held text through SendPacket, while SpecialFormatStep writes its bursts
// straight to the TNC.
constexpr float kPathCheckPauseS = 0.2f;
constexpr char kDel = 127;
// The warning box: text rows 5.5 to 9.5, its lines from row 7, column 17.
constexpr double kWarningTop = 5.5, kWarningBottom = 9.5;
constexpr int kWarningRow = 7, kWarningCol = 17;
constexpr int kWarningFill = 4, kWarningFrame = 12;

constexpr const char* kEchoWarning[] = {" You have ECHO in your HF path!  Every packet from ",
                                        " your station  will be  REPEATED by  ALL  stations ",
                                        " Nationwide!   This is BAD!    PLEASE RE-CONSIDER! "};
constexpr const char* kHfGateWarning[] = {" Do you really need to digipeat on HF?.  This cuts ",
                                          " this very  precious  channel  capacity  in  HALF! ",
                                          nullptr};
constexpr const char* kVhfGateWarning[] = {" You have GATE in your VHF path!  This is bad!  HF ",
                                           " is 4 times slower and there are 200 TIMES more of ",
                                           " YOU. This will totally kill the HF net nationwide "};
constexpr const char* kWideWarning[] = {" Please do not do W,W,W  unless it is very urgent! ",
                                        " You could be reducing chanel capacity by a factor ",
                                        " of 27 TIMES! If there are 3 or more W digis here. "};

// Only the pointers are copied, which is enough because the warning texts are constants that live
// as long as the program. A null third entry is carried over and ends the text in ShowWarning.
PathWarning Warning(const char* const (&lines)[3]) {
  PathWarning w;
  for (int i = 0; i < 3; ++i) w.lines[i] = lines[i];
  return w;
}

// "text" found at a 1-based position after character `after`.
bool FoundAfter(std::string_view path, std::string_view text, size_t after) {
  // find counts from 0, so with `after` 9 a match must begin at the tenth character or later; an
  // earlier one is ignored.
  return path.size() > after && path.find(text, after) != std::string_view::npos;
}

bool DualPort(const Settings& s) {
  return s.dual_band == 1 || s.dual_band == 2;
}

void ShowWarning(Station& st, const PathWarning& w) {
  platform::Screen& screen = st.platform.screen;
  const int h = screen.cell_height();
  // Columns count from 1 and are 8 pixels wide: the box runs from x 120 to 551. With a cell height
  // of 16 it covers y 88 to 152, half a row more than the three text rows above and below.
  const int x1 = (kWarningCol - 2) * 8, x2 = (kWarningCol + 52) * 8 - 1;
  const int y1 = static_cast<int>(kWarningTop * h), y2 = static_cast<int>(kWarningBottom * h);
  screen.FillBox(x1, y1, x2, y2, kWarningFill);
  screen.Box(x1, y1, x2, y2, kWarningFrame);
  for (int i = 0; i < 3 && w.lines[i] != nullptr; ++i)
    screen.PutText(kWarningRow + i, kWarningCol, w.lines[i], st.settings.text_fg, kWarningFill);
  SendCw(st, "?");
}

// The TNC takes control characters as commands (Ctrl-C leaves converse mode, a CR ends the
// frame): a text that carries one, from whatever source, goes out without them.
std::string FrameText(std::string_view text) {
  std::string clean;
  // The cast keeps bytes from 128 up: where char is signed they would be negative, compare below
  // the blank and be dropped with the control characters.
  for (char c : common::TrimRight(text))
    if (static_cast<unsigned char>(c) >= ' ' && c != kDel) clean += c;
  return clean;
}

// Waits `seconds` on TIMER; the midnight wrap starts the wait again from there.
void WaitSeconds(Station& st, float seconds) {
  platform::Clock& clock = st.platform.clock;
  float start = clock.Timer();
  for (;;) {
    const float now = clock.Timer();
    // A wait begun at 86399.9 would otherwise look for 86400.1, which TIMER never reaches, and the
    // loop would not end.
    if (now < start) start = now;
    if (now > start + seconds) return;
    clock.Idle();
  }
}

}  // namespace

// The first match wins, so a path earns at most one warning. hf_mode picks the rules: ECHO counts
// anywhere in an HF path, while GATE counts only beyond the leading characters, 22 of them with
// dual ports on VHF and 9 otherwise.
PathWarning CheckPath(const Station& st, std::string_view path) {
  const Settings& s = st.settings;
  if (On(s.hf_mode)) {
    if (path.find("ECHO") != std::string_view::npos) return Warning(kEchoWarning);
    if (FoundAfter(path, "GATE,", 9)) return Warning(kHfGateWarning);
    return {};
  }
  if (FoundAfter(path, "GATE,", DualPort(s) ? 22 : 9)) return Warning(kVhfGateWarning);
  if (path.find("WIDE,WIDE,WIDE") != std::string_view::npos) return Warning(kWideWarning);
  return {};
}

bool CanTransmit(Station& st) {
  return On(st.settings.tnc_port_in_use) && TncLinkUp(st) && !st.radio.tnc_restored;
}

void SendPacket(Station& st, PacketType type, std::string_view text) {
  Settings& s = st.settings;
  // Without a TNC there is nobody to send to, and nothing counts as sent.
  if (!CanTransmit(st)) return;
  const bool blanked = st.core.doz;
  if (!blanked) {
    ShowMessageBox(st, "Sending to TNC ", 14);
    Beep(st, 13);
  }
  if (type == PacketType::kChecked && !blanked) {
    WaitSeconds(st, kPathCheckPauseS);
    if (const PathWarning w = CheckPath(st, s.unproto_path); w.any()) ShowWarning(st, w);
  }
  const std::string clean = FrameText(text);
  text = clean;
  if (s.master_ziplan == -1)
    SendTnc(st, std::string(common::TrimRight(OwnCall(st).view())) + ">AIR:");
  SendTnc(st, text);
  TncPause(st, 0.05f);
  if (On(s.two_port) && DualPort(s) && type != PacketType::kPlain) {
    const std::string h = s.dual_band == 2 ? "|0" : "~a";
    const bool hf = On(s.hf_mode);
    SendTnc(st, (hf ? std::string("|A") : h) + std::string(text));
    TncPause(st, 0.05f);
    SendTnc(st, hf ? h : std::string("|A"));
  }
  st.radio.last_xmt_time = st.platform.clock.Timer();
}

float ScheduleCeiling(const Station& st) {
  const std::string& path = st.settings.unproto_path;
  // Only the part before the first "/" counts; without one, find gives npos and substr keeps the
  // whole path.
  const std::string_view counted = std::string_view(path).substr(0, path.find('/'));
  float digis = 1;
  for (char c : counted)
    if (c == ',') ++digis;
  if (st.settings.master_ziplan == -1) digis = 3;
  // Commas plus one give the count: "A,B" makes 2 and a ceiling of 900, while an empty path still
  // counts as 1 and gets 600. A master_ziplan of -1 fixes the count at 3, so 1350, before max_gap
  // limits it.
  const float ceiling = digis > 1 ? 450 * digis : 600;
  return std::min(ceiling, st.settings.max_gap);
}

void ScheduleNext(Station& st, float& interval, float factor, float cap_multiple, bool cap,
                  float& next_due) {
  const float ceiling = ScheduleCeiling(st);
  // With factor 2, an interval of 30 and a draw of 0.5 this gives 2 + 2 * 30 = 62. The added 2
  // lets even an interval of 0 grow, and the random part keeps stations from falling into step.
  interval = 2 + (factor - 0.25f + Rnd(st) / 2) * interval;
  if (cap && interval > cap_multiple * ceiling) interval = cap_multiple * ceiling;
  // The sum may lie past the last second of the day; RestartAtMidnight then replaces it.
  next_due = st.platform.clock.Timer() + interval;
}

// ---- Restart events --------------------------------------------------------------------

void RestartAtStartUp(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  s.status_interval_s = 300;
  s.pos_interval_s = 30;
  r.next_status_time = now + 8;
  r.next_pos_time = now + 2;
  r.earliest_object_time = now + 600;
  // Without this a later reading left in the field would make the first TransmitCheck take the
  // start for a midnight wrap.
  r.last_check_timer = now;
  // The position the station starts with counts as sent: the first report does not restart
  // the decay, which then runs from the start interval.
  r.last_position_report = st.tables.lines[0];
}

// Only the interval changes here; the due time already set stands, and the new interval counts
// from the next time the schedule is advanced.
void RestartOnOwnChange(Station& st) {
  Settings& s = st.settings;
  const bool device = On(s.gps_other_port) || s.gps_shares_tnc != 0 || s.wx_station != 0 ||
                      s.df_unit != 0 || s.df_on_tnc != 0;
  s.pos_interval_s = device ? s.dev_xmt_period / 2 : 4;
}

void RestartOnNewStatus(Station& st) {
  st.settings.status_interval_s = 8;
  st.radio.next_status_time = st.platform.clock.Timer();
}

void RestartOnPosRate(Station& st) {
  // Rounded down to whole seconds: a period of 25 gives 12.
  st.settings.pos_interval_s = std::floor(st.settings.dev_xmt_period / 2);
  st.radio.next_pos_time = st.platform.clock.Timer();
}

void RestartOnMove(Station& st, int index) {
  // An index outside the tables is ignored. Slot 0 is the own station, whose position schedule is
  // restarted as well.
  if (index < 0 || index >= kStationSlots) return;
  const float now = st.platform.clock.Timer();
  st.tables.object_interval[static_cast<size_t>(index)] = 5;
  st.tables.object_xmt_time[static_cast<size_t>(index)] = now;
  if (index == 0) {
    st.settings.pos_interval_s = 5;
    st.radio.next_pos_time = now;
  }
}

void RestartOnReading(Station& st, bool df_bearing) {
  st.radio.next_pos_time = st.platform.clock.Timer();
  // For other readings the interval stays where the decay has brought it, so one report goes out
  // without restarting the fast rate.
  if (df_bearing) st.settings.pos_interval_s = 5;
}

void RestartOnManualWeather(Station& st) {
  const float now = st.platform.clock.Timer();
  st.settings.pos_interval_s = 15;
  st.settings.status_interval_s = 15;
  st.radio.next_pos_time = now;
  st.radio.next_status_time = now;
}

// Unlike the other restarts this one slows the reports down, pushing both due times out by
// max_gap. The success mark and its time also hold Autospace back in SpecialFormatStep.
void RestartOnDigipeatSuccess(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  r.space_success = true;
  r.space_success_time = now;
  s.pos_interval_s = s.max_gap;
  s.status_interval_s = s.max_gap;
  r.next_pos_time = now + s.max_gap;
  r.next_status_time = now + s.max_gap;
}

// ---- Timed work ------------------------------------------------------------------------

void ResendStep(Station& st) {
  RadioState& r = st.radio;
  // While the TNC is lost the held text waits for it.
  if (r.resend_count <= 0 || !CanTransmit(st)) return;
  r.resend_count += 5;
  if (r.resend_count <= 30) return;
  r.resend_count = 0;
  // An empty held text would go out as an empty frame: there is nothing to repeat.
  if (common::TrimRight(r.resend_text).empty()) return;
  ChoosePath(st, true);
  SendPacket(st, PacketType::kPlain, r.resend_text);
}

void SpecialFormatStep(Station& st) {
  Settings& s = st.settings;
  RadioState& r = st.radio;
  const float now = st.platform.clock.Timer();
  // Autospace: the space digipeater was just heard, so the status goes out within 15 seconds;
  // after a success the trigger rests for 600 seconds.
  const float trigger = st.decode.space_digi_heard_time;
  if (On(s.space) && On(s.autospace) && trigger != 0 && trigger != r.autospace_trigger_used &&
      std::fabs(now - trigger) < 9 && now > 10 &&
      !(r.space_success && std::fabs(now - r.space_success_time) < 600)) {
    r.autospace_trigger_used = trigger;
    s.status_interval_s = 4;
    r.next_status_time = now + 15 * Rnd(st);
  }
  // Meteor scatter: bursts in the own quarter of the minute, thinned by the duty cycle.
  if (!On(s.mscatter) || !On(s.xmt) || !CanTransmit(st)) return;
  const std::string time = st.platform.clock.TimeText();
  const int seconds = static_cast<int>(common::Val(time.substr(6, 2)));
  if (seconds / 15 + 1 != static_cast<int>(s.mscatter_sector)) return;
  // A percentage: a typed value outside 0 to 100 would flood the channel or divide by 0.
  const float duty = std::clamp(s.duty_cycle_pct, 0.0f, 100.0f);
  const float spread = std::min(3.0f, 100 / (duty + 1));
  if (std::floor(Rnd(st) * spread) != 0) return;
  if (!st.core.doz) {
    common::ShowInFrame(st.platform.screen, 2, 54, 27, " TRANSMITTING MSCATTER", 14, 14);
    Beep(st, 1);
  }
  const StationLine& own = st.tables.lines[0];
  const std::string text =
      FrameText("]" + std::string(1, own.At(37)) + "[" + std::string(st.tables.status[0].Mid(26)));
  const int bursts = static_cast<int>(8 + duty / 8);
  for (int i = 0; i < bursts; ++i) {
    SendTnc(st, text);
    TncPause(st, 0.05f);
  }
}

}  // namespace vexa

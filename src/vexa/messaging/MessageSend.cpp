// Own message lines: storing, erasing, the clean-up, and the sender with sequential delivery
// to each addressee and the persistent retry schedule.
#include <algorithm>
#include <array>
#include <string>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/messaging/Messages.h"
#include "vexa/radio/Transmit.h"

namespace vexa {
namespace {

using common::TrimRight;

constexpr float kRetryFactor = 1.6f;
constexpr size_t kMaxText = 67;
constexpr size_t kShortLine = 20;

// Lines to these addressees are kept on the page but never sent. "REPLY" is sent only as the
// answer to an incoming message, never to a station of that name.
bool NeverSent(std::string_view addressee) {
  return addressee == "MSG      " || addressee == "REP      " || addressee == "LOG      " ||
         addressee == "REPLY    ";
}

// An own bulletin whose identifier sorts below "A" (BLN0..BLN9): its interval keeps growing.
bool NumberedBulletin(std::string_view addressee) {
  return common::StartsWith(addressee, "BLN") && addressee.size() > 3 && addressee[3] < 'A';
}

// The path of a line's kind: a two-letter name of the digipeater table, else the normal path.
void PathForKind(Station& st, std::string_view kind) {
  if (kind != "To " && SelectPath(st, kind.substr(0, 2))) return;
  ChoosePath(st, true);
}

void SendLine(Station& st, int index) {
  MessageState& m = st.messaging;
  const std::string& line = m.outgoing[index];
  PathForKind(st, std::string_view(line).substr(0, 3));
  const std::string_view addressee = OutgoingAddressee(line);
  const std::string_view text = TrimRight(std::string_view(line).substr(3));
  if (common::StartsWith(addressee, "BLN")) {
    // An own bulletin goes into the bulletin table as it goes on the air.
    const std::string_view body = line.size() > 13 ? std::string_view(line).substr(13) : "";
    BulletinStore(st, CallKey(st.tables.lines[0].Mid(1, 9)), TrimRight(addressee), body);
  }
  SendPacket(st, PacketType::kChecked, text);
}

}  // namespace

std::string_view OutgoingAddressee(const std::string& line) {
  if (line.size() < 4) return {};
  return std::string_view(line).substr(3, 9);
}

bool IsAcknowledged(const std::string& line) {
  return line.size() >= 18 && common::Upper(std::string_view(line).substr(12, 6)) == kAckedMark;
}

std::string_view CutNumber(std::string_view line) {
  const size_t from = line.size() > 6 ? line.size() - 6 : 0;
  const size_t brace = line.find('{', from);
  return brace == std::string_view::npos ? line : line.substr(0, brace);
}

std::string FormatOutgoing(std::string_view kind, std::string_view addressee, std::string_view text,
                           std::string_view number) {
  std::string line = common::PadTo(kind, 3);
  line += common::PadTo(addressee, 9);
  line += ':';
  line += text.substr(0, kMaxText);
  if (line.size() < kShortLine) line += "    ";
  line += '{';
  line += number;
  return line;
}

bool AddOutgoing(Station& st, std::string_view kind, std::string_view addressee,
                 std::string_view text, std::string_view number) {
  MessageState& m = st.messaging;
  if (m.out_count >= kMaxOutgoing) return false;
  const int i = ++m.out_count;
  m.outgoing[i] = FormatOutgoing(kind, addressee, text, number);
  m.next_send[i] = st.platform.clock.Timer() - 1;
  m.retry_interval[i] = kFirstRetryS;
  return true;
}

void EraseOutgoing(Station& st, int index) {
  MessageState& m = st.messaging;
  if (index < 1 || index > m.out_count) return;
  for (int i = index; i < m.out_count; ++i) {
    m.outgoing[i] = m.outgoing[i + 1];
    m.next_send[i] = m.next_send[i + 1];
    m.retry_interval[i] = m.retry_interval[i + 1];
  }
  m.outgoing[m.out_count].clear();
  m.next_send[m.out_count] = 0;
  m.retry_interval[m.out_count] = 0;
  --m.out_count;
}

bool EraseFirstDone(Station& st) {
  MessageState& m = st.messaging;
  for (int i = 1; i <= m.out_count; ++i) {
    if (IsAcknowledged(m.outgoing[i]) || OutgoingAddressee(m.outgoing[i]) == "LOG      ") {
      EraseOutgoing(st, i);
      return true;
    }
  }
  return false;
}

void MessageSender(Station& st, std::string_view mode) {
  if (st.settings.xmt == kOff && !Immediate(st)) return;
  // While the TNC is lost no line goes out and none counts a try: they stay due.
  if (!CanTransmit(st)) return;
  MessageState& m = st.messaging;
  const float now = st.platform.clock.Timer();
  m.next_msg_time = now + st.settings.max_gap;
  // The addressees met in this pass. Every outgoing line can have its own addressee, so the
  // list has room for all of them: a line to the eleventh or a later addressee is treated like
  // the first ten, and still only the oldest line to each one is on the air.
  std::array<std::string_view, kMessageSlots> met{};
  int met_count = 0;
  for (int i = 1; i <= m.out_count; ++i) {
    const std::string& line = m.outgoing[i];
    const std::string_view addressee = OutgoingAddressee(line);
    if (IsAcknowledged(line) || NeverSent(addressee)) continue;
    if (std::find(met.begin(), met.begin() + met_count, addressee) != met.begin() + met_count)
      continue;
    met[static_cast<size_t>(met_count++)] = addressee;
    if (m.next_send[i] > now && m.next_send[i] < m.next_msg_time) m.next_msg_time = m.next_send[i];
    if (!(now > m.next_send[i] || Immediate(st))) continue;
    const bool bulletin = common::StartsWith(addressee, "BLN");
    if ((mode == "B" && !bulletin) || (mode == "M" && bulletin)) continue;
    SendLine(st, i);
    if (Immediate(st)) continue;
    ScheduleNext(st, m.retry_interval[i], kRetryFactor, 1, !NumberedBulletin(addressee),
                 m.next_send[i]);
    if (m.next_send[i] < m.next_msg_time) m.next_msg_time = m.next_send[i];
  }
}

void SendMessagesWhenDue(Station& st) {
  if (Immediate(st) || st.platform.clock.Timer() > st.messaging.next_msg_time)
    MessageSender(st, "");
}

void ResetMessageTimesAtMidnight(Station& st) {
  MessageState& m = st.messaging;
  for (int i = 1; i <= std::min(10, m.out_count); ++i) m.next_send[i] = m.retry_interval[i];
  m.next_msg_time = 0;
}

}  // namespace vexa

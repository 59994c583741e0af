// Received messages: the handler the intake calls, the store step with its duplicate and room
// rules, acknowledgements sent and received, and the capture of other stations' traffic.
#include <algorithm>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Signals.h"
#include "vexa/messaging/Messages.h"
#include "vexa/messaging/Queries.h"
#include "vexa/radio/IntakeDisplay.h"
#include "vexa/radio/Transmit.h"
#include "vexa/stations/Printing.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

using common::TrimRight;

constexpr int kPrintTraffic = 16;
// More duplicates than this mean our acknowledgements do not reach the sender.
constexpr float kDuplicateWarning = 3;
// Texts are kept to this many characters from the colon behind the addressee.
constexpr int kStoredText = 68;
constexpr size_t kGroupText = 64;

std::string_view OwnCall(const Station& st) {
  return TrimRight(st.tables.lines[0].Mid(1, 9));
}

// The addressee: up to the first blank from the third character when it lies within the
// nine characters, else all nine; upper-cased.
std::string Addressee(const WorkLine& line, int colon) {
  const int blank = line.Find(' ', colon + 3);
  const int length = blank > 0 && blank <= colon + 9 ? blank - colon - 1 : 9;
  return common::Upper(line.Mid(colon + 1, length));
}

// What the store step decided for the acknowledgement.
struct StoreResult {
  std::string ack;  // ":ack" + number, ":rej" + number, or ":ack" alone without a number
  bool stored = false;
};

void WarnDuplicates(Station& st, const CallKey& sender) {
  platform::Screen& screen = st.platform.screen;
  std::string& text = st.messaging.answer;
  text.assign(" Your ACKS to ");
  text += sender.view();
  text += "may not be routed correctly.  Check your digipeater path";
  common::ShowInFrame(screen, st.core.rows - 1, 1, 80, text, st.settings.text_fg, 12);
  SendCw(st, "?");
}

// The list text of a stored line: the sender's call, the stamp and the text from the colon,
// without the message number.
void ListReceived(Station& st, const CallKey& sender, std::string_view group,
                  std::string_view text) {
  ChronoLine list(sender.view());
  list.Set(11, st.core.local_stamp);
  int col = 18;
  list.SetChar(col++, ':');
  if (!group.empty()) {
    list.Set(col, group);
    col += static_cast<int>(group.size());
    list.SetChar(col++, ':');
  }
  list.Set(col, CutNumber(text));
  AppendChrono(st, list.view());
}

// Stores a message to this station (empty `group`) or to one of its groups. `text` runs from
// after the colon behind the addressee. A duplicate says so in the result tag `tag`.
StoreResult StoreMessage(Station& st, const WorkLine& line, const CallKey& sender,
                         std::string_view group, std::string_view text, std::string& tag) {
  MessageState& m = st.messaging;
  StoreResult r;
  r.ack = ":ack";
  std::string number;
  const int brace = line.Find('{', std::max(1, line.size() - 5));
  if (brace > 0) {
    number = std::string(TrimRight(line.Mid(brace + 1)));
    r.ack += number;
    // Group messages too: they are not acknowledged here, but LastACK can send it.
    m.last_ack.assign(":");
    m.last_ack += sender.view();
    m.last_ack += ":ack";
    m.last_ack += number;
    m.last_ack_duplicate = false;
  }
  std::string& stored = m.work;
  stored.clear();
  if (!group.empty()) {
    stored += group;
    stored += ':';
  }
  const size_t whole_from = stored.size();
  stored += sender.view();
  stored += ':';
  stored += text;
  if (!group.empty() && stored.size() - whole_from > kGroupText)
    stored.resize(whole_from + kGroupText);

  for (int i = 1; i <= m.in_count; ++i) {
    if (m.received[i] != stored) continue;
    m.duplicates[i] += 1;
    tag.assign("DUPE[");
    tag += common::NumText(m.duplicates[i]);
    tag += "] ";
    tag.append(stored, 0, 70);
    m.last_ack_duplicate = true;
    if (m.duplicates[i] > kDuplicateWarning && st.settings.mscatter == kOff)
      WarnDuplicates(st, sender);
    return r;
  }
  if (m.in_count + 1 > kMessageRoom - m.out_count || m.in_count >= kMaxReceived) {
    r.ack = ":rej" + number;  // no room: the sender is told at once
    return r;
  }
  ++m.in_count;
  m.received[m.in_count] = stored;
  m.duplicates[m.in_count] = 0;
  r.stored = true;
  ListReceived(st, sender, group, text);

  if (!st.radio.connected) {
    if (common::StartsWith(text, "NS\\")) {
      // A radiogram's signature: the receipt is noted as a further received line.
      if (m.in_count + 1 <= kMessageRoom - m.out_count && m.in_count < kMaxReceived) {
        ++m.in_count;
        std::string& receipt = m.received[m.in_count];
        receipt.assign(sender.view());
        receipt += ":NR\\";
        receipt += sender.view();
        receipt += '\\';
        receipt += std::string_view(st.core.zulu_stamp).substr(0, 7);
        m.duplicates[m.in_count] = 0;
      }
      NtsView(st, NtsSource::kReceived);
    } else {
      MessagesPage(st);
    }
  }
  AnnounceChrono(st);
  SendCw(st, "K");
  return r;
}

// A message between two other stations goes into the traffic ring unless the ring holds its
// text already.
void CaptureTraffic(Station& st, const WorkLine& line, int colon, const CallKey& sender,
                    std::string_view addressee) {
  MessageState& m = st.messaging;
  const std::string_view text = line.Mid(colon + 10, kStoredText);
  const std::string from = std::string(TrimRight(sender.view())) + ">";
  const std::string_view to = TrimRight(addressee);
  const size_t room = from.size() < 11 ? 11 - from.size() : 0;
  TrafficLine captured(from + std::string(to.substr(to.size() - std::min(room, to.size()))));
  captured.Set(12, text);
  for (int i = 1; i <= kTrafficLines; ++i)
    if (m.traffic[i].Mid(12) == captured.Mid(12)) return;
  m.traffic_head = m.traffic_head >= kTrafficLines ? 1 : m.traffic_head + 1;
  m.traffic[m.traffic_head] = captured;
  if (st.core.current_screen == ScreenShown::kTraffic && !st.radio.connected) {
    platform::Screen& screen = st.platform.screen;
    screen.ClearRows(st.core.rows, st.core.rows);
    // Where received lines go, so that the result tag stands in front of it.
    screen.PutText(st.core.rows, 6, captured.Trimmed().substr(0, 75), st.settings.text_fg,
                   st.settings.text_bg);
  }
  if (PrintModeHas(st, kPrintTraffic)) PrintOut(st, captured.view());
}

bool IsAck(std::string_view text) {
  return common::Upper(text.substr(0, 3)) == "ACK";
}

}  // namespace

void MessageHandler(Station& st, const WorkLine& line, int colon, const CallKey& source,
                    std::string& tag) {
  tag = "Msg:";
  const bool leading_colon = colon != st.decode.colon;
  const std::string addressee = Addressee(line, colon);
  const std::string_view text = line.Mid(colon + 11, kStoredText - 1);

  if (addressee != OwnCall(st)) {
    if (common::StartsWith(addressee, "BLN")) {
      BulletinStore(st, source, addressee, text);
    } else if (!addressee.empty() &&
               st.settings.message_groups.find(addressee) != std::string::npos) {
      // Deliberate: any part of the group text counts, so "QS" is in "ALL, CQ, QST, DOS".
      StoreMessage(st, line, source, addressee, text, tag);
    } else if (!IsAck(text)) {
      // Rejections between others are traffic like any message; acknowledgements are not.
      CaptureTraffic(st, line, colon, source, addressee);
    }
    ShowResultBox(st, kBoxOthersMessage);
    return;
  }

  const std::string kind = common::Upper(text.substr(0, 3));
  if (kind == "?VE") {
    RespondToQuery(st, line, colon, source, false);  // a directed query
    return;
  }
  if (kind == "ACK") {
    AckReceived(st, source, TrimRight(text.substr(std::min<size_t>(3, text.size()))));
    return;
  }
  if (kind == "REJ") {
    SendCw(st, "NAK");
    return;
  }
  const StoreResult r = StoreMessage(st, line, source, {}, text, tag);
  if (r.ack.size() > 4) {
    std::string& answer = st.messaging.answer;
    answer.assign(leading_colon ? ":" : "");
    answer += source.view();
    answer += r.ack;
    SendPacket(st, PacketType::kAnswer, answer);
  }
  MessageState& m = st.messaging;
  if (m.out_count >= 1 && OutgoingAddressee(m.outgoing[1]) == "REPLY    " &&
      m.outgoing[1].size() > 13) {
    std::string& reply = m.answer;
    reply.assign(source.view());
    reply += ':';
    reply.append(m.outgoing[1], 13);
    SendPacket(st, PacketType::kAnswer, reply);
  }
}

void AckReceived(Station& st, const CallKey& sender, std::string_view number) {
  MessageState& m = st.messaging;
  if (number.empty()) return;  // an acknowledgement without a number matches nothing
  const std::string tail = "{" + std::string(number);
  int acked = 0;
  for (int i = 1; i <= m.out_count; ++i) {
    const std::string& l = m.outgoing[i];
    if (OutgoingAddressee(l) != sender.view() || IsAcknowledged(l)) continue;
    const std::string_view trimmed = TrimRight(l);
    if (trimmed.size() < tail.size() || trimmed.substr(trimmed.size() - tail.size()) != tail)
      continue;
    acked = i;
    break;
  }
  if (acked == 0) return;  // matches no pending line: ignored
  std::string& l = m.outgoing[acked];
  if (l.size() < 18) l.resize(18, ' ');
  // Deliberate: the mark overwrites the colon and the first five text characters; the page,
  // the clean-up and saved message lists all read it at characters 13-18.
  l.replace(12, 6, kAckedMark);
  if ((st.core.current_screen == ScreenShown::kMessages || st.core.display_mode == 2) &&
      !st.radio.connected)
    MessagesPage(st);
  SendCw(st, "R");
  for (int i = acked + 1; i <= m.out_count; ++i) {
    if (OutgoingAddressee(m.outgoing[i]) != sender.view() || IsAcknowledged(m.outgoing[i]))
      continue;
    m.next_send[i] = st.platform.clock.Timer() - 1;
    m.retry_interval[i] = kFirstRetryS;
    break;
  }
  MessageSender(st, "");
}

}  // namespace vexa

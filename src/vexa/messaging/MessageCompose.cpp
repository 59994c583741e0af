// The operator's message commands: compose (S and F2) with its default addressee, path kinds
// and line copy; erase (E) and kill (K).
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/messaging/Messages.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

// Warnings on the prompt line are framed in red.
constexpr int kWarningFrame = 12;

std::string Ask(Station& st, std::string_view prompt) {
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value, prompt);
  return answer;
}

// BLN1 becomes BLN2: the identifier moves on by one, after "9" to "A", after "Z" back to "0".
void AdvanceBulletin(std::string& addressee) {
  // A bare "BLN" has no identifier, so the size test must come before addressee[3] is touched.
  if (!common::StartsWith(addressee, "BLN") || addressee.size() < 4) return;
  char& c = addressee[3];
  c = c == 'Z' ? '0' : c == '9' ? 'A' : static_cast<char>(c + 1);
}

}  // namespace

void ComposeMessage(Station& st, std::string_view to) {
  MessageState& m = st.messaging;
  const bool after_s = st.core.last_key == "S";
  if (m.out_count + m.in_count >= kOwnMessageRoom + 1 &&
      (st.core.current_screen == ScreenShown::kMessages || after_s || st.core.display_mode == 2)) {
    if (!EraseFirstDone(st)) {
      if (!after_s) {
        std::string answer;
        float value = 0;
        PromptLine(st, answer, value, kEraseWhichLine);
        if (!answer.empty()) EraseOutgoing(st, static_cast<int>(value));
      }
      // This path ends the command even after a line was erased at the prompt; composing has to be
      // started again.
      ShowPromptNotice(st, kBufferFull, kWarningFrame);
      return;
    }
  }
  // The clean-up above removes one line at most, so a total of kOwnMessageRoom + 1 passes after
  // it, while kOwnMessageRoom + 2 is still refused here.
  if (m.out_count + m.in_count > kOwnMessageRoom || m.out_count >= kMaxOutgoing) {
    ShowPromptNotice(st, kBufferFull, kWarningFrame);
    return;
  }
  if (On(st.settings.lock)) return;

  // The new line's slot shows (empty) on the page while the operator types.
  const int slot = ++m.out_count;
  m.outgoing[slot].clear();
  m.next_send[slot] = 0;
  m.retry_interval[slot] = 0;
  MessagesPage(st);
  // Valid while the reserved slot is the last outgoing line, since it lowers the count without
  // moving other lines.
  const auto cancel = [&] {
    m.outgoing[slot].clear();
    --m.out_count;
    MessagesPage(st);
  };

  std::string kind = "To ";
  std::string addressee;
  StationTables& t = st.tables;
  // The first source that applies wins: the caller's addressee, the hooked station, the previous
  // outgoing line (after S), then the sender of the newest received line.
  if (!to.empty()) {
    addressee = std::string(to);
  } else if (t.hooked >= 0 && t.hooked <= t.count) {
    addressee = std::string(t.lines[t.hooked].Mid(1, 9));
    // The hook is used up here, even if the operator then cancels.
    t.hooked = -1;
  } else if (after_s && slot > 1) {
    const std::string& previous = m.outgoing[slot - 1];
    kind = common::PadTo(std::string_view(previous).substr(0, 3), 3);
    addressee = std::string(OutgoingAddressee(previous));
  } else if (m.in_count >= 1) {
    const std::string sender = m.received[m.in_count].substr(0, 9);
    // Group messages are stored with the group and a colon before the sender, as in "ALL:", so a
    // colon this early means the field is no plain call and no default is taken.
    if (sender.find(':') == std::string::npos) addressee = sender;
  }
  addressee = std::string(common::TrimRight(addressee));
  // Advancing before the prompt shows the operator the next identifier; one typed at the prompt is
  // stored as typed.
  AdvanceBulletin(addressee);

  if (after_s || addressee.empty()) {
    std::string answer = Ask(st, "To:" + addressee);
    if (st.core.prompt_cancelled) {  // Esc: no message, not the default addressee
      cancel();
      return;
    }
    if (!answer.empty() && answer[0] == ' ') answer.erase(0, 1);
    if (const size_t slash = answer.find('/'); slash != std::string::npos) {
      // "/AB" alone gives kind "AB " and leaves the answer empty, so the default addressee stays
      // and just the path changes.
      kind = common::PadTo(common::Upper(answer.substr(slash + 1, 2)), 2) + " ";
      answer.resize(slash);
    }
    answer = std::string(common::TrimRight(answer));
    if (!answer.empty()) {
      // Nine characters is the width of the addressee field, which OutgoingAddressee reads at a
      // fixed position.
      addressee = common::Upper(answer.substr(0, 9));
      m.number_counter = 0;  // a typed addressee starts its numbers again
    }
  }
  if (addressee.empty()) {
    cancel();
    return;
  }

  Ask(st, "Entr MsgText:");
  std::string text = st.core.prompt_text;
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
    const int copy = text[0] - '0';
    if (copy < slot && !IsAcknowledged(m.outgoing[copy])) {
      const std::string& source = m.outgoing[copy];
      // The text starts at index 13, after kind (3), addressee (9) and colon (1).
      std::string_view copied =
          source.size() > 13 ? std::string_view(source).substr(13) : std::string_view();
      // The old number is cut off, as FormatOutgoing appends a new one.
      if (const size_t brace = copied.rfind('{'); brace != std::string_view::npos)
        copied = copied.substr(0, brace);
      text = std::string(copied);
      // The copy serves as the prompt and whatever is typed is added to its end; FormatOutgoing
      // later keeps the first 67 characters.
      Ask(st, text.substr(0, 70));
      text += st.core.prompt_text;
    }
  }
  if (text.empty()) {
    cancel();
    return;
  }

  // The reserved slot is given back first because AddOutgoing takes the next one itself; otherwise
  // an empty line would remain ahead of the message.
  m.outgoing[slot].clear();
  --m.out_count;
  AddOutgoing(st, kind, addressee, text, std::to_string(m.number_counter));
  m.number_counter = (m.number_counter + 1) % 10;
  ChronoLine list(">" + common::PadTo(addressee, 9));
  list.Set(11, st.core.local_stamp);
  list.Set(18, std::string_view(m.outgoing[m.out_count]).substr(12));
  AppendChrono(st, list.view());
  // The stored line is already due, but the sender holds it back while an older unacknowledged
  // line to the same addressee exists.
  MessageSender(st, "");
  MessagesPage(st);
}

void EraseMessageCommand(Station& st) {
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value, kEraseWhichLine);
  if (!answer.empty()) EraseOutgoing(st, static_cast<int>(value));
  MessagesPage(st);
}

void DeleteOldestMessage(Station& st) {
  MessageState& m = st.messaging;
  if (m.in_count <= 0) return;
  // Texts and duplicate counts move together, since StoreMessage pairs them by index. With three
  // lines, 2 goes to 1 and 3 to 2, then slot 3 is cleared.
  for (int i = 1; i < m.in_count; ++i) {
    m.received[i] = m.received[i + 1];
    m.duplicates[i] = m.duplicates[i + 1];
  }
  m.received[m.in_count].clear();
  m.duplicates[m.in_count] = 0;
  --m.in_count;
}

void KillOldestMessage(Station& st) {
  // On the 2-colour screen (display mode 2) the messages are always the page shown.
  if (!On(st.settings.lock) &&
      (st.core.current_screen == ScreenShown::kMessages || st.core.display_mode == 2))
    DeleteOldestMessage(st);
  // Outside display mode 2 this also makes the messages page current, so K pressed on another page
  // first shows the messages and a second K deletes.
  MessagesPage(st);
}

}  // namespace vexa

// Radiograms: the NTS view that lays received or bulletin lines out as a radiogram form, and
// the composer (Alt-N) that stores one radiogram as a run of outgoing lines.
#include <array>
#include <string>

#include "common/NumberText.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Prompts.h"
#include "vexa/messaging/Messages.h"

namespace vexa {
namespace {

using common::TrimRight;

// Shows a radiogram as a form on the screen and lets the operator compose one. The view scans
// stored lines in list order and picks by sender; three-character prefixes such as "N#\" and "NT\"
// decide where each text goes on the form. The composer draws the same form, asks for each part in
// turn and stores every part as an outgoing line with its own number. Its preamble is stored first
// but formatted again at the end, because the word count is known only after the text has been
// entered.
constexpr std::array<std::string_view, 8> kPreambleNames = {
    "Number", "Precedence", "Hndlng", "Origin-Stn", "Check", "Place-of-Origin", "Time", "Date"};
// These are the columns where the labels of the heading text in DrawForm begin, so the two must
// change together. A value that fills its field runs up against the next one: the check has
// columns 38 to 42 before the place at 44.
constexpr std::array<int, 8> kPreambleCols = {2, 9, 20, 27, 38, 44, 66, 72};
constexpr int kCheckField = 4;
constexpr int kPreambleRow = 5;
constexpr int kAddressRow = 7;
constexpr int kMaxAddressLines = 4;
constexpr int kPhoneRow = 11;
constexpr int kTextRow = 13;
constexpr int kMaxTextLines = 7;
constexpr int kSignatureRow = 19;
constexpr int kReceiptRow = 21;
constexpr std::array<int, 4> kReceiptCols = {10, 27, 50, 65};
constexpr int kNumberCol = 76;

// Clips the text at screen column 80: from column 76 at most 5 characters are written. `col` must
// not exceed 81, or the length turns negative and the cast makes it huge.
void Put(Station& st, int row, int col, std::string_view text) {
  st.platform.screen.PutText(row, col, text.substr(0, static_cast<size_t>(81 - col)),
                             st.settings.text_fg, st.settings.text_bg);
}

void DrawForm(Station& st) {
  platform::Screen& screen = st.platform.screen;
  screen.Cls();
  st.core.current_screen = ScreenShown::kNtsForm;
  Put(st, 1, 2, " ARRL/VEXA ");
  Put(st, 1, 30, " R A D I O G R A M ");
  Put(st, 4, 2, "Number Precedence Hndlng Origin-Stn Check Place-of-Origin       Time  Date");
  Put(st, kAddressRow, 2, "Addr:");
  Put(st, kPhoneRow, 2, "Phone:");
  Put(st, kPhoneRow + 1, 2, "BT");
  Put(st, kSignatureRow, 2, "Signature:");
  Put(st, kReceiptRow, 2, "Recvd:");
  Put(st, kReceiptRow, 20, "Time:  ");
  Put(st, kReceiptRow, 44, "Sent:");
  common::FrameText(screen, 3, 1, 80, 11, kReceiptRow - 2);
}

// Writes the "\"-separated fields of `text` at `cols` on `row`.
template <size_t N>
void PutFields(Station& st, int row, std::string_view text, const std::array<int, N>& cols) {
  size_t start = 0;
  // `start` may equal the size, so an empty text or a trailing "\" still gives one empty field,
  // while two separators in a row keep later fields in their columns. With "A\B" the starts are 0,
  // 2 and 4, and 4 > 3 ends the loop. Fields beyond N are dropped.
  for (size_t f = 0; f < N && start <= text.size(); ++f) {
    size_t end = text.find('\\', start);
    if (end == std::string_view::npos) end = text.size();
    Put(st, row, cols[f], text.substr(start, end - start));
    start = end + 1;
  }
}

// Cutting to `width` first keeps the subtraction from wrapping below zero. At width 5, "12"
// becomes "   12" and "123456" becomes "12345".
std::string RightAligned(std::string_view value, size_t width) {
  const std::string_view v = value.substr(0, width);
  return std::string(width - v.size(), ' ') + std::string(v);
}

std::string Ask(Station& st, std::string_view prompt) {
  std::string answer;
  float value = 0;
  PromptLine(st, answer, value, prompt);
  return answer;
}

}  // namespace

// Counts word starts, meaning a non-blank at the beginning or after a blank, so repeated blanks
// add nothing: "  GO  NOW" gives 2. Only the space character separates words.
int CountWords(std::string_view text) {
  int words = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) ++words;
  return words;
}

void NtsView(Station& st, NtsSource source) {
  DrawForm(st);
  const MessageState& m = st.messaging;
  const bool bulletins = source == NtsSource::kBulletins;
  const int count = bulletins ? m.bulletin_count : m.in_count;
  std::string form_sender;
  int address = 0, text_lines = 0;
  for (int i = 1; i <= count; ++i) {
    std::string_view sender, body;
    if (bulletins) {
      const std::string_view entry = m.bulletins[static_cast<size_t>(i)].view();
      sender = entry.substr(0, entry.find('>'));
      body = TrimRight(entry.substr(13));
    } else {
      const std::string& line = m.received[static_cast<size_t>(i)];
      // A shorter line would make substr(10) below throw; one of exactly 10 characters gives an
      // empty body.
      if (line.size() < 10) continue;
      sender = std::string_view(line).substr(0, 9);
      body = std::string_view(line).substr(10);
    }
    const std::string_view prefix = body.substr(0, 3);
    // A received text line keeps its message number at the right; the others lose it. A text
    // shorter than a prefix ("Hi{1") leaves nothing behind it.
    const std::string_view text = CutNumber(body);
    const std::string_view number =
        !bulletins && text.size() < body.size() ? body.substr(text.size()) : std::string_view();
    const std::string_view content = text.substr(std::min<size_t>(3, text.size()));
    // The first preamble found fixes the sender whose form is drawn. Preambles of other senders
    // are skipped, and lines that come before that first preamble are ignored.
    if (prefix == "N#\\") {
      if (!form_sender.empty()) {
        if (sender == form_sender) break;  // the next radiogram of this sender
        continue;
      }
      form_sender = std::string(sender);
      PutFields(st, kPreambleRow, content, kPreambleCols);
      continue;
    }
    if (form_sender.empty() || sender != form_sender) continue;
    // A fifth address line matches no later branch either and is dropped, which keeps the phone
    // row free.
    if (prefix == "NA\\" && address < kMaxAddressLines) {
      Put(st, kAddressRow + address++, 9, content);
    } else if (prefix == "NP\\") {
      Put(st, kPhoneRow, 9, content);
    } else if (prefix == "NT\\" && kTextRow + text_lines < kSignatureRow) {
      // 66 characters from column 9 end at column 74, leaving a gap before the message number at
      // column 76.
      Put(st, kTextRow + text_lines, 9, content.substr(0, 66));
      if (!number.empty()) Put(st, kTextRow + text_lines, kNumberCol, number);
      ++text_lines;
    } else if (prefix == "NS\\") {
      Put(st, kSignatureRow, 14, content);
    } else if (prefix == "NR\\") {
      PutFields(st, kReceiptRow, content, kReceiptCols);
    }
  }
}

void NtsComposer(Station& st) {
  MessageState& m = st.messaging;
  // Room is made first and then measured again, since received and outgoing lines share one limit.
  // On a 25-row screen the composer refuses when more than 21 lines remain.
  if (m.out_count + m.in_count > kOwnMessageRoom) EraseFirstDone(st);
  if (m.out_count + m.in_count > st.core.rows - 4) {
    common::ShowInFrame(st.platform.screen, st.core.rows - 1, 1, 80,
                        " *** SEND/RCV buffer full!   ", st.settings.text_fg, 12);
    return;
  }
  DrawForm(st);
  std::string answer = Ask(st, "Send NTS traffic to whom");
  std::string kind = "To ";
  // A "/" third from the end splits off a two-character kind: "N0CALL/BL" gives the kind "BL " and
  // the addressee "N0CALL". The size test keeps the index from wrapping on short answers.
  if (answer.size() >= 3 && answer[answer.size() - 3] == '/') {
    kind = answer.substr(answer.size() - 2) + " ";
    answer.resize(answer.size() - 3);
  }
  answer = std::string(TrimRight(answer));
  // Leaving here, before the radiogram number is taken, means an abandoned form uses up no number.
  if (answer.empty()) return;
  const std::string addressee = common::PadTo(answer, 9);
  const int radiogram = m.radiogram_number;
  m.radiogram_number = (m.radiogram_number + 1) % 100;
  int line_digit = 0;
  // Each call advances the line digit, so call it once per stored line. Radiogram 7 yields "070",
  // "071" and so on; the remainder by 10 holds the number to three characters.
  const auto number = [&] {
    std::string n = radiogram < 10 ? "0" : "";
    n += std::to_string(radiogram) + std::to_string(line_digit % 10);
    ++line_digit;
    return n;
  };

  std::array<std::string, 8> fields;
  for (size_t f = 0; f < fields.size(); ++f) {
    fields[f] = Ask(st, kPreambleNames[f]);
    if (f == kCheckField) fields[f] = RightAligned(fields[f], 5);
    Put(st, kPreambleRow, kPreambleCols[f], fields[f]);
  }
  // Reads `fields` by reference at the time of the call, so the second call at the end picks up
  // the corrected check.
  const auto preamble = [&] {
    std::string text = "N#\\";
    for (const std::string& f : fields) text += f + "\\";
    return text;
  };
  // Kept in a variable because the rewritten preamble must carry the same number, and another call
  // would give the next one.
  const std::string preamble_number = number();
  // After a successful add, the new line's index is out_count, as the list counts from 1; 0 marks
  // a preamble that was not stored.
  const int preamble_index =
      AddOutgoing(st, kind, addressee, preamble(), preamble_number) ? m.out_count : 0;

  for (int n = 1; n <= kMaxAddressLines; ++n) {
    const std::string line = Ask(st, "TO Address (line" + common::NumText(n) + ")");
    if (line.empty()) break;
    Put(st, kAddressRow + n - 1, 9, line);
    AddOutgoing(st, kind, addressee, "NA\\" + line, number());
  }
  const std::string phone = Ask(st, "Phone");
  if (!phone.empty()) {
    Put(st, kPhoneRow, 9, phone);
    AddOutgoing(st, kind, addressee, "NP\\" + phone, number());
  }
  int words = 0;
  for (int n = 0; n < kMaxTextLines; ++n) {
    const std::string line = Ask(st, "Enter Text Lines");
    if (line.empty()) break;
    // Only text lines enter the check; address, phone and signature do not.
    words += CountWords(line);
    // Rows 13 to 18 show six lines; a seventh is stored and counted but not drawn, as row 19
    // belongs to the signature.
    if (kTextRow + n < kSignatureRow) Put(st, kTextRow + n, 9, line);
    AddOutgoing(st, kind, addressee, "NT\\" + line, number());
  }
  const std::string signature = Ask(st, "Signature block:");
  Put(st, kSignatureRow, 14, signature);
  AddOutgoing(st, kind, addressee, "NS\\" + signature, number());
  const std::string from = Ask(st, "Received From:");
  const std::string when = Ask(st, "Received Time and Date:");
  AddOutgoing(st, "To ", "LOG",
              "NR\\" + from + "\\" + when + "\\" + st.core.zulu_stamp.substr(0, 7), number());

  const std::string check = Ask(st, "VEXA counts CHECKsum as [" + common::NumText(words) +
                                        "].  Hit ENTER to accept, or re-enter");
  // Whatever was typed for the check at the start is replaced here, either by the count or by the
  // new answer.
  fields[kCheckField] = RightAligned(check.empty() ? std::to_string(words) : check, 5);
  Put(st, kPreambleRow, kPreambleCols[kCheckField], fields[kCheckField]);
  // Overwrites the preamble in its own slot, so the order of the lines stays as it was. The bounds
  // skip a preamble that was not stored and an index beyond the present end of the list.
  if (preamble_index >= 1 && preamble_index <= m.out_count)
    m.outgoing[preamble_index] = FormatOutgoing(kind, addressee, preamble(), preamble_number);
  MessageSender(st, "");
}

}  // namespace vexa

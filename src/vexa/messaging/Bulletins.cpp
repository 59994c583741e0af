// Bulletins: the sorted bulletin table with its group filter, the bulletins page "BLTN" and
// its erase.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"
#include "vexa/core/Signals.h"
#include "vexa/core/StatusLines.h"
#include "vexa/messaging/Messages.h"
#include "vexa/stations/Printing.h"
#include "vexa/stations/StationTable.h"

namespace vexa {
namespace {

using common::TrimRight;

constexpr int kPrintBulletins = 1;
constexpr float kQstGapS = 10;
constexpr int kKeyWidth = 12;

// True when `name` (the addressee from its fifth character) begins with one of the
// comma-separated names of the bulletin groups.
bool InGroups(std::string_view groups, std::string_view name) {
  size_t start = 0;
  while (start <= groups.size()) {
    size_t comma = groups.find(',', start);
    if (comma == std::string_view::npos) comma = groups.size();
    std::string_view group = groups.substr(start, comma - start);
    while (!group.empty() && group.front() == ' ') group.remove_prefix(1);
    group = TrimRight(group);
    if (!group.empty() && common::StartsWith(name, common::Upper(group))) return true;
    start = comma + 1;
  }
  return false;
}

}  // namespace

void BulletinStore(Station& st, const CallKey& sender, std::string_view addressee,
                   std::string_view text) {
  MessageState& m = st.messaging;
  const std::string_view call = TrimRight(sender.view());
  const std::string_view to = TrimRight(addressee);
  common::FixedText<static_cast<size_t>(kKeyWidth)> key(call);
  int col = static_cast<int>(call.size()) + 1;
  key.SetChar(col++, '>');
  if (to.size() > 4) {
    // A group bulletin (BLN + identifier + group) is kept only for a group of ours.
    if (!InGroups(st.settings.bulletin_groups, to.substr(4))) return;
    key.Set(col, to.substr(3));
  } else {
    key.SetChar(col++, call.size() > 6 ? 'B' : ' ');
    const size_t take = call.size() < 10 ? 10 - call.size() : 0;
    key.Set(col, to.substr(to.size() - std::min(take, to.size())));
  }

  BulletinLine& work = m.bulletins[kBulletinWorkSlot];
  work.Assign(key.view());
  work.SetChar(kKeyWidth + 1, ':');
  work.Set(kKeyWidth + 2, CutNumber(text));
  int insert_at = m.bulletin_count + 1;
  bool found_place = false;
  for (int i = 1; i <= m.bulletin_count; ++i) {
    BulletinLine& entry = m.bulletins[static_cast<size_t>(i)];
    if (entry == work) {
      entry = work;  // heard again: nothing changes
      return;
    }
    if (entry.Mid(1, kKeyWidth) == work.Mid(1, kKeyWidth)) {
      entry = work;  // a changed text under the same sender and identifier
      insert_at = 0;
      break;
    }
    if (!found_place && work.view() < entry.view()) {
      insert_at = i;
      found_place = true;
    }
  }
  st.commands.new_bulletin = true;
  ChronoLine list(key.view());
  list.Set(18, work.Mid(kKeyWidth + 1));
  AppendChrono(st, list.view());

  if (insert_at > 0) {
    // A new bulletin; a full table loses its last-sorting entry.
    if (m.bulletin_count < kMaxBulletins) ++m.bulletin_count;
    if (insert_at <= m.bulletin_count) {
      for (int i = m.bulletin_count; i > insert_at; --i)
        m.bulletins[static_cast<size_t>(i)] = m.bulletins[static_cast<size_t>(i - 1)];
      m.bulletins[static_cast<size_t>(insert_at)] = work;
    }
    const float now = st.platform.clock.Timer();
    if (!m.qst_sounded || std::abs(now - m.qst_time) > kQstGapS) {
      SendCw(st, "QST");
      m.qst_sounded = true;
      m.qst_time = now;
    }
    if (common::StartsWith(text, "NS\\") && !st.radio.connected) NtsView(st, NtsSource::kBulletins);
  }
  if (PrintModeHas(st, kPrintBulletins)) PrintOut(st, work.view());
}

void BulletinsPage(Station& st) {
  platform::Screen& screen = st.platform.screen;
  MessageState& m = st.messaging;
  const int fg = st.settings.text_fg, bg = st.settings.text_bg;
  const int rows = st.core.rows;
  ClearForTextPage(st);
  st.core.current_screen = ScreenShown::kBulletins;
  const std::string& groups = st.settings.bulletin_groups;
  if (groups.empty()) {
    const std::string_view title = " BULLETINS OF GENERAL INTEREST  ";
    common::ShowInFrame(screen, 1, 2, static_cast<int>(title.size()), title, fg, 2);
  } else {
    const std::string title = "BULLETINS ONLY TO " + groups;
    common::ShowInFrame(screen, 1, 2, static_cast<int>(std::min<size_t>(title.size(), 44)), title,
                        fg, 6);
  }
  screen.PutText(2, 47, " alt-E to ERASE, N for NTS ", fg, bg);
  // Entries from row 4, with an empty row where the first four characters change, when
  // entries and empty rows together fit in 22 rows; a 43-row screen always has the room.
  int gaps = 0;
  for (int i = 2; i <= m.bulletin_count; ++i)
    if (m.bulletins[static_cast<size_t>(i)].Mid(1, 4) !=
        m.bulletins[static_cast<size_t>(i - 1)].Mid(1, 4))
      ++gaps;
  const bool with_gaps = rows >= 43 || m.bulletin_count + gaps <= 22;
  const int last_row = rows - 2;
  int row = 4;
  for (int i = 1; i <= m.bulletin_count && row <= last_row; ++i) {
    const BulletinLine& entry = m.bulletins[static_cast<size_t>(i)];
    if (i > 1 && with_gaps &&
        entry.Mid(1, 4) != m.bulletins[static_cast<size_t>(i - 1)].Mid(1, 4) && ++row > last_row)
      break;
    screen.PutText(row++, 1, entry.Mid(1, 80), fg, bg);
  }
  common::ShowInFrame(screen, rows - 1, 1, 80,
                      "Use INPUT-MY-BLNgrps to enter what Bulletin Groups you want to receive", fg,
                      6);
  st.commands.new_bulletin = false;
}

void EraseBulletins(Station& st) {
  if (st.core.current_screen != ScreenShown::kBulletins) return;
  st.messaging.bulletin_count = 0;
  BulletinsPage(st);
}

}  // namespace vexa

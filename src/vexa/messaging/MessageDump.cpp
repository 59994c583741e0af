// The messaging tables in the state dump: one section a table, each record as stored.
#include <string>

#include "common/NumberText.h"
#include "vexa/Station.h"
#include "vexa/messaging/Messages.h"

namespace vexa {
namespace {

// "NAME n" and one line per index 0..n: the index, a blank and the record.
template <typename Text>
std::string Section(std::string_view title, int count, int slots, const Text& record) {
  std::string out(title);
  out += ' ' + std::to_string(count) + '\n';
  for (int i = 0; i <= count && i < slots; ++i) {
    out += std::to_string(i) + ' ';
    out += record(i);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string DumpMessagingSections(const Station& st) {
  const MessageState& m = st.messaging;
  std::string out;
  out += Section("OUTGOING", m.out_count, kMessageSlots,
                 [&](int i) { return m.outgoing[static_cast<size_t>(i)]; });
  // The next send time (seconds of the day) and the retry interval of each outgoing line.
  out += Section("OUTTIMES", m.out_count, kMessageSlots, [&](int i) {
    return common::NumDigits(m.next_send[static_cast<size_t>(i)]) + " " +
           common::NumDigits(m.retry_interval[static_cast<size_t>(i)]);
  });
  out += Section("RECEIVED", m.in_count, kMessageSlots,
                 [&](int i) { return m.received[static_cast<size_t>(i)]; });
  out += Section("DUPLICATES", m.in_count, kMessageSlots,
                 [&](int i) { return common::NumDigits(m.duplicates[static_cast<size_t>(i)]); });
  // The ring is always 40 slots; the title carries the head (the newest slot).
  out += "TRAFFIC " + std::to_string(m.traffic_head) + '\n';
  for (int i = 1; i <= kTrafficLines; ++i)
    out += std::to_string(i) + ' ' + std::string(m.traffic[static_cast<size_t>(i)].view()) + '\n';
  out += Section("BULLETINS", m.bulletin_count, kBulletinSlots,
                 [&](int i) { return std::string(m.bulletins[static_cast<size_t>(i)].view()); });
  return out;
}

}  // namespace vexa

// A digipeater on the simulated channel.
#include "Digipeater.h"

#include <algorithm>

namespace tncsim {
namespace {

// "WIDE2" or "TRACE3": a counted hop of the family, with the digit 1..7. Both families put the
// own call in front of the hop, so the path shows who repeated the frame.
bool IsCountedHop(const Address& hop, std::string_view family) {
  if (hop.call.size() != family.size() + 1 || hop.call.compare(0, family.size(), family) != 0)
    return false;
  const char n = hop.call.back();
  return n >= '1' && n <= '7';
}

}  // namespace

bool Digipeater::SeenRecently(const std::string& key, double now_s) {
  while (!recent_.empty() && now_s - recent_.front().first > window_s_) recent_.pop_front();
  return std::any_of(recent_.begin(), recent_.end(),
                     [&](const auto& r) { return r.second == key; });
}

std::optional<Frame> Digipeater::Repeat(const Frame& heard, double now_s) {
  const int next = heard.NextHop();
  if (next < 0) return std::nullopt;
  Frame out = heard;
  Address& hop = out.digis[static_cast<size_t>(next)];
  Address own = rules_.call;
  own.repeated = true;
  if (hop.SameStation(rules_.call)) {
    hop.repeated = true;
  } else if (std::find(rules_.aliases.begin(), rules_.aliases.end(), hop.Text()) !=
             rules_.aliases.end()) {
    if (hop.Text() == "TRACE")
      hop = own;
    else
      hop.repeated = true;
  } else if (hop.ssid > 0 && ((rules_.counted_wide && IsCountedHop(hop, "WIDE")) ||
                              (rules_.counted_trace && IsCountedHop(hop, "TRACE")))) {
    --hop.ssid;
    if (hop.ssid == 0) hop.repeated = true;
    if (out.digis.size() < Frame::kMaxDigis) out.digis.insert(out.digis.begin() + next, own);
  } else {
    return std::nullopt;
  }
  // The same frame heard again (through another digipeater) is not repeated a second time.
  const std::string key = heard.source.Text() + ">" + heard.dest.Text() + ":" + heard.info;
  if (SeenRecently(key, now_s)) return std::nullopt;
  recent_.emplace_back(now_s, key);
  return out;
}

}  // namespace tncsim

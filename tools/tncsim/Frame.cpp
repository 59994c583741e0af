// Frames of the simulated channel: addresses, monitor lines and datagrams.
#include "Frame.h"

#include <cctype>

namespace tncsim {
namespace {

// Turns addresses and frames into text and back. Both frame readers cut at the first colon and
// give the part before it to one header parser, which differs only in how it takes the stars; the
// part after it becomes the information field, cut to kMaxInfo bytes. The first malformed part
// ends the reading with nothing, so callers never get a half-filled frame. The datagram form keeps
// the mark of each hop, while the monitor form keeps only the last mark and so loses any unmarked
// hop before it.
constexpr std::string_view kDatagramTag = "TNCSIM1\n";

// Gives one part more than there are commas, so even empty text yields one empty part and the
// caller may use parts[0] unchecked. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Header "SRC>DST,D1,D2"; `all_marked` reads a "*" on each repeated hop (datagrams), otherwise
// the "*" on one hop marks it and every hop before it (monitor lines).
std::optional<Frame> ParseHeader(std::string_view header, bool all_marked) {
  const size_t gt = header.find('>');
  if (gt == std::string_view::npos) return std::nullopt;
  auto source = ParseAddress(header.substr(0, gt));
  if (!source) return std::nullopt;
  Frame frame;
  frame.source = *source;
  const auto parts = SplitCommas(header.substr(gt + 1));
  auto dest = ParseAddress(parts[0]);
  if (!dest) return std::nullopt;
  frame.dest = *dest;
  // The first part is the destination, so eight hops make nine parts and a tenth part is refused.
  if (parts.size() - 1 > Frame::kMaxDigis) return std::nullopt;
  int last_marked = -1;
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view p = parts[i];
    bool marked = false;
    if (!p.empty() && p.back() == '*') {
      marked = true;
      p.remove_suffix(1);
    }
    auto hop = ParseAddress(p);
    if (!hop) return std::nullopt;
    hop->repeated = marked;
    // Taken before the push, so the size is the index this hop is about to get.
    if (marked) last_marked = static_cast<int>(frame.digis.size());
    frame.digis.push_back(*hop);
  }
  // For "D1,D2*,D3" last_marked is 1, so hops 0 and 1 are set. Without a star it stays -1 and the
  // loop does not run.
  if (!all_marked)
    for (int i = 0; i <= last_marked; ++i) frame.digis[static_cast<size_t>(i)].repeated = true;
  return frame;
}

}  // namespace

std::string Address::Text() const {
  return ssid == 0 ? call : call + "-" + std::to_string(ssid);
}

std::optional<Address> ParseAddress(std::string_view text) {
  Address a;
  const size_t dash = text.find('-');
  // Without a dash, `dash` is npos and the call is the whole text.
  const std::string_view call = text.substr(0, dash);
  if (call.empty() || call.size() > 6) return std::nullopt;
  for (char c : call) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    a.call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (dash != std::string_view::npos) {
    const std::string_view ssid = text.substr(dash + 1);
    // Two digits at most keep the value below 100, so it cannot overflow before the range check.
    // "CALL-07" reads as SSID 7, and "CALL-0" equals "CALL".
    if (ssid.empty() || ssid.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : ssid) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value > 15) return std::nullopt;
    a.ssid = value;
  }
  return a;
}

std::string Frame::MonitorHeader() const {
  std::string out = source.Text() + ">" + dest.Text();
  int last = -1;
  for (size_t i = 0; i < digis.size(); ++i)
    if (digis[i].repeated) last = static_cast<int>(i);
  for (size_t i = 0; i < digis.size(); ++i) {
    out += "," + digis[i].Text();
    if (static_cast<int>(i) == last) out += "*";
  }
  return out;
}

int Frame::NextHop() const {
  for (size_t i = 0; i < digis.size(); ++i)
    if (!digis[i].repeated) return static_cast<int>(i);
  return -1;
}

std::optional<Frame> ParseMonitorLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto frame = ParseHeader(line.substr(0, colon), false);
  if (!frame) return std::nullopt;
  frame->info = std::string(line.substr(colon + 1, Frame::kMaxInfo));
  return frame;
}

std::string EncodeDatagram(const Frame& frame) {
  std::string out(kDatagramTag);
  out += frame.source.Text() + ">" + frame.dest.Text();
  for (const Address& d : frame.digis) out += "," + d.Text() + (d.repeated ? "*" : "");
  out += ":" + frame.info;
  return out;
}

std::optional<Frame> DecodeDatagram(std::string_view datagram) {
  if (datagram.substr(0, kDatagramTag.size()) != kDatagramTag) return std::nullopt;
  datagram.remove_prefix(kDatagramTag.size());
  // Addresses hold no colon, so the first one ends the header even when the information field has
  // colons of its own.
  const size_t colon = datagram.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto frame = ParseHeader(datagram.substr(0, colon), true);
  if (!frame) return std::nullopt;
  frame->info = std::string(datagram.substr(colon + 1, Frame::kMaxInfo));
  return frame;
}

}  // namespace tncsim

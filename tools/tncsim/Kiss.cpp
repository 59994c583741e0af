// KISS framing and AX.25 UI frames for the stand-in.
#include "Kiss.h"

namespace tncsim {
namespace {

// Packs frames into AX.25 bytes inside KISS framing, and unpacks them from a byte stream. On the
// way out the AX.25 bytes are escaped, so that the frame delimiter cannot occur within a frame. On
// the way in KissReader undoes the escapes and passes each finished data frame to DecodeAx25,
// whose refusals are dropped silently. The reader keeps its partial frame and escape state between
// calls, so a frame may be spread over several reads.
constexpr unsigned char kFend = 0xC0, kFesc = 0xDB, kTfend = 0xDC, kTfesc = 0xDD;

void PutAddress(const Address& a, bool high_bit, bool last, std::string& out) {
  std::string call = a.call;
  call.resize(6, ' ');
  for (char c : call) out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  // The SSID sits in bits 1 to 4. SSID 7 gives 0x60 | 0x0E = 0x6E, or 0xEE with the high bit, and
  // bit 0 is added on the last address to end the list.
  unsigned char ssid = static_cast<unsigned char>(0x60 | (a.ssid << 1));
  if (high_bit) ssid |= 0x80;
  if (last) ssid |= 0x01;
  out += static_cast<char>(ssid);
}

std::optional<Address> GetAddress(std::string_view field) {
  Address a;
  for (size_t i = 0; i < 6; ++i) {
    const char c = static_cast<char>(static_cast<unsigned char>(field[i]) >> 1);
    if (c != ' ') a.call += c;
  }
  const auto checked = ParseAddress(a.call);
  if (!checked) return std::nullopt;
  a = *checked;
  a.ssid = (static_cast<unsigned char>(field[6]) >> 1) & 0x0F;
  a.repeated = (static_cast<unsigned char>(field[6]) & 0x80) != 0;
  return a;
}

}  // namespace

std::string EncodeAx25(const Frame& frame) {
  std::string out;
  // In these two addresses the high bit is not a repeat mark: set for the destination and clear
  // for the source, it marks an AX.25 command frame. DecodeAx25 clears `repeated` on both for the
  // same reason.
  PutAddress(frame.dest, true, false, out);
  PutAddress(frame.source, false, frame.digis.empty(), out);
  for (size_t i = 0; i < frame.digis.size(); ++i)
    PutAddress(frame.digis[i], frame.digis[i].repeated, i + 1 == frame.digis.size(), out);
  out += '\x03';
  out += '\xF0';
  out += frame.info;
  return out;
}

std::optional<Frame> DecodeAx25(std::string_view bytes) {
  std::vector<Address> addresses;
  size_t at = 0;
  for (;;) {
    // The first test keeps the seven-byte field within the input; the second stops a list whose
    // end bit does not come after ten addresses.
    if (at + 7 > bytes.size() || addresses.size() == 2 + Frame::kMaxDigis) return std::nullopt;
    auto a = GetAddress(bytes.substr(at, 7));
    if (!a) return std::nullopt;
    addresses.push_back(*a);
    const bool last = static_cast<unsigned char>(bytes[at + 6]) & 0x01;
    at += 7;
    if (last) break;
  }
  if (addresses.size() < 2 || at + 2 > bytes.size()) return std::nullopt;
  // Bit 0x10 is the poll/final bit and is masked out, so 0x03 and 0x13 both pass as UI frames.
  if ((static_cast<unsigned char>(bytes[at]) & ~0x10) != 0x03) return std::nullopt;
  Frame f;
  f.dest = addresses[0];
  f.dest.repeated = false;
  f.source = addresses[1];
  f.source.repeated = false;
  f.digis.assign(addresses.begin() + 2, addresses.end());
  f.info = std::string(bytes.substr(at + 2, Frame::kMaxInfo));
  return f;
}

std::string EncodeKiss(const Frame& frame) {
  std::string out(1, static_cast<char>(kFend));
  out += '\0';
  for (char c : EncodeAx25(frame)) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kFend) {
      out += static_cast<char>(kFesc);
      out += static_cast<char>(kTfend);
    } else if (b == kFesc) {
      out += static_cast<char>(kFesc);
      out += static_cast<char>(kTfesc);
    } else {
      out += c;
    }
  }
  out += static_cast<char>(kFend);
  return out;
}

std::vector<Frame> KissReader::Feed(std::string_view bytes) {
  std::vector<Frame> frames;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kFend) {
      // Data frames only (command byte with 0 in its low nibble); any port is accepted.
      if (in_frame_ && frame_.size() > 1 && (static_cast<unsigned char>(frame_[0]) & 0x0F) == 0)
        if (auto f = DecodeAx25(std::string_view(frame_).substr(1))) frames.push_back(*f);
      // One delimiter both ends a frame and starts the next, so neighbouring frames may share it.
      // Two in a row give an empty frame, which the size test above skips.
      frame_.clear();
      in_frame_ = true;
      escaped_ = false;
    } else if (!in_frame_) {
    } else if (escaped_) {
      escaped_ = false;
      frame_ += static_cast<char>(b == kTfend ? kFend : b == kTfesc ? kFesc : b);
    } else if (b == kFesc) {
      escaped_ = true;
    } else if (frame_.size() < 2048) {
      frame_ += c;
    }
  }
  return frames;
}

}  // namespace tncsim

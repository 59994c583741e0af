// AX.25 UI frames to monitor lines and back.
#include "platform/posix/Ax25.h"

#include <cstdint>

namespace platform {
namespace {

// Translates between the bytes of an AX.25 UI frame and the text line of a monitor. In a frame
// each address is six characters shifted up one bit plus an SSID byte, and the lowest bit marks
// the end of the address list. The frame puts the destination first while the line puts the source
// first, so both directions swap the two. Each direction checks its whole header before it commits
// a result to the caller.
constexpr int kAddressBytes = 7;
constexpr uint8_t kUiControl = 0x03;
constexpr uint8_t kPollFinal = 0x10;
constexpr uint8_t kNoLayer3 = 0xF0;
constexpr uint8_t kLastAddress = 0x01;
// One bit with two meanings: in a digipeater's SSID byte it says the hop has repeated the frame,
// in the destination and source it tells command from response.
constexpr uint8_t kRepeatedOrCommand = 0x80;
constexpr uint8_t kReservedBits = 0x60;

bool IsCallChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// One 7-byte address field as "CALL" or "CALL-N". False for characters a call cannot hold,
// for blanks before the end, and for an extension bit inside the call.
bool AppendAddress(std::string_view field, std::string* out) {
  size_t length = 0;
  for (size_t i = 0; i < 6; ++i) {
    const auto byte = static_cast<uint8_t>(field[i]);
    if (byte & kLastAddress) return false;
    const char c = static_cast<char>(byte >> 1);
    if (c == ' ') continue;
    // The length falls behind the index once a blank was skipped, so a later character is caught:
    // in "AB C" the C has index 3 but length 2.
    if (!IsCallChar(c) || length != i) return false;
    ++length;
  }
  if (length == 0) return false;
  for (size_t i = 0; i < length; ++i)
    out->push_back(static_cast<char>(static_cast<uint8_t>(field[i]) >> 1));
  // The SSID sits in bits 1 to 4: F6h shifted down and masked gives 11, written as "-11".
  const int ssid = (static_cast<uint8_t>(field[6]) >> 1) & 0x0F;
  if (ssid != 0) {
    out->push_back('-');
    // Four bits reach 15 at most, so the tens digit can only be 1.
    if (ssid >= 10) out->push_back('1');
    out->push_back(static_cast<char>('0' + ssid % 10));
  }
  return true;
}

// The call starts as blanks, so a short one is already padded to the six characters of the field.
struct Address {
  char call[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  int ssid = 0;
  bool repeated = false;
};

// "CALL" or "CALL-N" (lower case is folded to upper).
bool ParseAddress(std::string_view text, Address* a) {
  const size_t dash = text.find('-');
  const std::string_view call = text.substr(0, dash);
  if (call.empty() || call.size() > 6) return false;
  for (size_t i = 0; i < call.size(); ++i) {
    char c = call[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!IsCallChar(c)) return false;
    a->call[i] = c;
  }
  if (dash != std::string_view::npos) {
    const std::string_view digits = text.substr(dash + 1);
    // Two digits at most also keep the sum below from overflowing.
    if (digits.empty() || digits.size() > 2) return false;
    int v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    if (v > 15) return false;
    a->ssid = v;
  }
  return true;
}

// For a source with SSID 11 that ends the list, the last byte is 60h | 16h | 01h = 77h. Padding
// blanks become 40h through the shift.
void AppendField(const Address& a, bool command_bit, bool last, std::string* out) {
  for (char c : a.call) out->push_back(static_cast<char>(static_cast<uint8_t>(c) << 1));
  uint8_t ssid = static_cast<uint8_t>(kReservedBits | (a.ssid << 1));
  if (command_bit) ssid |= kRepeatedOrCommand;
  if (last) ssid |= kLastAddress;
  out->push_back(static_cast<char>(ssid));
}

}  // namespace

// The text is appended to what the line already holds.
bool Ax25ToMonitorLine(std::string_view frame, std::string* line) {
  // Destination, source, 0 to 8 digipeaters; the last address has its extension bit set.
  int addresses = 0;
  for (;;) {
    const size_t end = static_cast<size_t>((addresses + 1) * kAddressBytes);
    if (end > frame.size()) return false;
    ++addresses;
    // This test comes before the limit, so a tenth address is accepted if it ends the list.
    if (static_cast<uint8_t>(frame[end - 1]) & kLastAddress) break;
    if (addresses == 2 + kAx25MaxDigis) return false;
  }
  if (addresses < 2) return false;
  const size_t control_at = static_cast<size_t>(addresses * kAddressBytes);
  // A UI frame has its control byte (poll/final bit either way) and a PID byte.
  if (control_at + 2 > frame.size()) return false;
  // Poll/final is masked out, so 03h and 13h both pass. The PID must be present, but its value is
  // not tested.
  if ((static_cast<uint8_t>(frame[control_at]) & ~kPollFinal) != kUiControl) return false;

  // Addresses are written as they are checked; the old size lets a late failure take them all
  // back.
  const size_t start = line->size();
  auto field = [&](int i) {
    return frame.substr(static_cast<size_t>(i * kAddressBytes), kAddressBytes);
  };
  bool ok = AppendAddress(field(1), line);
  if (ok) line->push_back('>');
  ok = ok && AppendAddress(field(0), line);
  int last_repeated = -1;
  // Only the last repeated hop gets the star; it stands for the hops before it too.
  for (int i = 2; i < addresses; ++i)
    if (static_cast<uint8_t>(field(i)[6]) & kRepeatedOrCommand) last_repeated = i;
  for (int i = 2; ok && i < addresses; ++i) {
    line->push_back(',');
    ok = AppendAddress(field(i), line);
    if (i == last_repeated) line->push_back('*');
  }
  if (!ok) {
    line->resize(start);
    return false;
  }
  line->push_back(':');
  std::string_view info = frame.substr(control_at + 2);
  while (!info.empty() && (info.back() == '\r' || info.back() == '\n')) info.remove_suffix(1);
  for (char c : info) line->push_back(c == '\r' || c == '\n' ? ' ' : c);
  return true;
}

bool MonitorLineToAx25(std::string_view line, std::string* frame) {
  // The first colon ends the header, so the information may contain more of them.
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view header = line.substr(0, colon);
  const size_t gt = header.find('>');
  if (gt == std::string_view::npos) return false;
  Address source, dest;
  Address digis[kAx25MaxDigis];
  int count = 0;
  if (!ParseAddress(header.substr(0, gt), &source)) return false;
  std::string_view rest = header.substr(gt + 1);
  size_t comma = rest.find(',');
  if (!ParseAddress(rest.substr(0, comma), &dest)) return false;
  int last_marked = -1;
  while (comma != std::string_view::npos) {
    rest.remove_prefix(comma + 1);
    comma = rest.find(',');
    std::string_view hop = rest.substr(0, comma);
    // Tested before the hop is stored, since a ninth one would fall outside the array.
    if (count == kAx25MaxDigis) return false;
    // The star must go before ParseAddress, which refuses it as a call character.
    if (!hop.empty() && hop.back() == '*') {
      hop.remove_suffix(1);
      last_marked = count;
    }
    if (!ParseAddress(hop, &digis[count])) return false;
    ++count;
  }
  // In "A,B*,C" the mark is at index 1, so A and B count as repeated and C does not.
  for (int i = 0; i <= last_marked; ++i) digis[i].repeated = true;

  // The caller's frame is cleared only now, after the last check that can fail.
  frame->clear();
  // Destination bit set and source bit clear marks the frame as a command.
  AppendField(dest, true, false, frame);
  // Without digipeaters the source is the last address and carries the end bit.
  AppendField(source, false, count == 0, frame);
  for (int i = 0; i < count; ++i) AppendField(digis[i], digis[i].repeated, i == count - 1, frame);
  frame->push_back(static_cast<char>(kUiControl));
  frame->push_back(static_cast<char>(kNoLayer3));
  frame->append(line.substr(colon + 1));
  return true;
}

}  // namespace platform

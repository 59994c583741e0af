// Unconnected (UI) frames of the simulated channel: addresses, the monitor line a TNC-2-style TNC
// prints for a frame, and the datagram form in which frames travel between tncsim instances.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tncsim {

// One address of a frame: a call of up to 6 letters and digits and an SSID 0..15.
struct Address {
  std::string call;
  int ssid = 0;
  bool repeated = false;  // the H bit: this hop has repeated the frame

  // "N3XQA-7", "WIDE2-1", "RELAY" (SSID 0 is not written).
  std::string Text() const;
  bool SameStation(const Address& other) const { return call == other.call && ssid == other.ssid; }
};

// Reads "CALL", "CALL-N" (case is folded to upper). Nothing for a malformed address.
std::optional<Address> ParseAddress(std::string_view text);

struct Frame {
  static constexpr size_t kMaxDigis = 8;
  static constexpr size_t kMaxInfo = 256;

  Address source;
  Address dest;
  std::vector<Address> digis;
  std::string info;

  // "SRC>DST,D1,D2*,D3": the "*" follows the last hop that has repeated the frame.
  std::string MonitorHeader() const;
  // The whole monitor line without its line end: header, ":" and the information field.
  std::string MonitorLine() const { return MonitorHeader() + ":" + info; }
  // Index of the first hop that has not repeated the frame yet, or -1.
  int NextHop() const;
};

// Reads a monitor line ("SRC>DST,D1*,D2:info"): every hop up to the one marked "*" counts as
// repeated. Nothing for a line without a valid header.
std::optional<Frame> ParseMonitorLine(std::string_view line);

// The datagram form: a tag line, then the header with every repeated hop marked, ":" and the
// information field as raw bytes.
std::string EncodeDatagram(const Frame& frame);
std::optional<Frame> DecodeDatagram(std::string_view datagram);

}  // namespace tncsim

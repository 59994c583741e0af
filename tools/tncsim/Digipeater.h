// A digipeater on the simulated channel: repeats a frame whose next unused hop is its call or
// one of its aliases, marking the hop, and never repeats the same frame twice in a short time.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Frame.h"

namespace tncsim {

struct DigiRules {
  Address call;
  // Exact aliases ("RELAY", "WIDE", "TRACE", "ECHO"); "TRACE" puts the own call in the hop.
  std::vector<std::string> aliases;
  // Also serve the counted hops WIDEn-N (and TRACEn-N): the count goes down by one, the own
  // call is put in front of the hop, and the hop is used up when the count reaches 0.
  bool counted_wide = false;
  bool counted_trace = false;
};

class Digipeater {
 public:
  explicit Digipeater(DigiRules rules, double duplicate_window_s = 30)
      : rules_(std::move(rules)), window_s_(duplicate_window_s) {}

  // The repeated frame, or nothing when this digipeater does not repeat it.
  std::optional<Frame> Repeat(const Frame& heard, double now_s);
  const DigiRules& rules() const { return rules_; }
  void SetRules(DigiRules rules) { rules_ = std::move(rules); }

 private:
  bool SeenRecently(const std::string& key, double now_s);

  DigiRules rules_;
  double window_s_;
  std::deque<std::pair<double, std::string>> recent_;
};

}  // namespace tncsim

// A speaker that records every tone (frequency, ticks) instead of sounding it.
#pragma once

#include <vector>

#include "platform/Clock.h"
#include "platform/Speaker.h"

namespace platform {

struct RecordedTone {
  double frequency_hz = 0;  // 0 for a silence
  double ticks = 0;
  bool operator==(const RecordedTone&) const = default;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(Clock& clock) : clock_(clock) {}
  void Tone(double frequency_hz, double ticks) override {
    tones_.push_back({frequency_hz, ticks});
    clock_.Wait(ticks / kTicksPerSecond);
  }
  void Silence(double ticks) override {
    tones_.push_back({0, ticks});
    clock_.Wait(ticks / kTicksPerSecond);
  }
  const std::vector<RecordedTone>& tones() const { return tones_; }
  void Clear() { tones_.clear(); }

 private:
  Clock& clock_;
  std::vector<RecordedTone> tones_;
};

}  // namespace platform

// A speaker that records every tone (frequency, ticks) with the program time at which it would
// start sounding, instead of sounding it.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/Clock.h"
#include "platform/Speaker.h"

namespace platform {

struct RecordedTone {
  double frequency_hz = 0;  // 0 for a silence
  double ticks = 0;
  double start_s = 0;  // program seconds (since 1970) at which it starts to sound
  // The same sound, wherever it stands in time.
  bool operator==(const RecordedTone& o) const {
    return frequency_hz == o.frequency_hz && ticks == o.ticks;
  }
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(Clock& clock) : clock_(clock) {}
  void Tone(double frequency_hz, double ticks) override { Queue(frequency_hz, ticks); }
  void Silence(double ticks) override { Queue(0, ticks); }
  const std::vector<RecordedTone>& tones() const { return tones_; }
  void Clear() { tones_.clear(); }
  // Program seconds at which the last queued sound ends.
  double queue_end_s() const { return queue_end_s_; }

 private:
  void Queue(double frequency_hz, double ticks) {
    const double now = static_cast<double>(clock_.Micros()) / 1e6;
    const double start = std::max(now, queue_end_s_);
    tones_.push_back({frequency_hz, ticks, start});
    queue_end_s_ = start + ticks / kTicksPerSecond;
  }

  Clock& clock_;
  std::vector<RecordedTone> tones_;
  double queue_end_s_ = 0;
};

}  // namespace platform

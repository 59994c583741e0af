// A speaker that sounds and keeps nothing, for runs that must not grow a list of tones
// (benchmarks, fuzzing).
#pragma once

#include "platform/Speaker.h"

namespace platform {

class SilentSpeaker : public Speaker {
 public:
  void Tone(double, double) override {}
  void Silence(double) override {}
};

}  // namespace platform

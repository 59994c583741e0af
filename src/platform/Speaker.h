// The PC speaker: tones of a frequency for a number of clock ticks (18.2 a second).
#pragma once

namespace platform {

inline constexpr double kTicksPerSecond = 18.2;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Sounds a tone and returns when it is over (the program waits through it).
  virtual void Tone(double frequency_hz, double ticks) = 0;
  // Stays silent for a number of ticks.
  virtual void Silence(double ticks) = 0;
};

}  // namespace platform

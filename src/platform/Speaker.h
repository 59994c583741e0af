// The PC speaker: tones of a frequency for a number of clock ticks (18.2 a second).
#pragma once

namespace platform {

inline constexpr double kTicksPerSecond = 18.2;

// Tones and silences are queued and played in order while the program goes on: a signal or a
// Morse text never holds up the station (a burst of new stations each announced by a tone
// would otherwise keep the received lines waiting for the speaker).
class Speaker {
 public:
  virtual ~Speaker() = default;
  // Queues a tone; it sounds after everything queued before it.
  virtual void Tone(double frequency_hz, double ticks) = 0;
  // Queues a silence of a number of ticks.
  virtual void Silence(double ticks) = 0;
};

}  // namespace platform

// The PC clock: TIMER, the DOS date and time texts, waits, and a program-side offset.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  double fraction = 0;  // part of a second
};

class Clock {
 public:
  virtual ~Clock() = default;

  // The host time in microseconds since 1970-01-01 00:00 local time, before the program offset.
  virtual int64_t HostMicros() = 0;
  // Waits (or, for a fake clock, advances) this many seconds.
  virtual void Wait(double seconds) = 0;
  // Gives the rest of the time slice back to the host: a short sleep, or one step of a fake clock.
  virtual void Idle() = 0;

  // Microseconds of program time: the host time plus the offset a time sync set.
  int64_t Micros() { return HostMicros() + offset_us_; }
  // TIMER: seconds since midnight, in single precision at tick resolution.
  float Timer();
  DateTime Now();
  // "mm-dd-yyyy" and "hh:mm:ss".
  std::string DateText();
  std::string TimeText();
  // Sets the program's clock (never the host's) so that Now() reads `to`.
  void SetProgramTime(const DateTime& to);

  // Conversions between DateTime and microseconds since 1970 (proleptic Gregorian, no zones).
  static int64_t ToMicros(const DateTime& t);
  static DateTime FromMicros(int64_t us);

 private:
  int64_t offset_us_ = 0;
  // The last TIMER reading and the clock it was read at: the intake asks for every line.
  int64_t timer_us_ = -1;
  float timer_value_ = 0;
};

}  // namespace platform

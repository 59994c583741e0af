// The windowed front end: an SDL window showing the screen at 4:3, its keys, mouse and sound.
#pragma once

#include <SDL.h>

#include <atomic>
#include <deque>
#include <string>
#include <vector>

#include "platform/Keyboard.h"
#include "platform/Mouse.h"
#include "platform/RunControl.h"
#include "platform/Speaker.h"
#include "platform/posix/RealClock.h"
#include "platform/raster/Screen.h"
#include "platform/sdl/WindowFit.h"

namespace platform {

class SdlHost : public Keyboard, public Mouse, public Speaker, public Clock {
 public:
  SdlHost(Screen& screen, RunControl& control, std::string title);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  // False when no window could be opened (no display).
  bool ok() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  // True when the video driver draws into memory only (no one can see the window).
  bool Offscreen() const;
  const std::string& video_driver() const { return video_driver_; }

  // Handles window events and shows the screen when it changed.
  void Pump();

  // Keyboard
  bool KeyWaiting() override;
  std::string ReadKey() override;
  void Flush() override;
  // Mouse
  int Reset() override { return -1; }
  MouseState Query() override;
  void SetPosition(int x, int y) override;
  // Speaker
  void Tone(double frequency_hz, double ticks) override;
  void Silence(double ticks) override;
  // Clock
  int64_t HostMicros() override { return real_.HostMicros(); }
  void Wait(double seconds) override;
  void Idle() override;

 private:
  void Present();
  SDL_Rect Viewport() const;
  void QueueSound(double frequency_hz, double ticks);
  void OpenAudio();

  Screen& screen_;
  RunControl& control_;
  RealClock real_;
  std::string error_;
  std::string title_;        // the program's name, the title until the program gives one
  std::string shown_title_;  // the program's title last put on the window
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_height_ = 0;
  uint64_t shown_generation_ = ~0ull;
  uint32_t last_present_ms_ = 0;
  std::deque<std::string> keys_;
  MouseState mouse_;
  ButtonLatch buttons_;
  bool pointer_inside_ = true;
  std::string video_driver_;
  SDL_AudioDeviceID audio_ = 0;
  int audio_rate_ = 44100;
  std::vector<int16_t> audio_buffer_;
  double phase_ = 0;
};

}  // namespace platform

// The windowed front end: an SDL window showing the screen at 4:3, its keys, mouse and sound.
#include "platform/sdl/SdlHost.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/WindowFit.h"

namespace platform {

SdlHost::SdlHost(Screen& screen, RunControl& control, std::string title)
    : screen_(screen), control_(control), title_(title) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  video_driver_ = driver ? driver : "";
  // Room for the window's contents: the usable area less a title bar and borders.
  constexpr int kDecorationW = 16, kDecorationH = 48;
  SDL_Rect usable{0, 0, 1024 + kDecorationW, 768 + kDecorationH};
  SDL_GetDisplayUsableBounds(0, &usable);
  const WindowSize size = FitWindow(usable.w - kDecorationW, usable.h - kDecorationH);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                             size.h, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error_ = SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_ENABLE);
  if (!Offscreen()) OpenAudio();
  Present();
}

bool SdlHost::Offscreen() const {
  // These drivers draw into memory: a window nobody can see.
  return video_driver_ == "offscreen" || video_driver_ == "dummy";
}

void SdlHost::OpenAudio() {
  // The sound library writes screens of its own lines to stderr when there is no sound
  // device: they are held back, and one line says that the program runs without sound.
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int null_fd = ::open("/dev/null", O_WRONLY);
  if (saved >= 0 && null_fd >= 0) ::dup2(null_fd, STDERR_FILENO);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = audio_rate_;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = nullptr;  // sounds are queued (SDL_QueueAudio)
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_) {
      audio_rate_ = have.freq;
      SDL_PauseAudioDevice(audio_, 0);
    }
  }
  std::fflush(stderr);
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  if (null_fd >= 0) ::close(null_fd);
  if (!audio_) std::fprintf(stderr, "no sound device: running without sound\n");
}

SdlHost::~SdlHost() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

SDL_Rect SdlHost::Viewport() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The original screen is 4:3 whatever its pixel count.
  int vw = w, vh = w * 3 / 4;
  if (vh > h) vh = h, vw = h * 4 / 3;
  return SDL_Rect{(w - vw) / 2, (h - vh) / 2, vw, vh};
}

void SdlHost::Present() {
  if (!renderer_) return;
  const int h = screen_.height();
  if (!texture_ || texture_height_ != h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 screen_.width(), h);
    texture_height_ = h;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    uint32_t lut[16];
    for (int i = 0; i < 16; ++i) {
      const Rgb c = screen_.PaletteRgb(i);
      lut[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    const uint8_t* src = screen_.PageData(screen_.visible_page());
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      for (int x = 0; x < screen_.width(); ++x) row[x] = lut[src[y * screen_.width() + x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect vp = Viewport();
  if (texture_) {
    // Pixels are repeated while the screen is shown at least at its own size; smaller, they
    // are blended so that no row of a character is lost.
    SDL_SetTextureScaleMode(
        texture_, vp.w < screen_.width() || vp.h < h ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, texture_, nullptr, &vp);
  }
  SDL_RenderPresent(renderer_);
  shown_generation_ = screen_.generation();
  last_present_ms_ = SDL_GetTicks();
}

void SdlHost::Pump() {
  if (!window_) return;
  SDL_Event e;
  Uint16 mod = SDL_GetModState();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The title bar's close button or Alt+F4: the program ends as its quit command does.
        control_.RequestQuit();
        break;
      case SDL_KEYDOWN: {
        const std::string key = KeyFromSdl(e.key.keysym.sym, e.key.keysym.mod);
        if (!key.empty()) keys_.push_back(key);
        mod = e.key.keysym.mod;
        break;
      }
      case SDL_TEXTINPUT: {
        if (DropTextEvent(mod)) break;
        // Text arrives as UTF-8; the programs read single bytes of the PC character set.
        const auto* t = reinterpret_cast<const unsigned char*>(e.text.text);
        if (t[0] >= 32 && t[0] < 127 && t[1] == 0) keys_.emplace_back(1, static_cast<char>(t[0]));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                        : e.button.button == SDL_BUTTON_RIGHT  ? 2
                        : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                               : 0;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          buttons_.Press(bit);
        else
          buttons_.Release(bit);
        break;
      }
      case SDL_MOUSEWHEEL: {
        const std::string key =
            KeyFromWheel(e.wheel.y, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED);
        if (!key.empty()) keys_.push_back(key);
        break;
      }
      case SDL_MOUSEMOTION: {
        // Outside the window the pointer is not followed: the cursor stays where it was
        // instead of running to the edge of the map.
        if (!pointer_inside_) break;
        const int wx = e.motion.x, wy = e.motion.y;
        int ow = 0, oh = 0, lw = 0, lh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        SDL_GetWindowSize(window_, &lw, &lh);
        const double sx = lw ? static_cast<double>(ow) / lw : 1,
                     sy = lh ? static_cast<double>(oh) / lh : 1;
        const SDL_Rect vp = Viewport();
        mouse_.x =
            std::clamp(static_cast<int>((wx * sx - vp.x) * screen_.width() / std::max(vp.w, 1)), 0,
                       screen_.width() - 1);
        mouse_.y =
            std::clamp(static_cast<int>((wy * sy - vp.y) * screen_.height() / std::max(vp.h, 1)), 0,
                       screen_.height() - 1);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer_inside_ = false;
        if (e.window.event == SDL_WINDOWEVENT_ENTER) pointer_inside_ = true;
        shown_generation_ = ~0ull;
        break;
      default:
        break;
    }
  }
  if (screen_.title() != shown_title_) {
    shown_title_ = screen_.title();
    SDL_SetWindowTitle(window_, (shown_title_.empty() ? title_ : shown_title_).c_str());
  }
  if (screen_.generation() != shown_generation_ && SDL_GetTicks() - last_present_ms_ >= 16)
    Present();
}

bool SdlHost::KeyWaiting() {
  Pump();
  control_.Check(*this);
  return !keys_.empty();
}

std::string SdlHost::ReadKey() {
  if (!KeyWaiting()) return {};
  std::string k = keys_.front();
  keys_.pop_front();
  return k;
}

void SdlHost::Flush() {
  Pump();
  keys_.clear();
}

MouseState SdlHost::Query() {
  Pump();
  mouse_.buttons = buttons_.Take();
  return mouse_;
}

void SdlHost::SetPosition(int x, int y) {
  mouse_.x = x;
  mouse_.y = y;
  if (!window_) return;
  const SDL_Rect vp = Viewport();
  int ow = 0, oh = 0, lw = 0, lh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &lw, &lh);
  const double sx = ow ? static_cast<double>(lw) / ow : 1,
               sy = oh ? static_cast<double>(lh) / oh : 1;
  // Only move the pointer while it is inside the window, so that the desktop is left alone.
  if (SDL_GetMouseFocus() == window_)
    SDL_WarpMouseInWindow(window_, static_cast<int>((vp.x + x * vp.w / screen_.width()) * sx),
                          static_cast<int>((vp.y + y * vp.h / screen_.height()) * sy));
}

void SdlHost::Tone(double frequency_hz, double ticks) {
  QueueSound(frequency_hz, ticks);
}

void SdlHost::Silence(double ticks) {
  QueueSound(0, ticks);
}

void SdlHost::QueueSound(double frequency_hz, double ticks) {
  if (!audio_ || ticks <= 0) return;
  // More than a minute of sound waiting means something keeps signalling: the rest is dropped
  // rather than queued without end.
  constexpr double kMaxQueuedS = 60;
  const double queued_s = static_cast<double>(SDL_GetQueuedAudioSize(audio_)) / (2.0 * audio_rate_);
  if (queued_s > kMaxQueuedS) return;
  const size_t n = static_cast<size_t>(ticks / kTicksPerSecond * audio_rate_);
  audio_buffer_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    if (frequency_hz <= 0) {
      audio_buffer_[i] = 0;
      continue;
    }
    // The PC speaker's square wave, kept quiet.
    phase_ += frequency_hz / audio_rate_;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
    audio_buffer_[i] = phase_ < 0.5 ? 3000 : -3000;
  }
  SDL_QueueAudio(audio_, audio_buffer_.data(), static_cast<Uint32>(n * sizeof(int16_t)));
}

void SdlHost::Wait(double seconds) {
  const int64_t end = real_.HostMicros() + static_cast<int64_t>(seconds * 1e6);
  do {
    Pump();
    control_.Check(*this);
    const int64_t left = end - real_.HostMicros();
    if (left <= 0) break;
    real_.Wait(std::min<double>(static_cast<double>(left) / 1e6, 0.01));
  } while (true);
}

void SdlHost::Idle() {
  Pump();
  control_.Check(*this);
  real_.Idle();
}

}  // namespace platform

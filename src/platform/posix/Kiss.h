// KISS framing between a computer and a KISS TNC: each frame between FEND bytes, a command
// byte first (port in the high nibble, 0 in the low one for data), FEND and FESC inside the
// frame escaped as FESC TFEND and FESC TFESC.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char kKissFend = '\xC0';
inline constexpr char kKissFesc = '\xDB';
inline constexpr char kKissTfend = '\xDC';
inline constexpr char kKissTfesc = '\xDD';

// The KISS data frame for `data` on `port` (0 to 15), appended to `out`.
void AppendKissFrame(std::string_view data, int port, std::string* out);

// Takes the byte stream from a KISS TNC in pieces of any size and hands out each data frame
// once its closing FEND has come. Bytes before the first FEND, frames with a bad escape, frames
// that are not data frames (the low nibble of the command byte not 0) and frames longer than
// kMaxFrame are dropped; nothing else is affected by them.
class KissDeframer {
 public:
  static constexpr size_t kMaxFrame = 1024;

  // Calls `on_frame(int port, std::string_view data)` for each complete data frame in order.
  template <typename OnFrame>
  void Feed(std::string_view bytes, OnFrame&& on_frame) {
    for (char c : bytes) {
      if (c == kKissFend) {
        if (in_frame_ && !bad_ && size_ > 1 && (static_cast<unsigned char>(buffer_[0]) & 0x0F) == 0)
          on_frame(static_cast<unsigned char>(buffer_[0]) >> 4,
                   std::string_view(buffer_ + 1, size_ - 1));
        in_frame_ = true;
        bad_ = escaped_ = false;
        size_ = 0;
        continue;
      }
      if (!in_frame_ || bad_) continue;
      if (escaped_) {
        escaped_ = false;
        if (c == kKissTfend)
          c = kKissFend;
        else if (c == kKissTfesc)
          c = kKissFesc;
        else {
          bad_ = true;
          continue;
        }
      } else if (c == kKissFesc) {
        escaped_ = true;
        continue;
      }
      if (size_ == kMaxFrame + 1) {
        bad_ = true;
        continue;
      }
      buffer_[size_++] = c;
    }
  }
  // Forgets a partly received frame (the link was lost); the next frame starts at a FEND.
  void Reset() {
    in_frame_ = bad_ = escaped_ = false;
    size_ = 0;
  }

 private:
  char buffer_[kMaxFrame + 1] = {};  // the command byte and the data
  size_t size_ = 0;
  bool in_frame_ = false;
  bool escaped_ = false;
  bool bad_ = false;
};

}  // namespace platform

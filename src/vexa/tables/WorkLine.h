// The received line while the intake works on it: a fixed buffer changed in place with the
// 1-based text operations the decoders are written in (character at, middle, find, replace).
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace vexa {

class WorkLine {
 public:
  // Room for a decodable line (150 characters) and everything the intake may add to it:
  // unwrapped relays, item and Mic-E rewrites, time stamps and the 80 blanks of an object.
  static constexpr int kCapacity = 512;

  WorkLine() = default;
  explicit WorkLine(std::string_view text) { Assign(text); }

  // Replaces the whole line; text beyond the capacity is dropped.
  void Assign(std::string_view text) {
    len_ = static_cast<int>(std::min<size_t>(text.size(), kCapacity));
    if (len_ > 0) std::memmove(buf_.data(), text.data(), static_cast<size_t>(len_));
  }
  WorkLine& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  int size() const { return len_; }
  bool empty() const { return len_ == 0; }
  std::string_view view() const { return {buf_.data(), static_cast<size_t>(len_)}; }

  // The character at a position; NUL outside the line, which no test of a field ever matches.
  char At(int pos) const { return pos >= 1 && pos <= len_ ? buf_[pos - 1] : '\0'; }
  // `count` characters from `pos`, fewer at the end of the line, none past it.
  std::string_view Mid(int pos, int count = kCapacity) const {
    pos = std::max(pos, 1);
    if (pos > len_ || count <= 0) return {};
    return {buf_.data() + pos - 1, static_cast<size_t>(std::min(count, len_ - pos + 1))};
  }
  std::string_view Left(int count) const { return Mid(1, count); }
  std::string_view Right(int count) const {
    count = std::clamp(count, 0, len_);
    return {buf_.data() + len_ - count, static_cast<size_t>(count)};
  }

  // Position of the first `what` at or after `start`; 0 when there is none.
  int Find(std::string_view what, int start = 1) const {
    start = std::max(start, 1);
    if (start > len_) return 0;
    const size_t at = view().find(what, static_cast<size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  }
  int Find(char what, int start = 1) const {
    start = std::max(start, 1);
    if (start > len_) return 0;
    const void* at =
        std::memchr(buf_.data() + start - 1, what, static_cast<size_t>(len_ - start + 1));
    return at == nullptr ? 0 : static_cast<int>(static_cast<const char*>(at) - buf_.data()) + 1;
  }

  void SetChar(int pos, char c) {
    if (pos >= 1 && pos <= len_) buf_[pos - 1] = c;
  }

  // Replaces `count` characters from `pos` with `text` (an insertion when `count` is 0). The
  // line keeps its capacity: whatever would run past it is dropped. `text` may be a part of
  // this line.
  void Replace(int pos, int count, std::string_view text) {
    pos = std::clamp(pos, 1, len_ + 1);
    count = std::clamp(count, 0, len_ - pos + 1);
    std::array<char, kCapacity> copy;
    const int n = static_cast<int>(std::min<size_t>(text.size(), kCapacity));
    if (n > 0) std::memcpy(copy.data(), text.data(), static_cast<size_t>(n));
    const int tail_from = pos - 1 + count;
    const int tail_len = len_ - tail_from;
    const int tail_to = std::min(pos - 1 + n, kCapacity);
    const int tail_kept = std::clamp(kCapacity - tail_to, 0, tail_len);
    std::memmove(buf_.data() + tail_to, buf_.data() + tail_from, static_cast<size_t>(tail_kept));
    const int text_kept = std::min(n, kCapacity - (pos - 1));
    if (text_kept > 0)
      std::memcpy(buf_.data() + pos - 1, copy.data(), static_cast<size_t>(text_kept));
    len_ = tail_to + tail_kept;
  }
  void Erase(int pos, int count) { Replace(pos, count, {}); }
  void Append(std::string_view text) { Replace(len_ + 1, 0, text); }
  void AppendBlanks(int count) {
    const int n = std::clamp(count, 0, kCapacity - len_);
    std::memset(buf_.data() + len_, ' ', static_cast<size_t>(n));
    len_ += n;
  }

 private:
  std::array<char, kCapacity> buf_{};
  int len_ = 0;
};

}  // namespace vexa

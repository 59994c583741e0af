// The receive buffer of ReadTncLine: characters read from the TNC port and not yet returned as
// a line. A fixed array with a read and a write offset: taking a line moves no characters and
// allocates nothing; what is left is moved to the front only when the room at the end runs out.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace vexa {

class RxBuffer {
 public:
  // Far more than the 2048 bytes of the port itself; a line that fills it without a CR is
  // handed out whole when its second is up.
  static constexpr size_t kCapacity = 32 * 1024;

  std::string_view view() const { return {data_.data() + start_, end_ - start_}; }
  size_t size() const { return end_ - start_; }
  bool empty() const { return end_ == start_; }
  void clear() { start_ = end_ = 0; }
  // Offset of the first `c` from the front, or npos.
  size_t find(char c) const {
    const void* at = std::memchr(data_.data() + start_, c, end_ - start_);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - data_.data()) - start_
              : std::string_view::npos;
  }
  // Drops the first `n` characters. Their bytes stay where they are until the next Room, so
  // a view of them taken before stays good until then.
  void Consume(size_t n) {
    start_ += n < size() ? n : size();
    if (start_ == end_) start_ = end_ = 0;
  }
  // Room for new characters at the end: at most `*room` may be written at the pointer, then
  // Commit says how many were.
  char* Room(size_t* room) {
    if (start_ > 0 && end_ == kCapacity) {
      std::memmove(data_.data(), data_.data() + start_, end_ - start_);
      end_ -= start_;
      start_ = 0;
    }
    *room = kCapacity - end_;
    return data_.data() + end_;
  }
  void Commit(size_t n) { end_ += n; }
  void Append(std::string_view text) {
    size_t room = 0;
    char* at = Room(&room);
    const size_t n = text.size() < room ? text.size() : room;
    std::memcpy(at, text.data(), n);
    Commit(n);
  }
  RxBuffer& operator=(std::string_view text) {
    clear();
    Append(text);
    return *this;
  }
  friend bool operator==(const RxBuffer& b, std::string_view text) { return b.view() == text; }

 private:
  std::array<char, kCapacity> data_{};
  size_t start_ = 0;
  size_t end_ = 0;
};

}  // namespace vexa

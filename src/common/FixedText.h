// Fixed-width text records with 1-based columns, read and overwritten in place: an
// 80-character station line stays 80 characters whatever is written into it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace common {

template <size_t N>
class FixedText {
 public:
  static constexpr int kWidth = static_cast<int>(N);

  FixedText() { c_.fill(' '); }
  FixedText(std::string_view text) { Assign(text); }  // NOLINT: records are made from texts

  // Replaces the whole record: cut to N, padded with blanks.
  void Assign(std::string_view text) {
    c_.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), N), c_.begin());
  }
  FixedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  // The character at a column (1-based); a blank outside the record.
  char At(int col) const { return col >= 1 && col <= kWidth ? c_[col - 1] : ' '; }
  // Up to `len` characters from `col` (MID$): empty when `col` lies past the end.
  std::string_view Mid(int col, int len = kWidth) const {
    if (col < 1 || col > kWidth || len <= 0) return {};
    return std::string_view(c_.data() + col - 1, std::min(len, kWidth - col + 1));
  }
  // Overwrites from `col` with `text`, cut at the end of the record (the MID$ statement).
  void Set(int col, std::string_view text) {
    if (col < 1) {
      if (static_cast<size_t>(1 - col) >= text.size()) return;
      text.remove_prefix(static_cast<size_t>(1 - col));
      col = 1;
    }
    if (col > kWidth) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(kWidth - col + 1));
    // An empty text may have no data at all, and the library copy must not be given none.
    if (n == 0) return;
    char* to = c_.data() + col - 1;
    // A text taken from this very record further left is copied over itself forwards, a
    // character at a time (the repeating pattern that gives); any other text at once.
    const std::less<const char*> before;
    if (before(text.data(), to) && before(to, text.data() + n)) {
      for (size_t i = 0; i < n; ++i) to[i] = text[i];
      return;
    }
#if defined(__GNUC__) && !defined(__clang__)
    // GCC without its value ranges (-O1, as the sanitizer builds use) cannot see that `n` is
    // bound by the room left in the record, and warns of reading or writing past it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
    std::memmove(to, text.data(), n);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  }
  void SetChar(int col, char ch) {
    if (col >= 1 && col <= kWidth) c_[col - 1] = ch;
  }
  // Blanks columns from..to.
  void Blank(int from, int to = kWidth) {
    for (int c = std::max(from, 1); c <= std::min(to, kWidth); ++c) c_[c - 1] = ' ';
  }

  std::string_view view() const {
    return std::string_view(c_.data(), N);
  }
  std::string str() const {
    return std::string(view());
  }
  // The record without its trailing blanks.
  std::string_view Trimmed() const {
    size_t n = N;
    // Eight blanks at a time first: most records end in a long run of them.
    constexpr uint64_t kBlanks = 0x2020202020202020;
    for (uint64_t tail = 0; n >= 8; n -= 8) {
      std::memcpy(&tail, c_.data() + n - 8, 8);
      if (tail != kBlanks) break;
    }
    while (n > 0 && c_[n - 1] == ' ') --n;
    return std::string_view(c_.data(), n);
  }
  bool IsBlank() const {
    return Trimmed().empty();
  }
  static constexpr size_t size() {
    return N;
  }

  bool operator==(const FixedText&) const = default;
  bool operator==(std::string_view other) const {
    return view() == other;
  }

 private:
  std::array<char, N> c_;
};

}  // namespace common

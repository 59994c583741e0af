// A table of records reached by index through an order of slots: moving or removing an entry
// rearranges the order (a byte per index), never the records themselves. Indexing, size and
// iteration are those of an array in index order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vexa {

template <typename T, size_t N>
class EntrySlots {
  static_assert(N <= 256, "slot numbers are bytes");

 public:
  EntrySlots() {
    for (size_t i = 0; i < N; ++i) order_[i] = static_cast<uint8_t>(i);
  }

  T& operator[](size_t index) { return records_[order_[index]]; }
  const T& operator[](size_t index) const { return records_[order_[index]]; }
  static constexpr size_t size() { return N; }

  template <typename Table, typename Record>
  class Iterator {
   public:
    Iterator(Table* table, size_t index) : table_(table), index_(index) {}
    Record& operator*() const { return (*table_)[index_]; }
    Record* operator->() const { return &(*table_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    Table* table_;
    size_t index_;
  };
  using iterator = Iterator<EntrySlots, T>;
  using const_iterator = Iterator<const EntrySlots, const T>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, N}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, N}; }

  // The entries at `first` .. `last` (inclusive) move one place towards `first`, the one at
  // `first` going to `last`.
  // (A rotation by one place: a byte kept aside and one move, cheaper than std::rotate.)
  void RotateDown(size_t first, size_t last) {
    if (first >= last) return;
    const uint8_t moved = order_[first];
    std::memmove(&order_[first], &order_[first + 1], last - first);
    order_[last] = moved;
  }
  // The entries at `first` .. `last` move one place towards `last`, the one at `last` going to
  // `first`.
  void RotateUp(size_t first, size_t last) {
    if (first >= last) return;
    const uint8_t moved = order_[last];
    std::memmove(&order_[first + 1], &order_[first], last - first);
    order_[first] = moved;
  }
  void Swap(size_t a, size_t b) { std::swap(order_[a], order_[b]); }

  // The first index 0..last whose record (a text record) starts with `key` (a fixed-width
  // text of at least 8 characters); -1 when none. A miss is the common case and looks at every
  // record, so the records are scanned in memory order, eight characters compared at once, and
  // only a match is looked up in the order of slots to learn its index.
  template <typename Key>
  int FirstStartingWith(const Key& key, size_t last) const {
    constexpr size_t kKeySize = Key::size();
    static_assert(kKeySize >= 8 && kKeySize <= T::size());
    const std::string_view key_text = key.view();
    uint64_t head = 0;
    std::memcpy(&head, key_text.data(), sizeof head);
    size_t first = N;
    auto head_of = [](const T& record) {
      uint64_t text_head = 0;
      std::memcpy(&text_head, record.view().data(), sizeof text_head);
      return text_head;
    };
    // A record whose first eight characters match: the rest of the key, then its index.
    auto check = [&](size_t r) {
      const T& record = records_[r];
      if (head_of(record) != head ||
          std::memcmp(record.view().data() + 8, key_text.data() + 8, kKeySize - 8) != 0)
        return;
      const void* slot = std::memchr(order_.data(), static_cast<int>(r), N);
      const size_t index = static_cast<size_t>(static_cast<const uint8_t*>(slot) - order_.data());
      if (index <= last && index < first) first = index;
    };
    // Four records a step with one test for the lot: a match is rare.
    size_t r = 0;
    for (; r + 4 <= N; r += 4) {
      if (head_of(records_[r]) == head || head_of(records_[r + 1]) == head ||
          head_of(records_[r + 2]) == head || head_of(records_[r + 3]) == head) [[unlikely]] {
        for (size_t k = r; k < r + 4; ++k) check(k);
      }
    }
    for (; r < N; ++r) check(r);
    return first < N ? static_cast<int>(first) : -1;
  }

 private:
  std::array<T, N> records_{};
  std::array<uint8_t, N> order_{};
};

}  // namespace vexa

// A table of records reached by index through an order of slots: moving or removing an entry
// rearranges the order (a byte per index), never the records themselves. Indexing, size and
// iteration are those of an array in index order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

 private:
  std::array<T, N> records_{};
  std::array<uint8_t, N> order_{};
};

}  // namespace vexa

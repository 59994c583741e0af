// The receive buffer of a host port: a ring of bytes of a fixed size, made once when the port
// opens, between the thread that fills it and the station that empties it. Neither side takes
// a lock or allocates: each moves its own count of bytes and publishes it for the other.
#pragma once

#include <sys/uio.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace platform {

// One side fills and one empties, each from one thread at a time (a side used from more than
// one thread serialises itself).
class ByteRing {
 public:
  // `capacity` is rounded up to a power of two. The memory is not touched before it is used.
  explicit ByteRing(size_t capacity)
      : capacity_(std::bit_ceil(std::max<size_t>(capacity, 64))),
        mask_(capacity_ - 1),
        data_(new char[capacity_]) {}

  size_t capacity() const { return capacity_; }
  // Bytes waiting.
  size_t Size() const {
    return static_cast<size_t>(tail_.load(std::memory_order_acquire) -
                               head_.load(std::memory_order_acquire));
  }
  size_t Free() const { return capacity_ - Size(); }

  // ---- The side that fills ---------------------------------------------------------------
  // The free room as at most two pieces, for a readv straight into the ring; how many.
  int Room(iovec room[2]) {
    const uint64_t tail = tail_.load(std::memory_order_relaxed);
    const size_t free =
        capacity_ - static_cast<size_t>(tail - head_.load(std::memory_order_acquire));
    const size_t at = static_cast<size_t>(tail) & mask_;
    const size_t first = std::min(free, capacity_ - at);
    room[0] = {data_.get() + at, first};
    room[1] = {data_.get(), free - first};
    return free == 0 ? 0 : (free > first ? 2 : 1);
  }
  // `n` bytes were written into the room.
  void Commit(size_t n) {
    tail_.store(tail_.load(std::memory_order_relaxed) + n, std::memory_order_release);
  }
  // Copies in as much of `bytes` as there is room for; returns how much.
  size_t Write(const char* bytes, size_t n) {
    iovec room[2];
    const int pieces = Room(room);
    size_t done = 0;
    for (int i = 0; i < pieces && done < n; ++i) {
      const size_t k = std::min(n - done, room[i].iov_len);
      std::memcpy(room[i].iov_base, bytes + done, k);
      done += k;
    }
    Commit(done);
    return done;
  }

  // ---- The side that empties -------------------------------------------------------------
  // Takes up to `n` bytes into `out`; returns how many.
  size_t ReadInto(char* out, size_t n) {
    const uint64_t head = head_.load(std::memory_order_relaxed);
    n = std::min(n, static_cast<size_t>(tail_.load(std::memory_order_acquire) - head));
    const size_t at = static_cast<size_t>(head) & mask_;
    const size_t first = std::min(n, capacity_ - at);
    std::memcpy(out, data_.get() + at, first);
    std::memcpy(out + first, data_.get(), n - first);
    head_.store(head + n, std::memory_order_release);
    return n;
  }
  std::string Read(size_t n) {
    std::string out(std::min(n, Size()), '\0');
    out.resize(ReadInto(out.data(), out.size()));
    return out;
  }

 private:
  const size_t capacity_;
  const size_t mask_;
  const std::unique_ptr<char[]> data_;
  // Bytes taken and bytes put in since the ring was made; the ring holds the difference. Each
  // on a cache line of its own: the reader thread moves the one, the station the other.
  alignas(64) std::atomic<uint64_t> head_{0};
  alignas(64) std::atomic<uint64_t> tail_{0};
};

}  // namespace platform

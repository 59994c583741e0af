// The idle wait's wake-up on serial input.
#include "platform/posix/HostInput.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {
namespace {

// Receiving threads set a flag under the mutex and notify the waiter, so a signal given before the
// wait starts still counts, and several before it merge into one.
std::mutex g_mu;
std::condition_variable g_arrived;
bool g_pending = false;

}  // namespace

void SignalHostInput() {
  {
    std::lock_guard lock(g_mu);
    g_pending = true;
  }
  g_arrived.notify_all();
}

bool WaitHostInput(int timeout_ms) {
  std::unique_lock lock(g_mu);
  const bool came =
      g_arrived.wait_for(lock, std::chrono::milliseconds(timeout_ms), [] { return g_pending; });
  g_pending = false;
  return came;
}

}  // namespace platform

// A pseudo-terminal pair for serial tests.
#include "support/Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace testing_support {

// Opens the master of a pseudo-terminal and a slave descriptor of its own, both in raw mode so
// that bytes pass without echo or line-end translation. The program opens the slave by its path,
// while Write and Read work on the master. The destructor closes both descriptors.
PtyPeer::PtyPeer() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  ::grantpt(master_);
  ::unlockpt(master_);
  path_ = ::ptsname(master_);
  termios t{};
  ::tcgetattr(master_, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(master_, TCSANOW, &t);
  // Keep the slave side open so that the master does not see hang-ups between openers.
  slave_keep_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
  if (slave_keep_ >= 0) {
    termios s{};
    ::tcgetattr(slave_keep_, &s);
    ::cfmakeraw(&s);
    ::tcsetattr(slave_keep_, TCSANOW, &s);
  }
}

PtyPeer::~PtyPeer() {
  if (slave_keep_ >= 0) ::close(slave_keep_);
  if (master_ >= 0) ::close(master_);
}

void PtyPeer::Write(const std::string& bytes) {
  size_t done = 0;
  // A write may take only part of the bytes; done marks where the next one goes on.
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

std::string PtyPeer::Read(size_t want, int timeout_ms) {
  std::string out;
  // One deadline covers all rounds: with 100 ms and a chunk after 60, the next poll waits about
  // 40.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (out.size() < want) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[512];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) break;
    // The chunk is kept whole, so the result can exceed want: with want 4 and 10 bytes waiting, 10
    // come back.
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

}  // namespace testing_support

// The lock of one program on its installation folder.
#include "platform/posix/InstallationLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

InstallationLock::~InstallationLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstallationLock::Take(const std::filesystem::path& folder, const std::string& name) {
  // Never through a link someone put there, and never truncated: the file only carries the lock.
  const std::string path = (folder / name).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error != EWOULDBLOCK;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace platform

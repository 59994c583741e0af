// One program of a kind on an installation: a lock on a file of the installation folder, held
// for as long as the program runs and released by the host when the process ends, however it
// ends.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class InstallationLock {
 public:
  InstallationLock() = default;
  ~InstallationLock();
  InstallationLock(const InstallationLock&) = delete;
  InstallationLock& operator=(const InstallationLock&) = delete;

  // Takes the lock file `name` (such as "VEXA.LCK") in `folder`. False when another process
  // holds it. A folder where no file can be made (read-only) takes no lock and is no
  // refusal: nothing can be written there to be lost.
  bool Take(const std::filesystem::path& folder, const std::string& name);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform

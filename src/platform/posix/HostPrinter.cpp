// The printer "LPT1": appended to a file, or piped to a print command the operator configured.
#include "platform/posix/HostPrinter.h"

#include <cstdio>

#include "platform/DosFileSystem.h"

namespace platform {

int HostPrinter::Write(std::string_view text) {
  if (target_.rfind("cmd:", 0) == 0) {
    // The command is the operator's own setting, never text from outside.
    FILE* pipe = ::popen(target_.substr(4).c_str(), "w");
    if (!pipe) return dos_error::kDeviceFault;
    const size_t n = std::fwrite(text.data(), 1, text.size(), pipe);
    const int rc = ::pclose(pipe);
    return n == text.size() && rc == 0 ? 0 : dos_error::kDeviceFault;
  }
  const std::string path = target_.rfind("file:", 0) == 0 ? target_.substr(5) : target_;
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return dos_error::kDeviceTimeout;
  const size_t n = std::fwrite(text.data(), 1, text.size(), f);
  const bool ok = std::fclose(f) == 0 && n == text.size();
  return ok ? 0 : dos_error::kDeviceIo;
}

}  // namespace platform

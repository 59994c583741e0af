// DOS paths on a host directory: drive letters, "\", "..", 8.3 names looked up without case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Numbered error conditions of the DOS file services.
namespace dos_error {
inline constexpr int kSyntax = 2;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIo = 57;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kCommBufferOverflow = 69;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace dos_error

struct ResolvedPath {
  std::string host;  // host path (existing entry, or the path a new file gets)
  bool exists = false;
  bool is_directory = false;
  int error = 0;  // 0, 64 bad file name, 76 path not found
};

class DosFileSystem {
 public:
  virtual ~DosFileSystem() = default;
  // Resolves a DOS path. The directories must exist; the last part need not.
  virtual ResolvedPath Resolve(std::string_view dos_path) = 0;
  // Names (as stored, e.g. "DCAREA.MAP") of the files matching a pattern such as "MAPS\*.MAP".
  // Sets *error to 76 when the directory does not exist.
  virtual std::vector<std::string> List(std::string_view pattern, int* error) = 0;
  // "del" and "ren", done natively. Return 0 or an error number (53, 58, 64, 76).
  virtual int Remove(std::string_view dos_path) = 0;
  virtual int Rename(std::string_view from, std::string_view to) = 0;
};

}  // namespace platform

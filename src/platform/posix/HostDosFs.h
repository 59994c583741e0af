// DOS paths on a host directory tree, looked up without regard to case.
#pragma once

#include <filesystem>
#include <string>

#include "platform/DosFileSystem.h"

namespace platform {

class HostDosFs : public DosFileSystem {
 public:
  // `program_dir` is the current directory of the program; `root_dir` the root of the drive
  // ("\" paths start there). Both are host paths; the root defaults to the program directory.
  explicit HostDosFs(std::filesystem::path program_dir, std::filesystem::path root_dir = {});

  ResolvedPath Resolve(std::string_view dos_path) override;
  std::vector<std::string> List(std::string_view pattern, int* error) override;
  int Remove(std::string_view dos_path) override;
  int Rename(std::string_view from, std::string_view to) override;

  const std::filesystem::path& program_dir() const { return program_dir_; }
  const std::filesystem::path& root_dir() const { return root_dir_; }

  // Checks one name of a path and gives its DOS form (upper case, cut to 8.3); empty when the
  // name holds characters DOS does not allow. Wildcards pass when `pattern` is set.
  static std::string DosName(std::string_view name, bool pattern);
  // True when a DOS name (upper case) matches a pattern such as "*.MAP" or "TK??????.HST".
  static bool MatchesPattern(std::string_view name, std::string_view pattern);

 private:
  std::filesystem::path program_dir_;
  std::filesystem::path root_dir_;
};

}  // namespace platform

// File names and whole files.
#include "vexa/core/Files.h"

#include <vector>

#include "common/DosFiles.h"
#include "common/ScreenText.h"
#include "common/Text.h"
#include "vexa/Station.h"

namespace vexa {

namespace err = platform::dos_error;

std::string FixFileName(std::string_view name, std::string_view dir, std::string_view ext) {
  std::string out(name);
  // The search starts at index 2 to pass over the dots of a leading "..": "..\MAP" with extension
  // "DAT" still becomes "..\MAP.DAT".
  if (!out.empty() && out.find('.', 2) == std::string::npos) out += "." + std::string(ext);
  const bool drive = out.size() > 1 && out[1] == ':';
  // An empty name also gets the directory, leaving just "dir\".
  if (!drive && !common::StartsWith(out, "\\") && !common::StartsWith(out, ".."))
    out = std::string(dir) + "\\" + out;
  return out;
}

void FixFileName(Station& st, std::string_view dir, std::string_view ext) {
  st.errors.current_file = FixFileName(st.errors.current_file, dir, ext);
}

std::string NameStamp(const Station& st) {
  return st.core.local_stamp.substr(0, 6);
}

int ListFileNames(Station& st, std::string_view pattern, int row) {
  platform::Screen& screen = st.platform.screen;
  int error = 0;
  const std::vector<std::string> names = st.platform.fs.List(pattern, &error);
  // A failed listing and an empty one look the same to the operator; the message takes one row, so
  // the caller continues below it.
  if (error != 0 || names.empty()) {
    screen.PutText(row, 1, "File not found", st.settings.text_fg);
    return row + 1;
  }
  return common::PutFileColumns(screen, names, row, st.core.rows - 3, st.settings.text_fg);
}

bool WriteWholeFile(Station& st, std::string_view dos_path_view, std::string_view text) {
  // A copy: the path is often the file name variable itself, which is set again here.
  const std::string dos_path(dos_path_view);
  for (int attempt = 0; attempt <= common::ErrorModel::kMaxRetries; ++attempt) {
    // Set before anything can fail, since HandleError prints this name in its file messages.
    st.errors.current_file = dos_path;
    const platform::ResolvedPath p = st.platform.fs.Resolve(dos_path);
    int error = p.error;
    std::string reason;
    // A folder can resolve without error, so it is turned into one here, before the write is
    // tried.
    if (error == 0 && p.is_directory) error = err::kPathFileAccess, reason = "a folder";
    if (error == 0) error = common::WriteHostFileWhole(p.host, text, &reason);
    if (error == 0) return true;
    // True means another attempt, as after the handler's kRetry for a device I/O error; the error
    // box can instead leave this function by throwing.
    if (!st.errors.Raise(error, reason)) return false;
  }
  return false;
}

}  // namespace vexa

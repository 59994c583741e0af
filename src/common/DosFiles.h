// Numbered files as the DOS programs used them ("file 3", "files 3 and 5"): opened for input,
// output or append on a DOS path, read as lines or fields, written as lines, closed by number.
// Every failure raises its numbered error through the error model.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/ErrorModel.h"
#include "common/Fields.h"
#include "platform/DosFileSystem.h"

namespace common {

enum class FileMode { kInput, kOutput, kAppend };

class DosFiles {
 public:
  static constexpr int kMaxFiles = 15;

  DosFiles(platform::DosFileSystem& fs, ErrorModel& errors);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  // Opens file `number` (1..15). Sets the current file name to the path first, so that the
  // error messages name it. False when the open failed (the error was raised: 53 not found,
  // 64 bad name, 76 path not found, 55 already open, 52 bad number).
  bool Open(int number, std::string_view dos_path, FileMode mode);
  // Output files are written whole on close: the old file is replaced only by a complete one.
  void Close(int number);
  void CloseAll();
  bool IsOpen(int number) const;

  // Input. Reading past the end raises 62 and gives an empty text or 0.
  bool Eof(int number);
  std::string LineInput(int number);
  std::string InputText(int number);
  double InputNumber(int number);

  // Output: Print writes text as it stands, PrintLine adds CR LF.
  void Print(int number, std::string_view text);
  void PrintLine(int number, std::string_view text);

  // Reads a whole text file (for loaders that take a file at once); nothing when it failed.
  std::optional<std::string> ReadWhole(std::string_view dos_path);
  platform::DosFileSystem& fs() { return fs_; }
  ErrorModel& errors() { return errors_; }

  struct File;

 private:
  File* Get(int number);

  platform::DosFileSystem& fs_;
  ErrorModel& errors_;
  std::array<std::unique_ptr<File>, kMaxFiles + 1> files_;
};

// Writes `text` whole to the host file `host`: into a temporary file beside it whose name no
// other writer uses (another program on the same folder included), renamed over it once
// complete, so that a full disk or a crash never leaves a torn file and an older file stays
// until the new one is whole. 0, or the error (61 disk full, 75 no access) with the host's
// reason in `*reason`.
int WriteHostFileWhole(const std::string& host, std::string_view text, std::string* reason);

}  // namespace common

// Numbered files as the DOS programs used them.
#include "common/DosFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace common {
using platform::ResolvedPath;
namespace err = platform::dos_error;

namespace {

// A name beside `host` for its temporary copy. The random part keeps two programs writing the
// same file on one folder out of each other's copy.
std::string TemporaryName(const std::string& host) {
  // Two draws are joined into 64 bits, of which the mask keeps the low 48. These print as exactly
  // 12 hex digits, so the tail is 18 characters long and fits the buffer.
  std::random_device random;
  const uint64_t part = (uint64_t{random()} << 32) ^ random();
  char tail[32];
  std::snprintf(tail, sizeof tail, ".%012llx.new~",
                static_cast<unsigned long long>(part & 0xffffffffffffULL));
  return host + tail;
}

// The error number of a host failure: no room is a full disk, anything else no access.
int NumberOf(int host_error, int otherwise) {
  return host_error == ENOSPC || host_error == EDQUOT || host_error == EFBIG ? err::kDiskFull
                                                                             : otherwise;
}

}  // namespace

// The error is returned and not raised, so that the caller decides how to report it. `*reason` is
// set on the failing paths and left alone on success.
int WriteHostFileWhole(const std::string& host, std::string_view text, std::string* reason) {
  std::string tmp;
  std::FILE* f = nullptr;
  int error = 0;
  // "x": the file must be new, so that a copy of the same name is never written into.
  for (int attempt = 0; attempt < 8 && f == nullptr; ++attempt) {
    tmp = TemporaryName(host);
    f = std::fopen(tmp.c_str(), "wbx");
    error = f == nullptr ? errno : 0;
    // Only a name that is already taken is worth another draw. Success and every other failure
    // leave the loop at once.
    if (error != EEXIST) break;
  }
  if (f == nullptr) {
    *reason = ReasonOf(error);
    return NumberOf(error, err::kPathFileAccess);
  }
  // fwrite may only fill the stream's buffer, so a full disk can first show at the flush. Both
  // must succeed before the copy counts as written.
  const bool written =
      std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  error = written ? 0 : (errno != 0 ? errno : EIO);
  // The stream is closed even after a failed write, and the first error is kept over one from the
  // close. From here on a failure removes the copy and leaves the old file as it was.
  if (std::fclose(f) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error != 0) {
    std::remove(tmp.c_str());
    *reason = ReasonOf(error);
    return NumberOf(error, err::kDiskFull);
  }
  if (std::rename(tmp.c_str(), host.c_str()) != 0) {
    error = errno;
    std::remove(tmp.c_str());
    *reason = ReasonOf(error);
    return NumberOf(error, err::kPathFileAccess);
  }
  return 0;
}

// Input is loaded whole at the open and output is gathered in memory, so between Open and Close
// the host file is not touched through this record.
struct DosFiles::File {
  FileMode mode = FileMode::kInput;
  std::string host_path;
  std::unique_ptr<FieldReader> reader;  // input
  std::string pending;                  // output and append: written on close
};

DosFiles::DosFiles(platform::DosFileSystem& fs, ErrorModel& errors) : fs_(fs), errors_(errors) {}

// Output still pending is written here, and a failure is raised through `errors_`, so the error
// model must outlive this object.
DosFiles::~DosFiles() {
  CloseAll();
}

// Slot 0 is never used: numbers run from 1 to kMaxFiles and index the array directly. A null
// result means that the error has already been raised, so callers just return.
DosFiles::File* DosFiles::Get(int number) {
  if (number < 1 || number > kMaxFiles || !files_[number]) {
    errors_.Raise(err::kBadFileNumber);
    return nullptr;
  }
  return files_[number].get();
}

bool DosFiles::IsOpen(int number) const {
  return number >= 1 && number <= kMaxFiles && files_[number] != nullptr;
}

bool DosFiles::Open(int number, std::string_view dos_path_view, FileMode mode) {
  // A copy: callers often pass the current file name itself, which is set here.
  const std::string dos_path(dos_path_view);
  errors_.current_file = dos_path;
  if (number < 1 || number > kMaxFiles) {
    errors_.Raise(err::kBadFileNumber);
    return false;
  }
  if (files_[number]) {
    errors_.Raise(err::kFileAlreadyOpen);
    return false;
  }
  // The first try and up to 50 repeats make 51 at most. The path is resolved anew each time, so a
  // file or folder that has appeared since the last try is found.
  for (int attempt = 0; attempt <= ErrorModel::kMaxRetries; ++attempt) {
    const ResolvedPath p = fs_.Resolve(dos_path);
    int error = p.error;
    if (error == 0 && p.is_directory) error = err::kPathFileAccess;
    if (error == 0 && mode == FileMode::kInput && !p.exists) error = err::kFileNotFound;
    // Each try builds a fresh record, and the slot is filled only on success. A failed open
    // therefore leaves the number free.
    auto file = std::make_unique<File>();
    std::string reason;
    if (error == 0) {
      file->mode = mode;
      file->host_path = p.host;
      if (mode == FileMode::kInput) {
        std::ifstream in(p.host, std::ios::binary);
        if (!in) {
          reason = ReasonOf(errno);
          error = err::kPathFileAccess;
        } else {
          std::ostringstream s;
          s << in.rdbuf();
          file->reader = std::make_unique<FieldReader>(s.str());
        }
      } else {
        // Check now that the file can be written, so the error comes at the open.
        if (std::FILE* probe = std::fopen(p.host.c_str(), "ab")) {
          std::fclose(probe);
        } else {
          reason = ReasonOf(errno);
          error = NumberOf(errno, err::kPathFileAccess);
        }
      }
    }
    if (error == 0) {
      files_[number] = std::move(file);
      return true;
    }
    if (!errors_.Raise(error, reason)) return false;
  }
  return false;
}

// A number that is not open is passed over without an error, which lets CloseAll run through every
// slot.
void DosFiles::Close(int number) {
  if (!IsOpen(number)) return;
  // The slot is emptied before anything is written, so the number is free again even when the
  // write fails or the error handler throws.
  std::unique_ptr<File> f = std::move(files_[number]);
  if (f->mode == FileMode::kInput) return;
  // Append adds the pending text straight to the existing file, without the temporary copy that
  // output uses. The handler's answer is not used here, so a failed close is not tried again.
  if (f->mode == FileMode::kAppend) {
    std::FILE* out = std::fopen(f->host_path.c_str(), "ab");
    bool written = out != nullptr &&
                   std::fwrite(f->pending.data(), 1, f->pending.size(), out) == f->pending.size() &&
                   std::fflush(out) == 0;
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    if (out != nullptr && std::fclose(out) != 0 && written) written = false, error = errno;
    if (!written) errors_.Raise(NumberOf(error, err::kDiskFull), ReasonOf(error));
    return;
  }
  // Output replaces the file only once the new text is completely on disk.
  std::string reason;
  if (const int error = WriteHostFileWhole(f->host_path, f->pending, &reason); error != 0)
    errors_.Raise(error, reason);
}

void DosFiles::CloseAll() {
  for (int i = 1; i <= kMaxFiles; ++i) Close(i);
}

// A bad number or a file not open for input also answers true, so that a loop reading until the
// end stops.
bool DosFiles::Eof(int number) {
  File* f = Get(number);
  if (!f) return true;
  if (f->mode != FileMode::kInput) {
    errors_.Raise(err::kBadFileMode);
    return true;
  }
  return f->reader->AtEnd();
}

namespace {
// Shared by the three input calls. A null `f` comes from Get, which has raised its error already,
// so nothing more is raised here.
template <typename T, typename Read>
T ReadInput(DosFiles::File* f, ErrorModel& errors, Read read) {
  if (!f) return T{};
  if (f->mode != FileMode::kInput) {
    errors.Raise(err::kBadFileMode);
    return T{};
  }
  // The reader's flag stays set until cleared, so it is reset first and then tells of this read
  // alone.
  f->reader->ClearPastEnd();
  T v = read(*f->reader);
  if (f->reader->past_end()) errors.Raise(err::kInputPastEnd);
  return v;
}
}  // namespace

std::string DosFiles::LineInput(int number) {
  return ReadInput<std::string>(Get(number), errors_, [](FieldReader& r) { return r.ReadLine(); });
}

std::string DosFiles::InputText(int number) {
  return ReadInput<std::string>(Get(number), errors_, [](FieldReader& r) { return r.ReadText(); });
}

double DosFiles::InputNumber(int number) {
  return ReadInput<double>(Get(number), errors_, [](FieldReader& r) { return r.ReadNumber(); });
}

void DosFiles::Print(int number, std::string_view text) {
  File* f = Get(number);
  if (!f) return;
  if (f->mode == FileMode::kInput) {
    errors_.Raise(err::kBadFileMode);
    return;
  }
  f->pending += text;
}

// If the number is not open, the first Print has raised the error, and the check keeps the line
// end from raising it a second time.
void DosFiles::PrintLine(int number, std::string_view text) {
  Print(number, text);
  if (IsOpen(number)) Print(number, kCrLf);
}

// Uses no file number. A folder counts as not found here, whereas Open reports it as an access
// error.
std::optional<std::string> DosFiles::ReadWhole(std::string_view dos_path_view) {
  const std::string dos_path(dos_path_view);
  errors_.current_file = dos_path;
  for (int attempt = 0; attempt <= ErrorModel::kMaxRetries; ++attempt) {
    const ResolvedPath p = fs_.Resolve(dos_path);
    int error = p.error;
    if (error == 0 && (!p.exists || p.is_directory)) error = err::kFileNotFound;
    if (error == 0) {
      std::ifstream in(p.host, std::ios::binary);
      if (in) {
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
      }
      error = err::kPathFileAccess;
    }
    // Only an access error carries a host reason, since the not-found and path errors come from
    // the checks above and not from a failed host call.
    if (!errors_.Raise(error, error == err::kPathFileAccess ? ReasonOf(errno) : ""))
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace common

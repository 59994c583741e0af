// Numbered files as the DOS programs used them.
#include "common/DosFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace common {
using platform::ResolvedPath;
namespace err = platform::dos_error;

// An input file lives entirely in its reader and a written one entirely in pending; no host file
// stays open between calls.
struct DosFiles::File {
  FileMode mode = FileMode::kInput;
  std::string host_path;
  std::unique_ptr<FieldReader> reader;  // input
  std::string pending;                  // output and append: written on close
};

DosFiles::DosFiles(platform::DosFileSystem& fs, ErrorModel& errors) : fs_(fs), errors_(errors) {}

// Closing writes the pending text and may raise errors, so the file system and the error model
// must outlive this object.
DosFiles::~DosFiles() {
  CloseAll();
}

// Numbers index the array directly, leaving slot 0 unused. A null result means the error has
// already been raised, so callers just return.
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
  // Raise decides what follows a failure: true means try again, false gives up. The path is
  // resolved anew each time, since the cause may have been removed meanwhile. With kMaxRetries = n
  // there are at most n + 1 attempts.
  for (int attempt = 0; attempt <= ErrorModel::kMaxRetries; ++attempt) {
    const ResolvedPath p = fs_.Resolve(dos_path);
    int error = p.error;
    if (error == 0 && p.is_directory) error = err::kPathFileAccess;
    if (error == 0 && mode == FileMode::kInput && !p.exists) error = err::kFileNotFound;
    auto file = std::make_unique<File>();
    if (error == 0) {
      file->mode = mode;
      file->host_path = p.host;
      if (mode == FileMode::kInput) {
        std::ifstream in(p.host, std::ios::binary);
        if (!in) {
          error = err::kPathFileAccess;
        } else {
          std::ostringstream s;
          // The whole file is taken into memory here, so later changes on disk do not reach the
          // reader.
          s << in.rdbuf();
          file->reader = std::make_unique<FieldReader>(s.str());
        }
      } else {
        // Check now that the file can be written, so the error comes at the open.
        std::ofstream probe(p.host, std::ios::binary | std::ios::app);
        // Opening for append creates a missing file but leaves existing text alone, so an output
        // file keeps its old content until Close.
        if (!probe) error = err::kPathFileAccess;
      }
    }
    if (error == 0) {
      files_[number] = std::move(file);
      return true;
    }
    if (!errors_.Raise(error)) return false;
  }
  return false;
}

void DosFiles::Close(int number) {
  if (!IsOpen(number)) return;
  // The slot is emptied before anything is written, so the number is free again even when the
  // write fails.
  std::unique_ptr<File> f = std::move(files_[number]);
  if (f->mode == FileMode::kInput) return;
  if (f->mode == FileMode::kAppend) {
    std::ofstream out(f->host_path, std::ios::binary | std::ios::app);
    out << f->pending;
    if (!out.flush()) errors_.Raise(err::kDiskFull);
    return;
  }
  // Output replaces the file only once the new text is completely on disk.
  const std::string tmp = f->host_path + ".new~";
  {
    // The temporary file sits beside the target, so the rename stays within one folder. The scope
    // ends before the rename so that the stream is closed by then.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << f->pending;
    if (!out.flush()) {
      out.close();
      std::remove(tmp.c_str());
      errors_.Raise(err::kDiskFull);
      return;
    }
  }
  std::error_code ec;
  // The error_code form reports failure without throwing, which matters because the destructor
  // also comes through here. If it fails, the old file stays as it was.
  std::filesystem::rename(tmp, f->host_path, ec);
  if (ec) {
    std::remove(tmp.c_str());
    errors_.Raise(err::kPathFileAccess);
  }
}

void DosFiles::CloseAll() {
  for (int i = 1; i <= kMaxFiles; ++i) Close(i);
}

bool DosFiles::Eof(int number) {
  File* f = Get(number);
  // Errors count as end of file, so a loop that reads until Eof stops instead of running forever.
  if (!f) return true;
  if (f->mode != FileMode::kInput) {
    errors_.Raise(err::kBadFileMode);
    return true;
  }
  return f->reader->AtEnd();
}

namespace {
// Shared frame of the three input calls: it checks the file and its mode, then lets the passed
// function take one item from the reader. A null file gives an empty value with no second error,
// since Get has raised it.
template <typename T, typename Read>
T ReadInput(DosFiles::File* f, ErrorModel& errors, Read read) {
  if (!f) return T{};
  if (f->mode != FileMode::kInput) {
    errors.Raise(err::kBadFileMode);
    return T{};
  }
  // Cleared first, so that the test after the read reports only this read and not an earlier one.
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
  // Nothing touches the disk here; a full disk shows up only at Close.
  f->pending += text;
}

void DosFiles::PrintLine(int number, std::string_view text) {
  Print(number, text);
  // Without this test a number that is not open would raise its error twice.
  if (IsOpen(number)) Print(number, kCrLf);
}

std::optional<std::string> DosFiles::ReadWhole(std::string_view dos_path_view) {
  const std::string dos_path(dos_path_view);
  errors_.current_file = dos_path;
  // Retries as Open does but takes up no file number. A directory is reported as not found here,
  // where Open raises a path access error.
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
    if (!errors_.Raise(error)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace common

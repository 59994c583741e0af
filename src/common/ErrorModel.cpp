// The numbered error model.
#include "common/ErrorModel.h"

#include <cerrno>
#include <cstring>

namespace common {

bool ErrorModel::Raise(int number, std::string_view why) {
  last_error = number;
  reason = why;
  ++count;
  // An error inside the handler's own work (a failing print of its message) is only recorded.
  if (!handler_ || in_handler_) return false;
  in_handler_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{in_handler_};
  return handler_(number) == ErrorAction::kRetry;
}

std::string ReasonOf(int host_error) {
  struct Reason {
    int error;
    const char* text;
  };
  static constexpr Reason kReasons[] = {
      {ENOSPC, "disk full"},       {EDQUOT, "disk quota full"},
      {EFBIG, "file too large"},   {EROFS, "read-only"},
      {EACCES, "no permission"},   {EPERM, "no permission"},
      {EISDIR, "a folder"},        {ENOENT, "not found"},
      {ENOTDIR, "path not found"}, {ENAMETOOLONG, "name too long"},
      {EIO, "device error"},       {EMFILE, "too many files open"},
  };
  for (const Reason& r : kReasons)
    if (r.error == host_error) return r.text;
  return host_error != 0 ? std::strerror(host_error) : "";
}

}  // namespace common

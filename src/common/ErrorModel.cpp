// The numbered error model.
#include "common/ErrorModel.h"

namespace common {

bool ErrorModel::Raise(int number) {
  last_error = number;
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

}  // namespace common

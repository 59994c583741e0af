// The numbered error model: file and device operations do not return failures, they raise a
// numbered condition that the program's one handler decides on: retry the failing step, or
// continue after it (a handler may also unwind to its main loop by throwing).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace common {

enum class ErrorAction { kRetry, kContinue };

class ErrorModel {
 public:
  using Handler = std::function<ErrorAction(int number)>;

  // Retries of one step before it is given up, so that a device that keeps failing cannot
  // hang the program.
  static constexpr int kMaxRetries = 50;

  void Install(Handler handler) { handler_ = std::move(handler); }
  // Records the error and asks the handler; true when the failing step is to be tried again.
  // Without a handler every error is recorded and passed over. `reason` is the host's plain
  // word for it ("disk full", "read-only"), shown beside the number.
  bool Raise(int number, std::string_view reason = {});

  // The number of the last error, 0 when none; routines test it after an operation.
  int last_error = 0;
  // How many errors were raised in this run.
  int count = 0;
  // The file name the messages name: every file routine sets it before it opens a file.
  std::string current_file;
  // The short progress text of the long routine now running ("In DoRcvPkt", "TNCcomms", ...).
  std::string marker;
  // The host's reason for the last error, empty when it gave none.
  std::string reason;

 private:
  Handler handler_;
  bool in_handler_ = false;
};

// The plain reason of a host error code (errno): "disk full", "read-only", "no permission", ...
std::string ReasonOf(int host_error);

}  // namespace common

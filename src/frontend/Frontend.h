// The front end shared by the programs: command-line options, the choice of a window or a
// headless run, the platform objects, and the files written at the end of a headless run.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace frontend {

struct Options {
  bool headless = false;
  std::filesystem::path root = ".";  // installation directory (the program directory)
  std::filesystem::path drive_root;  // where "\" paths start; the installation directory if empty
  std::string keys_file;
  std::optional<platform::DateTime> clock_start;
  std::optional<double> run_for_s;
  std::string snapshot_png;
  std::string text_file;
  std::string dump_state;
  std::vector<std::string> ports;  // "COMn=SPEC"
  std::string printer;             // "file:PATH" or "cmd:COMMAND"
  bool mouse = false;              // a mouse in headless runs (moved by "{mouse X,Y,B}")
  std::vector<std::string> program_args;
};

// Parses the command line. Options start with "--"; everything else (such as "/B") passes
// through to the program. Returns false with a message for a malformed option.
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error);
// "YYYY-MM-DDTHH:MM:SS".
std::optional<platform::DateTime> ParseDateTime(std::string_view text);
// The usage text for the options.
std::string UsageText(const std::string& program);

class Host {
 public:
  Host(Options options, std::string title);
  ~Host();
  // False when the options cannot be honoured (a key script that fails to parse, ...).
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool headless() const { return headless_; }
  platform::Platform& platform() { return *platform_; }
  const Options& options() const { return options_; }

  // Writes a text dump of the program's state; used by "--dump-state" and "{state FILE}".
  void SetStateDumper(std::function<bool(const std::string& path)> dumper) {
    state_dumper_ = std::move(dumper);
  }
  // Runs the program to its end; returns the process exit code.
  int Run(const std::function<void(platform::Platform&)>& program);

 private:
  void OnDirective(const std::string& name, const std::string& arg);
  void WriteEndFiles();
  // Writes a file through `write` (given a temporary name) and renames it into place; false,
  // with a message, when it could not be written whole.
  bool WriteWhole(const std::string& path, const std::function<bool(const std::string&)>& write);

  struct Parts;
  Options options_;
  std::string error_;
  bool headless_ = true;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<platform::Platform> platform_;
  std::function<bool(const std::string&)> state_dumper_;
  bool write_failed_ = false;
};

// What a program gives the front end: its run, and the writer of its state dump.
struct Program {
  std::function<void()> run;
  std::function<bool(const std::string& path)> dump_state;
};

// The whole entry of a program: "--help", the options, the window or headless host, and the run
// to its end. `make` builds the program's state on the platform. Returns the exit code (2 for
// options that cannot be honoured).
int RunMain(int argc, char** argv, const std::string& name, const std::string& title,
            const std::function<Program(platform::Platform&, const Options&)>& make);

}  // namespace frontend

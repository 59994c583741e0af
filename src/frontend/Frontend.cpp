// The front end shared by the programs: options, a window or a headless run, end-of-run files.
#include "frontend/Frontend.h"

#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "platform/headless/FakeClock.h"
#include "platform/headless/RecordingSpeaker.h"
#include "platform/headless/ScriptKeyboard.h"
#include "platform/headless/ScriptMouse.h"
#include "platform/headless/Snapshot.h"
#include "platform/posix/HostDosFs.h"
#include "platform/posix/HostPrinter.h"
#include "platform/posix/HostSerial.h"
#include "platform/posix/HostShell.h"
#include "platform/posix/InstallationLock.h"
#include "platform/posix/RealClock.h"
#ifdef VEXA_WITH_SDL
#include "platform/sdl/SdlHost.h"
#endif

namespace frontend {
using namespace platform;

namespace {
// The longest run a number of seconds can ask for.
constexpr double kMaxRunSeconds = 1e9;

// SIGTERM (a service manager), SIGINT (Ctrl-C) and SIGHUP (a closed terminal) ask for the
// orderly end; the program honours it between the passes of its loop.
void OnSignal(int) {
  RunControl::SignalFlag() = true;
}

bool ReadFile(const std::filesystem::path& path, std::string* text) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  *text = s.str();
  return true;
}
// Keeps a port assignment the program made (a GPS chosen in its menus) in the port table, so
// that the next start leads the port the same way: the file is rewritten whole beside itself
// and renamed over the old one, every other line kept.
bool KeepPortAssignment(const std::filesystem::path& table, int com, const std::string& spec) {
  std::string text;
  std::error_code ec;
  if (std::filesystem::exists(table, ec) && !ReadFile(table, &text)) return false;
  const std::filesystem::path tmp = table.string() + ".tmp~";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    // The table may hold the passcode: the new one is no easier to read than the old one was,
    // and is made so before anything is written into it.
    if (const auto old = std::filesystem::status(table, ec); !ec && exists(old))
      std::filesystem::permissions(tmp, old.permissions(), ec);
    f << PortTableWith(text, com, spec);
    if (!f.flush()) {
      f.close();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, table, ec);
  if (!ec) return true;
  std::filesystem::remove(tmp, ec);
  return false;
}
}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
  DateTime t;
  char sep = 0;
  // The separator is read as any one character and tested afterwards, so a blank and a T both
  // work; all seven conversions must succeed.
  if (std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &t.year, &t.month, &t.day,
                  &sep, &t.hour, &t.minute, &t.second) != 7 ||
      (sep != 'T' && sep != ' '))
    return std::nullopt;
  // DOS dates start in 1980, so an earlier year is refused.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
      t.second > 59 || t.year < 1980)
    return std::nullopt;
  return t;
}

std::string UsageText(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--root DIR] [--drive-root DIR] [--keys FILE]\n"
         "       [--clock YYYY-MM-DDTHH:MM:SS] [--run-for S] [--snapshot FILE.png] [--text FILE]\n"
         "       [--dump-state FILE] [--port COMn=SPEC] [--printer file:PATH|cmd:COMMAND] "
         "[--mouse]\n"
         "       [program arguments such as /B or /XXX]\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        *error = a + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o->headless = true;
    } else if (a == "--mouse") {
      o->mouse = true;
    } else if (a == "--root") {
      if (!value(&v)) return false;
      o->root = v;
    } else if (a == "--drive-root") {
      if (!value(&v)) return false;
      o->drive_root = v;
    } else if (a == "--keys") {
      if (!value(&o->keys_file)) return false;
    } else if (a == "--clock") {
      if (!value(&v)) return false;
      o->clock_start = ParseDateTime(v);
      if (!o->clock_start) {
        *error = "--clock wants YYYY-MM-DDTHH:MM:SS, not " + v;
        return false;
      }
    } else if (a == "--run-for") {
      if (!value(&v)) return false;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      // Not a number, not finite, or too long to count in microseconds: refused.
      if (v.empty() || *end || !std::isfinite(s) || s < 0 || s > kMaxRunSeconds) {
        *error = "--run-for wants seconds (0 to 1e9), not " + v;
        return false;
      }
      o->run_for_s = s;
    } else if (a == "--snapshot") {
      if (!value(&o->snapshot_png)) return false;
    } else if (a == "--text") {
      if (!value(&o->text_file)) return false;
    } else if (a == "--dump-state") {
      if (!value(&o->dump_state)) return false;
    } else if (a == "--printer") {
      if (!value(&o->printer)) return false;
    } else if (a == "--port") {
      if (!value(&v)) return false;
      PortMap check;
      if (!check.Set(v)) {
        // A passcode is kept in PORTS.CFG, where other users cannot see it: it is not shown.
        *error = PortMap::HoldsPasscode(v) ? "--port takes no PASSCODE: put it into PORTS.CFG"
                                           : "--port wants COMn=SPEC, not " + v;
        return false;
      }
      o->ports.push_back(v);
    } else if (a.rfind("--", 0) == 0) {
      *error = "unknown option " + a;
      return false;
    } else {
      o->program_args.push_back(a);
    }
  }
  return true;
}

struct Host::Parts {
  InstallationLock lock;  // first in, last out: held until everything else is gone
  RunControl control;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Clock> base_clock;
  std::unique_ptr<ControlledClock> clock;
  std::unique_ptr<ScriptKeyboard> keyboard;
  std::unique_ptr<ScriptMouse> mouse;
  std::unique_ptr<RecordingSpeaker> speaker;
#ifdef VEXA_WITH_SDL
  std::unique_ptr<SdlHost> sdl;
#endif
  std::unique_ptr<HostSerialPorts> serial;
  std::unique_ptr<HostDosFs> fs;
  std::unique_ptr<HostPrinter> printer;
  HostShell shell;
};

Host::Host(Options options, std::string title)
    : options_(std::move(options)), parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.screen = std::make_unique<Screen>();
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGHUP, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);

  std::error_code ec;
  if (!std::filesystem::is_directory(options_.root, ec)) {
    error_ = "installation directory not found: " + options_.root.string();
    return;
  }
  // A second program of the same kind on the same installation would overwrite what the first
  // one saves (the backup, the maps): it does not start.
  std::string lock_name = title + ".LCK";
  for (char& c : lock_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!p.lock.Take(options_.root, lock_name)) {
    error_ = "another " + title + " is running on " + options_.root.string() + "; not started";
    return;
  }
  p.fs = std::make_unique<HostDosFs>(std::filesystem::absolute(options_.root),
                                     options_.drive_root.empty()
                                         ? std::filesystem::path{}
                                         : std::filesystem::absolute(options_.drive_root));

  PortMap map;
  if (const ResolvedPath cfg = p.fs->Resolve("PORTS.CFG"); cfg.exists && !cfg.is_directory) {
    std::string text, message;
    if (ReadFile(cfg.host, &text) && !map.Load(text, &message)) {
      error_ = "PORTS.CFG: " + message;
      return;
    }
  }
  for (const auto& a : options_.ports) map.Set(a);
  p.serial = std::make_unique<HostSerialPorts>(map);
  p.serial->SetKeeper([table = p.fs->Resolve("PORTS.CFG").host](int com, const std::string& spec) {
    return KeepPortAssignment(table, com, spec);
  });
  p.serial->SetAnnounce([](const std::string& s) { std::cerr << s << "\n"; });
  p.printer = std::make_unique<HostPrinter>(
      options_.printer.empty()
          ? "file:" + (std::filesystem::absolute(options_.root) / "LPT1.PRN").string()
          : options_.printer);

  headless_ = options_.headless;
#ifdef VEXA_WITH_SDL
  if (!headless_ && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) headless_ = true;
  if (!headless_) {
    p.sdl = std::make_unique<SdlHost>(*p.screen, p.control, title);
    if (!p.sdl->ok()) {
      std::cerr << "no window (" << p.sdl->error() << "); running headless\n";
      p.sdl.reset();
      headless_ = true;
    } else if (p.sdl->Offscreen()) {
      // A stale DISPLAY makes the window library fall back to drawing into memory: a window
      // nobody sees, for ever. That is no display.
      std::cerr << "no display (video driver \"" << p.sdl->video_driver()
                << "\" draws off screen); running headless\n";
      p.sdl.reset();
      headless_ = true;
    }
  }
#else
  headless_ = true;
  (void)title;
#endif

  Keyboard* keyboard = nullptr;
  Mouse* mouse = nullptr;
  Speaker* speaker = nullptr;
  Clock* clock = nullptr;
#ifdef VEXA_WITH_SDL
  if (p.sdl)
    keyboard = p.sdl.get(), mouse = p.sdl.get(), speaker = p.sdl.get(), clock = p.sdl.get();
#endif
  if (!clock) {
    if (options_.clock_start)
      p.base_clock = std::make_unique<FakeClock>(*options_.clock_start);
    else
      p.base_clock = std::make_unique<RealClock>();
    p.clock = std::make_unique<ControlledClock>(*p.base_clock, p.control);
    clock = p.clock.get();
  } else if (options_.clock_start) {
    clock->SetProgramTime(*options_.clock_start);
  }
  if (!keyboard || !options_.keys_file.empty()) {
    std::vector<ScriptItem> items;
    if (!options_.keys_file.empty()) {
      std::string text, message;
      if (!ReadFile(options_.keys_file, &text)) {
        error_ = "key script not found: " + options_.keys_file;
        return;
      }
      auto parsed = ParseKeyScript(text, &message);
      if (!parsed) {
        error_ = options_.keys_file + ": " + message;
        return;
      }
      items = std::move(*parsed);
    }
    p.keyboard = std::make_unique<ScriptKeyboard>(
        *clock, std::move(items),
        [this](const std::string& n, const std::string& a) { OnDirective(n, a); });
    if (!options_.keys_file.empty() && !options_.run_for_s) p.keyboard->EndRunWhenDone(&p.control);
    keyboard = p.keyboard.get();
  }
  if (!mouse) {
    p.mouse = std::make_unique<ScriptMouse>(options_.mouse);
    mouse = p.mouse.get();
  }
  if (!speaker) {
    p.speaker = std::make_unique<RecordingSpeaker>(*clock);
    speaker = p.speaker.get();
  }
  if (options_.run_for_s)
    p.control.SetLimit(clock->Micros() + static_cast<int64_t>(*options_.run_for_s * 1e6));
  platform_ =
      std::make_unique<Platform>(Platform{*p.screen, *keyboard, *mouse, *speaker, *clock, *p.serial,
                                          *p.fs, *p.printer, p.shell, &p.control});
}

// Defined here because destroying parts_ needs the complete Parts type.
Host::~Host() = default;

void Host::OnDirective(const std::string& name, const std::string& arg) {
  Screen& screen = *parts_->screen;
  if (name == "snap") {
    WriteWhole(arg, [&](const std::string& tmp) { return WritePng(screen, tmp); });
  } else if (name == "text") {
    WriteWhole(arg, [&](const std::string& tmp) { return WriteTextDump(screen, tmp); });
  } else if (name == "state") {
    // Without a state dumper the write counts as failed, which WriteWhole reports.
    WriteWhole(arg, [&](const std::string& tmp) { return state_dumper_ && state_dumper_(tmp); });
  } else if (name == "mouse" && parts_->mouse) {
    MouseState m;
    // "10,20,1" sets x, y and the buttons; "10 20" is enough and leaves the buttons at their
    // default. With fewer than two numbers nothing changes.
    if (std::sscanf(arg.c_str(), "%d%*[ ,]%d%*[ ,]%d", &m.x, &m.y, &m.buttons) >= 2)
      parts_->mouse->Set(m);
  }
}

bool Host::WriteWhole(const std::string& path,
                      const std::function<bool(const std::string&)>& write) {
  // Written beside the file and renamed over it: a full disk or a crash never leaves half a
  // file, and the earlier file stays until the new one is whole. The process number keeps two
  // runs writing the same file out of each other's copy.
  const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp~";
  std::error_code ec;
  if (write(tmp)) {
    std::filesystem::rename(tmp, path, ec);
    if (!ec) return true;
  }
  std::filesystem::remove(tmp, ec);
  std::cerr << "cannot write " << path << "\n";
  write_failed_ = true;
  return false;
}

void Host::WriteEndFiles() {
  Screen& screen = *parts_->screen;
  if (!options_.snapshot_png.empty())
    WriteWhole(options_.snapshot_png,
               [&](const std::string& tmp) { return WritePng(screen, tmp); });
  if (!options_.text_file.empty())
    WriteWhole(options_.text_file,
               [&](const std::string& tmp) { return WriteTextDump(screen, tmp); });
  if (!options_.dump_state.empty())
    WriteWhole(options_.dump_state,
               [&](const std::string& tmp) { return state_dumper_ && state_dumper_(tmp); });
}

int Host::Run(const std::function<void(Platform&)>& program) {
  int code = 0;
  try {
    program(*platform_);
  } catch (const RunEnded&) {
    code = 0;
  } catch (const QuitRequested&) {
    // A program without an orderly end of its own ends at once.
    code = 0;
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  WriteEndFiles();
  // A file the run was asked for and could not write fails the run.
  if (write_failed_ && code == 0) code = 1;
  return code;
}

int RunMain(int argc, char** argv, const std::string& name, const std::string& title,
            const std::function<Program(Platform&, const Options&)>& make) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is looked for before the options are parsed, so it is shown even beside a faulty option.
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << UsageText(name);
      return 0;
    }
  }
  Options options;
  std::string error;
  if (!ParseOptions(args, &options, &error)) {
    std::cerr << name << ": " << error << "\n" << UsageText(name);
    return 2;
  }
  // Declared before the program, so it is destroyed after it and the platform outlives what was
  // made with it.
  Host host(options, title);
  if (!host.ok()) {
    std::cerr << name << ": " << host.error() << "\n";
    return 2;
  }
  const Program program = make(host.platform(), options);
  // Must come before Run, since both a state directive in the key script and --dump-state call the
  // dumper.
  host.SetStateDumper(program.dump_state);
  return host.Run([&](Platform&) { program.run(); });
}

}  // namespace frontend

// VEXA's program entry: the front end (window or headless run) around the station.
#include <iostream>
#include <memory>

#include "frontend/Frontend.h"
#include "vexa/Station.h"
#include "vexa/loop/StartUp.h"
#include "vexa/stations/StateDump.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << frontend::UsageText("vexa");
      return 0;
    }
  }
  frontend::Options options;
  std::string error;
  if (!frontend::ParseOptions(args, &options, &error)) {
    std::cerr << "vexa: " << error << "\n" << frontend::UsageText("vexa");
    return 2;
  }
  frontend::Host host(options, "VEXA");
  if (!host.ok()) {
    std::cerr << "vexa: " << host.error() << "\n";
    return 2;
  }
  auto station = std::make_unique<vexa::Station>(host.platform());
  host.SetStateDumper([&](const std::string& path) { return vexa::DumpState(*station, path); });
  return host.Run([&](platform::Platform&) { vexa::StartUp(*station, options.program_args); });
}

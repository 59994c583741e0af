// VEXA's program entry: the front end (window or headless run) around the station.
#include <memory>

#include "frontend/Frontend.h"
#include "vexa/Station.h"
#include "vexa/loop/StartUp.h"
#include "vexa/loop/StateDump.h"

int main(int argc, char** argv) {
  return frontend::RunMain(
      argc, argv, "vexa", "VEXA", [](platform::Platform& p, const frontend::Options& options) {
        auto station = std::make_shared<vexa::Station>(p);
        return frontend::Program{
            [station, args = options.program_args] { vexa::StartUp(*station, args); },
            [station](const std::string& path) { return vexa::DumpState(*station, path); }};
      });
}

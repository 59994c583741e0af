// KORVEL's program entry: the front end (window or headless run) around the editor.
#include <iostream>
#include <memory>

#include "frontend/Frontend.h"
#include "korvel/Editor.h"
#include "korvel/StartUp.h"
#include "korvel/StateDump.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << frontend::UsageText("korvel");
      return 0;
    }
  }
  frontend::Options options;
  std::string error;
  if (!frontend::ParseOptions(args, &options, &error)) {
    std::cerr << "korvel: " << error << "\n" << frontend::UsageText("korvel");
    return 2;
  }
  frontend::Host host(options, "KORVEL");
  if (!host.ok()) {
    std::cerr << "korvel: " << host.error() << "\n";
    return 2;
  }
  auto editor = std::make_unique<korvel::Editor>(host.platform());
  host.SetStateDumper(
      [&](const std::string& path) { return korvel::DumpEditorState(*editor, path); });
  return host.Run([&](platform::Platform&) { korvel::StartEditor(*editor); });
}

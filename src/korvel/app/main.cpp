// KORVEL's program entry: the front end (window or headless run) around the editor.
#include <memory>

#include "frontend/Frontend.h"
#include "korvel/Editor.h"
#include "korvel/StartUp.h"
#include "korvel/StateDump.h"

int main(int argc, char** argv) {
  return frontend::RunMain(
      argc, argv, "korvel", "KORVEL", [](platform::Platform& p, const frontend::Options&) {
        auto editor = std::make_shared<korvel::Editor>(p);
        return frontend::Program{
            [editor] { korvel::StartEditor(*editor); },
            [editor](const std::string& path) { return korvel::DumpEditorState(*editor, path); }};
      });
}

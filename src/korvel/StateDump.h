// The editor's state as text for scripted runs: one section per table.
#pragma once

#include <string>

namespace korvel {

struct Editor;

std::string DumpEditorState(const Editor& ed);
bool DumpEditorState(const Editor& ed, const std::string& path);

}  // namespace korvel

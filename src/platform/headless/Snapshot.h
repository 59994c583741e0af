// Pictures and text of the screen for tests and scripted runs: PNG snapshots and text dumps.
#pragma once

#include <string>

#include "platform/raster/Screen.h"

namespace platform {

// Writes the visible page as an RGB PNG at its own size. Returns false when the file fails.
bool WritePng(const Screen& screen, const std::string& path);
// Reads a PNG written by WritePng (for golden comparisons); false when unreadable.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<Rgb>* pixels);
// The visible page's text rows, one line each, 80 characters, code page 437 as UTF-8.
std::string TextDump(const Screen& screen);
bool WriteTextDump(const Screen& screen, const std::string& path);

}  // namespace platform

// The editor: one object that owns the platform services, the map tables and every piece of
// state. Routines take it by reference; nothing lives in globals.
#pragma once

#include <memory>

#include "common/DosFiles.h"
#include "common/ErrorModel.h"
#include "korvel/EditorMap.h"
#include "korvel/EditorState.h"
#include "platform/Platform.h"
#include "platform/Serial.h"
#include "platform/raster/Screen.h"

namespace korvel {

struct Editor {
  explicit Editor(platform::Platform& p) : platform(p), files(p.fs, errors) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  platform::Platform& platform;
  common::ErrorModel errors;
  common::DosFiles files;
  EditorMap map;
  EditorState state;
  ViewScales view;
  CursorState cursor;
  FileState io;
  MouseTrack mouse;
  TaskState tasks;
  DigitizerState tablet;
  std::unique_ptr<platform::SerialPort> tablet_port;
  platform::Image cursor_image;
};

// Thrown by the error handler after an error it cannot resume in place: the command loop puts
// the cursor on the screen centre, redraws and starts over.
struct ResumeCommandLoop {};

// File numbers the editor uses.
inline constexpr int kInFile = 1;
inline constexpr int kOutFile = 2;

}  // namespace korvel
